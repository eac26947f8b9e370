// SPDX-License-Identifier: MIT
#include "wholetexts.h"

#include "ui/controls/button/tbitbtn.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Where the caption of a group box starts, at 96 dpi: its frame's corner is left visible to
// either side of it.
constexpr int CaptionIndent = 8;

// Climbs the parents and prepends each object name, so the outermost ancestor comes first. An
// ancestor without a name leaves an empty part between the slashes; a null widget gives an empty
// path.
QString pathOf(const QWidget *widget)
{
    QStringList names;
    for (; widget; widget = widget->parentWidget()) {
        names.prepend(widget->objectName());
    }
    return names.join(u'/');
}

QString describe(const QRect &rect)
{
    return u"%1,%2 %3x%4"_s.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The sum is rounded up once, not each part: 11.3 above and 3.1 below the baseline make 14.4 and
// need 15 px.
int textHeight(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return int(std::ceil(metrics.ascent() + metrics.descent()));
}

QList<const QWidget *> namedControls(const QWidget *form)
{
    QList<const QWidget *> controls;
    for (const QWidget *child : form->findChildren<QWidget *>()) {
        const QByteArray name = child->objectName().toLatin1();
        // Leaves out unnamed children and inner widgets whose names the form does not declare.
        // Inherited properties match too, since indexOfProperty() also searches the base classes.
        if (!name.isEmpty() && form->metaObject()->indexOfProperty(name.constData()) >= 0) {
            controls.append(child);
        }
    }
    return controls;
}

// Holds the controls found at construction and collects a line per fault while faults() runs the
// checks. faults() appends to m_faults without clearing it, so an Inspection serves one call.
class Inspection
{
  public:
    explicit Inspection(const QWidget *form) : m_controls(namedControls(form)) {}

    QStringList faults()
    {
        for (const QWidget *control : std::as_const(m_controls)) {
            if (auto *label = qobject_cast<const QLabel *>(control)) {
                checkLabel(label);
            } else if (auto *button = qobject_cast<const TBitBtn *>(control)) {
                checkButton(button);
            } else if (auto *box = qobject_cast<const QGroupBox *>(control)) {
                checkGroupBox(box);
            }
            // geometry() is in the parent's coordinates, so the climb starts at the parent, not at
            // the control.
            checkVisible(pathOf(control), control->parentWidget(), control->geometry());
        }
        checkNoOverlaps();
        return m_faults;
    }

  private:
    // `rect`, given in `widget`, inside the visible area of the widget and of each one it lies in.
    void checkVisible(const QString &what, const QWidget *widget, QRect rect)
    {
        // The shift uses the widget's own position before the loop moves on to its parent: a rect
        // at 5,5 in a widget placed at 10,20 is at 15,25 in the parent.
        for (; widget; rect.translate(widget->pos()), widget = widget->parentWidget()) {
            if (!widget->contentsRect().contains(rect)) {
                m_faults << u"%1 cut by %2: %3 outside %4"_s.arg(
                    what, pathOf(widget), describe(rect), describe(widget->contentsRect()));
                return;
            }
            // A window's position is not relative to the contents of a parent widget, so the climb
            // must end here.
            if (widget->isWindow()) {
                return;
            }
        }
    }

    void checkLabel(const QLabel *label)
    {
        const QFontMetrics metrics(label->font());
        // alignedRect() does not clip: a text wider or taller than the label gives a rect reaching
        // past the contents, which checkVisible() then reports.
        const QRect text = QStyle::alignedRect(
            label->layoutDirection(), label->alignment(),
            QSize(metrics.horizontalAdvance(label->text()), textHeight(label->font())),
            label->contentsRect());
        checkVisible(pathOf(label) + u"'s text"_s, label, text);
    }

    // The picture and the caption side by side, the spacing between them, within the part of
    // the button inside its frame: neither runs over the frame or into the other.
    void checkButton(const TBitBtn *button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QSize caption =
            QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
        // A 16 px picture, a spacing of 4 and a caption of 60 px need 80 px in width; in height
        // the taller of picture and text counts.
        const QSize needed(button->iconSize().width() + button->Spacing() + caption.width(),
                           std::max(button->iconSize().height(), textHeight(button->font())));
        if (needed.width() > contents.width() || needed.height() > contents.height()) {
            m_faults << u"%1: picture, spacing and caption need %2x%3, %4 inside the frame"_s
                            .arg(pathOf(button))
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(describe(contents));
        }
    }

    void checkGroupBox(const QGroupBox *box)
    {
        const int indent = int(std::lround(CaptionIndent * box->logicalDpiX() / 96.0));
        // 8 px at 96 dpi become 10 at 120 dpi and 16 at 192.
        const int caption =
            QFontMetrics(box->font()).size(Qt::TextShowMnemonic, box->title()).width();
        if (indent + caption + indent > box->width()) {
            m_faults << u"%1: caption %2 px wide in %3 px"_s.arg(pathOf(box))
                            .arg(caption)
                            .arg(box->width());
        }
    }

    void checkNoOverlaps()
    {
        for (const QWidget *one : std::as_const(m_controls)) {
            for (const QWidget *other : std::as_const(m_controls)) {
                // Comparing the addresses lets each pair through once and keeps a control from
                // being compared with itself. Geometries can be compared only under the same
                // parent; controls that merely touch do not intersect.
                if (one < other && one->parentWidget() == other->parentWidget() &&
                    one->geometry().intersects(other->geometry())) {
                    m_faults << pathOf(one) + u" runs into "_s + other->objectName();
                }
            }
        }
    }

    QList<const QWidget *> m_controls;
    QStringList m_faults;
};

} // namespace

QStringList WholeTexts::faultsIn(const QWidget *form)
{
    return Inspection(form).faults();
}
