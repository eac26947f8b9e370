// SPDX-License-Identifier: MIT
#include "dialoganswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {

// Answers a modal message box from a timer, so that it also works while the call that opened the
// box is still waiting for it to close. answerNext() starts a poll owned by the application
// object; the first tick that finds a visible QMessageBox ends the poll, runs the inspection and
// then gives the answer. forget() finds polls by this object name.
const QString PollName = QStringLiteral("DialogAnswerer");

void give(QMessageBox *box, DialogAnswerer::Answer answer)
{
    switch (answer) {
    case DialogAnswerer::Answer::Ok:
        buttonNamed(*box, QStringLiteral("&OK"))->click();
        break;
    case DialogAnswerer::Answer::Abort:
        buttonNamed(*box, QStringLiteral("Abort"))->click();
        break;
    case DialogAnswerer::Answer::Escape: {
        // Sent straight to the box, so the key does not depend on where the keyboard focus is.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
        break;
    }
    case DialogAnswerer::Answer::CloseBox:
        box->close();
        break;
    case DialogAnswerer::Answer::None:
        break;
    }
}

} // namespace

void DialogAnswerer::answerNext(Answer answer, std::function<void(QMessageBox *)> inspect)
{
    auto *poll = new QTimer(QCoreApplication::instance());
    poll->setObjectName(PollName);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, inspect] {
        // The cast gives null both without a modal widget and for one that is no QMessageBox, and
        // the poll goes on.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        // Stopped first, since the inspection or the answer may run events, and another tick would
        // answer again. deleteLater() because the timer's own signal is still being delivered.
        poll->stop();
        poll->deleteLater();
        if (inspect) {
            inspect(box);
        }
        give(box, answer);
    });
    poll->start();
}

void DialogAnswerer::forget()
{
    const auto polls =
        QCoreApplication::instance()->findChildren<QTimer *>(PollName, Qt::FindDirectChildrenOnly);
    qDeleteAll(polls);
}

DialogAnswerer::Answer DialogAnswerer::fromName(const QString &name)
{
    if (name == QLatin1String("ok")) {
        return Answer::Ok;
    }
    if (name == QLatin1String("abort")) {
        return Answer::Abort;
    }
    if (name == QLatin1String("escape")) {
        return Answer::Escape;
    }
    if (name == QLatin1String("close")) {
        return Answer::CloseBox;
    }
    return Answer::None;
}

QPushButton *buttonNamed(const QMessageBox &box, const QString &text)
{
    for (QAbstractButton *button : box.buttons()) {
        if (button->text() == text) {
            return qobject_cast<QPushButton *>(button);
        }
    }
    return nullptr;
}
