// SPDX-License-Identifier: MIT
#pragma once

// The application layer: the program entry switches its settings on, creates the main
// window through CreateForm and runs the event loop. Every error that escapes an event
// handler ends up in HandleException, which shows the OK/Abort dialog; closing the
// main window terminates the loop, and the application destroys its windows on exit.

#include "app/session/destroyedwindowcloser.h"
#include "app/session/inputfocusresync.h"
#include "ui/forms/tform.h"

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

    void setScaled(bool scaled) { m_scaled = scaled; }
    bool Scaled() const { return m_scaled; }

    void Initialize();
    template <typename Form> void CreateForm(Form *&reference);
    void Run();
    void Terminate();
    bool terminated() const { return m_terminated; }

    void HandleException(const std::exception_ptr &error);
    // For an error that escaped the program entry: reports it and gives the exit code.
    int handleEntryException(const std::exception_ptr &error);

    QString title() const { return m_title; }
    TForm *MainForm() const { return m_mainForm; }

    // The name the program was started by (argv[0]) when it names a file; else empty.
    static QString startedAs(int argc, char **argv);
    // The file name without its directory and its last extension.
    static QString titleFromPath(const QString &path);

    bool notify(QObject *receiver, QEvent *event) override;

  private:
    void adoptForm(std::unique_ptr<TForm> form);
    void finishCreation(TForm *form);
    bool showErrorDialog(const std::exception_ptr &error);
    void restoreFocus(QWidget *focusBefore);
    static QString fileNameOf(const QString &path);

    DestroyedWindowCloser m_destroyedWindowCloser;
    InputFocusResync m_inputFocusResync;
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
        form->loadFromResource();
    } catch (...) {
        reference = nullptr;
        throw;
    }
    adoptForm(std::move(form));
    finishCreation(reference);
}
