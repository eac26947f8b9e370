// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

class QStyleOptionButton;
class QStylePainter;

// A push button with a picture beside its caption; its kind can supply both. Activating it
// records its modal result in its window and then runs the click handler bound to OnClick, or,
// for the Close kind, closes the window instead. Enter and Esc never activate it.
class TBitBtn : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(TBitBtnKind Kind READ kind WRITE setKind)
    Q_PROPERTY(bool DefaultCaption READ defaultCaption WRITE setDefaultCaption)
    Q_PROPERTY(int ModalResult READ modalResult WRITE setModalResult)
    Q_PROPERTY(TButtonLayout Layout READ glyphLayout WRITE setGlyphLayout)
    Q_PROPERTY(int Spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(int Margin READ margin WRITE setMargin)
    Q_PROPERTY(int GlyphSize READ glyphSize WRITE setGlyphSize)

  public:
    enum TBitBtnKind {
        bkCustom,
        bkOK,
        bkCancel,
        bkHelp,
        bkYes,
        bkNo,
        bkClose,
        bkAbort,
        bkRetry,
        bkIgnore,
        bkAll,
        bkNoToAll,
        bkYesToAll
    };
    Q_ENUM(TBitBtnKind)
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TButtonLayout)

    explicit TBitBtn(QWidget *parent = nullptr);

    TBitBtnKind kind() const { return m_kind; }
    void setKind(TBitBtnKind kind);
    bool defaultCaption() const { return m_defaultCaption; }
    void setDefaultCaption(bool on) { m_defaultCaption = on; }
    int modalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }
    TButtonLayout glyphLayout() const { return m_layout; }
    void setGlyphLayout(TButtonLayout layout);
    // Pixels between picture and caption; -1 spreads the free space evenly.
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing);
    // Pixels from the edge to the picture; -1 centres picture and caption together.
    int margin() const { return m_margin; }
    void setMargin(int margin);
    int glyphSize() const { return m_glyphSize; }
    void setGlyphSize(int size);

    // Called once the whole layout is read, so that a stored caption wins over the kind's.
    void Loaded();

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
    void drawGlyphAndCaption(QStylePainter &painter, const QStyleOptionButton &option) const;

    TBitBtnKind m_kind = bkCustom;
    bool m_defaultCaption = false;
    int m_modalResult = 0;
    TButtonLayout m_layout = blGlyphLeft;
    int m_spacing = 4;
    int m_margin = -1;
    int m_glyphSize = 16;
    bool m_loaded = false;
};
