// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QWidget>

class DpiScaler;

// When on, every window class must come with a layout resource of its own.
extern bool RequireDerivedFormResource;

// A window built from the layout resource named after its class (":/forms/TFORM1" for
// TForm1). Loading creates the controls, stores each in the property of the same name
// and binds the layout's events to the handler slots it names.
class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int ModalResult MEMBER m_modalResult)
    Q_PROPERTY(bool Scaled MEMBER m_scaled)

  public:
    static constexpr int DesignPixelsPerInch = 96;

    explicit TForm(QWidget *parent = nullptr);

    // Throws EResNotFound when the class has no layout and one is required.
    void LoadFromResource();
    // Runs the layout's creation handler; its error is parked like any handler's.
    void DoCreate();
    // Adjusts the layout once from its design density to the monitor's.
    void ScaleToMonitor();

    int ModalResult() const { return m_modalResult; }
    bool Scaled() const { return m_scaled; }
    int PixelsPerInch() const { return m_pixelsPerInch; }

  signals:
    void Closed();

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    QString ResourcePath() const;
    void BindControls();
    void FinishLoading();
    void ScaleBy(const DpiScaler &scaler);
    void ScaleControl(QWidget *control, const DpiScaler &scaler);

    QList<QWidget *> m_controls;
    int m_modalResult = 0;
    bool m_scaled = true;
    int m_pixelsPerInch = DesignPixelsPerInch;
};
