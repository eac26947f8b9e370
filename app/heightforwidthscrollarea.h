// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollArea>

// A scroll area as big as the widget it holds wants to be at a given width (its height for that
// width), so that a layout gives it the whole height where there is room and a scroll bar
// where there is not.
class HeightForWidthScrollArea : public QScrollArea
{
    Q_OBJECT

  public:
    explicit HeightForWidthScrollArea(QWidget *content, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // Shows the scroll bar exactly when the content needs more height than the area has at its
    // whole width; called once the area has its size. Left to itself, a bar once shown would
    // narrow the content, which then needs the height the bar was shown for, and would stay.
    void showScrollBarWhereNeeded();
};
