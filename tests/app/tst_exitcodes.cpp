#include <QProcess>
#include <QTest>

// Each case runs the probe program in its own process and reads how it ended.
class TstExitCodes : public QObject
{
    Q_OBJECT

  private slots:
    void endings_data();
    void endings();
};

void TstExitCodes::endings_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");

    QTest::newRow("closed") << "close"
                            << "" << 0 << "created\n";
    QTest::newRow("missingLayoutOk") << "missing-layout"
                                     << "ok" << 217 << "";
    QTest::newRow("missingLayoutAbort") << "missing-layout"
                                        << "abort" << 0 << "";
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
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()), output);
    QCOMPARE(probe.exitCode(), exitCode);
}

QTEST_GUILESS_MAIN(TstExitCodes)
#include "tst_exitcodes.moc"
