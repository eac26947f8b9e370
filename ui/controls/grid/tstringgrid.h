// SPDX-License-Identifier: MIT
#pragma once

#include "ui/controls/grid/celltextstore.h"
#include "ui/controls/grid/gridgeometry.h"
#include "ui/forms/formcontrol.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <string_view>

class QKeyEvent;
class QMouseEvent;
class QPainter;

// A read-only table of text cells with fixed heading rows and columns. The user moves the current
// cell and selects one range of cells with the mouse and the keyboard; only the program writes
// texts. A write marks just its cell for repainting, so many writes cost one repaint afterwards.
class TStringGrid : public QAbstractScrollArea, public FormControl
{
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE setColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE setRowCount)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE setFixedCols)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE setFixedRows)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE setDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE setDefaultRowHeight)
    Q_PROPERTY(int TextMargin READ TextMargin WRITE setTextMargin)
    // The cells' text colour; the palette's text colour while unset. It is kept out of the
    // palette, which the scroll bar shares, and drawn as one that reads on the palette's
    // cell colours.
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)

  public:
    explicit TStringGrid(QWidget *parent = nullptr);

    int ColCount() const { return m_geometry.colCount(); }
    void setColCount(int count);
    int RowCount() const { return m_geometry.rowCount(); }
    void setRowCount(int count);
    int FixedCols() const { return m_geometry.fixedCols(); }
    void setFixedCols(int count);
    int FixedRows() const { return m_geometry.fixedRows(); }
    void setFixedRows(int count);
    int DefaultColWidth() const { return m_geometry.colWidth(); }
    void setDefaultColWidth(int width);
    int DefaultRowHeight() const { return m_geometry.rowHeight(); }
    void setDefaultRowHeight(int height);
    int TextMargin() const { return m_textMargin; }
    void setTextMargin(int margin);
    QColor FontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);

    // Cells out of range read as empty; writes to them are ignored.
    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);
    // Inline, as a refill of the grid makes tens of thousands of these in a row, nearly all of
    // them to rows out of view.
    void setCells(int col, int row, std::string_view utf8)
    {
        m_texts.set(col, row, utf8);
        if (m_geometry.rowShown(row)) {
            repaintCell(col, row);
        }
    }

    QPoint currentCell() const { return m_current; }
    // Also collapses the selection to the cell and scrolls it into view. Ignored for a cell
    // outside the normal cells.
    void setCurrentCell(int col, int row);
    QRect selection() const;

    const GridGeometry &gridGeometry() const { return m_geometry; }

    // Column width, row height and text margin scale with place and font.
    void scaleTo(const DpiScaler &scaler) override;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    static constexpr int DesignTextMargin = 3;

    void resizeCells(int cols, int rows);
    void repaintCell(int col, int row);
    void relayout();
    void updateScrollBar();
    void updateSelection();
    void moveCurrent(QPoint cell, bool extend);
    std::optional<QPoint> keyTarget(const QKeyEvent *event) const;
    void notifyCurrentCell();
    void paintCells(QPainter &painter, const QRect &cells);
    void paintCell(QPainter &painter, QPoint cell);
    void updateTextColor();
    void paintNormalFace(QPainter &painter, const QRect &rect, bool highlighted) const;
    void paintFixedFace(QPainter &painter, const QRect &rect) const;
    void paintFocusFrame(QPainter &painter, const QRect &rect) const;

    GridGeometry m_geometry;
    CellTextStore m_texts;
    QPoint m_current{1, 1};
    QPoint m_anchor{1, 1};
    int m_textMargin = DesignTextMargin;
    QColor m_fontColor;
    QColor m_textColor;
    bool m_selecting = false;
};
