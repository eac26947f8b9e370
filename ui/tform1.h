// SPDX-License-Identifier: MIT
#pragma once

#include "ui/controls/button/tbitbtn.h"
#include "ui/controls/edit/tedit.h"
#include "ui/controls/grid/tstringgrid.h"
#include "ui/controls/groupbox/tgroupbox.h"
#include "ui/controls/label/tlabel.h"
#include "ui/forms/tform.h"

#include <QFrame>
#include <QLabel>

// The one window: the grid shows the value set, the buttons fill, reset and search it,
// and Label3 shows the answer. Its state lives in its controls' enabled flags and texts.
class TForm1 : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TBitBtn *BitBtn1 MEMBER BitBtn1)
    Q_PROPERTY(TBitBtn *BitBtn2 MEMBER BitBtn2)
    Q_PROPERTY(TBitBtn *BitBtn3 MEMBER BitBtn3)
    Q_PROPERTY(TBitBtn *BitBtn4 MEMBER BitBtn4)
    Q_PROPERTY(TEdit *Edit1 MEMBER Edit1)
    Q_PROPERTY(TGroupBox *GroupBox1 MEMBER GroupBox1)
    Q_PROPERTY(TGroupBox *GroupBox2 MEMBER GroupBox2)
    Q_PROPERTY(TGroupBox *GroupBox3 MEMBER GroupBox3)
    Q_PROPERTY(TLabel *Label1 MEMBER Label1)
    Q_PROPERTY(TLabel *Label2 MEMBER Label2)
    Q_PROPERTY(TLabel *Label3 MEMBER Label3)
    Q_PROPERTY(QFrame *Panel1 MEMBER Panel1)
    Q_PROPERTY(QLabel *StaticText1 MEMBER StaticText1)
    Q_PROPERTY(TStringGrid *StringGrid1 MEMBER StringGrid1)

  public:
    // Leaves the control pointers null; loading the layout fills them.
    explicit TForm1(QWidget *parent = nullptr);

    // Loading finds each of these through the property of the same name, so a rename must cover
    // the property and the layout's control together. A control the layout lacks stays null.
    TBitBtn *BitBtn1 = nullptr;
    TBitBtn *BitBtn2 = nullptr;
    TBitBtn *BitBtn3 = nullptr;
    TBitBtn *BitBtn4 = nullptr;
    TEdit *Edit1 = nullptr;
    TGroupBox *GroupBox1 = nullptr;
    TGroupBox *GroupBox2 = nullptr;
    TGroupBox *GroupBox3 = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *StaticText1 = nullptr;
    // Column 0 holds the index and column 1 the value.
    TStringGrid *StringGrid1 = nullptr;

  public slots:
    // Looked up by name at run time when the layout names it as its creation handler, so it must
    // stay an invokable slot without arguments.
    void FormCreate();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

  private:
    // Rewrites the rows below the headings from ValueArray.
    void RefreshGrid();
};

// Null until assigned from outside the class; the constructor does not set it.
extern TForm1 *Form1;
