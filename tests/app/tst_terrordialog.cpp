// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "app/terrordialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>

// Checks the error dialog from the text it composes to its layout on the screen. QTest runs a slot
// that has a _data partner once per row of that partner's table, so a new case is usually just a
// new row. The text and shortening slots hold TErrorDialog's static functions to literal strings
// and counts; where other slots need the expected text, they call those functions. The slots share
// the application's style, which the button order slot replaces and then sets back to Fusion.
class TstTErrorDialog : public QObject
{
    Q_OBJECT

  private slots:
    void text_data();
    void text();
    void showsCaptionIconTextAndButtons();
    void abortIsTheOtherButton();
    void okThenAbortUnderEveryButtonOrderRule_data();
    void okThenAbortUnderEveryButtonOrderRule();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void longMessagesAreShortenedInTheMiddle_data();
    void longMessagesAreShortenedInTheMiddle();
};

namespace {

// A mebibyte of the pattern.
QByteArray hugeText(const QByteArray &pattern)
{
    // The division rounds down, so one more copy takes the result past the mebibyte: ten bytes
    // give 104857 + 1 copies, 1048580 bytes. The pattern must not be empty, as its size is the
    // divisor.
    return pattern.repeated((1 << 20) / pattern.size() + 1);
}

QString messageFor(const QString &text)
{
    return u'"' + text + QStringLiteral("\" is an invalid integer");
}

// Counts characters as a reader sees them, not UTF-16 units: an "a" with two combining marks is
// three units but one character. The finder starts at 0 and the end of the text is a boundary too,
// so each step closes one character and an empty text gives 0.
int characterCount(const QString &text)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (characters.toNextBoundary() != -1) {
        ++count;
    }
    return count;
}

// The desktop's rule for the order of a dialog's buttons, as the platform theme would give it.
class ButtonOrderStyle : public QProxyStyle
{
  public:
    // The proxy takes ownership of the Fusion style it wraps.
    explicit ButtonOrderStyle(QDialogButtonBox::ButtonLayout rule)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_rule(rule)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        // QDialogButtonBox asks the style for this hint when it lays out its buttons. Other hints
        // fall through to Fusion, so the rows differ in the button order rule alone.
        if (hint == SH_DialogButtonLayout) {
            return m_rule;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

  private:
    QDialogButtonBox::ButtonLayout m_rule;
};

// The text is compared with its mnemonic mark, so OK is found as "&OK" and not as "OK". The result
// is null if no button matches; the box keeps ownership of the button.
QPushButton *buttonNamed(const QMessageBox &box, const QString &text)
{
    for (QAbstractButton *button : box.buttons()) {
        if (button->text() == text) {
            return qobject_cast<QPushButton *>(button);
        }
    }
    return nullptr;
}

// A message as the search box's parser gives it for the text.
QString invalidInteger(const QString &text)
{
    return u'"' + text + QStringLiteral("\" is an invalid integer");
}

} // namespace

void TstTErrorDialog::text_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    // The rows pin when a full stop is added: only to a message that has text and does not already
    // end in one. An empty message gives the tail alone, and in "1." the stop is followed by more
    // text, so it does not count as the end.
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
    QCOMPARE(TErrorDialog::textFor(message), text);
}

void TstTErrorDialog::showsCaptionIconTextAndButtons()
{
    // The tag must reach the user as typed, which is why the plain text format is checked below:
    // read as rich text, it would vanish into formatting.
    const QString message = QStringLiteral("\"<b>x\" is an invalid integer");
    TErrorDialog dialog(QStringLiteral("demo"), message);
    dialog.show();
    // Positions are compared below, so the window has to be up and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("demo"));
    QCOMPARE(dialog.icon(), QMessageBox::Critical);
    QCOMPARE(dialog.textFormat(), Qt::PlainText);
    QCOMPARE(dialog.text(), TErrorDialog::textFor(message));
    const QList<QAbstractButton *> buttons = dialog.buttons();
    QCOMPARE(buttons.size(), 2);
    // The order in which buttons() lists the two is not relied on: OK is looked up by its text and
    // the remaining button has to be Abort.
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
    QVERIFY(!dialog.abortChosen());
    for (QAbstractButton *button : dialog.buttons()) {
        if (button->text() == QLatin1String("Abort")) {
            // exec() blocks until the dialog closes, so the click is queued beforehand and
            // delivered once the dialog's own event loop runs.
            QTimer::singleShot(0, button, &QAbstractButton::click);
        }
    }
    dialog.exec();
    QVERIFY(dialog.abortChosen());
}

void TstTErrorDialog::okThenAbortUnderEveryButtonOrderRule_data()
{
    QTest::addColumn<QDialogButtonBox::ButtonLayout>("rule");
    // The rules place roles differently: Windows and KDE put an accepting button before a
    // rejecting one, GNOME and macOS after it. A dialog that left OK and Abort to such roles would
    // pass the first kind of row and fail the second.
    QTest::newRow("generic") << QDialogButtonBox::WinLayout;
    QTest::newRow("gnome") << QDialogButtonBox::GnomeLayout;
    QTest::newRow("kde") << QDialogButtonBox::KdeLayout;
    QTest::newRow("macOS") << QDialogButtonBox::MacLayout;
}

void TstTErrorDialog::okThenAbortUnderEveryButtonOrderRule()
{
    QFETCH(QDialogButtonBox::ButtonLayout, rule);
    // Set before the dialog is built, so that its button box is laid out under this rule from the
    // start. The application takes ownership of the style.
    QApplication::setStyle(new ButtonOrderStyle(rule));
    const QString message = invalidInteger(QStringLiteral("12a"));
    TErrorDialog dialog(QStringLiteral("demo"), message);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton *ok = buttonNamed(dialog, QStringLiteral("&OK"));
    QPushButton *abort = buttonNamed(dialog, QStringLiteral("Abort"));
    QVERIFY(ok && abort);
    // Stricter than comparing left edges: OK has to end before Abort begins, so overlapping
    // buttons fail too.
    QVERIFY(ok->mapTo(&dialog, QPoint()).x() + ok->width() <= abort->mapTo(&dialog, QPoint()).x());
    QCOMPARE(dialog.defaultButton(), ok);
    QVERIFY(ok->isDefault());
    QCOMPARE(dialog.icon(), QMessageBox::Critical);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("demo"));
    QCOMPARE(dialog.text(), TErrorDialog::textFor(message));
    // The application style outlives this slot, and the slots that run next measure layouts, so
    // the last rule must not stay in force.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TstTErrorDialog::fitsTheScreen_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("invalidInteger") << invalidInteger(QStringLiteral("12a"));
    // The longest texts that are not shortened: one word each, without a place to break.
    QTest::newRow("255Ones") << invalidInteger(QString(255, u'1'));
    // Five characters fewer than the row above, but W is a wide letter, so in a proportional font
    // this is usually the harder text to fit.
    QTest::newRow("250Ws") << invalidInteger(QString(250, u'W'));
}

// Run on the screens the test is started with: its window lies in the screen's free area, the
// buttons can be clicked, the title is not cut, and every line of the text lies inside.
void TstTErrorDialog::fitsTheScreen()
{
    QFETCH(QString, message);
    TErrorDialog dialog(QStringLiteral("elementsuche"), message);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect area = dialog.screen()->availableGeometry();
    // The frame geometry includes the title bar and borders, and the available area leaves out
    // panels and docks, so the whole window has to be reachable.
    QVERIFY2(area.contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 at %3,%4")
                            .arg(dialog.frameGeometry().width())
                            .arg(dialog.frameGeometry().height())
                            .arg(dialog.frameGeometry().x())
                            .arg(dialog.frameGeometry().y())));
    for (const QString &name : {QStringLiteral("&OK"), QStringLiteral("Abort")}) {
        QPushButton *button = buttonNamed(dialog, name);
        QVERIFY(button->isVisible());
        QVERIFY(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint()), button->size())));
    }
    QVERIFY(dialog.width() > dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()));

    // Each line of the text, broken anywhere, needs at least its width over the label's width
    // lines: so much height at least must the label have. Where the box cannot show it all,
    // the text scrolls to its end.
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("textLabel"));
    QVERIFY(label && label->isVisible());
    const QFontMetrics metrics(label->font());
    int lines = 0;
    for (const QString &line : TErrorDialog::textFor(message).split(QStringLiteral("\r\n"))) {
        // Division rounded up, with at least one line for a blank one. At a label width of 300, a
        // line of 700 pixels needs (700 + 299) / 300 = 3 lines, one of exactly 300 needs 1, and an
        // empty one gives 0, raised to 1.
        lines +=
            std::max(1, (metrics.horizontalAdvance(line) + label->width() - 1) / label->width());
    }
    QVERIFY2(label->contentsRect().height() >= lines * metrics.lineSpacing(),
             qPrintable(QStringLiteral("%1 lines in %2 px").arg(lines).arg(label->height())));
    auto *textArea = dialog.findChild<QScrollArea *>();
    QVERIFY(dialog.rect().contains(textArea->geometry()));
    // The label is exactly as wide as the visible part, so no text is lost at the sides.
    QCOMPARE(label->width(), textArea->viewport()->width());
    const int hidden = label->height() - textArea->viewport()->height();
    // The scroll range equals the hidden height, so the last line can be reached: a label of 500
    // pixels in a viewport of 380 scrolls by 120.
    QCOMPARE(textArea->verticalScrollBar()->maximum(), std::max(hidden, 0));
    // A scroll bar only where the text needs more height than it has at the area's width.
    const bool needsScrolling = label->heightForWidth(textArea->width()) > textArea->height();
    // The need is measured at the area's full width, without a bar. A bar narrows the viewport and
    // can wrap the text into more lines, so a bar measured with itself in place could justify its
    // own presence.
    QCOMPARE(textArea->verticalScrollBar()->isVisible(), needsScrolling);
    QCOMPARE(hidden > 0, needsScrolling);

    QCOMPARE(dialog.text(), TErrorDialog::textFor(message));
    // Empty because nothing was cut from these messages; a shortened one carries its full text
    // here.
    QCOMPARE(dialog.accessibleDescription(), QString());
}

void TstTErrorDialog::longMessagesAreShortenedInTheMiddle_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("shortened");
    QTest::addColumn<int>("headCharacters");
    QTest::addColumn<int>("tailCharacters");
    const QString emoji = QStringLiteral("\U0001F469\u200D\U0001F4BB"); // five units
    const QString marked = QStringLiteral("a\u0301\u0323");             // three units
    // In rows that are not shortened the two counts are never compared, since the test returns
    // before it reaches them.
    QTest::newRow("atTheLimit") << QString(TErrorDialog::MaxShownLength, u'7') << false << 0 << 0;
    QTest::newRow("longestTheParserReads") << messageFor(QString(255, u'7')) << false << 0 << 0;
    QTest::newRow("overTheLimit") << QString(TErrorDialog::MaxShownLength + 1, u'7') << true << 40
                                  << 40;
    QTest::newRow("huge") << messageFor(QString::fromLatin1(hugeText("0123456789"))) << true << 40
                          << 40;
    // The opening quote is one of the 40 head characters, so the head is 1 + 39 * 3 = 118 units.
    // The tail is the 23 characters after the number and 17 marked letters.
    QTest::newRow("marks") << messageFor(marked.repeated(100)) << true << 40 << 40;
    // 40 of them would be 200 units: the head stops before 160.
    QTest::newRow("emojiSequences") << messageFor(emoji.repeated(100)) << true << 32 << 40;
    // The quote and its 1000 marks form a single character of 1001 units. It does not fit into the
    // head and may not be split, so the head stays empty.
    QTest::newRow("firstCharacterUnderAPileOfMarks")
        << u'"' + QString(1000, u'\u0301') + marked.repeated(100) << true << 0 << 40;
}

void TstTErrorDialog::longMessagesAreShortenedInTheMiddle()
{
    QFETCH(QString, message);
    QFETCH(bool, shortened);
    QFETCH(int, headCharacters);
    QFETCH(int, tailCharacters);
    const QString shown = TErrorDialog::shownMessage(message);
    const TErrorDialog dialog(QStringLiteral("demo"), message);
    QVERIFY(dialog.text().startsWith(shown));
    QVERIFY(
        dialog.text().endsWith(QStringLiteral(".\r\n\r\nPress OK to ignore and risk data "
                                              "corruption.\r\nPress Abort to kill the program.")));
    if (!shortened) {
        QCOMPARE(shown, message);
        QVERIFY(dialog.accessibleDescription().isEmpty());
        return;
    }
    QVERIFY(dialog.accessibleDescription() == message);
    // The ellipsis and line break occur in none of the messages themselves, so two parts mean
    // exactly one cut.
    const QStringList ends = shown.split(QStringLiteral("\u2026\r\n"));
    QCOMPARE(ends.size(), 2);
    QVERIFY(message.startsWith(ends.at(0)));
    QVERIFY(message.endsWith(ends.at(1)));
    QCOMPARE(characterCount(ends.at(0)), headCharacters);
    QCOMPARE(characterCount(ends.at(1)), tailCharacters);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, message);
    // Both cuts are checked as positions in the full message, so that neither splits a surrogate
    // pair nor parts a mark from its letter. For the emoji row of 524 units the head ends at 1 +
    // 31 * 5 = 156 and the tail of 108 begins at 416.
    for (const qsizetype cut : {ends.at(0).size(), message.size() - ends.at(1).size()}) {
        characters.setPosition(cut);
        QVERIFY2(characters.isAtBoundary(), qPrintable(QString::number(cut)));
    }
}

int main(int argc, char *argv[])
{
    // Widgets and styles need the application object, so it is created before the test runs and
    // outlives it.
    TApplication application(argc, argv);
    TstTErrorDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_terrordialog.moc"
