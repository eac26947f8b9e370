// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QUiLoader>

// Builds a window from its layout: the layout's top-level widget is the window object
// itself, our own control classes stand in for the class names the layout uses, and a
// group box's children go into its client area.
class FormLoader : public QUiLoader
{
    Q_OBJECT

  public:
    explicit FormLoader(QWidget *root);

    QWidget *createWidget(const QString &className, QWidget *parent = nullptr,
                          const QString &name = QString()) override;

    // In the order the layout creates them, parents before children.
    const QList<QWidget *> &controls() const { return m_controls; }

  private:
    QWidget *createControl(const QString &className, QWidget *parent);

    QWidget *m_root = nullptr;
    bool m_rootCreated = false;
    QList<QWidget *> m_controls;
};
