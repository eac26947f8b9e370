// SPDX-License-Identifier: MIT
#include "ui/tform.h"

#include "ui/altletterfilter.h"
#include "ui/controls/tbitbtn.h"
#include "ui/controls/tedit.h"
#include "ui/controls/thandlerguard.h"
#include "ui/controls/tlabel.h"
#include "ui/dpiscaler.h"
#include "ui/eresnotfound.h"
#include "ui/storedfont.h"
#include "ui/tformloader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QMetaProperty>

// Builds a window from the layout resource found under its class name and fits it first to the
// design density, later to the monitor's. LoadFromResource fills the control list, which binding,
// finishing and scaling then walk. The resource path and the bound properties come from the
// virtual metaObject(), so loading cannot run from TForm's own constructor, where the derived
// class is not yet in place. DoCreate and ScaleToMonitor work on what loading left behind, so they
// come after it.
bool RequireDerivedFormResource = false;

namespace {

constexpr int DesignTextMargin = 3;

void AdjustAutoSize(QWidget *control)
{
    if (auto *label = qobject_cast<TLabel *>(control)) {
        label->AdjustSize();
    } else if (auto *edit = qobject_cast<TEdit *>(control)) {
        edit->AdjustSize();
    }
}

// A window, not the plain panel that a bare top-level widget passes for: screen readers follow
// windows as they come and go.
QAccessibleInterface *CreateWindowAccessible(const QString &className, QObject *object)
{
    // Qt asks with each class name up the inheritance chain, so a derived window is matched when
    // its base's name comes up; null passes the query on.
    if (className != QLatin1String(TForm::staticMetaObject.className())) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
}

void ScaleIntProperty(QWidget *control, const char *name, int value)
{
    // Setting an undeclared name would add a dynamic property, so controls without it are skipped.
    if (control->property(name).isValid()) {
        control->setProperty(name, value);
    }
}

} // namespace

TForm::TForm(QWidget *parent) : QWidget(parent)
{
    [[maybe_unused]] static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&CreateWindowAccessible);
        return true;
    }();
    new AltLetterFilter(this);
}

QString TForm::ResourcePath() const
{
    return QStringLiteral(":/forms/") + QString::fromLatin1(metaObject()->className()).toUpper();
}

void TForm::LoadFromResource()
{
    QFile layout(ResourcePath());
    if (!layout.open(QIODevice::ReadOnly)) {
        if (RequireDerivedFormResource) {
            throw EResNotFound(std::string("Form resource ") + metaObject()->className() +
                               " not found. For resourceless forms CreateNew constructor must "
                               "be used. See the global variable RequireDerivedFormResource.");
        }
        return;
    }
    // A form loader loads every Qt Designer plugin it can find as it is made, Qt Quick among
    // them: megabytes for nothing, as the layouts use none. So it is made with no plugin paths.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    TFormLoader loader(this);
    // The paths are process-wide, and later plugin lookups, such as for image formats, still need
    // them.
    QCoreApplication::setLibraryPaths(libraryPaths);
    // Fills this window instead of making a new one, as the loader answers its first createWidget
    // call with the root it was given.
    loader.load(&layout);
    m_controls = loader.Controls();
    BindControls();
    FinishLoading();
}

void TForm::BindControls()
{
    for (QWidget *control : std::as_const(m_controls)) {
        const QByteArray name = control->objectName().toLatin1();
        const int index = metaObject()->indexOfProperty(name.constData());
        if (index >= 0) {
            // The variant converts to the property's own pointer type, so a control of another
            // class is not stored under a wrong type.
            metaObject()->property(index).write(this, QVariant::fromValue<QObject *>(control));
        }
    }
}

void TForm::FinishLoading()
{
    // A layout places only the size of its top-level widget; the window's screen position
    // is kept beside it, for the top-left corner of the client area.
    const QVariant left = property("Left");
    const QVariant top = property("Top");
    if (left.isValid() && top.isValid()) {
        setGeometry(QRect(QPoint(left.toInt(), top.toInt()), size()));
    }
    // Equal densities on both sides: fonts start at their design height, and the real scaling
    // waits for ScaleToMonitor.
    const DpiScaler designDensity(DesignPixelsPerInch, DesignPixelsPerInch);
    for (QWidget *control : std::as_const(m_controls)) {
        if (auto *button = qobject_cast<TBitBtn *>(control)) {
            button->Loaded();
        }
        if (StoredFont::IsStored(control)) {
            StoredFont::Apply(control, designDensity);
        }
        // Comes after the font, which decides how much room the text takes.
        AdjustAutoSize(control);
    }
}

void TForm::DoCreate()
{
    const QByteArray handler = property("OnCreate").toByteArray();
    if (handler.isEmpty()) {
        return;
    }
    // The direct call finishes inside the guard, before DoCreate returns.
    THandlerGuard::Run(
        [&] { QMetaObject::invokeMethod(this, handler.constData(), Qt::DirectConnection); });
}

void TForm::ScaleToMonitor()
{
    const int monitorDpi = DpiScaler::SaneDpi(logicalDpiY());
    // Going from 96 to 144 scales by 1.5 and records 144, so a repeated call at 144 changes
    // nothing.
    if (!m_scaled || monitorDpi == m_pixelsPerInch) {
        return;
    }
    ScaleBy(DpiScaler(m_pixelsPerInch, monitorDpi));
    m_pixelsPerInch = monitorDpi;
}

void TForm::ScaleBy(const DpiScaler &scaler)
{
    resize(scaler.Scale(width()), scaler.Scale(height()));
    for (QWidget *control : std::as_const(m_controls)) {
        ScaleControl(control, scaler);
    }
}

void TForm::ScaleControl(QWidget *control, const DpiScaler &scaler)
{
    if (StoredFont::IsStored(control)) {
        StoredFont::Apply(control, scaler);
    }
    control->setGeometry(scaler.Scale(control->geometry()));
    for (const char *name : {"DefaultColWidth", "DefaultRowHeight"}) {
        ScaleIntProperty(control, name, scaler.Scale(control->property(name).toInt()));
    }
    ScaleIntProperty(control, "TextMargin", scaler.ScaleAwayFromZero(DesignTextMargin));
    ScaleIntProperty(control, "GlyphSize", scaler.GlyphSize());
    // Comes last, or the scaled geometry would overwrite the fitted size.
    AdjustAutoSize(control);
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Emitted while the window is still showing, as Qt hides it only after the event returns.
    emit Closed();
}
