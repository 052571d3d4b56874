#include "platform/refusal.h"

#include "platform/dialogs.h"
#include "platform/widgets.h"

#include <QLabel>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace kvist {

namespace {

constexpr char kReason[] = "kvistRefusal";
constexpr char kDescriptionBefore[] = "kvistDescriptionBeforeRefusal";
constexpr char kPaletteBefore[] = "kvistPaletteBeforeRefusal";

// The description a screen reader reads out for the field. Setting it sends
// assistive technology the description's change (QAccessible's
// DescriptionChanged) by itself.
void describe(QWidget* field, const QString& description) {
    field->setAccessibleDescription(description);
}

} // namespace

void showRefusal(QWidget* field, const QString& reason, Dialogs& dialogs) {
    if (refusalOf(field).isEmpty()) {
        field->setProperty(kDescriptionBefore, field->accessibleDescription());
        field->setProperty(kPaletteBefore, QVariant::fromValue(field->palette()));
    }
    field->setProperty(kReason, reason);
    setFieldColor(field, kRed);
    if (qobject_cast<QLabel*>(field)) {
        // A label shows its own background only when it fills it.
        field->setAutoFillBackground(true);
        setPaletteColor(field, QPalette::Window, kRed);
    }
    // Only a field the user can go to and change takes the keyboard; one
    // that comes with a new log (the own call, the own locator) leaves it
    // where it is.
    if (field->focusPolicy() & Qt::TabFocus)
        field->setFocus(Qt::OtherFocusReason);
    describe(field, reason);
    dialogs.beep();
}

void clearRefusal(QWidget* field) {
    if (refusalOf(field).isEmpty())
        return;
    field->setProperty(kReason, QVariant());
    // The colour it had, unless something else has painted it since.
    if (fieldColor(field) == kRed)
        field->setPalette(field->property(kPaletteBefore).value<QPalette>());
    field->setProperty(kPaletteBefore, QVariant());
    describe(field, field->property(kDescriptionBefore).toString());
    field->setProperty(kDescriptionBefore, QVariant());
}

QString refusalOf(const QWidget* field) {
    return field->property(kReason).toString();
}

} // namespace kvist
