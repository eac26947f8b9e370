// SPDX-License-Identifier: MIT
#include "ui/tform1.h"

#include "core/valueset.h"
#include "core/valuetext.h"
#include "ui/controls/button/tbitbtn.h"
#include "ui/controls/controls.h"
#include "ui/controls/edit/tedit.h"
#include "ui/controls/grid/tstringgrid.h"
#include "ui/controls/label/tlabel.h"
#include "ui/searchtext.h"

// Runs the window's buttons on the shared ValueArray and shows the result. Filling or clearing the
// values does not touch the grid, so RefreshGrid has to follow each of them, while a search
// reports through Label3. The handlers use the bound control pointers unchecked, so the layout
// must be loaded before they run.
TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    registerControls();
}

void TForm1::FormCreate()
{
    SeedGenerator();
    // One row more than Size, since row 0 holds the headings.
    StringGrid1->setRowCount(Size + 1);
    StringGrid1->setCells(0, 0, QStringLiteral("Index"));
    StringGrid1->setCells(1, 0, QStringLiteral("Value"));
    ClearValues();
    RefreshGrid();
}

void TForm1::BitBtn2Click()
{
    BitBtn2->setEnabled(false);
    // A text that is no value throws here, leaving Label3 as it was.
    CheckExistence(SearchText::valueOf(Edit1->text()));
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
    // Values sit at 1 to Size, so a grid row and its array index are the same number.
    for (int row = 1; row <= Size; ++row) {
        grid.setCells(0, row, FormatValue(row, text));
        grid.setCells(1, row, FormatValue(ValueArray[row], text));
    }
}
