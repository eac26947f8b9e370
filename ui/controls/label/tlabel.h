// SPDX-License-Identifier: MIT
#pragma once

#include "ui/forms/formcontrol.h"

#include <QLabel>

// A label of one line whose size follows its caption and font: as wide as the caption and as
// high as a line of text. Its top-left corner stays put, so a longer caption grows to the right.
// One that announces its captions has each caption it is given told to a screen reader at once,
// wherever the focus is.
class TLabel : public QLabel, public FormControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setCaption)
    Q_PROPERTY(bool announcesCaptions MEMBER m_announcesCaptions)

  public:
    explicit TLabel(QWidget *parent = nullptr);

    // The text, with the label resized to it.
    void setCaption(const QString &caption);

  protected:
    void changeEvent(QEvent *event) override;
    void applyAutoSize() override;

  private:
    bool m_announcesCaptions = false;
};
