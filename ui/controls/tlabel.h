// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A label whose size follows its text and font; its top-left corner stays put,
// so a longer text grows to the right.
class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

  public:
    explicit TLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    void AdjustSize();

  protected:
    void changeEvent(QEvent *event) override;
};
