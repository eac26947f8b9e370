// SPDX-License-Identifier: MIT
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

// Each case runs the probe program, or the program itself, in its own process and reads how it
// ended.
class TstExitCodes : public QObject
{
    Q_OBJECT

  private slots:
    // Qt Test pairs a slot with the one of the same name plus _data: the latter fills a table, and
    // the former runs once for each row of it.
    void endings_data();
    void endings();
    void displayFaults_data();
    void displayFaults();
    void unusableScaleSettingsAreIgnored_data();
    void unusableScaleSettingsAreIgnored();
    void titleFromTheNameStartedBy_data();
    void titleFromTheNameStartedBy();
    void commandLineIsIgnored();
};

namespace {

// Runs the program to its end: its exit code, stdout and stderr.
struct Run
{
    // Stays -1 when the program does not start, hangs or crashes. A normal exit on Linux gives 0
    // to 255, so a test that compares the code fails then.
    int exitCode = -1;
    QString output;
    QString errors;
};

// Gives back a default Run, with -1 and empty texts, unless the program ends normally within 20
// seconds. Callers therefore have to compare the exit code too: two failed runs have equal output.
Run runToEnd(const QString &program, const QStringList &arguments,
             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
             const std::function<void()> &childSetUp = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // The function runs in the child between fork and exec, so it has to keep to async-signal-safe
    // calls such as open and dup2. With the empty default nothing is run there.
    process.setChildProcessModifier(childSetUp);
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit) {
        // A process that timed out still runs, and destroying its QProcess would print a warning.
        // It is killed and waited for first; after a crash or a failed start both calls have
        // nothing to do.
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

void TstExitCodes::endings_data()
{
    // The scenario and the answer are the probe's two arguments; the other columns are the exit
    // code and the exact standard output expected from it.
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");

    QTest::newRow("closed") << "close"
                            << "" << 0 << "created\n";
    // The failure comes before "created" is printed, so the output is empty for both answers. The
    // answer decides the exit code: 217 after ok, 0 after abort.
    QTest::newRow("missingLayoutOk") << "missing-layout"
                                     << "ok" << 217 << "";
    QTest::newRow("missingLayoutAbort") << "missing-layout"
                                        << "abort" << 0 << "";
    // In the handler and create scenarios "went on" shows that the program continued after the
    // report. Escape counts as ok there, while abort ends the program before that line, still with
    // exit code 0.
    QTest::newRow("handlerErrorOk") << "handler-error"
                                    << "ok" << 0 << "created\nwent on\n";
    QTest::newRow("handlerErrorEscape") << "handler-error"
                                        << "escape" << 0 << "created\nwent on\n";
    QTest::newRow("handlerErrorAbort") << "handler-error"
                                       << "abort" << 0 << "created\n";
    QTest::newRow("createErrorOk") << "create-error"
                                   << "ok" << 0 << "created\nwent on\n";
    QTest::newRow("createErrorAbort") << "create-error"
                                      << "abort" << 0 << "created\n";
    // Here the second argument is "none", and the row expects a normal end with 0 without "went
    // on".
    QTest::newRow("errorWhileDialogOpen") << "error-in-dialog"
                                          << "none" << 0 << "created\n";
}

void TstExitCodes::endings()
{
    QFETCH(QString, scenario);
    QFETCH(QString, answer);
    QFETCH(int, exitCode);
    QFETCH(QString, output);

    QProcess probe;
    probe.start(QStringLiteral(APPPROBE_PATH), {scenario, answer});
    QVERIFY(probe.waitForFinished(20000));
    // The exit code means something only after a normal exit, so the status is checked before it.
    // The output is compared before the code, so that a failure first shows how far the probe
    // came.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()), output);
    QCOMPARE(probe.exitCode(), exitCode);
}

void TstExitCodes::displayFaults_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("line");

    const QString xcb = QStringLiteral("QT_QPA_PLATFORM=xcb");
    // A DISPLAY that is set but empty counts as no display and gets another line than one that
    // names an unreachable server.
    QTest::newRow("noDisplay")
        << QStringList{xcb, QStringLiteral("DISPLAY=")}
        << "elementsuche: no display: start the program in a desktop session or set DISPLAY\n";
    QTest::newRow("unreachableDisplay")
        << QStringList{xcb, QStringLiteral("DISPLAY=:4711")}
        << "elementsuche: cannot reach the display \":4711\": start the program in a desktop "
           "session or set DISPLAY to a display that runs\n";
    QTest::newRow("missingPlatformPlugin")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=nosuchplatform")}
        << "elementsuche: the platform plugin \"nosuchplatform\" cannot be loaded: unset "
           "QT_QPA_PLATFORM or install the plugin\n";

    const QString wayland = QStringLiteral("QT_QPA_PLATFORM=wayland");
    // WAYLAND_DISPLAY is not set in this row, so the line names "wayland-0", the name Wayland
    // clients fall back to. An empty XDG_RUNTIME_DIR counts as not set.
    QTest::newRow("waylandWithoutRuntimeFolder")
        << QStringList{wayland, QStringLiteral("XDG_RUNTIME_DIR=")}
        << "elementsuche: cannot find the Wayland compositor \"wayland-0\": XDG_RUNTIME_DIR, the "
           "folder of its socket, is not set; start the program in a desktop session\n";
    // A relative name is looked up in the runtime folder: "/nonexistent" and "wayland-4711" give
    // "/nonexistent/wayland-4711". The absolute path in the next row is used as it stands.
    QTest::newRow("noCompositor")
        << QStringList{wayland, QStringLiteral("XDG_RUNTIME_DIR=/nonexistent"),
                       QStringLiteral("WAYLAND_DISPLAY=wayland-4711")}
        << "elementsuche: cannot reach the Wayland compositor at \"/nonexistent/wayland-4711\": "
           "start the program in a desktop session or set WAYLAND_DISPLAY to a compositor that "
           "runs\n";
    // Without QT_QPA_PLATFORM the toolkit tries Wayland first where a compositor is announced,
    // then X11: the line names the first.
    QTest::newRow("neitherCompositorNorDisplay")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM="),
                       QStringLiteral("WAYLAND_DISPLAY=/nonexistent/wayland-1"),
                       QStringLiteral("DISPLAY=:4711")}
        << "elementsuche: cannot reach the Wayland compositor at \"/nonexistent/wayland-1\": "
           "start the program in a desktop session or set WAYLAND_DISPLAY to a compositor that "
           "runs\n";
    // The program's standard input, output and error are pipes, and descriptor 3 is open on a
    // file: none of them is a connection to a compositor.
    for (const char *handedOver : {"0", "1", "2", "3", "999", "abc"}) {
        // 999 stands for a number with no open descriptor behind it, and "abc" is no number. Both
        // get the same line as the open descriptors, with the value repeated as it was given.
        QTest::addRow("handedOver%s", handedOver)
            << QStringList{wayland,
                           QStringLiteral("WAYLAND_SOCKET=%1").arg(QLatin1String(handedOver))}
            << QStringLiteral("elementsuche: cannot reach the Wayland compositor of "
                              "WAYLAND_SOCKET=%1: it names no open connection; unset "
                              "WAYLAND_SOCKET\n")
                   .arg(QLatin1String(handedOver));
    }
}

// One line on stderr, exit code 217 and no abort (which would leave a core dump).
void TstExitCodes::displayFaults()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, line);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // What the desktop running the tests announces must not reach the program: its compositor
    // could answer where a row expects a fault. Other variables keep the desktop's values unless
    // the row replaces them.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XDG_SESSION_TYPE"));
    for (const QString &setting : std::as_const(settings)) {
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    // Puts descriptor 3 on a file in the child. A copy made by dup2 stays open across exec; should
    // open itself return 3, dup2 leaves it alone, and it stays open as well because O_CLOEXEC is
    // not given.
    const Run run = runToEnd(QStringLiteral(ELEMENTSUCHE_PATH), {}, environment,
                             [] { ::dup2(::open("/dev/null", O_RDONLY), 3); });
    // A program that aborts ends by a signal, which runToEnd turns into -1, so this comparison
    // also rules out an abort.
    QCOMPARE(run.exitCode, 217);
    // Compared as a whole: a further line from the toolkit would fail the test as much as a
    // missing one.
    QCOMPARE(run.errors, line);
    QCOMPARE(run.output, QString());
}

void TstExitCodes::unusableScaleSettingsAreIgnored_data()
{
    QTest::addColumn<QString>("setting");
    // Zero, no number, negative values and both infinities: inf is unusable too, although it is
    // greater than zero.
    for (const char *factor : {"0", "nan", "-0.5", "-1", "-inf", "inf"}) {
        QTest::addRow("QT_SCALE_FACTOR=%s", factor)
            << QStringLiteral("QT_SCALE_FACTOR=%1").arg(QLatin1String(factor));
    }
    // One bad entry is enough: the warning is expected to repeat the whole setting, including the
    // usable factor of screen-2.
    QTest::newRow("screenFactor") << "QT_SCREEN_SCALE_FACTORS=screen-1=nan;screen-2=2";
    QTest::newRow("fontDpi") << "QT_FONT_DPI=-96";
}

// Neither the program nor the toolkit takes a scale from them: the window is the one made without
// them, and stderr has one warning.
void TstExitCodes::unusableScaleSettingsAreIgnored()
{
    QFETCH(QString, setting);
    const QStringList describe{QStringLiteral("describe"), QStringLiteral("none")};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The run to compare with has to be free of the scales of the desktop, and the second run must
    // differ from it in one setting only.
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"}) {
        environment.remove(QLatin1String(name));
    }
    const Run plain = runToEnd(QStringLiteral(APPPROBE_PATH), describe, environment);

    environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    const Run unusable = runToEnd(QStringLiteral(APPPROBE_PATH), describe, environment);
    // Guards the next comparison, since the empty outputs of two failed runs would be equal.
    QCOMPARE(unusable.exitCode, 0);
    QCOMPARE(unusable.output, plain.output);
    // The warning has to come first, followed by whatever the plain run wrote, so messages of the
    // platform itself do not matter. For the last row it ends in "are ignored: QT_FONT_DPI=-96."
    // and a line break.
    QCOMPARE(unusable.errors,
             QStringLiteral("Scale settings that are no positive number are ignored: %1.\n")
                     .arg(setting) +
                 plain.errors);
}

void TstExitCodes::titleFromTheNameStartedBy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "demo"
                           << "demo";
    QTest::newRow("exe") << "demo.exe"
                         << "demo";
    // Just the last extension is cut: "my.demo.exe" becomes "my.demo".
    QTest::newRow("twoExtensions") << "my.demo.exe"
                                   << "my.demo";
    // The whole name is an extension here, so nothing is left for the title.
    QTest::newRow("extensionOnly") << ".exe"
                                   << "";
}

// Started through a link, the program is named by the link, not by the file it points to.
void TstExitCodes::titleFromTheNameStartedBy()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString link = directory.filePath(name);
    // The link lives in the temporary folder and is removed with it, so the folder has to last
    // until the run is over.
    QVERIFY(QFile::link(QStringLiteral(APPPROBE_PATH), link));
    const Run run = runToEnd(link, {QStringLiteral("titles"), QStringLiteral("none")});
    // The probe prints two titles after "created", and both must come from the link. For ".exe"
    // that leaves two empty lines.
    QCOMPARE(run.output, QStringLiteral("created\n%1\n%1\n").arg(title));
    QCOMPARE(run.exitCode, 0);
}

void TstExitCodes::commandLineIsIgnored()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QFile styleSheet(directory.filePath(QStringLiteral("red.qss")));
    QVERIFY(styleSheet.open(QIODevice::WriteOnly));
    styleSheet.write("* { background: red; font-size: 40px; }");
    // QFile buffers what is written; closing it puts the sheet on the disk before the other
    // process could read it.
    styleSheet.close();
    const QStringList describe{QStringLiteral("describe"), QStringLiteral("none")};
    const Run plain = runToEnd(QStringLiteral(APPPROBE_PATH), describe);
    // Makes sure that the plain run described a window, so that the comparison at the end is not
    // one of two empty texts.
    QVERIFY(
        plain.output.startsWith(QStringLiteral("Suche nach dem Vorhandensein eines Elements\n")));

    // Options that QApplication takes from the command line when they reach it. The last would
    // keep the toolkit from starting, as no such platform exists, so exit code 0 shows that it was
    // not applied.
    const QStringList options{QStringLiteral("-reverse"),      QStringLiteral("-qwindowtitle"),
                              QStringLiteral("Other"),         QStringLiteral("-qwindowgeometry"),
                              QStringLiteral("300x200+10+10"), QStringLiteral("-geometry"),
                              QStringLiteral("300x200+10+10"), QStringLiteral("-style"),
                              QStringLiteral("windows"),       QStringLiteral("-stylesheet"),
                              styleSheet.fileName(),           QStringLiteral("-platform"),
                              QStringLiteral("nosuchplatform")};
    // The options follow the scenario and the answer, which keep their places as first and second
    // argument.
    const Run withOptions = runToEnd(QStringLiteral(APPPROBE_PATH), describe + options);
    QCOMPARE(withOptions.exitCode, 0);
    QCOMPARE(withOptions.output, plain.output);
}

// The test itself runs without a GUI application and needs no display; the programs it starts
// choose their platform from the environment they are given.
QTEST_GUILESS_MAIN(TstExitCodes)
#include "tst_exitcodes.moc"
