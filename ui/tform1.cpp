// SPDX-License-Identifier: MIT
#include "ui/tform1.h"

#include "core/numbertext_p.h"
#include "core/valueset.h"
#include "ui/controls/tbitbtn.h"
#include "ui/controls/tedit.h"
#include "ui/controls/tlabel.h"
#include "ui/controls/tstringgrid.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : TForm(parent) {}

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
    CheckExistence(ParseSearchValue(Edit1->text().toStdString()));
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
