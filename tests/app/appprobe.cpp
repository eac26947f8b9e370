// SPDX-License-Identifier: MIT
// A small program built on the application object, to see from outside what each way
// of ending gives: `appprobe <scenario> <answer> [anything]`. It answers its own error dialog as
// told, prints what it saw on stdout and ends with the application's exit code. It reads its
// arguments itself: the application ignores the command line.

#include "app/tapplication.h"
#include "ui/controls/thandlerguard.h"
#include "ui/tform1.h"

#include "dialoganswerer.h"

#include <QStyle>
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

// What a command-line option of the toolkit could change: caption, place and size, style,
// style sheet, direction, and the places of the controls.
void Describe()
{
    TForm1 *form = Form1;
    QStringList description{form->windowTitle(),
                            QStringLiteral("%1,%2 %3x%4")
                                .arg(form->x())
                                .arg(form->y())
                                .arg(form->width())
                                .arg(form->height()),
                            Application->style()->name(), Application->styleSheet(),
                            QString::number(form->layoutDirection())};
    for (const QWidget *control : form->findChildren<QWidget *>()) {
        const QRect place = control->geometry();
        description << control->objectName() + QStringLiteral(" %1,%2 %3x%4")
                                                   .arg(place.x())
                                                   .arg(place.y())
                                                   .arg(place.width())
                                                   .arg(place.height());
    }
    Say(description.join(u'\n').toUtf8().constData());
    form->close();
}

// The application's title and the caption of its error dialog.
void SayTitles(QMessageBox *box)
{
    Say(Application->Title().toUtf8().constData());
    Say(box->windowTitle().toUtf8().constData());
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
    } else if (name == QLatin1String("describe")) {
        Application->CreateForm(Form1);
        QTimer::singleShot(0, Application, Describe);
        Application->Run();
    } else if (name == QLatin1String("titles")) {
        DialogAnswerer::AnswerNext(DialogAnswerer::Answer::Abort, SayTitles);
        RunWith<TLayoutlessForm>(FailInHandler);
    } else if (name == QLatin1String("close")) {
        RunWith<TLayoutlessForm>([] { Application->MainForm()->close(); });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    const auto argument = [&](int index) {
        return index < argc ? QString::fromLocal8Bit(argv[index]) : QString();
    };
    const DialogAnswerer::Answer answer = DialogAnswerer::FromName(argument(2));
    DialogAnswerer::AnswerNext(answer,
                               answer == DialogAnswerer::Answer::None ? nullptr : GoOnAfterwards);
    try {
        Application->SetScaled(true);
        Application->Initialize();
        Scenario(argument(1));
    } catch (...) {
        return Application->HandleEntryException(std::current_exception());
    }
    return 0;
}

#include "appprobe.moc"
