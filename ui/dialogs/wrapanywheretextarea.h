// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollArea>

class QLabel;
class QTextLayout;

// Shows a label's plain text where the label alone cannot: broken between words where it can,
// between any two characters where a word is wider than the area (a label's word wrap lets such
// a word run off its edge), and scrolled where the area is lower than the text. The label stays
// the one widget that holds the text, and the one that assistive tools read; the area only lays
// its text out and draws it.
class WrapAnywhereTextArea : public QScrollArea
{
    Q_OBJECT

  public:
    explicit WrapAnywhereTextArea(QLabel *label, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // Shows the scroll bar exactly when the text needs more height than the area has at its
    // whole width; called once the area has its size. Left to itself, a bar once shown would
    // narrow the text, which then needs the height the bar was shown for, and would stay.
    void showScrollBarWhereNeeded();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

  private:
    QLabel *label() const;
    QString shownText() const;
    // Lays the text out in lines no wider than the width; returns the height it takes.
    int layOutLines(QTextLayout &layout, int width) const;
    void fitLabelToViewport();
    void paintLabel();
};
