// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <functional>

// Waits for the application's modal dialog, lets the test look at it, then answers it
// the way a user would: a button by its text, Escape, or the close box.
class DialogAnswerer
{
  public:
    enum class Answer { Ok, Abort, Escape, CloseBox, None };

    static void answerNext(Answer answer, std::function<void(QMessageBox *)> inspect = nullptr);
    // Stops waiting for a dialog that did not come, so that it cannot answer a later one.
    static void forget();
    static Answer fromName(const QString &name);
};

// The box's button with that text (mnemonic included), or null.
QPushButton *buttonNamed(const QMessageBox &box, const QString &text);
