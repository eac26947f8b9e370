// SPDX-License-Identifier: MIT
#include "ui/forms/tform.h"

#include "ui/forms/altletterfilter.h"
#include "ui/forms/defaultfont.h"
#include "ui/forms/eresnotfound.h"
#include "ui/forms/formaccessible.h"
#include "ui/forms/formannouncer.h"
#include "ui/forms/formcontrol.h"
#include "ui/forms/formloader.h"
#include "ui/forms/handlerguard.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFile>
#include <QMetaObject>
#include <QMetaProperty>

// Turns a layout resource into a live window and later carries it to the monitor's density.
// Loading lets a FormLoader create the controls and keeps its list in m_controls, which name
// binding, the controls' own finishing, scaling and font fitting then walk. Creation handler,
// scaling switch and window position are read from properties the layout has set, so doCreate()
// and scaleToMonitor() belong after loadFromResource().
bool RequireDerivedFormResource = false;

namespace {

// Our own controls see to themselves; the plain widgets a layout may hold get what all share.
template <typename Action> void forEachControl(const QList<QWidget *> &controls, Action action)
{
    for (QWidget *control : controls) {
        if (auto *own = dynamic_cast<FormControl *>(control)) {
            action(*own);
        } else {
            // Holds nothing but the pointer to the widget, so a temporary one for the length of
            // the action is enough.
            FormControl plain(control);
            action(plain);
        }
    }
}

} // namespace

TForm::TForm(QWidget *parent) : QWidget(parent)
{
    // A static initialiser runs once, so the factory is installed with the first form and not
    // again for each further one.
    [[maybe_unused]] static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&FormAccessible::create);
        return true;
    }();
    new AltLetterFilter(this);
    m_announcer = new FormAnnouncer(this);
}

void TForm::announce(const QString &text)
{
    m_announcer->announce(text);
}

QString TForm::resourcePath() const
{
    // metaObject() is virtual and names the most derived class that has Q_OBJECT; a subclass
    // without the macro would look for its base's layout.
    return QStringLiteral(":/forms/") + QString::fromLatin1(metaObject()->className()).toUpper();
}

void TForm::loadFromResource()
{
    QFile layout(resourcePath());
    if (!layout.open(QIODevice::ReadOnly)) {
        if (RequireDerivedFormResource) {
            throw EResNotFound(std::string("Form resource ") + metaObject()->className() +
                               " not found. For resourceless forms CreateNew constructor must "
                               "be used. See the global variable RequireDerivedFormResource.");
        }
        // The form then stays without controls, and neither binding nor finishing runs.
        return;
    }
    FormLoader loader(this);
    loader.load(&layout);
    m_controls = loader.controls();
    bindControls();
    finishLoading();
}

void TForm::bindControls()
{
    for (QWidget *control : std::as_const(m_controls)) {
        const QByteArray name = control->objectName().toLatin1();
        const int index = metaObject()->indexOfProperty(name.constData());
        if (index >= 0) {
            // Wrapped as a plain QObject pointer; the property system casts it to the pointer type
            // the property declares.
            metaObject()->property(index).write(this, QVariant::fromValue<QObject *>(control));
        }
    }
}

void TForm::finishLoading()
{
    // A layout places only the size of its top-level widget; the window's screen position
    // is kept beside it, for the top-left corner of the client area.
    const QVariant left = property("Left");
    const QVariant top = property("Top");
    if (left.isValid() && top.isValid()) {
        // setGeometry() leaves out the window frame, as the stored position does; move() would
        // place the frame's corner there instead.
        setGeometry(QRect(QPoint(left.toInt(), top.toInt()), size()));
    }
    forEachControl(m_controls, [](FormControl &control) { control.loaded(); });
    DefaultFont::fit(this, m_controls);
}

void TForm::doCreate()
{
    const QByteArray handler = property("OnCreate").toByteArray();
    if (handler.isEmpty()) {
        return;
    }
    // The direct connection keeps the handler inside the guard: a queued one would run after run()
    // had returned, and its error would escape.
    HandlerGuard::run(
        [&] { QMetaObject::invokeMethod(this, handler.constData(), Qt::DirectConnection); });
}

void TForm::scaleToMonitor()
{
    const int monitorDpi = DpiScaler::saneDpi(logicalDpiY());
    if (!m_scaled || monitorDpi == m_pixelsPerInch) {
        return;
    }
    scaleBy(DpiScaler(m_pixelsPerInch, monitorDpi));
    // Remembered so that another call at this density returns early instead of scaling the scaled
    // layout again.
    m_pixelsPerInch = monitorDpi;
}

void TForm::scaleBy(const DpiScaler &scaler)
{
    resize(scaler.scale(width()), scaler.scale(height()));
    forEachControl(m_controls, [&scaler](FormControl &control) { control.scaleTo(scaler); });
    DefaultFont::fit(this, m_controls);
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Directly connected slots run while the window is still shown, as Qt hides it only after this
    // handler returns.
    emit closed();
}
