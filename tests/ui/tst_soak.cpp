// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "core/econverterror.h"
#include "core/numbertext.h"
#include "core/valueset.h"
#include "dialoganswerer.h"
#include "expectedreport.h"
#include "form1driver.h"
#include "form1statemodel.h"
#include "ui/controls/edit/tedit.h"
#include "ui/controls/grid/tstringgrid.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Action = Form1StateModel::Action;
using Answer = DialogAnswerer::Answer;

constexpr int Steps = 10000;
constexpr int WarmUpSteps = 500;
constexpr int FullGridEvery = 100;
// After the warm-up the heap holds the grid's 60000 texts and has seen every kind of
// dialog: walks with other seeds grew by 0 to 28 KiB over the remaining 9500 steps. One
// message box leaked per report (some 550 reports) adds about 15 MiB.
constexpr qint64 ResidentGrowthLimit = 2 * 1024 * 1024;

// -1 where there is no /proc.
qint64 residentBytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.sliced(6).trimmed().split(' ').constFirst().toLongLong() * 1024;
        }
    }
    return -1;
}

QtMessageHandler g_passOn = nullptr;

// The offscreen platform says this for every dialog it shows, hundreds of times a walk.
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != QLatin1String("This plugin does not support propagateSizeHints()")) {
        g_passOn(type, context, message);
    }
}

QString actionName(Action action)
{
    static const QStringList names = {u"fill"_s, u"reset"_s, u"search"_s, u"bad search"_s};
    return names.at(int(action));
}

template <typename T> T any(std::initializer_list<T> choices, QRandomGenerator &random)
{
    return *(choices.begin() + random.bounded(int(choices.size())));
}

QString digits(std::uint64_t magnitude, int base, QRandomGenerator &random)
{
    const QString digits = QString::number(magnitude, base);
    return QString(random.bounded(4), u'0') + (random.bounded(2) ? digits.toUpper() : digits);
}

QString prefix(int base, QRandomGenerator &random)
{
    switch (base) {
    case 16:
        return any({u"$"_s, u"0x"_s, u"0X"_s, u"x"_s, u"X"_s}, random);
    case 2:
        return u"%"_s;
    case 8:
        return u"&"_s;
    default:
        return {};
    }
}

QString blanks(QRandomGenerator &random)
{
    QString blanks;
    for (int count = random.bounded(4); count > 0; --count) {
        blanks += random.bounded(2) ? u' ' : u'\t';
    }
    return blanks;
}

std::int32_t anyValue(QRandomGenerator &random)
{
    constexpr auto Min = std::numeric_limits<std::int32_t>::min();
    constexpr auto Max = std::numeric_limits<std::int32_t>::max();
    switch (random.bounded(4)) {
    case 0:
        return any({0, 1, -1, 30000, -30000, 30001, -30001, Max, Min, Max - 1, Min + 1}, random);
    case 1:
        return std::int32_t(ValueArray[random.bounded(int(Size)) + 1]);
    case 2:
        return random.bounded(-30001, 30002);
    default:
        return std::int32_t(random.generate());
    }
}

// One of the ways to write the value that the search box reads: blanks, a sign, a base
// prefix, leading zeros. Outside base 10 the digits are a 32-bit pattern, which a minus
// negates with wrap-around.
QString validText(std::int32_t value, QRandomGenerator &random)
{
    const int base = any({10, 10, 16, 2, 8}, random);
    const bool minus =
        base == 10 ? value < 0 || (value == 0 && random.bounded(2)) : random.bounded(2);
    const QString sign = minus ? u"-"_s : random.bounded(2) ? u"+"_s : QString();
    std::uint64_t magnitude = 0;
    if (base == 10) {
        magnitude = value < 0 ? 0 - std::uint64_t(std::int64_t(value)) : std::uint64_t(value);
    } else {
        magnitude = minus ? std::uint32_t(0) - std::uint32_t(value) : std::uint32_t(value);
    }
    return blanks(random) + sign + prefix(base, random) + digits(magnitude, base, random);
}

// The message as the dialog shows it. The invalid texts are ASCII, and those over 276
// characters make a message of more than 300, shown as its first 40 characters and its last 40
// (the text's last 17 and the 23 of "\" is an invalid integer").
QString shownMessage(const QString &text)
{
    // Of the texts made here, only those with a right-to-left mark or override could turn the
    // sentence's direction; they are short.
    if (text.contains(u'\u200f') || text.contains(u'\u202e')) {
        return isolatedInvalidIntegerMessage(text);
    }
    if (text.size() <= 276) {
        return invalidIntegerMessage(text);
    }
    return u'"' + text.first(39) + u"\u2026\r\n"_s + text.last(17) + u"\" is an invalid integer"_s;
}

// Each kind breaks one rule of the search box; none can happen to be valid.
QString invalidText(QRandomGenerator &random)
{
    const QString valid = validText(anyValue(random), random);
    const std::uint64_t beyond32Bits = (std::uint64_t(1) << 32) + random.generate();
    switch (random.bounded(7)) {
    case 0:
        return any({u""_s, u"   "_s, u"\t"_s, u"+"_s, u"-"_s, u"$"_s, u"0x"_s, u"-0X"_s, u"%"_s,
                    u" &"_s, u"+x"_s},
                   random);
    case 1:
        return valid +
               any({u" "_s, u"\t"_s, u"."_s, u","_s, u"g"_s, u"+"_s, u"-"_s, u"\u00a0"_s}, random);
    case 2:
        return any({u"\u00a0"_s, u"\u200f"_s, u"\u202e"_s, u"\v"_s, u"\n"_s, u"--"_s, u"+-"_s,
                    u"- "_s},
                   random) +
               valid;
    case 3:
        return blanks(random) + any({u""_s, u"+"_s, u"-"_s}, random) +
               QString::number((std::uint64_t(1) << 31) + 1 + random.bounded(1u << 30));
    case 4: {
        const int base = any({16, 2, 8}, random);
        return blanks(random) + any({u""_s, u"-"_s}, random) + prefix(base, random) +
               QString::number(beyond32Bits, base);
    }
    case 5:
        return any({u"&18"_s, u"%102"_s, u"$1g"_s, u"-x7Z"_s, u"&9"_s, u"%12"_s}, random);
    default:
        return QString(256 - valid.size() + random.bounded(100), u' ') + valid;
    }
}

std::optional<std::int64_t> parsed(const QString &text)
{
    try {
        return ParseSearchValue(text.toStdString());
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

} // namespace

class TstSoak : public QObject
{
    Q_OBJECT

  private slots:
    void init();
    void longRandomSessionKeepsStateAndMemory();

  private:
    // Types the text and clicks "Suchen". Given an answer, waits for the error dialog,
    // answers it and returns its text.
    QString search(const QString &text, std::optional<Answer> dialogAnswer);
    bool gridSampleShowsValues(QRandomGenerator &random) const;
    bool gridSampleShowsZeros(QRandomGenerator &random) const;

    std::unique_ptr<Form1Driver> m_driver;
};

void TstSoak::init()
{
    m_driver = std::make_unique<Form1Driver>();
}

QString TstSoak::search(const QString &text, std::optional<Answer> dialogAnswer)
{
    m_driver->form()->Edit1->setText(text);
    QString shown;
    if (dialogAnswer) {
        DialogAnswerer::answerNext(*dialogAnswer, [&](QMessageBox *box) { shown = box->text(); });
    }
    Form1Driver::click(m_driver->form()->BitBtn2);
    return shown;
}

bool TstSoak::gridSampleShowsValues(QRandomGenerator &random) const
{
    const TStringGrid *grid = m_driver->form()->StringGrid1;
    for (int sample = 0; sample < 16; ++sample) {
        const int row = random.bounded(int(Size)) + 1;
        if (grid->Cells(0, row) != QString::number(row) ||
            grid->Cells(1, row) != QString::number(ValueArray[row])) {
            return false;
        }
    }
    return true;
}

bool TstSoak::gridSampleShowsZeros(QRandomGenerator &random) const
{
    const TStringGrid *grid = m_driver->form()->StringGrid1;
    for (int sample = 0; sample < 16; ++sample) {
        if (grid->Cells(1, random.bounded(int(Size)) + 1) != u'0') {
            return false;
        }
    }
    return true;
}

void TstSoak::longRandomSessionKeepsStateAndMemory()
{
    g_passOn = qInstallMessageHandler(dropSizeHintWarnings);
    const auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(g_passOn); });
    QRandomGenerator random(20261216);
    Form1StateModel model;
    QString lastStep;
    const auto reportFailure = qScopeGuard([&] {
        if (QTest::currentTestFailed()) {
            qWarning("the walk failed at %s", qPrintable(lastStep));
        }
    });
    qint64 residentAfterWarmUp = -1;
    for (int step = 0; step < Steps; ++step) {
        if (step == WarmUpSteps) {
            residentAfterWarmUp = residentBytes();
        }
        const auto action = static_cast<Action>(random.bounded(4));
        const bool acts = model.acts(action);
        const std::int64_t searchedBefore = SearchCondition;
        lastStep = QStringLiteral("step %1, %2").arg(step).arg(actionName(action));
        switch (action) {
        case Action::Fill:
            m_driver->fill();
            model.apply(action);
            break;
        case Action::Reset:
            m_driver->reset();
            model.apply(action);
            break;
        case Action::Search: {
            const std::int32_t value = anyValue(random);
            const QString text = validText(value, random);
            lastStep += u", text "_s + text;
            QVERIFY(parsed(text) == value);
            if (acts && model.needsValues()) {
                model.seeValues(m_driver->valueColumn());
            }
            model.apply(action, value);
            search(text, std::nullopt);
            QCOMPARE(SearchCondition, acts ? value : searchedBefore);
            QCOMPARE(m_driver->form()->Edit1->text(), text);
            break;
        }
        case Action::BadSearch: {
            const QString text = invalidText(random);
            lastStep += u", text "_s + text;
            QVERIFY(!parsed(text));
            const Answer answer = any({Answer::Ok, Answer::Escape, Answer::CloseBox}, random);
            model.apply(action);
            QCOMPARE(search(text, acts ? std::optional(answer) : std::nullopt),
                     acts ? expectedReportText(shownMessage(text)) : QString());
            QCOMPARE(SearchCondition, searchedBefore);
            break;
        }
        }
        QCOMPARE(m_driver->State(), model.expected());
        QVERIFY(std::all_of(ValueArray.begin(), ValueArray.end(),
                            [](auto v) { return v >= -30000 && v <= 30000; }));
        QVERIFY(m_driver->form()->isEnabled());
        QVERIFY(step % FullGridEvery == 0 ? m_driver->gridShowsValues()
                                          : gridSampleShowsValues(random));
        // Sixteen zeros in a row of a fill's values would take a miracle.
        QCOMPARE(gridSampleShowsZeros(random), model.zeros());
    }
    lastStep = QStringLiteral("the end");
    const qint64 residentAtEnd = residentBytes();
    if (residentAfterWarmUp < 0) {
        QSKIP("the walk passed; resident memory is read from /proc, which is missing here");
    }
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory back on purpose; its leak check stands in here.
    QSKIP("the walk passed; memory growth is not measured under AddressSanitizer");
#endif
    QVERIFY2(residentAtEnd - residentAfterWarmUp <= ResidentGrowthLimit,
             qPrintable(QStringLiteral("resident memory grew from %1 to %2 bytes")
                            .arg(residentAfterWarmUp)
                            .arg(residentAtEnd)));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TstSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soak.moc"
