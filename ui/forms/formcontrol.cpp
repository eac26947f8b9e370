// SPDX-License-Identifier: MIT
#include "ui/forms/formcontrol.h"

#include "ui/forms/dpiscaler.h"
#include "ui/forms/storedfont.h"

#include <QWidget>

// Applies the stored font first and fits the size last, so that a size following its content is
// neither measured in the old font nor overwritten by the scaled geometry.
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
