// The keys of the entry fields, the time and band stepping, real-time mode
// and duplicate marking. The rules live in entry_keys and is_worked; these
// handlers read the fields, ask the rule and apply its answer.
#include "app/main_window.h"
#include "core/clock.h"
#include "entry/entry_keys.h"
#include "entry/is_worked.h"
#include "platform/editor_lines.h"
#include "platform/qt_text.h"

namespace kvist {

namespace {

EntryKey entryKey(int key, Qt::KeyboardModifiers mods) {
    const bool keypad = mods.testFlag(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_Left:
        return EntryKey::Left;
    case Qt::Key_Right:
        return EntryKey::Right;
    case Qt::Key_Up:
        return EntryKey::Up;
    case Qt::Key_Down:
        return EntryKey::Down;
    // The main keyboard's + and - are characters, left to the fields.
    case Qt::Key_Plus:
        return keypad ? EntryKey::KeypadPlus : EntryKey::Other;
    case Qt::Key_Minus:
        return keypad ? EntryKey::KeypadMinus : EntryKey::Other;
    case Qt::Key_F1:
        return EntryKey::F1;
    case Qt::Key_F2:
        return EntryKey::F2;
    default:
        return EntryKey::Other;
    }
}

bool keyDown(TForm1& f, EntryField field, int key, Qt::KeyboardModifiers mods) {
    const KeyDownRule rule = keyDownRule(field, entryKey(key, mods));
    switch (rule.action) {
    case KeyAction::None:
        break;
    case KeyAction::FocusTime:
        f.TimeEdit->setFocus(Qt::OtherFocusReason);
        break;
    case KeyAction::FocusCall:
        f.CallEdit->setFocus(Qt::OtherFocusReason);
        break;
    case KeyAction::FocusRecNr:
        f.RecNrEdit->setFocus(Qt::OtherFocusReason);
        break;
    case KeyAction::FocusRFG:
        f.RFGEdit->setFocus(Qt::OtherFocusReason);
        break;
    case KeyAction::TimeStepUp:
        f.TimeStepUp();
        break;
    case KeyAction::TimeStepDown:
        f.TimeStepDown();
        break;
    case KeyAction::NextBand:
        f.NextBand();
        break;
    case KeyAction::PreviousBand:
        f.PreviousBand();
        break;
    }
    return rule.consumed;
}

void applyChar(TForm1& f, QWidget* field, const CharRule& rule, QChar& key) {
    switch (rule.color) {
    case FieldColor::Unchanged:
        break;
    case FieldColor::White:
        setFieldColor(field, kWhite);
        break;
    case FieldColor::Red:
        setFieldColor(field, kRed);
        break;
    }
    switch (rule.action) {
    case CharAction::None:
        break;
    case CharAction::ClearField:
        f.CallEdit->clear();
        break;
    case CharAction::RestartMyNr:
        f.MyNrEdit->setText(QStringLiteral("1"));
        break;
    case CharAction::FocusRecNr:
        f.RecNrEdit->setFocus(Qt::OtherFocusReason);
        break;
    case CharAction::FocusRFG:
        f.RFGEdit->setFocus(Qt::OtherFocusReason);
        break;
    }
    key = rule.ch == 0 ? QChar() : QChar(rule.ch);
}

} // namespace

void TForm1::entryWired() {
    bind(Realtid1, &TForm1::Realtid1Click);
    connect(Timer1, &QTimer::timeout, this, [this] { run([this] { Timer1Timer(); }); });
    Timer1->start();
}

bool TForm1::TimeEditKeyDown(int key, Qt::KeyboardModifiers mods) {
    return keyDown(*this, EntryField::Time, key, mods);
}
bool TForm1::MyNrEditKeyDown(int key, Qt::KeyboardModifiers mods) {
    return keyDown(*this, EntryField::MyNr, key, mods);
}
bool TForm1::CallEditKeyDown(int key, Qt::KeyboardModifiers mods) {
    return keyDown(*this, EntryField::Call, key, mods);
}
bool TForm1::RecNrEditKeyDown(int key, Qt::KeyboardModifiers mods) {
    return keyDown(*this, EntryField::RecNr, key, mods);
}
bool TForm1::RFGEditKeyDown(int key, Qt::KeyboardModifiers mods) {
    return keyDown(*this, EntryField::RFG, key, mods);
}

void TForm1::CallEditKeyPress(QChar& key) {
    applyChar(*this, CallEdit, callEditChar(key.unicode(), !RecNrEdit->text().isEmpty()), key);
}

void TForm1::TimeEditKeyPress(QChar& key) {
    applyChar(*this, TimeEdit, timeEditChar(key.unicode()), key);
}

void TForm1::MyNrEditKeyPress(QChar& key) {
    applyChar(*this, MyNrEdit, myNrEditChar(key.unicode()), key);
}

void TForm1::RecNrEditKeyPress(QChar& key) {
    const auto length = static_cast<std::size_t>(RecNrEdit->text().size());
    applyChar(*this, RecNrEdit, recNrEditChar(key.unicode(), length), key);
}

// A conversion error leaves the field as it was: the new text is set only
// after both parts have been read.
void TForm1::TimeStepUp() {
    TimeEdit->setText(toQ(timeStepUp(fromQ(TimeEdit->text()))));
}

void TForm1::TimeStepDown() {
    TimeEdit->setText(toQ(timeStepDown(fromQ(TimeEdit->text()))));
}

void TForm1::NextBand() {
    BandEdit->setCurrentIndex(nextBandIndex(BandEdit->currentIndex(), BandEdit->count()));
}

void TForm1::PreviousBand() {
    BandEdit->setCurrentIndex(previousBandIndex(BandEdit->currentIndex(), BandEdit->count()));
}

void TForm1::Realtid1Click() {
    // The menu has already turned a checkable item's mark when this runs, so
    // the mode is inverted from our own record, not from the mark.
    realTime_ = !realTime_;
    Realtid1->setChecked(realTime_);
}

void TForm1::Timer1Timer() {
    if (!Realtid1->isChecked())
        return;
    const ClockTime now = clock_.now();
    const QString time = toQ(clockTimeText(now.hour, now.minute));
    // Rewriting the same text would move the caret under the user's hands.
    if (TimeEdit->text() != time)
        TimeEdit->setText(time);
}

void TForm1::CallEditKeyUp(int) {
    if (!Realtid1->isChecked())
        return;
    setFieldColor(CallEdit, IsWorked(CallEdit->text()) ? kPink : kWhite);
}

bool TForm1::IsWorked(const QString& call) {
    const QString band = BandEdit->currentIndex() < 0 ? QString() : BandEdit->currentText();
    return kvist::IsWorked(fromQ(call), lines().text(), fromQ(band));
}

} // namespace kvist
