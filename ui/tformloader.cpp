// SPDX-License-Identifier: MIT
#include "ui/tformloader.h"

#include "ui/controls/tbitbtn.h"
#include "ui/controls/tedit.h"
#include "ui/controls/tgroupbox.h"
#include "ui/controls/tlabel.h"
#include "ui/controls/tstringgrid.h"

#include <functional>
#include <map>

namespace {

using Factory = std::function<QWidget *(QWidget *parent)>;

// Control needs a constructor that takes just the parent widget.
template <typename Control> Factory FactoryOf()
{
    return [](QWidget *parent) { return new Control(parent); };
}

const std::map<QString, Factory> &OwnControls()
{
    // Built on the first call and shared by all loaders afterwards.
    static const std::map<QString, Factory> controls = {
        {QStringLiteral("TBitBtn"), FactoryOf<TBitBtn>()},
        {QStringLiteral("TEdit"), FactoryOf<TEdit>()},
        {QStringLiteral("TGroupBox"), FactoryOf<TGroupBox>()},
        {QStringLiteral("TLabel"), FactoryOf<TLabel>()},
        {QStringLiteral("TStringGrid"), FactoryOf<TStringGrid>()},
    };
    return controls;
}

QWidget *ClientAreaOf(QWidget *parent)
{
    // The cast gives null for a null parent too, which then passes through unchanged.
    if (auto *groupBox = qobject_cast<TGroupBox *>(parent)) {
        return groupBox->ClientArea();
    }
    return parent;
}

} // namespace

TFormLoader::TFormLoader(QWidget *root) : m_root(root) {}

QWidget *TFormLoader::createWidget(const QString &className, QWidget *parent, const QString &name)
{
    // QUiLoader creates the top-level widget first, so the first call gets the existing window,
    // whatever its class name. The flag is never reset, so one loader serves one layout.
    if (!m_rootCreated) {
        m_rootCreated = true;
        m_root->setObjectName(name);
        return m_root;
    }
    QWidget *control = CreateControl(className, ClientAreaOf(parent));
    // A class that cannot be created yields null and stays out of the list, whose users do not
    // check for it.
    if (control) {
        control->setObjectName(name);
        m_controls.append(control);
    }
    return control;
}

QWidget *TFormLoader::CreateControl(const QString &className, QWidget *parent)
{
    const auto own = OwnControls().find(className);
    if (own != OwnControls().end()) {
        return own->second(parent);
    }
    // Qualified, because a plain call would land in the override above and recurse without end.
    // The name is left to that caller.
    return QUiLoader::createWidget(className, parent);
}
