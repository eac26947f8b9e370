// SPDX-License-Identifier: MIT
#include "ui/tform1.h"

#include "core/econverterror.h"
#include "core/numbertext_p.h"
#include "core/valueset.h"
#include "ui/controls/button/tbitbtn.h"
#include "ui/controls/controls.h"
#include "ui/controls/edit/tedit.h"
#include "ui/controls/grid/tstringgrid.h"
#include "ui/controls/label/tlabel.h"

TForm1 *Form1 = nullptr;

namespace {

// Converted a stretch at a time, each ending before a surrogate pair it would split.
constexpr qsizetype Utf8Stretch = qsizetype(1) << 16;

std::size_t utf8Size(QStringView text)
{
    std::size_t size = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at].unicode();
        if (unit < 0x80) {
            size += 1;
        } else if (unit < 0x800) {
            size += 2;
        } else if (QChar::isHighSurrogate(unit) && at + 1 < text.size() &&
                   text[at + 1].isLowSurrogate()) {
            size += 4;
            ++at;
        } else {
            size += 3;
        }
    }
    return size;
}

void appendUtf8(std::string &bytes, QStringView text)
{
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = std::min(Utf8Stretch, text.size() - at);
        if (at + length < text.size() && text[at + length - 1].isHighSurrogate()) {
            --length;
        }
        const QByteArray stretch = text.mid(at, length).toUtf8();
        bytes.append(stretch.constData(), std::size_t(stretch.size()));
        at += length;
    }
}

// A text longer than any search value can be is refused before it is converted: its bytes go
// straight into the error's message, the only copy of it. Every UTF-16 unit takes at least one
// byte of UTF-8.
std::int64_t searchValueOf(const QString &text)
{
    if (std::size_t(text.size()) <= LongestSearchText) {
        return ParseSearchValue(text.toStdString());
    }
    throw EConvertError::invalidInteger(
        utf8Size(text), [&text](std::string &message) { appendUtf8(message, text); });
}

} // namespace

TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    registerControls();
}

void TForm1::FormCreate()
{
    SeedGenerator();
    StringGrid1->setRowCount(Size + 1);
    StringGrid1->setCells(0, 0, QStringLiteral("Index"));
    StringGrid1->setCells(1, 0, QStringLiteral("Value"));
    ClearValues();
    RefreshGrid();
}

void TForm1::BitBtn2Click()
{
    BitBtn2->setEnabled(false);
    CheckExistence(searchValueOf(Edit1->text()));
    Label3->setCaption(Exist ? QStringLiteral("JA") : QStringLiteral("NEIN"));
}

void TForm1::BitBtn3Click()
{
    BitBtn2->setEnabled(true);
    BitBtn3->setEnabled(false);
    BitBtn4->setEnabled(true);
    FillRandomValues();
    RefreshGrid();
    announce(QStringLiteral("Zahlenfeld zufällig festgelegt."));
}

void TForm1::BitBtn4Click()
{
    Label3->setCaption(QStringLiteral("???"));
    BitBtn3->setEnabled(true);
    ClearValues();
    RefreshGrid();
    announce(QStringLiteral("Zahlenfeld auf 0 zurückgesetzt."));
}

void TForm1::RefreshGrid()
{
    TStringGrid &grid = *StringGrid1;
    ValueText text;
    for (int row = 1; row <= Size; ++row) {
        grid.setCells(0, row, FormatValue(row, text));
        grid.setCells(1, row, FormatValue(ValueArray[row], text));
    }
}
