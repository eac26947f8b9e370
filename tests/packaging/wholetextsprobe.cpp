// SPDX-License-Identifier: MIT
// The window as the program makes it, measured where it runs: in a fresh Debian root, where only
// the fonts the package brings are installed, and under the desktops' platform themes. Prints
// what it saw of the desktop (the platform theme plugin loaded, the desktop's font, the window's
// colour), the default font's face and pitch, every text cut (WholeTexts) and how each text with
// a colour of its own reads (PaintedColours). Ends with 0 only when the default font is
// proportional, every text is whole and every coloured text reads.

#include "app/tapplication.h"
#include "paintedcolours.h"
#include "ui/tform1.h"
#include "wholetexts.h"

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QPalette>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Qt names no platform theme it loaded; a plugin's library shows among the mapped files. The
// themes built into Qt (the generic, GNOME and KDE ones) load none.
QString platformThemePlugin()
{
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly)) {
        return u"unknown"_s;
    }
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/platformthemes/");
        if (at >= 0) {
            return QFileInfo(QString::fromLocal8Bit(line.mid(at))).fileName();
        }
    }
    return u"none"_s;
}

bool defaultFontFits()
{
    const QFontInfo defaultFont(Form1->Label2->font());
    const bool proportional = !defaultFont.fixedPitch();
    std::printf("default font: %s, %d px, %s\n", qPrintable(defaultFont.family()),
                defaultFont.pixelSize(), proportional ? "proportional" : "fixed pitch");
    const QStringList faults = WholeTexts::faultsIn(Form1);
    for (const QString &fault : faults) {
        std::printf("cut: %s\n", qPrintable(fault));
    }
    return proportional && faults.isEmpty();
}

bool coloursRead()
{
    bool allRead = true;
    for (const PaintedColours::Reading &reading : PaintedColours::readingsOf(Form1)) {
        std::printf("colour: %s%s\n", qPrintable(reading.description()),
                    reading.reads() ? "" : " (does not read)");
        allRead = allRead && reading.reads();
    }
    return allRead;
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    RequireDerivedFormResource = true;
    Application->setScaled(true);
    Application->CreateForm(Form1);
    Form1->show();

    const QFont desktopFont = QApplication::font();
    std::printf("platform theme plugin: %s\n", qPrintable(platformThemePlugin()));
    std::printf("desktop font: %s, %g pt\n", qPrintable(desktopFont.family()),
                desktopFont.pointSizeF());
    std::printf("window colour: %s\n", qPrintable(Form1->palette().color(QPalette::Window).name()));
    const bool fits = defaultFontFits();
    const bool read = coloursRead();
    return fits && read ? 0 : 1;
}
