// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>

class QAccessibleInterface;
class QWidget;

// What a form tells a screen reader without moving the focus: short texts, heard at once, through
// a notification object in the form's accessibility tree that shows itself anew for each. Nothing
// of it is drawn. The texts told while one event is handled are told together once it is over:
// a screen reader speaks each notification as it comes and cuts off the one before.
class FormAnnouncer : public QObject
{
    Q_OBJECT

  public:
    explicit FormAnnouncer(QWidget *form);

    // Does nothing while the form is hidden.
    void announce(const QString &text);
    // What was told last, or is about to be.
    QString text() const { return m_told.join(u' '); }
    QWidget *form() const;

    static QAccessibleInterface *create(const QString &className, QObject *object);

  private:
    void tell();

    QStringList m_told;
    bool m_telling = false;
};
