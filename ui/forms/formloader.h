// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <utility>

class QIODevice;
class QLabel;
class QObject;
class QVariant;
class QWidget;
class QXmlStreamReader;

// Builds a window from its layout, a Qt Designer file: the layout's top-level widget is the
// window object itself, the control classes registered here stand in for the class names the
// layout uses, and a control's children go into its client area. It reads what Qt's form builder
// reads of such a file (widgets, their properties, tab order, label buddies, signal-slot
// connections) with the same meaning, without loading the form builder's library and the OpenGL
// ones it links: a reader of its own costs the program about a megabyte less.
class FormLoader
{
  public:
    using Factory = QWidget *(*)(QWidget *parent);

    // Makes a class known by the name a layout gives it to every loader from now on.
    static void registerClass(const QString &className, Factory factory);
    template <typename Control> static void registerClass(const QString &className)
    {
        registerClass(className, [](QWidget *parent) -> QWidget * { return new Control(parent); });
    }

    explicit FormLoader(QWidget *root);

    void load(QIODevice *layout);

    // In the order the layout creates them, parents before children.
    const QList<QWidget *> &controls() const { return m_controls; }

  private:
    struct Connection
    {
        QString sender;
        QString signal;
        QString receiver;
        QString slot;
    };

    void readUi(QXmlStreamReader &xml);
    void readWidget(QXmlStreamReader &xml, QWidget *parent);
    void readProperty(QXmlStreamReader &xml, QWidget *widget);
    void applyProperty(QWidget *widget, const QString &name, const QVariant &value);
    void readTabStops(QXmlStreamReader &xml);
    void readConnections(QXmlStreamReader &xml);
    void finish();
    QObject *objectNamed(const QString &name) const;

    QWidget *m_root = nullptr;
    QList<QWidget *> m_controls;
    QList<std::pair<QLabel *, QString>> m_buddies;
    QStringList m_tabStops;
    QList<Connection> m_connections;
};
