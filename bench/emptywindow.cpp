#include <QApplication>
#include <QWidget>
#include <QWindow>

// The yardstick for the program's memory: an empty window of the main window's size, which
// closes itself once it has been shown and painted.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(761, 477);
    window.show();
    // Exposing a window paints it before the expose event returns.
    while (!window.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    window.close();
    return 0;
}
