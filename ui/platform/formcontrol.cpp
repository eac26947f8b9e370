// SPDX-License-Identifier: MIT
#include "ui/platform/formcontrol.h"

#include "ui/platform/dpiscaler.h"
#include "ui/platform/storedfont.h"

#include <QWidget>

// The font goes on before the size is fitted, as the fit may depend on it; scaleTo() also sets the
// geometry before fitting, so the fitted size stands.
void FormControl::loaded()
{
    StoredFont::apply(m_widget, DpiScaler::designDensity());
    applyAutoSize();
}

void FormControl::scaleTo(const DpiScaler &scaler)
{
    StoredFont::apply(m_widget, scaler);
    m_widget->setGeometry(scaler.scale(m_widget->geometry()));
    applyAutoSize();
}
