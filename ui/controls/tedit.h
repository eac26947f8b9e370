#pragma once

#include <QLineEdit>

// A single-line edit box that takes any text of any length, whose height follows its
// font, and that selects its whole text when it gets the focus from the keyboard or
// from the window's activation (but not from a click).
class TEdit : public QLineEdit
{
    Q_OBJECT

  public:
    explicit TEdit(QWidget *parent = nullptr);

    void AdjustSize();

  protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};
