// SPDX-License-Identifier: MIT
#include "accessibilitylistener.h"

#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QList>
#include <QtPlugin>

#include <utility>

namespace {

QList<const AccessibilityListener::Hear *> &listening()
{
    static QList<const AccessibilityListener::Hear *> hears;
    return hears;
}

class Bridge : public QAccessibleBridge
{
  public:
    void setRootObject(QAccessibleInterface *) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent *event) override
    {
        for (const AccessibilityListener::Hear *hear : std::as_const(listening())) {
            (*hear)(event);
        }
    }
};

} // namespace

class AccessibilityListenerPlugin : public QAccessibleBridgePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "accessibilitylistener.json")

  public:
    QAccessibleBridge *create(const QString &) override { return new Bridge; }
};

// Here rather than in each test: a test that makes a listener links this file, and with it the
// bridge, which must be known before the program's first update asks for the bridges.
Q_IMPORT_PLUGIN(AccessibilityListenerPlugin)

AccessibilityListener::AccessibilityListener(Hear hear) : m_hear(std::move(hear))
{
    listening().append(&m_hear);
}

AccessibilityListener::~AccessibilityListener()
{
    listening().removeOne(&m_hear);
}

#include "accessibilitylistener.moc"
