// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

class QTextLayout;

// A label of plain text that breaks its lines wherever it must: between words where it can,
// between any two characters where a word is wider than the label. QLabel's word wrap lets an
// unbreakable word run off its edge. The text itself keeps its line breaks and is read
// unchanged; only the drawing breaks it.
class WrapAnywhereLabel : public QLabel
{
    Q_OBJECT

  public:
    explicit WrapAnywhereLabel(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    // Lays the text out in lines no wider than the width; returns the height it takes.
    int layOutLines(QTextLayout &layout, int width) const;
    QString shownText() const;
};
