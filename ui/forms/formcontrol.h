// SPDX-License-Identifier: MIT
#pragma once

class DpiScaler;
class QWidget;

// What a control does for the form it sits on. The form calls loaded() once its whole layout is
// read, and scaleTo() when it moves to another resolution; the control sees to its own sizes,
// font, margins and pictures. Widgets that are no FormControl get the part every control shares
// through a FormControl made for them.
class FormControl
{
  public:
    explicit FormControl(QWidget *widget) : m_widget(widget) {}
    virtual ~FormControl() = default;

    // Applies the font the layout stored, at the design density.
    virtual void loaded();
    // Scales place, size and stored font.
    virtual void scaleTo(const DpiScaler &scaler);
    // Where the controls a layout places inside this one go.
    virtual QWidget *clientArea() const { return m_widget; }

  protected:
    // A control whose size follows its content fits it here, after loading and after each
    // scaling.
    virtual void applyAutoSize() {}

  private:
    QWidget *m_widget = nullptr;
};
