#include "platform/refusal.h"

#include "platform/accessibility.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"

#include <QLabel>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace kvist {

namespace {

constexpr char kReason[] = "kvistRefusal";
constexpr char kStateBefore[] = "kvistSpokenStateBeforeRefusal";
constexpr char kPaletteBefore[] = "kvistPaletteBeforeRefusal";

} // namespace

void showRefusal(QWidget* field, const QString& reason, Dialogs& dialogs) {
    if (refusalOf(field).isEmpty()) {
        field->setProperty(kStateBefore, spokenState(field));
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
    // The reason as the field's spoken state: its accessible description,
    // whose change goes out to assistive technology. The window says the
    // refusal aloud in its own words.
    setSpokenState(field, reason, false);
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
    setSpokenState(field, field->property(kStateBefore).toString());
    field->setProperty(kStateBefore, QVariant());
}

QString refusalOf(const QWidget* field) {
    return field->property(kReason).toString();
}

} // namespace kvist
