// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>

#include <array>

class TStringGrid;

// The grid as a table for screen readers. The table's rows are the grid's rows below the fixed
// ones, its columns all the grid's columns; the cells of the fixed rows are the column headers,
// those of the fixed columns the row headers. Only the cells on screen are its children, as
// large tables do it: a screen reader that reads the whole window walks every child, and the
// tens of thousands of cells would keep it silent for minutes. Cell objects are made on demand
// and live until the grid's shape changes or the grid goes.
class TStringGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
  public:
    explicit TStringGridAccessible(TStringGrid *grid);

    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    // Whole rows and columns are never selected on their own.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    // The cell at a place in the grid, fixed cells included.
    QAccessibleInterface *gridCell(QPoint cell) const;

  protected:
    ~TStringGridAccessible() override;

  private:
    TStringGrid *grid() const;
    // The cells on screen, row by row: first those of the fixed rows, then the scrolled ones.
    std::array<QRect, 2> shownCells() const;
    QString headerText(const QRect &headerCells) const;
    void forgetCells();

    mutable QHash<quint64, QAccessible::Id> m_cells;
};
