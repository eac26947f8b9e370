// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

// The yardstick for the program's start and memory: the least a Qt window of the main window's
// size needs to show text, a label, an edit box and a button. It closes itself once it has been
// shown and painted.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(761, 477);
    QLabel label(QStringLiteral("Suchgröße"), &window);
    label.move(16, 16);
    QLineEdit edit(&window);
    edit.setGeometry(16, 40, 200, 23);
    QPushButton button(QStringLiteral("Suchen"), &window);
    button.setGeometry(16, 72, 120, 30);
    window.show();
    // Exposing a window paints it before the expose event returns.
    while (!window.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    window.close();
    return 0;
}
