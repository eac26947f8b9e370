// SPDX-License-Identifier: MIT
#include "ui/forms/formannouncer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace {

// Invisible: a screen reader that reads the window does not meet it, yet speaks it each time it
// shows itself.
class AnnouncementAccessible : public QAccessibleObject
{
  public:
    explicit AnnouncementAccessible(FormAnnouncer *announcer) : QAccessibleObject(announcer) {}

    // Names the form as parent although the form's own list of child widgets does not hold the
    // announcer; FormAccessible adds it there, so both directions match.
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(announcer()->form());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text type) const override
    {
        // Read from the announcer at each query, so the name needs no copy here.
        return type == QAccessible::Name ? announcer()->text() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }

  private:
    FormAnnouncer *announcer() const { return static_cast<FormAnnouncer *>(object()); }
};

} // namespace

FormAnnouncer::FormAnnouncer(QWidget *form) : QObject(form)
{
    // A static local runs this once for the process, with the first announcer; installing again
    // for each form would be needless.
    [[maybe_unused]] static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&FormAnnouncer::create);
        return true;
    }();
}

QWidget *FormAnnouncer::form() const
{
    // Holds as long as the announcer keeps the parent it was constructed with.
    return static_cast<QWidget *>(parent());
}

QAccessibleInterface *FormAnnouncer::create(const QString &className, QObject *object)
{
    if (className != QLatin1String(staticMetaObject.className())) {
        return nullptr;
    }
    return new AnnouncementAccessible(static_cast<FormAnnouncer *>(object));
}

// Gathers the texts announced before control returns to the event loop: the first call clears the
// old ones and queues tell(), later calls only append. Two calls in one handler thus lead to one
// notification. The texts stay after tell(), so that a screen reader can still ask for them.
void FormAnnouncer::announce(const QString &text)
{
    // What is announced while the form is hidden is dropped, not kept for later.
    if (!form()->isVisible()) {
        return;
    }
    if (!m_telling) {
        m_told.clear();
        m_telling = true;
        QMetaObject::invokeMethod(this, &FormAnnouncer::tell, Qt::QueuedConnection);
    }
    m_told << text;
}

// The new name first, so that a screen reader that keeps names does not speak the old one.
void FormAnnouncer::tell()
{
    // Reset before the events go out, so that a text announced from then on starts a new round
    // with a tell() of its own.
    m_telling = false;
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
