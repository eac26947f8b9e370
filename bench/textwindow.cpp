// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// The yardstick for the program's start and memory: the least a Qt window of the main window's
// size needs to show text, a label, an edit box and a button. It is closed the way the program
// is, by its button's access key Alt+C, so that both take the same key.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("textwindow"));
    window.resize(761, 477);
    QLabel label(QStringLiteral("Suchgröße"), &window);
    label.move(16, 16);
    QLineEdit edit(&window);
    edit.setGeometry(16, 40, 200, 23);
    QPushButton button(QStringLiteral("S&chließen"), &window);
    button.setGeometry(16, 72, 120, 30);
    QObject::connect(&button, &QPushButton::clicked, &window, &QWidget::close);
    window.show();
    return QApplication::exec();
}
