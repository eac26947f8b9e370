// SPDX-License-Identifier: MIT
// The window as the program makes it, measured where the package is installed: prints the
// default font's face and pitch and every text cut (WholeTexts), and ends with 0 only when the
// default font is proportional and every text is whole. The package's check runs it in a fresh
// Debian root, where only the fonts the package brings are installed.

#include "app/tapplication.h"
#include "ui/tform1.h"
#include "wholetexts.h"

#include <QFontInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    RequireDerivedFormResource = true;
    Application->setScaled(true);
    Application->CreateForm(Form1);
    Form1->show();

    const QFontInfo defaultFont(Form1->Label2->font());
    const bool proportional = !defaultFont.fixedPitch();
    std::printf("default font: %s, %d px, %s\n", qPrintable(defaultFont.family()),
                defaultFont.pixelSize(), proportional ? "proportional" : "fixed pitch");
    const QStringList faults = WholeTexts::faultsIn(Form1);
    for (const QString &fault : faults) {
        std::printf("cut: %s\n", qPrintable(fault));
    }
    return proportional && faults.isEmpty() ? 0 : 1;
}
