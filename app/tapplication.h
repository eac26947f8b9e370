// SPDX-License-Identifier: MIT
#pragma once

// The application layer: the program entry switches its settings on, creates the main
// window through CreateForm and runs the event loop. Every error that escapes an event
// handler ends up in HandleException, which shows the OK/Abort dialog; closing the
// main window terminates the loop, and the application destroys its windows on exit.

#include "ui/tform.h"

#include <QApplication>

#include <exception>
#include <memory>
#include <vector>

class TApplication : public QApplication
{
    Q_OBJECT

  public:
    static constexpr int EntryErrorExitCode = 217;

    TApplication(int &argc, char **argv);
    ~TApplication() override;

    void SetScaled(bool scaled) { m_scaled = scaled; }
    bool Scaled() const { return m_scaled; }

    void Initialize();
    template <typename Form> void CreateForm(Form *&reference);
    void Run();
    void Terminate();
    bool Terminated() const { return m_terminated; }

    void HandleException(const std::exception_ptr &error);
    // For an error that escaped the program entry: reports it and gives the exit code.
    int HandleEntryException(const std::exception_ptr &error);

    QString Title() const { return m_title; }
    TForm *MainForm() const { return m_mainForm; }

    // The name the program was started by (argv[0]) when it names a file; else empty.
    static QString StartedAs(int argc, char **argv);
    // The file name without its directory and its last extension.
    static QString TitleFromPath(const QString &path);

    bool notify(QObject *receiver, QEvent *event) override;

  private:
    void AdoptForm(std::unique_ptr<TForm> form);
    void FinishCreation(TForm *form);
    bool ShowErrorDialog(const std::exception_ptr &error);
    void RestoreFocus(QWidget *focusBefore);
    static QString FileNameOf(const QString &path);

    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm *m_mainForm = nullptr;
    QString m_title;
    bool m_scaled = false;
    bool m_terminated = false;
    bool m_errorDialogOpen = false;
};

extern TApplication *Application;

template <typename Form> void TApplication::CreateForm(Form *&reference)
{
    auto form = std::make_unique<Form>();
    reference = form.get();
    try {
        form->LoadFromResource();
    } catch (...) {
        reference = nullptr;
        throw;
    }
    AdoptForm(std::move(form));
    FinishCreation(reference);
}
