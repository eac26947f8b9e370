// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class QWidget;

// Whether every text of a window is whole, measured with the metrics of the font each control
// really draws with: each label's text inside the label, each button's picture, spacing and
// caption inside its frame, each group box's caption clear of its frame's corners, each control
// and each label's text inside the visible area of every widget it lies in, and no control
// running into another of the same parent. The controls are those the window names as its
// properties.
namespace WholeTexts {

// One line for each text cut or control overlapping another; empty when all are whole.
QStringList faultsIn(const QWidget *form);

} // namespace WholeTexts
