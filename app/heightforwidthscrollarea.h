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
};
