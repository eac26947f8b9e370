#pragma once

#include <QGroupBox>

// A framed group whose children are placed in a client area below the caption:
// 2 px in from the left, right and bottom edges and the caption's text height + 3 px
// down from the top, so stored child coordinates land where they were designed.
class TGroupBox : public QGroupBox
{
    Q_OBJECT

  public:
    explicit TGroupBox(QWidget *parent = nullptr);

    QWidget *ClientArea() const { return m_clientArea; }
    QRect ClientRect() const;

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    void PlaceClientArea();

    QWidget *m_clientArea = nullptr;
};
