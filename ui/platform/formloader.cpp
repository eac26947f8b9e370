// SPDX-License-Identifier: MIT
#include "ui/platform/formloader.h"

#include "ui/controls/tbitbtn.h"
#include "ui/controls/tedit.h"
#include "ui/controls/tgroupbox.h"
#include "ui/controls/tlabel.h"
#include "ui/controls/tstringgrid.h"

#include <functional>
#include <map>

namespace {

using Factory = std::function<QWidget *(QWidget *parent)>;

// Gives each control class the same call shape, so that one map can hold them all; the class needs
// a constructor taking the parent widget.
template <typename Control> Factory factoryOf()
{
    return [](QWidget *parent) { return new Control(parent); };
}

const std::map<QString, Factory> &ownControls()
{
    static const std::map<QString, Factory> controls = {
        {QStringLiteral("TBitBtn"), factoryOf<TBitBtn>()},
        {QStringLiteral("TEdit"), factoryOf<TEdit>()},
        {QStringLiteral("TGroupBox"), factoryOf<TGroupBox>()},
        {QStringLiteral("TLabel"), factoryOf<TLabel>()},
        {QStringLiteral("TStringGrid"), factoryOf<TStringGrid>()},
    };
    return controls;
}

// Children of a group box go into its inner area; for other parents, null included, the parent
// itself is returned.
QWidget *clientAreaOf(QWidget *parent)
{
    if (auto *groupBox = qobject_cast<TGroupBox *>(parent)) {
        return groupBox->clientArea();
    }
    return parent;
}

} // namespace

FormLoader::FormLoader(QWidget *root) : m_root(root) {}

QWidget *FormLoader::createWidget(const QString &className, QWidget *parent, const QString &name)
{
    // The first widget asked for is the layout's top-level one, and the existing window takes its
    // place, whatever its class. The flag is not reset, so a loader serves one layout.
    if (!m_rootCreated) {
        m_rootCreated = true;
        m_root->setObjectName(name);
        return m_root;
    }
    QWidget *control = createControl(className, clientAreaOf(parent));
    // A class that cannot be created gives null, which is passed on but kept out of the list, so
    // its users need no check.
    if (control) {
        control->setObjectName(name);
        m_controls.append(control);
    }
    return control;
}

QWidget *FormLoader::createControl(const QString &className, QWidget *parent)
{
    const auto own = ownControls().find(className);
    if (own != ownControls().end()) {
        return own->second(parent);
    }
    // Qualified to reach Qt's own version; the createWidget() above would lead back here.
    return QUiLoader::createWidget(className, parent);
}
