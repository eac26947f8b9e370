// SPDX-License-Identifier: MIT
#pragma once

#include "ui/forms/formcontrol.h"

#include <QGroupBox>

// A framed group whose children are placed in a client area below the caption:
// 2 px in from the left, right and bottom edges and the caption's text height + 3 px
// down from the top, so stored child coordinates land where they were designed. The caption
// is set into the frame's top edge, whose line runs level with the caption's middle.
class TGroupBox : public QGroupBox, public FormControl
{
    Q_OBJECT

  public:
    explicit TGroupBox(QWidget *parent = nullptr);

    QWidget *clientArea() const override { return m_clientArea; }
    QRect clientRect() const;
    // The frame, from its top line down; the line is cut where the caption stands.
    QRect frameRect() const;
    // The caption's gap in the frame's top line: its text with a little room either side.
    QRect captionRect() const;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // A hidden box gets its resize events only when it is shown; the window measures what its
    // controls hold before that, once they are placed.
    void applyAutoSize() override { placeClientArea(); }

  private:
    int devicePixels(int designPixels) const;
    void paintFrame(QPainter &painter) const;
    void placeClientArea();

    QWidget *m_clientArea = nullptr;
};
