// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>

class TStringGrid;

// The grid as a table of all its cells, addressed like the grid itself; the cells of the fixed
// rows and columns are the column and row headers of the others. Cell objects are made on demand
// and live until the grid's shape changes or the grid goes.
class TStringGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
  public:
    explicit TStringGridAccessible(TStringGrid *grid);

    static QAccessibleInterface *create(const QString &className, QObject *object);
    static int childIndex(const TStringGrid *grid, QPoint cell);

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

  protected:
    ~TStringGridAccessible() override;

  private:
    TStringGrid *grid() const;
    QAccessibleInterface *cell(QPoint cell) const;
    QString headerText(const QRect &headerCells) const;
    void forgetCells();

    mutable QHash<quint64, QAccessible::Id> m_cells;
};
