// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

// Alt with a printable key is a mnemonic or nothing: what no enabled mnemonic took never
// reaches a control of the window as typed text (an edit box would insert the letter).
class AltLetterFilter : public QObject
{
    Q_OBJECT

  public:
    // Watches the application's events for the window's controls; made a child of the window.
    explicit AltLetterFilter(QWidget *window);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QWidget *m_window = nullptr;
};
