// SPDX-License-Identifier: MIT
#pragma once

#include "ui/forms/formcontrol.h"

#include <QPushButton>

class QStyleOptionButton;
class QStylePainter;

// A push button with a picture left of its caption; its kind can supply both. Activating it
// records its modal result in its window and then runs the click handler bound to OnClick, or,
// for the Close kind, closes the window instead. Enter and Esc never activate it.
class TBitBtn : public QPushButton, public FormControl
{
    Q_OBJECT
    Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE setKind)
    Q_PROPERTY(bool DefaultCaption READ DefaultCaption WRITE setDefaultCaption)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult)
    Q_PROPERTY(TButtonLayout Layout READ Layout WRITE setGlyphLayout)
    Q_PROPERTY(int Spacing READ Spacing WRITE setSpacing)
    Q_PROPERTY(int Margin READ Margin WRITE setMargin)

  public:
    // The kinds the layouts use; bkCustom has neither picture nor caption of its own.
    enum TBitBtnKind { bkCustom, bkOK, bkClose, bkRetry, bkYesToAll };
    Q_ENUM(TBitBtnKind)
    enum TButtonLayout { blGlyphLeft };
    Q_ENUM(TButtonLayout)

    explicit TBitBtn(QWidget *parent = nullptr);

    TBitBtnKind Kind() const { return m_kind; }
    void setKind(TBitBtnKind kind);
    bool DefaultCaption() const { return m_defaultCaption; }
    void setDefaultCaption(bool on) { m_defaultCaption = on; }
    int ModalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }
    // The picture is always left of the caption, the one layout the layouts use. (The setter
    // is not setLayout, which would hide QWidget::setLayout.)
    TButtonLayout Layout() const { return blGlyphLeft; }
    void setGlyphLayout(TButtonLayout) {}
    // Pixels between picture and caption.
    int Spacing() const { return m_spacing; }
    void setSpacing(int spacing);
    // Pixels from the left edge to the picture; -1 centres picture and caption together.
    int Margin() const { return m_margin; }
    void setMargin(int margin);
    int glyphSize() const { return m_glyphSize; }

    // Takes the kind's caption unless one was stored, and its picture.
    void loaded() override;
    // The picture is taken again at the size for the new resolution.
    void scaleTo(const DpiScaler &scaler) override;

  signals:
    void OnClick();

  protected:
    void paintEvent(QPaintEvent *event) override;
    // A button disabled while it has the focus leaves its window with no focused control
    // instead of handing the focus on. The window itself keeps the focus: left with none, it
    // would give it to its first control when it is activated again.
    bool focusNextPrevChild(bool next) override;

  private:
    void activate();
    void applyKind();
    void setGlyphSize(int size);
    void drawGlyphAndCaption(QStylePainter &painter, const QStyleOptionButton &option) const;

    TBitBtnKind m_kind = bkCustom;
    bool m_defaultCaption = false;
    int m_modalResult = 0;
    int m_spacing = 4;
    int m_margin = -1;
    int m_glyphSize = 16;
    bool m_loaded = false;
};
