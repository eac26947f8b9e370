// SPDX-License-Identifier: MIT
// A small program built on the application object, to see from outside what each way
// of ending gives: `appprobe <scenario> <answer> [anything]`. It answers its own error dialog as
// told, prints what it saw on stdout and ends with the application's exit code. It reads its
// arguments itself: the application ignores the command line.

#include "app/tapplication.h"
#include "dialoganswerer.h"
#include "ui/forms/handlerguard.h"
#include "ui/tform1.h"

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

void say(const char *what)
{
    std::puts(what);
    std::fflush(stdout);
}

void failInHandler()
{
    HandlerGuard::run([] { throw std::runtime_error("handler failed"); });
}

// After OK the program goes on: it says so and closes its window by itself.
void goOnAfterwards(QMessageBox *)
{
    QTimer::singleShot(200, Application, [] {
        say("went on");
        Application->MainForm()->close();
    });
}

// What a command-line option of the toolkit could change: caption, place and size, style,
// style sheet, direction, and the places of the controls.
void describe()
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
    say(description.join(u'\n').toUtf8().constData());
    form->close();
}

// The application's title and the caption of its error dialog.
void sayTitles(QMessageBox *box)
{
    say(Application->title().toUtf8().constData());
    say(box->windowTitle().toUtf8().constData());
}

template <typename Form> void runWith(void (*during)())
{
    Form *form = nullptr;
    Application->CreateForm(form);
    say("created");
    if (during) {
        QTimer::singleShot(0, Application, during);
    }
    Application->Run();
}

void scenario(const QString &name)
{
    if (name == QLatin1String("missing-layout")) {
        RequireDerivedFormResource = true;
        runWith<TLayoutlessForm>(nullptr);
    } else if (name == QLatin1String("create-error")) {
        runWith<TFailingCreateForm>(nullptr);
    } else if (name == QLatin1String("handler-error")) {
        runWith<TLayoutlessForm>(failInHandler);
    } else if (name == QLatin1String("error-in-dialog")) {
        runWith<TLayoutlessForm>([] {
            QTimer::singleShot(300, Application, failInHandler);
            failInHandler();
        });
    } else if (name == QLatin1String("describe")) {
        Application->CreateForm(Form1);
        QTimer::singleShot(0, Application, describe);
        Application->Run();
    } else if (name == QLatin1String("titles")) {
        DialogAnswerer::answerNext(DialogAnswerer::Answer::Abort, sayTitles);
        runWith<TLayoutlessForm>(failInHandler);
    } else if (name == QLatin1String("close")) {
        runWith<TLayoutlessForm>([] { Application->MainForm()->close(); });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    const auto argument = [&](int index) {
        return index < argc ? QString::fromLocal8Bit(argv[index]) : QString();
    };
    const DialogAnswerer::Answer answer = DialogAnswerer::fromName(argument(2));
    DialogAnswerer::answerNext(answer,
                               answer == DialogAnswerer::Answer::None ? nullptr : goOnAfterwards);
    try {
        Application->setScaled(true);
        Application->Initialize();
        scenario(argument(1));
    } catch (...) {
        return Application->handleEntryException(std::current_exception());
    }
    return 0;
}

#include "appprobe.moc"
