// A small program built on the application object, to see from outside what each way
// of ending gives: `appprobe <scenario> <answer>`. It answers its own error dialog as
// told, prints what it saw on stdout and ends with the application's exit code.

#include "app/tapplication.h"
#include "ui/controls/thandlerguard.h"

#include "dialoganswerer.h"

#include <QTimer>

#include <cstdio>
#include <stdexcept>

class TLayoutlessForm : public TForm
{
    Q_OBJECT
  public:
    using TForm::TForm;
};

// Its creation handler fails half-way.
class TFailingCreateForm : public TForm
{
    Q_OBJECT
  public:
    explicit TFailingCreateForm(QWidget *parent = nullptr) : TForm(parent)
    {
        setProperty("OnCreate", QByteArrayLiteral("FormCreate"));
    }

  public slots:
    void FormCreate() { throw std::runtime_error("creation failed"); }
};

namespace {

void Say(const char *what)
{
    std::puts(what);
    std::fflush(stdout);
}

void FailInHandler()
{
    THandlerGuard::Run([] { throw std::runtime_error("handler failed"); });
}

// After OK the program goes on: it says so and closes its window by itself.
void GoOnAfterwards(QMessageBox *)
{
    QTimer::singleShot(200, Application, [] {
        Say("went on");
        Application->MainForm()->close();
    });
}

template <typename Form> void RunWith(void (*during)())
{
    Form *form = nullptr;
    Application->CreateForm(form);
    Say("created");
    if (during) {
        QTimer::singleShot(0, Application, during);
    }
    Application->Run();
}

void Scenario(const QString &name)
{
    if (name == QLatin1String("missing-layout")) {
        RequireDerivedFormResource = true;
        RunWith<TLayoutlessForm>(nullptr);
    } else if (name == QLatin1String("create-error")) {
        RunWith<TFailingCreateForm>(nullptr);
    } else if (name == QLatin1String("handler-error")) {
        RunWith<TLayoutlessForm>(FailInHandler);
    } else if (name == QLatin1String("error-in-dialog")) {
        RunWith<TLayoutlessForm>([] {
            QTimer::singleShot(300, Application, FailInHandler);
            FailInHandler();
        });
    } else if (name == QLatin1String("close")) {
        RunWith<TLayoutlessForm>([] { Application->MainForm()->close(); });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const DialogAnswerer::Answer answer = DialogAnswerer::FromName(arguments.value(2));
    DialogAnswerer::AnswerNext(answer,
                               answer == DialogAnswerer::Answer::None ? nullptr : GoOnAfterwards);
    try {
        Application->SetScaled(true);
        Application->Initialize();
        Scenario(arguments.value(1));
    } catch (...) {
        return Application->HandleEntryException(std::current_exception());
    }
    return 0;
}

#include "appprobe.moc"
