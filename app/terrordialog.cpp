#include "app/terrordialog.h"

#include <QPushButton>

TErrorDialog::TErrorDialog(const QString &title, const QString &message, QWidget *parent)
    : QMessageBox(parent)
{
    setWindowTitle(title);
    setIcon(QMessageBox::Critical);
    // The message quotes what the user typed: it must never be read as markup.
    setTextFormat(Qt::PlainText);
    setText(TextFor(message));
    m_ok = addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    m_abort = addButton(QStringLiteral("Abort"), QMessageBox::RejectRole);
    setDefaultButton(m_ok);
    setEscapeButton(m_ok);
}

QString TErrorDialog::TextFor(const QString &message)
{
    const QString lineBreak = QStringLiteral("\r\n");
    QString text = message;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('.');
    }
    return text + lineBreak + lineBreak +
           QStringLiteral("Press OK to ignore and risk data corruption.") + lineBreak +
           QStringLiteral("Press Abort to kill the program.");
}

bool TErrorDialog::AbortChosen() const
{
    return clickedButton() == m_abort;
}
