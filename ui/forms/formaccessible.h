// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class TForm;

// A form for screen readers: a window, not the plain panel that a bare top-level widget passes
// for, as screen readers follow windows as they come and go. Its last child is the notification
// through which it tells what changed.
class FormAccessible : public QAccessibleWidget
{
  public:
    explicit FormAccessible(TForm *form);

    static QAccessibleInterface *create(const QString &className, QObject *object);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

  private:
    QAccessibleInterface *announcement() const;
};
