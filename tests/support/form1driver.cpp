// SPDX-License-Identifier: MIT
#include "form1driver.h"

#include "app/tapplication.h"
#include "core/valueset.h"
#include "dialoganswerer.h"
#include "ui/controls/button/tbitbtn.h"
#include "ui/controls/edit/tedit.h"
#include "ui/controls/grid/tstringgrid.h"
#include "ui/controls/label/tlabel.h"

#include <QTest>

#include <algorithm>

// Creates and shows the main window, then works it through mouse clicks on its buttons and reads
// the result from the widgets' texts and enabled states. The constructor returns only once the
// window is exposed, so clicks and readings can follow at once.
Form1Driver::Form1Driver()
{
    Application->CreateForm(m_form);
    m_form->show();
    if (!QTest::qWaitForWindowExposed(m_form)) {
        qFatal("the window did not show");
    }
}

void Form1Driver::click(TBitBtn *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void Form1Driver::fill()
{
    click(m_form->BitBtn3);
}

void Form1Driver::reset()
{
    click(m_form->BitBtn4);
}

bool Form1Driver::search(const QString &text)
{
    m_form->Edit1->setText(text);
    bool dialogShown = false;
    // Set up before the click, which may not return until the dialog is answered. Capturing
    // dialogShown by reference holds because forget() deletes a poll that found no dialog before
    // this function returns.
    DialogAnswerer::answerNext(DialogAnswerer::Answer::Ok,
                               [&](QMessageBox *) { dialogShown = true; });
    click(m_form->BitBtn2);
    DialogAnswerer::forget();
    return dialogShown;
}

QString Form1Driver::State() const
{
    auto flag = [](const TBitBtn *button) { return button->isEnabled() ? u'1' : u'0'; };
    // The QString comes first because adding two char16_t values would be integer arithmetic, not
    // joining.
    return QString(flag(m_form->BitBtn2)) + u' ' + flag(m_form->BitBtn3) + u' ' +
           flag(m_form->BitBtn4) + u' ' + m_form->Label3->text();
}

bool Form1Driver::gridShowsValues(int step) const
{
    const TStringGrid *grid = m_form->StringGrid1;
    if (grid->RowCount() != Size + 1) {
        return false;
    }
    // Row 0 is the heading, so rows and ValueArray are both read from index 1. The step must be
    // positive; a step of 7 checks rows 1, 8, 15 and so on.
    for (int row = 1; row <= Size; row += step) {
        if (grid->Cells(0, row) != QString::number(row) ||
            grid->Cells(1, row) != QString::number(ValueArray[row])) {
            return false;
        }
    }
    return true;
}

QStringList Form1Driver::valueColumn() const
{
    QStringList column;
    column.reserve(Size);
    for (int row = 1; row <= Size; ++row) {
        column += m_form->StringGrid1->Cells(1, row);
    }
    return column;
}

bool Form1Driver::showsOnlyZeros() const
{
    const QStringList column = valueColumn();
    return std::all_of(column.begin(), column.end(),
                       [](const QString &text) { return text == u'0'; });
}
