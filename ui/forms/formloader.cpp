// SPDX-License-Identifier: MIT
#include "ui/forms/formloader.h"

#include "core/exception.h"
#include "ui/forms/formcontrol.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMetaProperty>
#include <QRect>
#include <QVariant>
#include <QXmlStreamReader>

#include <map>

namespace {

// The few plain widgets the layouts use, and the controls registered beside them.
std::map<QString, FormLoader::Factory> &factories()
{
    static std::map<QString, FormLoader::Factory> classes = {
        {QStringLiteral("QFrame"), [](QWidget *parent) -> QWidget * { return new QFrame(parent); }},
        {QStringLiteral("QLabel"), [](QWidget *parent) -> QWidget * { return new QLabel(parent); }},
    };
    return classes;
}

[[noreturn]] void refuse(const QString &what)
{
    throw Exception(what.toStdString());
}

QWidget *createControl(const QString &className, QWidget *parent)
{
    const auto factory = factories().find(className);
    if (factory == factories().end()) {
        refuse(QStringLiteral("Class %1 not found").arg(className));
    }
    return factory->second(parent);
}

QWidget *clientAreaOf(QWidget *parent)
{
    if (auto *control = dynamic_cast<FormControl *>(parent)) {
        return control->clientArea();
    }
    return parent;
}

// Calls `read` with the name of each element inside the current one; `read` reads that element
// to its end.
template <typename Read> void forEachElement(QXmlStreamReader &xml, Read read)
{
    while (xml.readNextStartElement()) {
        read(xml.name().toString());
    }
}

// The texts of the elements inside the current one, by their names: <rect><x>1</x>...</rect>.
std::map<QString, QString> readParts(QXmlStreamReader &xml)
{
    std::map<QString, QString> parts;
    forEachElement(xml, [&](const QString &name) { parts[name] = xml.readElementText(); });
    return parts;
}

int partNumber(const std::map<QString, QString> &parts, const QString &name)
{
    const auto part = parts.find(name);
    return part == parts.end() ? 0 : part->second.toInt();
}

QRect readRect(QXmlStreamReader &xml)
{
    const auto parts = readParts(xml);
    return QRect(partNumber(parts, QStringLiteral("x")), partNumber(parts, QStringLiteral("y")),
                 partNumber(parts, QStringLiteral("width")),
                 partNumber(parts, QStringLiteral("height")));
}

QColor readColor(QXmlStreamReader &xml)
{
    const auto parts = readParts(xml);
    return QColor(partNumber(parts, QStringLiteral("red")),
                  partNumber(parts, QStringLiteral("green")),
                  partNumber(parts, QStringLiteral("blue")));
}

// Only the parts given are set, so that the widget's own font fills in the rest.
QFont readFont(QXmlStreamReader &xml)
{
    const auto parts = readParts(xml);
    QFont font;
    for (const auto &[name, text] : parts) {
        const bool on = text == QLatin1String("true");
        if (name == QLatin1String("family") && !text.isEmpty()) {
            font.setFamily(text);
        } else if (name == QLatin1String("italic")) {
            font.setItalic(on);
        } else if (name == QLatin1String("bold")) {
            font.setBold(on);
        }
    }
    return font;
}

// "TBitBtn::bkOK" as the value of the property's enumeration. Qt's form builder reads only the
// name after the last qualifier, also of "Qt::AlignLeft|Qt::AlignTop" (the top alignment
// alone), and so does this. A property the widget does not have takes no value.
QVariant enumValue(const QWidget *widget, const QString &property, const QString &text)
{
    const QMetaObject *meta = widget->metaObject();
    const int index = meta->indexOfProperty(property.toUtf8().constData());
    if (index < 0) {
        return {};
    }
    const QString key = text.sliced(text.lastIndexOf(u':') + 1);
    return meta->property(index).enumerator().keyToValue(key.toUtf8().constData());
}

QVariant readValue(QXmlStreamReader &xml, const QWidget *widget, const QString &property)
{
    const QString kind = xml.name().toString();
    if (kind == QLatin1String("rect")) {
        return readRect(xml);
    }
    if (kind == QLatin1String("color")) {
        return readColor(xml);
    }
    if (kind == QLatin1String("font")) {
        return readFont(xml);
    }
    const QString text = xml.readElementText();
    if (kind == QLatin1String("string")) {
        return text;
    }
    if (kind == QLatin1String("cstring")) {
        return text.toUtf8();
    }
    if (kind == QLatin1String("number")) {
        return text.toInt();
    }
    if (kind == QLatin1String("bool")) {
        return text == QLatin1String("true");
    }
    if (kind == QLatin1String("enum")) {
        return enumValue(widget, property, text);
    }
    refuse(QStringLiteral("Property %1 of the kind %2 cannot be read").arg(property, kind));
}

} // namespace

void FormLoader::registerClass(const QString &className, Factory factory)
{
    factories().insert_or_assign(className, factory);
}

FormLoader::FormLoader(QWidget *root) : m_root(root) {}

void FormLoader::load(QIODevice *layout)
{
    QXmlStreamReader xml(layout);
    if (xml.readNextStartElement() && xml.name() == QLatin1String("ui")) {
        readUi(xml);
    }
    if (xml.hasError()) {
        refuse(QStringLiteral("Layout unreadable at line %1: %2")
                   .arg(xml.lineNumber())
                   .arg(xml.errorString()));
    }
    finish();
}

void FormLoader::readUi(QXmlStreamReader &xml)
{
    forEachElement(xml, [&](const QString &name) {
        if (name == QLatin1String("widget")) {
            readWidget(xml, nullptr);
        } else if (name == QLatin1String("tabstops")) {
            readTabStops(xml);
        } else if (name == QLatin1String("connections")) {
            readConnections(xml);
        } else {
            // The class name, the custom widgets' headers and the resources serve code
            // generators, not a reader at run time.
            xml.skipCurrentElement();
        }
    });
}

// The top-level widget is the root itself.
void FormLoader::readWidget(QXmlStreamReader &xml, QWidget *parent)
{
    const auto attributes = xml.attributes();
    QWidget *widget = parent ? createControl(attributes.value(QLatin1String("class")).toString(),
                                             clientAreaOf(parent))
                             : m_root;
    widget->setObjectName(attributes.value(QLatin1String("name")).toString());
    if (parent) {
        m_controls.append(widget);
    }
    forEachElement(xml, [&](const QString &name) {
        if (name == QLatin1String("property")) {
            readProperty(xml, widget);
        } else if (name == QLatin1String("widget")) {
            readWidget(xml, widget);
        } else {
            xml.skipCurrentElement();
        }
    });
}

void FormLoader::readProperty(QXmlStreamReader &xml, QWidget *widget)
{
    const QString name = xml.attributes().value(QLatin1String("name")).toString();
    forEachElement(xml, [&](const QString &) {
        const QVariant value = readValue(xml, widget, name);
        if (value.isValid()) {
            applyProperty(widget, name, value);
        }
    });
}

void FormLoader::applyProperty(QWidget *widget, const QString &name, const QVariant &value)
{
    auto *label = qobject_cast<QLabel *>(widget);
    if (widget == m_root && name == QLatin1String("geometry")) {
        // The layout places only the size of the window.
        widget->resize(value.toRect().size());
    } else if (label && name == QLatin1String("buddy")) {
        // Its buddy may come later in the layout.
        m_buddies.append({label, value.toString()});
    } else {
        widget->setProperty(name.toUtf8().constData(), value);
    }
}

void FormLoader::readTabStops(QXmlStreamReader &xml)
{
    forEachElement(xml, [&](const QString &) { m_tabStops.append(xml.readElementText()); });
}

void FormLoader::readConnections(QXmlStreamReader &xml)
{
    forEachElement(xml, [&](const QString &) {
        const auto parts = readParts(xml);
        const auto part = [&parts](const char *name) {
            const auto found = parts.find(QLatin1String(name));
            return found == parts.end() ? QString() : found->second;
        };
        m_connections.append({part("sender"), part("signal"), part("receiver"), part("slot")});
    });
}

// What names other widgets is bound once all of them exist.
void FormLoader::finish()
{
    for (const auto &[label, buddy] : std::as_const(m_buddies)) {
        label->setBuddy(m_root->findChild<QWidget *>(buddy));
    }
    QWidget *previous = nullptr;
    for (const QString &name : std::as_const(m_tabStops)) {
        if (auto *widget = m_root->findChild<QWidget *>(name)) {
            if (previous) {
                QWidget::setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }
    for (const Connection &connection : std::as_const(m_connections)) {
        QObject *sender = objectNamed(connection.sender);
        QObject *receiver = objectNamed(connection.receiver);
        if (sender && receiver) {
            // The layout binds by name at run time: the string form of connect.
            QObject::connect(sender, ("2" + connection.signal.toUtf8()).constData(), receiver,
                             ("1" + connection.slot.toUtf8()).constData());
        }
    }
}

QObject *FormLoader::objectNamed(const QString &name) const
{
    if (m_root->objectName() == name) {
        return m_root;
    }
    return m_root->findChild<QObject *>(name);
}
