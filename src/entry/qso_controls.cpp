/*
 * Carries a QSO's texts from a form's widgets to the value logQso() judges, and leads its refusal
 * back to the widget concerned. Both ways go through one array indexed by QsoField, so the form
 * must fill that array in the enum's order. Nothing is judged here: blanks and wrong texts pass on
 * as they stand.
 */
#include "entry/qso_controls.h"

#include "platform/qt_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace kvist {

namespace {

QWidget* at(const QsoControls& controls, QsoField f) {
    return controls[static_cast<std::size_t>(f)];
}

// A null control, or one of another class, gives an empty text, which logging then treats as a
// field left empty.
Text textOf(const QWidget* control) {
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return fromQ(list->currentIndex() < 0 ? QString() : list->currentText());
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return fromQ(label->text());
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return fromQ(edit->text());
    return {};
}

} // namespace

EntryValues readQso(const QsoControls& controls) {
    EntryValues row;
    Qso& q = row.qso;
    using F = QsoField;
    // Pointers into `row`, so that one loop fills the whole QSO; a field missing from this table
    // would stay empty.
    const std::pair<F, Text*> fields[] = {
        {F::Band, &q.band},
        {F::Mode, &q.mode},
        {F::Date, &q.date},
        {F::Time, &q.time},
        {F::OwnCall, &q.ownCall},
        {F::SentReport, &q.sentReport},
        {F::SentNumber, &q.sentNumber},
        {F::OwnLocator, &q.ownLocator},
        {F::Call, &q.call},
        {F::ReceivedReport, &q.receivedReport},
        {F::ReceivedNumber, &q.receivedNumber},
        {F::ReceivedLocator, &q.receivedLocator},
    };
    for (const auto& [field, text] : fields)
        *text = textOf(at(controls, field));
    // Only a pick list can have a date selected: a label showing a date fills q.date but leaves
    // dateSelected false, and logQso() refuses that.
    const auto* dates = qobject_cast<const QComboBox*>(at(controls, F::Date));
    row.dateSelected = dates && dates->currentIndex() >= 0;
    return row;
}

QWidget* refusedControl(const QsoControls& controls, Refusal refusal) {
    using F = QsoField;
    // Without a default label a compiler can warn when a new Refusal has no control here.
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::Mode:
        return at(controls, F::Mode);
    case Refusal::OwnCall:
        return at(controls, F::OwnCall);
    case Refusal::OwnLocator:
        return at(controls, F::OwnLocator);
    case Refusal::Call:
        return at(controls, F::Call);
    case Refusal::Date:
        return at(controls, F::Date);
    case Refusal::Band:
        return at(controls, F::Band);
    case Refusal::Time:
        return at(controls, F::Time);
    case Refusal::ReceivedNumber:
        return at(controls, F::ReceivedNumber);
    case Refusal::SentReport:
        return at(controls, F::SentReport);
    case Refusal::SentNumber:
        return at(controls, F::SentNumber);
    case Refusal::ReceivedReport:
        return at(controls, F::ReceivedReport);
    case Refusal::ReceivedLocator:
        return at(controls, F::ReceivedLocator);
    }
    return nullptr;
}

} // namespace kvist
