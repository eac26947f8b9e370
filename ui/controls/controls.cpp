// SPDX-License-Identifier: MIT
#include "ui/controls/controls.h"

#include "ui/controls/button/tbitbtn.h"
#include "ui/controls/edit/tedit.h"
#include "ui/controls/grid/tstringgrid.h"
#include "ui/controls/groupbox/tgroupbox.h"
#include "ui/controls/label/tlabel.h"
#include "ui/forms/formloader.h"

// The static is initialised once, so any number of forms may call this and the classes are
// registered by the first call alone. A new control needs its line here, under the exact name that
// layouts use.
void registerControls()
{
    [[maybe_unused]] static const bool registered = [] {
        FormLoader::registerClass<TBitBtn>(QStringLiteral("TBitBtn"));
        FormLoader::registerClass<TEdit>(QStringLiteral("TEdit"));
        FormLoader::registerClass<TGroupBox>(QStringLiteral("TGroupBox"));
        FormLoader::registerClass<TLabel>(QStringLiteral("TLabel"));
        FormLoader::registerClass<TStringGrid>(QStringLiteral("TStringGrid"));
        return true;
    }();
}
