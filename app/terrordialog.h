#pragma once

#include <QMessageBox>

// The report of an error that escaped an event handler: OK goes on, Abort ends the
// program. Escape and the close box count as OK.
class TErrorDialog : public QMessageBox
{
    Q_OBJECT

  public:
    TErrorDialog(const QString &title, const QString &message, QWidget *parent = nullptr);

    static QString TextFor(const QString &message);
    bool AbortChosen() const;

  private:
    QPushButton *m_ok = nullptr;
    QPushButton *m_abort = nullptr;
};
