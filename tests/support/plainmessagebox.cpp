// SPDX-License-Identifier: MIT
// The toolkit's own message box as any program shows it that leaves the toolkit its defaults: the
// yardstick of the error dialog. `plainmessagebox TITLE TEXT` shows a box with the error icon,
// the title, the text as plain text and the buttons OK and Abort, prints what it looks like in
// the screen's pixels once it is shown, and stays until a button, Escape or the close box ends
// it:
//
//     box 335x114 icon 32 ok 80x22 abort 80x22 margins 11,11,11,11
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

QString pixels(const QSize &size, qreal ratio)
{
    return QStringLiteral("%1x%2")
        .arg(qRound(size.width() * ratio))
        .arg(qRound(size.height() * ratio));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    QMessageBox box;
    box.setWindowTitle(arguments.value(1));
    box.setIcon(QMessageBox::Critical);
    box.setTextFormat(Qt::PlainText);
    box.setText(arguments.value(2));
    QPushButton *ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    QPushButton *abort = box.addButton(QStringLiteral("Abort"), QMessageBox::RejectRole);
    box.show();

    const qreal ratio = box.devicePixelRatio();
    const QMargins margins = box.layout()->contentsMargins() * ratio;
    const auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    const QString look = QStringLiteral("box %1 icon %2 ok %3 abort %4 margins %5,%6,%7,%8\n")
                             .arg(pixels(box.size(), ratio))
                             .arg(qRound(icon->width() * ratio))
                             .arg(pixels(ok->size(), ratio), pixels(abort->size(), ratio))
                             .arg(margins.left())
                             .arg(margins.top())
                             .arg(margins.right())
                             .arg(margins.bottom());
    std::fputs(look.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return QApplication::exec();
}
