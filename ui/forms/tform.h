// SPDX-License-Identifier: MIT
#pragma once

#include "ui/forms/dpiscaler.h"

#include <QList>
#include <QWidget>

class FormAnnouncer;

// When on, every window class must come with a layout resource of its own.
extern bool RequireDerivedFormResource;

// A window built from the layout resource named after its class (":/forms/TFORM1" for
// TForm1). Loading creates the controls, stores each in the property of the same name
// and binds the layout's events to the handler slots it names.
class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Scaled MEMBER m_scaled)

  public:
    explicit TForm(QWidget *parent = nullptr);

    // Throws EResNotFound when the class has no layout and one is required.
    void loadFromResource();
    // Runs the layout's creation handler; its error is parked like any handler's.
    void doCreate();
    // Adjusts the layout once from its design density to the monitor's.
    void scaleToMonitor();

    int ModalResult() const { return m_modalResult; }
    // Set by the button that was activated last, before its handler runs.
    void setModalResult(int result) { m_modalResult = result; }
    bool Scaled() const { return m_scaled; }
    int pixelsPerInch() const { return m_pixelsPerInch; }

    // Tells a screen reader what changed without moving the focus.
    void announce(const QString &text);
    FormAnnouncer *announcer() const { return m_announcer; }

  signals:
    void closed();

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    QString resourcePath() const;
    void bindControls();
    void finishLoading();
    void scaleBy(const DpiScaler &scaler);

    QList<QWidget *> m_controls;
    FormAnnouncer *m_announcer = nullptr;
    int m_modalResult = 0;
    bool m_scaled = true;
    int m_pixelsPerInch = DpiScaler::DesignDpi;
};
