// SPDX-License-Identifier: MIT
#include "ui/controls/grid/tstringgrid.h"

#include "ui/controls/grid/tstringgridaccessible.h"
#include "ui/forms/dpiscaler.h"
#include "ui/forms/readablecolour.h"

#include <QAccessible>
#include <QByteArray>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>

#include <algorithm>

namespace {

// Paints the table and turns keys and mouse into a current cell and a selected range, with
// m_geometry saying where cells lie and m_texts holding what they show. A change of counts or cell
// sizes goes to the geometry first and then through relayout, which pulls the selection back into
// range and refits the scroll bar. Keys, mouse and setCurrentCell all meet in moveCurrent. The
// scroll bar's value is the source of the geometry's scroll offset, copied over in
// scrollContentsBy and updateScrollBar. Painting splits each dirty area by band, then goes cell by
// cell.
const QColor GridLineColor(192, 192, 192);
const QColor FocusColor(255, 0, 0);

} // namespace

TStringGrid::TStringGrid(QWidget *parent) : QAbstractScrollArea(parent), FormControl(this)
{
    // A function-local static is initialised once, so the factory is installed with the first grid
    // and not again for later ones.
    [[maybe_unused]] static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&TStringGridAccessible::create);
        return true;
    }();

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // It paints every pixel of its own: when a refill moves it, nothing behind it is repainted.
    verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // The platform's defaults for a new grid.
    m_geometry.setCounts(5, 5);
    // The counts have to be set before this, since the fixed counts are clamped to them and would
    // end up 0 in an empty grid.
    m_geometry.setFixedCounts(1, 1);
    m_texts.resize(5, 5);
    updateScrollBar();
    updateTextColor();
}

void TStringGrid::setColCount(int count)
{
    resizeCells(count, RowCount());
}

void TStringGrid::setRowCount(int count)
{
    resizeCells(ColCount(), count);
}

void TStringGrid::setFixedCols(int count)
{
    m_geometry.setFixedCounts(count, FixedRows());
    relayout();
}

void TStringGrid::setFixedRows(int count)
{
    m_geometry.setFixedCounts(FixedCols(), count);
    relayout();
}

void TStringGrid::setDefaultColWidth(int width)
{
    m_geometry.setColWidth(width);
    relayout();
}

void TStringGrid::setDefaultRowHeight(int height)
{
    m_geometry.setRowHeight(height);
    relayout();
}

void TStringGrid::setTextMargin(int margin)
{
    // The margin moves only the text inside its cell, so a repaint is enough and no relayout is
    // needed.
    m_textMargin = std::max(margin, 0);
    viewport()->update();
}

void TStringGrid::scaleTo(const DpiScaler &scaler)
{
    FormControl::scaleTo(scaler);
    // Width and height are scaled from their present values, but the margin from its design
    // constant, so a margin set before this call is replaced.
    setDefaultColWidth(scaler.scale(DefaultColWidth()));
    setDefaultRowHeight(scaler.scale(DefaultRowHeight()));
    setTextMargin(scaler.scaleAwayFromZero(DesignTextMargin));
}

void TStringGrid::setFontColor(const QColor &color)
{
    m_fontColor = color;
    updateTextColor();
}

// The fixed colour reads on the theme's cells: one colour on both faces, so that the headings
// and the values look alike.
void TStringGrid::updateTextColor()
{
    const QPalette &colours = palette();
    m_textColor =
        m_fontColor.isValid()
            ? ReadableColour::of(m_fontColor, font(),
                                 {colours.color(QPalette::Base), colours.color(QPalette::Button)})
            : colours.color(QPalette::Text);
    viewport()->update();
}

QString TStringGrid::Cells(int col, int row) const
{
    const std::string_view text = m_texts.text(col, row);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void TStringGrid::setCells(int col, int row, const QString &text)
{
    // The byte array is a named local because the view passed on points into it and must not
    // outlive it.
    const QByteArray utf8 = text.toUtf8();
    setCells(col, row, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Merged by Qt into one repaint once the writer returns to the event loop.
void TStringGrid::repaintCell(int col, int row)
{
    // The inline setCells has tested only the row. A column outside the grid gives an empty
    // rectangle here and no repaint.
    const QRect shown = m_geometry.visibleRect(QRect(col, row, 1, 1));
    if (!shown.isEmpty()) {
        viewport()->update(shown);
    }
}

void TStringGrid::setCurrentCell(int col, int row)
{
    if (m_geometry.normalCells().contains(col, row)) {
        moveCurrent(QPoint(col, row), false);
    }
}

QRect TStringGrid::selection() const
{
    // The anchor may lie on any side of the current cell: anchor (3, 1) and current (1, 4) give
    // columns 1 to 3 and rows 1 to 4, both ends included.
    return QRect(
        QPoint(std::min(m_current.x(), m_anchor.x()), std::min(m_current.y(), m_anchor.y())),
        QPoint(std::max(m_current.x(), m_anchor.x()), std::max(m_current.y(), m_anchor.y())));
}

void TStringGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    for (const QRect &dirty : event->region()) {
        // Each band is painted by itself because cellsIn needs an area within one band. The clip
        // keeps a row that is partly scrolled away from painting over the headings.
        for (const QRect &band : {m_geometry.fixedBand(), m_geometry.scrollBand()}) {
            const QRect area = dirty & band;
            if (!area.isEmpty()) {
                painter.setClipRect(area);
                paintCells(painter, m_geometry.cellsIn(area));
            }
        }
    }
}

void TStringGrid::resizeEvent(QResizeEvent *)
{
    m_geometry.setViewportSize(viewport()->size());
    updateScrollBar();
}

void TStringGrid::scrollContentsBy(int, int)
{
    // The offset is read from the bar, not summed up from the deltas, so the two cannot drift
    // apart. The fixed rows do not move and need no repaint.
    m_geometry.setScrollY(verticalScrollBar()->value());
    viewport()->update(m_geometry.scrollBand());
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    const std::optional<QPoint> target = keyTarget(event);
    // An ignored key goes on to the parent widget. Without normal cells there is nowhere for the
    // current cell to go.
    if (!target || m_geometry.normalCells().isEmpty()) {
        event->ignore();
        return;
    }
    moveCurrent(*target, event->modifiers().testFlag(Qt::ShiftModifier));
    event->accept();
}

void TStringGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint cell = m_geometry.cellAt(event->position().toPoint());
    // A press on a heading or beside the cells, where cellAt gives (-1, -1), starts no selection,
    // and later moves are then ignored.
    m_selecting = event->button() == Qt::LeftButton && m_geometry.normalCells().contains(cell);
    if (m_selecting) {
        moveCurrent(cell, event->modifiers().testFlag(Qt::ShiftModifier));
    }
}

void TStringGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (m_selecting && event->buttons().testFlag(Qt::LeftButton)) {
        // The pointer may be outside the viewport or over a heading during a drag; the nearest
        // normal cell on screen is taken instead.
        moveCurrent(m_geometry.nearestNormalCell(event->position().toPoint()), true);
    }
}

void TStringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_selecting = false;
    }
}

// The current cell is told once Qt has told of the grid's own focus, after this handler: a screen
// reader presents the last focus it hears of, and the cell with the table around it.
void TStringGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The focus frame is drawn only while the grid has the focus, so gaining or losing it needs a
    // repaint.
    updateSelection();
    QMetaObject::invokeMethod(this, &TStringGrid::notifyCurrentCell, Qt::QueuedConnection);
}

void TStringGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    updateSelection();
}

// A theme that changes while the program runs, or a font that makes its text large or small.
void TStringGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        updateTextColor();
    }
}

void TStringGrid::resizeCells(int cols, int rows)
{
    m_geometry.setCounts(cols, rows);
    // The store takes the counts as the geometry has clamped them, so both keep the same
    // dimensions.
    m_texts.resize(m_geometry.colCount(), m_geometry.rowCount());
    relayout();
}

void TStringGrid::relayout()
{
    // Fewer cells or more fixed ones can leave either end of the selection outside the normal
    // cells.
    m_current = m_geometry.clampToNormal(m_current);
    m_anchor = m_geometry.clampToNormal(m_anchor);
    updateScrollBar();
    viewport()->update();
    if (QAccessible::isActive()) {
        // Tells assistive tools to drop what they know of the table's cells.
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
    }
}

void TStringGrid::updateScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    // Ten rows of 20 pixels, one of them fixed, in a viewport 100 high: 180 of content less a band
    // of 80 gives a range of 0 to 100.
    bar->setRange(0, m_geometry.maxScrollY());
    bar->setPageStep(m_geometry.scrollBand().height());
    bar->setSingleStep(m_geometry.rowHeight());
    // The bar may have clamped its value to the new range, so the geometry takes it over at the
    // end.
    m_geometry.setScrollY(bar->value());
}

// The selection always includes the current cell, so this covers its focus frame as well.
void TStringGrid::updateSelection()
{
    viewport()->update(m_geometry.visibleRect(selection()));
}

void TStringGrid::moveCurrent(QPoint cell, bool extend)
{
    // Marks the old range before it changes; the call after the scroll marks the new one where it
    // then lies. Without the first, cells that leave the selection would stay highlighted.
    updateSelection();
    m_current = m_geometry.clampToNormal(cell);
    if (!extend) {
        m_anchor = m_current;
    }
    // Setting the value runs scrollContentsBy at once if it changes, so the geometry has the new
    // offset before the next line uses it.
    verticalScrollBar()->setValue(m_geometry.scrollYToShow(m_current.y()));
    updateSelection();
    notifyCurrentCell();
}

std::optional<QPoint> TStringGrid::keyTarget(const QKeyEvent *event) const
{
    // Combinations with Alt are not handled here and get ignored by keyPressEvent.
    if (event->modifiers().testFlag(Qt::AltModifier)) {
        return std::nullopt;
    }
    const bool toCorner = event->modifiers().testFlag(Qt::ControlModifier);
    const QRect normal = m_geometry.normalCells();
    const int page = m_geometry.pageRows();
    switch (event->key()) {
    case Qt::Key_Up:
        // Targets may lie outside the normal cells, as with Up in the first normal row;
        // moveCurrent clamps them.
        return m_current - QPoint(0, 1);
    case Qt::Key_Down:
        return m_current + QPoint(0, 1);
    case Qt::Key_Left:
        return m_current - QPoint(1, 0);
    case Qt::Key_Right:
        return m_current + QPoint(1, 0);
    case Qt::Key_PageUp:
        return m_current - QPoint(0, page);
    case Qt::Key_PageDown:
        return m_current + QPoint(0, page);
    case Qt::Key_Home:
        // Control changes only Home and End: from (2, 5), End goes to the last column of row 5,
        // and with Control to the last cell of the last row.
        return toCorner ? normal.topLeft() : QPoint(normal.left(), m_current.y());
    case Qt::Key_End:
        return toCorner ? normal.bottomRight() : QPoint(normal.right(), m_current.y());
    default:
        return std::nullopt;
    }
}

// The event names the cell itself: which child of the grid's accessible it is changes as the grid
// scrolls.
void TStringGrid::notifyCurrentCell()
{
    // The focus is tested again because the queued call from focusInEvent may run after the grid
    // has lost it.
    if (!QAccessible::isActive() || !hasFocus()) {
        return;
    }
    if (QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(this)->focusChild()) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void TStringGrid::paintCells(QPainter &painter, const QRect &cells)
{
    // An empty range has its bottom above its top, so nothing is painted.
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int col = cells.left(); col <= cells.right(); ++col) {
            paintCell(painter, QPoint(col, row));
        }
    }
}

void TStringGrid::paintCell(QPainter &painter, QPoint cell)
{
    const QRect rect = m_geometry.cellRect(cell);
    const bool fixed = !m_geometry.normalCells().contains(cell);
    // Within a selected range the current cell keeps the normal face, which sets it apart from the
    // highlighted cells.
    const bool highlighted = !fixed && cell != m_current && selection().contains(cell);
    if (fixed) {
        paintFixedFace(painter, rect);
    } else {
        paintNormalFace(painter, rect, highlighted);
    }

    // Without the grid lines.
    const QRect inner = rect.adjusted(0, 0, -1, -1);
    const QString text = Cells(cell.x(), cell.y());
    if (!text.isEmpty()) {
        painter.setPen(highlighted ? palette().color(QPalette::HighlightedText) : m_textColor);
        painter.drawText(inner.adjusted(m_textMargin, 0, -m_textMargin, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    if (cell == m_current && hasFocus()) {
        paintFocusFrame(painter, inner);
    }
}

// The lines are one pixel wide and drawn as rectangles, which the raster engine fills far
// faster than it strokes lines.
void TStringGrid::paintNormalFace(QPainter &painter, const QRect &rect, bool highlighted) const
{
    painter.fillRect(rect, palette().color(highlighted ? QPalette::Highlight : QPalette::Base));
    // QRect corners are inclusive, so a rectangle between the two right-hand corners is one pixel
    // wide. The lines go over the fill and must come after it.
    painter.fillRect(QRect(rect.topRight(), rect.bottomRight()), GridLineColor);
    painter.fillRect(QRect(rect.bottomLeft(), rect.bottomRight()), GridLineColor);
}

// Raised: light along the top and left, dark along the bottom and right.
void TStringGrid::paintFixedFace(QPainter &painter, const QRect &rect) const
{
    const QPalette &colours = palette();
    painter.fillRect(rect, colours.color(QPalette::Button));
    const QColor light = colours.color(QPalette::Light);
    // The light edges stop one pixel short, leaving the top-right and bottom-left corners to the
    // shadow.
    painter.fillRect(QRect(rect.topLeft(), rect.topRight() - QPoint(1, 0)), light);
    painter.fillRect(QRect(rect.topLeft(), rect.bottomLeft() - QPoint(0, 1)), light);
    const QColor shadow = colours.color(QPalette::Shadow);
    painter.fillRect(QRect(rect.topRight(), rect.bottomRight()), shadow);
    painter.fillRect(QRect(rect.bottomLeft(), rect.bottomRight()), shadow);
}

// Dotted: every other pixel along each side, counted from the top-left corner.
void TStringGrid::paintFocusFrame(QPainter &painter, const QRect &rect) const
{
    QPolygon dots;
    const auto addDot = [&dots, &rect](int x, int y) {
        // Counting from the corner makes the dots move with the cell when it scrolls. In a frame
        // 63 pixels wide the top-right corner is at distance 62, which is even, and gets a dot.
        if ((x - rect.left() + y - rect.top()) % 2 == 0) {
            dots << QPoint(x, y);
        }
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        addDot(x, rect.top());
        addDot(x, rect.bottom());
    }
    // The corners already belong to the top and bottom sides, so the upright sides leave them out.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        addDot(rect.left(), y);
        addDot(rect.right(), y);
    }
    painter.setPen(FocusColor);
    painter.drawPoints(dots);
}
