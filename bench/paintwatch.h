// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

// Ends a measured change with the repaint it causes. A widget may need more than one pass of
// the event loop before it paints (an item view lays itself out first), so the loop runs
// until the watched widget has been painted.
class PaintWatch : public QObject
{
    Q_OBJECT

  public:
    explicit PaintWatch(QWidget *widget);

    static void showAndWait(QWidget &widget);

    // Aborts the program when no repaint follows: the measurement would miss it.
    void changeThenRepaint(const std::function<void()> &change);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool m_painted = false;
};
