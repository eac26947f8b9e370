#include "app/tapplication.h"
#include "app/terrordialog.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

class TstTErrorDialog : public QObject
{
    Q_OBJECT

  private slots:
    void text_data();
    void text();
    void showsCaptionIconTextAndButtons();
    void abortIsTheOtherButton();
};

void TstTErrorDialog::text_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    const QString tail = QStringLiteral("\r\n\r\nPress OK to ignore and risk data corruption.\r\n"
                                        "Press Abort to kill the program.");
    QTest::newRow("withoutFullStop") << "\"12a\" is an invalid integer"
                                     << QStringLiteral("\"12a\" is an invalid integer.") + tail;
    QTest::newRow("withFullStop") << "Already said." << QStringLiteral("Already said.") + tail;
    QTest::newRow("empty") << "" << tail;
    QTest::newRow("endsInQuote") << "\"1.\" is an invalid integer"
                                 << QStringLiteral("\"1.\" is an invalid integer.") + tail;
}

void TstTErrorDialog::text()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(TErrorDialog::TextFor(message), text);
}

void TstTErrorDialog::showsCaptionIconTextAndButtons()
{
    const QString message = QStringLiteral("\"<b>x\" is an invalid integer");
    TErrorDialog dialog(QStringLiteral("demo"), message);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("demo"));
    QCOMPARE(dialog.icon(), QMessageBox::Critical);
    QCOMPARE(dialog.textFormat(), Qt::PlainText);
    QCOMPARE(dialog.text(), TErrorDialog::TextFor(message));
    const QList<QAbstractButton *> buttons = dialog.buttons();
    QCOMPARE(buttons.size(), 2);
    QAbstractButton *ok =
        buttons.at(0)->text() == QLatin1String("&OK") ? buttons.at(0) : buttons.at(1);
    QAbstractButton *abort = ok == buttons.at(0) ? buttons.at(1) : buttons.at(0);
    QCOMPARE(abort->text(), QStringLiteral("Abort"));
    QVERIFY(ok->mapToGlobal(QPoint()).x() < abort->mapToGlobal(QPoint()).x());
    QCOMPARE(dialog.defaultButton(), ok);
}

void TstTErrorDialog::abortIsTheOtherButton()
{
    TErrorDialog dialog(QStringLiteral("demo"), QStringLiteral("boom"));
    QVERIFY(!dialog.AbortChosen());
    for (QAbstractButton *button : dialog.buttons()) {
        if (button->text() == QLatin1String("Abort")) {
            QTimer::singleShot(0, button, &QAbstractButton::click);
        }
    }
    dialog.exec();
    QVERIFY(dialog.AbortChosen());
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TstTErrorDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_terrordialog.moc"
