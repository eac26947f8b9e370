// SPDX-License-Identifier: MIT
#include "ui/forms/formaccessible.h"

#include "ui/forms/formannouncer.h"
#include "ui/forms/tform.h"

// Gives a form the window role and puts its announcer's interface after the form's own children.
// The count, the lookup by index and the search for a child must agree on that extra place: with
// three controls, the count is 4 and index 3 is the announcement.
FormAccessible::FormAccessible(TForm *form) : QAccessibleWidget(form, QAccessible::Window) {}

QAccessibleInterface *FormAccessible::create(const QString &className, QObject *object)
{
    // Qt asks again with the names of the base classes, so a class derived from TForm matches too.
    if (className != QLatin1String(TForm::staticMetaObject.className())) {
        return nullptr;
    }
    return new FormAccessible(static_cast<TForm *>(object));
}

int FormAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + 1;
}

QAccessibleInterface *FormAccessible::child(int index) const
{
    const int controls = QAccessibleWidget::childCount();
    return index == controls ? announcement() : QAccessibleWidget::child(index);
}

int FormAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (child && child == announcement()) {
        return QAccessibleWidget::childCount();
    }
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface *FormAccessible::announcement() const
{
    return QAccessible::queryAccessibleInterface(static_cast<TForm *>(widget())->announcer());
}
