#include "entry/entry_row.h"

#include "core/clock.h"
#include "core/contest_dates.h"
#include "core/errors.h"
#include "core/log_lines.h"
#include "entry/date_list.h"
#include "entry/entry_row_controls.h"
#include "entry/example_line.h"
#include "entry/field_alignment.h"
#include "entry/is_worked.h"
#include "entry/log_index_follower.h"
#include "entry/qso_controls.h"
#include "entry/qso_logging.h"
#include "platform/accessibility.h"
#include "platform/dialogs.h"
#include "platform/error_guard.h"
#include "platform/form_builder.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"
#include "platform/refusal.h"
#include "platform/style.h"
#include "platform/widgets.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace kvist {

namespace entryRow = controls::entryRow;

namespace {

// The fields with key rules of their own.
constexpr EntryField kRuleFields[] = {EntryField::Time, EntryField::SentNumber,
                                      EntryField::WorkedCall, EntryField::ReceivedNumber,
                                      EntryField::ReceivedLocator};

// Places in the row: the example line at its top, the fields under it and
// their captions below them. The row stands at the top of the window's
// client area plus the log view's height.
constexpr int kFieldTop = 25;
// Follows from the fields: they start at 25 and the tallest, the two lists, are 22 high, so the
// captions begin at 25 + 22 = 47. A change of field height or of kFieldTop has to be carried over
// here.
constexpr int kCaptionTop = 47;
// The example line leaves this much of the row's width free at the right.
constexpr int kExampleLineMargin = 21;
// The received locator offered from the call history.
const QColor kOfferedLocator{200, 225, 255};

// What a screen reader is told of a field beside its colour.
const QString kFromHistory = QStringLiteral("från anropshistoriken");
const QString kLongNumber = QStringLiteral("fler än tre siffror");
const QString kNoDate = QStringLiteral("inget datum valt");
const QString kNoBand = QStringLiteral("inget band valt");
const QString kNoTime = QStringLiteral("ingen giltig tid");

// Of the modifiers only the keypad flag counts, so Shift or Ctrl with an arrow gives the same
// value as the arrow alone, and keyDownRule cannot tell them apart.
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

// The constant true is meant as an event filter's answer: Qt then does not deliver the key a
// second time itself.
bool deliverOnly(QObject* control, QKeyEvent* event) {
    deliverKeyOnlyTo(control, event);
    return true;
}

// Keys that the program has always seen as characters; Delete edits the
// field but is no character, and neither are the Ctrl combinations (paste,
// copy, select all), which the field carries out itself.
bool isCharacter(const QKeyEvent* event) {
    // Backspace, Enter and Esc carry a one-character text (8, 13 and 27) and therefore count as
    // characters here, which is how they reach the character rules. Arrows and function keys have
    // an empty text and do not.
    return event->text().size() == 1 && event->key() != Qt::Key_Delete &&
           event->text().at(0) != QChar(0x7F) && !event->modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

// The order matters: the controls must exist before anything is connected to them, and because the
// connections come after createControls, the texts set there announce nothing.
EntryRow::EntryRow(Dialogs& dialogs, const Clock& clock, LogDocument& log, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), clock_(clock), log_(log) {
    setObjectName(QStringLiteral("entryRow"));
    createControls();

    for (const Text& d : contestDates(clock_.now().year))
        dateList_->addItem(toQ(d));
    // A combo box selects its first item by itself when it is filled. Without this line the row
    // would start with a date nobody chose, and rowValues would report it as selected.
    dateList_->setCurrentIndex(-1);

    // The window's font goes to the captions and the mode only; the fields
    // keep the fonts they have now.
    for (QWidget* w : std::initializer_list<QWidget*>{
             bandList_, dateList_, timeField_, ownCallLabel_, sentReportField_, sentNumberField_,
             ownLocatorField_, workedCallField_, receivedReportField_, receivedNumberField_,
             receivedLocatorField_})
        keepOwnFont(w);
    keepOwnTextColor(ownCallLabel_);
    // Four digits show whole in the narrow number fields.
    sentNumberField_->makeRoomFor(QStringLiteral("9999"));
    receivedNumberField_->makeRoomFor(QStringLiteral("9999"));
    // Together with the band list below, these are the four values that typed() returns.
    // textChanged also fires when the program sets a text, so a call put in by takeCall is
    // announced like a typed one.
    for (FieldEdit* f : {workedCallField_, receivedLocatorField_, ownLocatorField_})
        connect(f, &QLineEdit::textChanged, this, &EntryRow::typedChanged);
    connect(bandList_, &QComboBox::currentIndexChanged, this, &EntryRow::typedChanged);

    // The timer runs whether real-time mode is on or not; followClock checks the mode at each
    // tick. The handler goes through run because an exception must not leave a slot and enter Qt's
    // event loop.
    connect(clockTimer_, &QTimer::timeout, this, [this] { run([this] { followClock(); }); });
    clockTimer_->start();

    // isWorkedOnSelectedBand and callIndex use this pointer without testing it, so neither may be
    // called before this line has run.
    callIndex_ = new LogIndexFollower(log_, this);
    connect(workedCallField_, &QLineEdit::textChanged, this, &EntryRow::workedCallChanged);
    connect(receivedLocatorField_, &QLineEdit::textChanged, this, &EntryRow::locatorEdited);
}

void EntryRow::createControls() {
    FormBuilder form(this);
    exampleLine_ = form.field(entryRow::exampleLine, {0, 0, 664, 22}, toQ(exampleQsoLine(Mode::Cw)),
                              QStringLiteral("Exempel"));
    exampleLine_->setReadOnly(true);
    exampleLine_->setAutoSelect(false);
    exampleLine_->setFocusPolicy(Qt::ClickFocus);
    exampleLine_->setFont(courierFont());
    setPaletteColor(exampleLine_, QPalette::Base, palette().color(QPalette::ToolTipBase));
    setPaletteColor(exampleLine_, QPalette::Text, palette().color(QPalette::ToolTipText));

    createFields(form);
    createCaptions(form);

    // Tab order within the row; the window continues it into the log view.
    FormBuilder::tabOrder({bandList_, dateList_, timeField_, sentReportField_, sentNumberField_,
                           workedCallField_, receivedReportField_, receivedNumberField_,
                           receivedLocatorField_});

    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(entryRow::clockTimer.name());
    clockTimer_->setInterval(1000);

    // Every control that can take the focus keeps its keys to itself; the
    // five fields with rules of their own get them first.
    for (QWidget* w : std::initializer_list<QWidget*>{
             exampleLine_, bandList_, dateList_, timeField_, sentReportField_, sentNumberField_,
             ownLocatorField_, workedCallField_, receivedReportField_, receivedNumberField_,
             receivedLocatorField_})
        w->installEventFilter(this);
}

void EntryRow::createFields(FormBuilder& form) {
    auto at = [](int left, int width, int height = 21) {
        return QRect(left, kFieldTop, width, height);
    };
    const ContestRules& rules = contestRules();
    QStringList bands;
    for (const BandRule& b : rules.bands)
        bands << toQ(b.field);
    bandList_ =
        form.list(entryRow::bandList, at(9, 57, 22), bands,
                  QStringLiteral("Välj frekvens med F1/F2 eller vänsterklick och Pil Upp/Ned"));
    bandList_->setFont(courierFont());
    const ModeRule& firstMode = rules.modes.front();
    modeLabel_ = form.label(entryRow::modeLabel, toQ(firstMode.field), {67, kFieldTop + 3, 22, 16});
    dateList_ = new DateList(clock_, this);
    form.list(entryRow::dateList, at(92, 86, 22), {},
              QStringLiteral("Välj rätt datum med vänsterklick och Pil Upp/Ned"), dateList_);
    timeField_ =
        form.field(entryRow::timeField, at(177, 36), QStringLiteral("1400"),
                   QStringLiteral("Ändra tid i UTC med + och - tangenterna eller Pil Upp/Ner"));

    ownCallLabel_ = form.label(entryRow::ownCallLabel, QStringLiteral("Mycallsign"), at(214, 68));
    ownCallLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ownCallLabel_->setFont(comicFont(13));
    ownCallLabel_->setAutoFillBackground(true);
    setPaletteColor(ownCallLabel_, QPalette::Window,
                    ownCallLabel_->palette().color(QPalette::HighlightedText));
    ownCallLabel_->setToolTip(QStringLiteral("Egen signal"));

    sentReportField_ = form.field(entryRow::sentReportField, at(308, 33), toQ(firstMode.report),
                                  QStringLiteral("Sänd RS(T). Dubbelklicka och ändra vid behov"));
    sentNumberField_ = form.field(
        entryRow::sentNumberField, at(344, 27), QStringLiteral("1"),
        QStringLiteral("Sänt löpnummer uppräknas automatiskt. Dubbelklicka och ändra vid behov"));
    ownLocatorField_ =
        form.field(entryRow::ownLocatorField, at(369, 54), {}, QStringLiteral("Egen lokator"));
    ownLocatorField_->setReadOnly(true);
    ownLocatorField_->setFocusPolicy(Qt::ClickFocus);
    ownLocatorField_->setUpperCase(true);
    QFont bold = ownLocatorField_->font();
    bold.setBold(true);
    ownLocatorField_->setFont(bold);
    workedCallField_ = form.field(entryRow::workedCallField, at(425, 84), {},
                                  QStringLiteral("Mottagen anropssignal"));
    receivedReportField_ =
        form.field(entryRow::receivedReportField, at(516, 33), toQ(firstMode.report),
                   QStringLiteral("Mottagen RS(T). Dubbelklicka och ändra vid behov"));
    receivedNumberField_ = form.field(entryRow::receivedNumberField, at(555, 25), {},
                                      QStringLiteral("Mottaget löpnummer"));
    receivedLocatorField_ = form.field(entryRow::receivedLocatorField, at(581, 84),
                                       QStringLiteral(" "), QStringLiteral("Mottagen lokator"));
    receivedLocatorField_->setUpperCase(true);
    receivedLocatorField_->setBlanksGiveWay(true);
    // The time and the sent report keep their own hint setting: their hints
    // stay when the window's hints are turned off.
    showHintAlways(timeField_);
    showHintAlways(sentReportField_);

    // Each field holds what the rules let its part of the exchange hold.
    const auto longest = [&rules](ExchangeField f) {
        return static_cast<int>(rules.fieldMaxLength(f, Mode::Cw));
    };
    workedCallField_->setMaxLength(longest(ExchangeField::Call));
    // The user types up to four digits; the numbers the program sets after
    // 9999 go on whole.
    sentNumberField_->setMaxLength(kSentNumberLongest);
    sentNumberField_->setInputLimit(longest(ExchangeField::Number));
    receivedNumberField_->setMaxLength(longest(ExchangeField::Number));
    receivedLocatorField_->setMaxLength(longest(ExchangeField::Locator));
    timeField_->setMaxLength(kTimeLength);
    // The reports: the mode's digits (setMode sets how many).
    for (FieldEdit* report : {sentReportField_, receivedReportField_}) {
        report->setCharRule(
            [](char16_t c) { return contestRules().fieldChar(ExchangeField::Report, c); });
        report->setInputLimit(static_cast<int>(firstMode.report.size()));
    }
    // A time marked as no time of day loses the mark once it is one.
    connect(timeField_, &QLineEdit::textChanged, this, [this](const QString& time) {
        if (!isClockTime(fromQ(time)))
            return;
        clearRefusal(timeField_);
        if (fieldColor(timeField_) == kRed)
            markField(timeField_, kWhite);
    });
    // A refused field is no longer refused once it is changed; the time only
    // once it is a time of day, as above.
    for (FieldEdit* f : {sentReportField_, sentNumberField_, workedCallField_, receivedReportField_,
                         receivedNumberField_, receivedLocatorField_})
        connect(f, &QLineEdit::textChanged, this, [f] { clearRefusal(f); });
    for (QComboBox* l : {bandList_, static_cast<QComboBox*>(dateList_)})
        connect(l, &QComboBox::currentIndexChanged, this, [l](int i) {
            if (i >= 0)
                clearRefusal(l);
        });
    for (EntryField f : kRuleFields)
        fieldOf(f)->setCharRule([f](char16_t c) { return enteredChar(f, c); });
}

void EntryRow::createCaptions(FormBuilder& form) {
    auto caption = [&form](ControlName<QLabel> name, const QString& text, int left,
                           const QString& hint = {}) {
        return form.label(name, text, {left, kCaptionTop}, hint);
    };
    bandCaption_ = caption(entryRow::bandCaption, QStringLiteral("Frekvens"), 9,
                           QStringLiteral("Använt Frekvensband"));
    dateCaption_ = caption(entryRow::dateCaption, QStringLiteral("Datum"), 91);
    timeCaption_ =
        caption(entryRow::timeCaption, QStringLiteral("Tid"), 176, QStringLiteral("Tid [UTC]"));
    sentReportCaption_ = caption(entryRow::sentReportCaption, QStringLiteral("RST"), 309,
                                 QStringLiteral("Sänt RS(T)"));
    sentNumberCaption_ =
        caption(entryRow::sentNumberCaption, QStringLiteral("Nr"), 344, QStringLiteral("Sänt Nr"));
    ownLocatorCaption_ = caption(entryRow::ownLocatorCaption, QStringLiteral("Egen LOC"), 368,
                                 QStringLiteral("LOCator"));
    workedCallCaption_ = caption(entryRow::workedCallCaption, QStringLiteral("Körd station"), 427,
                                 QStringLiteral("Mottagen Anropssignal"));
    receivedReportCaption_ = caption(entryRow::receivedReportCaption, QStringLiteral("RST"), 516,
                                     QStringLiteral("Mottagen RS(T)"));
    receivedNumberCaption_ = caption(entryRow::receivedNumberCaption, QStringLiteral("Nr"), 555,
                                     QStringLiteral("Mottaget Nr"));
    receivedLocatorCaption_ =
        caption(entryRow::receivedLocatorCaption, QStringLiteral("Mottagen LOC"), 581);

    // Each caption leads to its field; a screen reader speaks the field by it.
    const std::pair<QLabel*, QWidget*> tied[] = {{bandCaption_, bandList_},
                                                 {dateCaption_, dateList_},
                                                 {timeCaption_, timeField_},
                                                 {sentReportCaption_, sentReportField_},
                                                 {sentNumberCaption_, sentNumberField_},
                                                 {ownLocatorCaption_, ownLocatorField_},
                                                 {workedCallCaption_, workedCallField_},
                                                 {receivedReportCaption_, receivedReportField_},
                                                 {receivedNumberCaption_, receivedNumberField_},
                                                 {receivedLocatorCaption_, receivedLocatorField_}};
    for (const auto& [caption, field] : tied)
        tieCaption(caption, field);
}

// False means that the handler stopped on an error. fieldKey then swallows the key, while callers
// such as the clock timer have nothing to undo and ignore the answer.
bool EntryRow::run(const std::function<void()>& handler) {
    return guarded(dialogs_, window(), handler);
}

// ----- the station

QString EntryRow::ownCall() const {
    return ownCallLabel_->text();
}

void EntryRow::setOwnCall(const QString& call) {
    ownCallLabel_->setText(call);
    clearRefusal(ownCallLabel_);
    emit ownCallChanged(call);
}

QString EntryRow::mode() const {
    return modeLabel_->text();
}

void EntryRow::setMode(const ModeDefaults& mode) {
    sentReportField_->setText(toQ(mode.report));
    const QString before = modeLabel_->text();
    modeLabel_->setText(toQ(mode.mode));
    clearRefusal(modeLabel_);
    receivedReportField_->setText(toQ(mode.report));
    // The user types as many digits as the mode's report has.
    for (FieldEdit* report : {sentReportField_, receivedReportField_})
        report->setInputLimit(static_cast<int>(mode.report.size()));
    // The example shows a line of the log's mode; a mode the rules do not
    // know leaves it as it is.
    if (const ModeRule* rule = contestRules().modeOfField(mode.mode)) {
        exampleLine_->setText(toQ(exampleQsoLine(rule->mode)));
        exampleLine_->setCursorPosition(0);
    }
    if (modeLabel_->text() != before)
        emit modeChanged(modeLabel_->text());
}

void EntryRow::setOwnLocator(const QString& locator) {
    ownLocatorField_->setText(locator);
    clearRefusal(ownLocatorField_);
}

// ----- the row's state

QString EntryRow::dateText() const {
    return dateList_->currentText();
}

void EntryRow::restartSentNumber() {
    sentNumberField_->setText(QStringLiteral("1"));
}

void EntryRow::focusWorkedCall() {
    workedCallField_->setFocus(Qt::OtherFocusReason);
}

// The text must match an item exactly, including case. An unknown band leaves the selection alone
// instead of clearing it.
void EntryRow::setBand(const QString& band) {
    const int i = bandList_->findText(band);
    if (i >= 0)
        bandList_->setCurrentIndex(i);
}

void EntryRow::continueTabOrderWith(QWidget* next) {
    QWidget::setTabOrder(receivedLocatorField_, next);
}

void EntryRow::continueFrom(const LastQso& qso) {
    ownLocatorField_->setText(toQ(qso.ownLocator));
    sentNumberField_->setText(toQ(nextSentNumber(qso.sentNumber))); // may stop here
    timeField_->setText(toQ(qso.time));
    // The band list holds the rules' bands in their order.
    const auto& bands = contestRules().bands;
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (bands[i].band == qso.band)
            bandList_->setCurrentIndex(static_cast<int>(i));
    std::vector<Text> dates;
    dates.reserve(static_cast<std::size_t>(dateList_->count()));
    for (int i = 0; i < dateList_->count(); ++i)
        dates.push_back(fromQ(dateList_->itemText(i)));
    dateList_->setCurrentIndex(dateListIndex(dates, qso.date));
}

// ----- keys

EntryRow::Typed EntryRow::typed() const {
    // The values are given by position, so their order must match the members of Typed. An empty
    // band stands for no selection, as it does in rowValues and isWorkedOnSelectedBand.
    return {workedCallField_->text(), receivedLocatorField_->text(),
            bandList_->currentIndex() < 0 ? QString() : bandList_->currentText(),
            ownLocatorField_->text()};
}

FieldEdit* EntryRow::fieldOf(EntryField field) const {
    switch (field) {
    case EntryField::Time:
        return timeField_;
    case EntryField::SentNumber:
        return sentNumberField_;
    case EntryField::WorkedCall:
        return workedCallField_;
    case EntryField::ReceivedNumber:
        return receivedNumberField_;
    case EntryField::ReceivedLocator:
        return receivedLocatorField_;
    }
    // Reached only by a value outside the enumeration; the callers do not test for null.
    return nullptr;
}

bool EntryRow::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the event before the field does, and false lets the field take the focus as
    // usual. The offer is therefore already in place when the field handles its focus.
    if (event->type() == QEvent::FocusIn && watched == receivedLocatorField_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        run([this, reason] { offerLocator(reason); });
        return false;
    }
    if (event->type() == QEvent::KeyRelease) {
        // The marking waits for the release because the press has changed the text by then; at the
        // press the call would still lack its last character.
        if (watched == workedCallField_)
            run([this] { markWorkedCall(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Asked before any field rule, so the keyer's keys work from every control that has this
    // filter. When the keyer uses Esc to stop sending, the same Esc does not also empty the call.
    if (sendingKey(watched, key))
        return true;
    // Tab and Shift-Tab only move the focus.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    // Fields without rules, such as the reports and the lists, match nothing here and get their
    // keys straight from deliverOnly.
    for (EntryField f : kRuleFields)
        if (watched == fieldOf(f))
            return fieldKey(f, key);
    return deliverOnly(watched, key);
}

// Ctrl+Space takes the suggestion stepped to, or the first: no key of the
// entry row had it, and the function keys stay free for the messages a keyer
// sends. Ctrl+Page Down and Ctrl+Page Up step through the suggestions: the
// arrows, + and - step the time, and Page Up and Down alone the keyer's
// speed.
static bool isTakeSuggestionKey(const QKeyEvent* event) {
    // The comparison is exact, so Ctrl+Shift+Space is not taken.
    return event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier;
}

// +1 or -1 for a key that steps through the suggestions, 0 for another.
static int suggestionStepOf(const QKeyEvent* event) {
    if (event->modifiers() != Qt::ControlModifier)
        return 0;
    if (event->key() == Qt::Key_PageDown)
        return 1;
    if (event->key() == Qt::Key_PageUp)
        return -1;
    return 0;
}

bool EntryRow::fieldKey(EntryField field, QKeyEvent* event) {
    FieldEdit* edit = fieldOf(field);
    if (field == EntryField::WorkedCall && isTakeSuggestionKey(event) && suggestionSource_) {
        QString call;
        if (!run([&] { call = suggestionSource_(); }))
            return true;
        if (!call.isEmpty()) {
            takeCall(call);
            return true;
        }
    }
    if (field == EntryField::WorkedCall && suggestionStepper_) {
        if (const int step = suggestionStepOf(event)) {
            run([&] { suggestionStepper_(step); });
            return true;
        }
    }
    bool consumed = false;
    if (!run([&] { consumed = keyDown(field, event->key(), event->modifiers()); }))
        return true;
    if (consumed)
        return true;

    if (!isCharacter(event))
        return deliverOnly(edit, event);
    const QChar typed = event->text().at(0);
    if (field == EntryField::WorkedCall && typed == QLatin1Char('\r') &&
        sendingHooks_.callEntered && !workedCallField_->text().isEmpty())
        run(sendingHooks_.callEntered);
    QChar c = typed;
    if (!run([&] { filterChar(field, c); }))
        return true; // the handler stopped: the character is not entered
    if (c.isNull())
        return true; // dropped
    if (c != typed) {
        if (c.isPrint())
            edit->enter(QString(c));
        return true;
    }
    return deliverOnly(edit, event);
}

// A time that cannot be stepped throws out of the action; run in fieldKey catches it and the key
// is swallowed.
bool EntryRow::keyDown(EntryField field, int key, Qt::KeyboardModifiers mods) {
    const KeyDownRule rule = keyDownRule(field, entryKey(key, mods));
    applyKeyAction(rule.action);
    return rule.consumed;
}

void EntryRow::applyKeyAction(KeyAction action) {
    switch (action) {
    case KeyAction::None:
        break;
    case KeyAction::FocusTime:
        timeField_->setFocus(Qt::OtherFocusReason);
        break;
    case KeyAction::FocusWorkedCall:
        workedCallField_->setFocus(Qt::OtherFocusReason);
        break;
    case KeyAction::FocusReceivedNumber:
        receivedNumberField_->setFocus(Qt::OtherFocusReason);
        break;
    case KeyAction::FocusReceivedLocator:
        // Taking the focus brings a FocusIn event back to eventFilter, which is how moving here by
        // key also triggers the locator offer.
        receivedLocatorField_->setFocus(Qt::OtherFocusReason);
        break;
    case KeyAction::TimeStepUp:
        stepTimeUp();
        break;
    case KeyAction::TimeStepDown:
        stepTimeDown();
        break;
    case KeyAction::NextBand:
        nextBand();
        break;
    case KeyAction::PreviousBand:
        previousBand();
        break;
    }
}

// The character is changed in place: a null character on return means that it is dropped. Side
// effects such as focus moves, colours and even logging have already happened by then.
void EntryRow::filterChar(EntryField field, QChar& c) {
    const char16_t u = c.unicode();
    switch (field) {
    case EntryField::WorkedCall:
        // Whether a received number is present decides where Enter goes, so the field is read at
        // each key.
        applyCharRule(workedCallField_, workedCallChar(u, !receivedNumberField_->text().isEmpty()),
                      c);
        break;
    case EntryField::Time:
        applyCharRule(timeField_, timeChar(u), c);
        break;
    case EntryField::SentNumber:
        applyCharRule(sentNumberField_, sentNumberChar(u), c);
        break;
    case EntryField::ReceivedNumber:
        // The length is taken before the character goes in. With "12" in the field the third digit
        // still paints it white; with "123" the fourth finds length 3 and paints it red.
        applyCharRule(
            receivedNumberField_,
            receivedNumberChar(u, static_cast<std::size_t>(receivedNumberField_->text().size())),
            c);
        break;
    case EntryField::ReceivedLocator:
        receivedLocatorChar(c);
        break;
    }
}

// The character is a copy and the filtered result is thrown away, so nothing is entered. Only the
// side effects of the call field's rule remain, such as Esc emptying the call or Enter moving on.
void EntryRow::strayCharacter(QChar c) {
    run([&] { filterChar(EntryField::WorkedCall, c); });
}

void EntryRow::applyCharRule(QWidget* field, const CharRule& rule, QChar& c) {
    switch (rule.color) {
    case FieldColor::Unchanged:
        break;
    case FieldColor::White:
        markField(field, kWhite);
        break;
    case FieldColor::Red:
        // The received number is the field a typed key turns red.
        markField(field, kRed, field == receivedNumberField_ ? kLongNumber : QString());
        break;
    }
    switch (rule.action) {
    case CharAction::None:
        break;
    case CharAction::ClearField:
        workedCallField_->clear();
        break;
    case CharAction::RestartSentNumber:
        restartSentNumber();
        break;
    case CharAction::FocusReceivedNumber:
        receivedNumberField_->setFocus(Qt::OtherFocusReason);
        break;
    case CharAction::FocusReceivedLocator:
        receivedLocatorField_->setFocus(Qt::OtherFocusReason);
        break;
    }
    c = rule.ch == 0 ? QChar() : QChar(rule.ch);
}

// ----- logging a QSO

void EntryRow::receivedLocatorChar(QChar& c) {
    // An error while logging skips the refresh and leaves through fieldKey, which then swallows
    // the Enter. The character itself is not changed, so the field receives it as typed; its
    // upper-case setting and the rule from createFields are set on the field.
    if (c == QLatin1Char('\r'))
        logQso();
    refreshRowState();
}

QsoControls EntryRow::qsoControls() const {
    // In the order of QsoField.
    return {bandList_,
            modeLabel_,
            dateList_,
            timeField_,
            ownCallLabel_,
            sentReportField_,
            sentNumberField_,
            ownLocatorField_,
            workedCallField_,
            receivedReportField_,
            receivedNumberField_,
            receivedLocatorField_};
}

EntryValues EntryRow::rowValues() const {
    return readQso(qsoControls());
}

QString EntryRow::refusalNote(const LogDecision& d) {
    if (d.logged())
        return {};
    const QString reason = toQ(d.reason);
    // What the operator cannot type into the row comes with a new log.
    const bool fromNewLog = d.refusal == Refusal::Mode || d.refusal == Refusal::OwnCall ||
                            d.refusal == Refusal::OwnLocator;
    return fromNewLog ? reason + QStringLiteral(" (Arkiv - Ny Logg)") : reason;
}

void EntryRow::logQso() {
    // In real-time mode the date is today's, also when midnight came after
    // the last tick.
    followDate();
    const EntryValues row = rowValues();
    const LogDecision d = kvist::logQso(row); // a conversion error ends the key here
    const QString note = refusalNote(d);
    if (!d.logged()) {
        showRefusal(refusedControl(qsoControls(), d.refusal), note, dialogs_);
        tellRefusal(note);
        emit rowEntered();
        // Told after the backup, whose own note in the status bar it outranks.
        emit refusalShown(note);
        return;
    }
    emit aboutToLog(toQ(d.line));
    appendQsoLine(log_.lines(), d.line);
    if (sendingHooks_.qsoLogged)
        run([&] { sendingHooks_.qsoLogged(row.qso); });
    // The QSO is kept before anything is drawn.
    emit rowEntered();
    workedCallField_->clear();
    receivedNumberField_->clear();
    receivedLocatorField_->clear();
    sentNumberField_->setText(toQ(d.nextSentNumber));
    // Bring the end of the log into view, then back to the call. The caret
    // is left at the end without a selection: a highlighted tail of the log
    // would only be taken up by "Sök..." as its text.
    log_.showEnd();
    workedCallField_->setFocus(Qt::OtherFocusReason);
    log_.markUnsaved();
    for (Refusal r : {Refusal::Mode, Refusal::OwnCall, Refusal::OwnLocator, Refusal::SentReport,
                      Refusal::SentNumber, Refusal::ReceivedReport})
        clearRefusal(refusedControl(qsoControls(), r));
    announce(this, QStringLiteral("QSO %1 loggad").arg(toQ(trim(row.qso.sentNumber))));
    emit refusalShown(note);
}

void EntryRow::refreshRowState() {
    emit logLinesCounted(log_.lines().count());
    if (dateList_->currentIndex() < 0)
        markField(dateList_, kRed, kNoDate);
    else
        markField(dateList_, kWhite, dateList_->currentText());
    if (bandList_->currentIndex() < 0)
        markField(bandList_, kRed, kNoBand);
    else
        markField(bandList_, kWhite, bandList_->currentText());
    // The time keeps its own colour until it is no time of day.
    if (!isClockTime(fromQ(timeField_->text())))
        markField(timeField_, kRed, kNoTime);
}

void EntryRow::tellRefusal(const QString& reason) {
    announce(this, QStringLiteral("Inte loggad: ") + reason);
}

void EntryRow::markField(QWidget* field, const QColor& color, const QString& spoken) {
    setFieldColor(field, color);
    // A refused field keeps the refusal's reason as its state while it is red.
    if (color != kRed || refusalOf(field).isEmpty())
        setSpokenState(field, spoken);
}

// ----- time and band

// A conversion error leaves the field as it was: the new text is set only
// after both parts have been read.
void EntryRow::stepTimeUp() {
    // "1459" becomes "1500" and "2359" becomes "0000". Setting the text also triggers the check in
    // createFields that takes a red mark off a valid time.
    timeField_->setText(toQ(timeStepUp(fromQ(timeField_->text()))));
}

// The reverse: "1500" becomes "1459" and "0000" becomes "2359".
void EntryRow::stepTimeDown() {
    timeField_->setText(toQ(timeStepDown(fromQ(timeField_->text()))));
}

void EntryRow::nextBand() {
    bandList_->setCurrentIndex(nextBandIndex(bandList_->currentIndex(), bandList_->count()));
    tellBand();
}

void EntryRow::previousBand() {
    bandList_->setCurrentIndex(previousBandIndex(bandList_->currentIndex(), bandList_->count()));
    tellBand();
}

void EntryRow::tellBand() {
    // F1 and F2 change the band from the other fields: the list is not in
    // sight of a screen reader then.
    announce(this, QStringLiteral("Frekvens ") + band());
}

// ----- real-time mode

void EntryRow::toggleRealTime() {
    realTime_ = !realTime_;
    emit realTimeChanged(realTime_);
    // The row is ready to log at once, not only at the next tick.
    followClock();
}

void EntryRow::followClock() {
    if (!realTime_)
        return;
    const ClockTime now = clock_.now();
    const QString time = toQ(clockTimeText(now.hour, now.minute));
    // Rewriting the same text would move the caret under the user's hands.
    if (timeField_->text() != time)
        timeField_->setText(time);
    followDate();
}

void EntryRow::followDate() {
    if (!realTime_)
        return;
    // Today's date also on a day that is no contest day: a QSO logged as it
    // is made carries the day it was made, as its time does.
    const ClockTime now = clock_.now();
    dateList_->showDate(toQ(isoDate(now.year, now.month, now.day)));
    if (fieldColor(dateList_) != kWhite)
        setFieldColor(dateList_, kWhite);
}

void EntryRow::markWorkedCall() {
    if (!realTime_)
        return;
    if (isWorkedOnSelectedBand(workedCallField_->text()))
        markField(workedCallField_, kPink, QStringLiteral("dubblett på ") + band());
    else
        markField(workedCallField_, kWhite);
}

bool EntryRow::isWorkedOnSelectedBand(const QString& call) const {
    const QString band = bandList_->currentIndex() < 0 ? QString() : bandList_->currentText();
    // The answer comes from the call index, not from a pass through the log text; in real-time
    // mode it is asked at each key release in the call field.
    return callIndex_->index().isWorked(fromQ(call), fromQ(band));
}

// ----- the call history's hooks

const LogCallIndex& EntryRow::callIndex() const {
    return callIndex_->index();
}

QString EntryRow::workedCall() const {
    return workedCallField_->text();
}

QString EntryRow::band() const {
    return bandList_->currentIndex() < 0 ? QString() : bandList_->currentText();
}

void EntryRow::takeCall(const QString& call) {
    workedCallField_->clear();
    workedCallField_->enter(call);
    // The call may be taken while another window is active, and keyboard focus only takes effect
    // in the active one.
    window()->activateWindow();
    workedCallField_->setFocus(Qt::OtherFocusReason);
    // Leaves the caret behind the call with nothing selected, so the next character is added to
    // the call and does not replace it.
    workedCallField_->deselect();
    workedCallField_->end(false);
    // A call that was not typed need not be followed by a key release in the field, so the marking
    // is done here.
    markWorkedCall();
}

void EntryRow::setLocatorSource(std::function<QString(const QString&)> source) {
    locatorSource_ = std::move(source);
}

void EntryRow::setSuggestionSource(std::function<QString()> source) {
    suggestionSource_ = std::move(source);
}

void EntryRow::setSuggestionStepper(std::function<void(int)> stepper) {
    suggestionStepper_ = std::move(stepper);
}

// There is no separate flag: a non-empty offeredLocator_ is what says that an offer stands.
bool EntryRow::locatorOffered() const {
    return !offeredLocator_.isEmpty();
}

void EntryRow::offerLocator(Qt::FocusReason reason) {
    if (!locatorSource_)
        return;
    const QString text = receivedLocatorField_->text();
    const bool offered = locatorOffered() && text == offeredLocator_;
    // Only the field's blank, or the locator offered for another call: what
    // the operator typed is never replaced.
    if (!offered && !text.isEmpty() && text != QStringLiteral(" "))
        return;
    const QString locator = locatorSource_(workedCallField_->text());
    if (locator == text)
        return;
    if (locator.isEmpty()) {
        if (offered)
            receivedLocatorField_->setText(beforeOffer_); // takes the offer away
        return;
    }
    const QString before = offered ? beforeOffer_ : text;
    offeredLocator_ = locator;
    receivedLocatorField_->setText(locator);
    beforeOffer_ = before;
    markField(receivedLocatorField_, kOfferedLocator, kFromHistory);
    receivedLocatorField_->selectAll();
    if (reason == Qt::MouseFocusReason) {
        // The click goes on to place the caret; the offer is selected after it.
        QTimer::singleShot(0, receivedLocatorField_, [this] {
            if (locatorOffered() && receivedLocatorField_->text() == offeredLocator_)
                receivedLocatorField_->selectAll();
        });
    }
}

void EntryRow::locatorEdited(const QString& text) {
    if (!locatorOffered() || text == offeredLocator_)
        return;
    offeredLocator_.clear();
    beforeOffer_.clear();
    markField(receivedLocatorField_, kWhite);
}

// ----- the keyer's hooks

void EntryRow::setSendingHooks(SendingHooks hooks) {
    // Any hook may be left empty; each is tested before it is called.
    sendingHooks_ = std::move(hooks);
}

bool EntryRow::sendingKey(QObject* watched, const QKeyEvent* event) {
    const SendingHooks& h = sendingHooks_;
    const int key = event->key();
    bool used = false;
    // Shift is not in the list, so Shift+F3 counts as F3.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The hook gets the number printed on the key: F3 gives 3, F12 gives 12. F1 and F2 are left
    // out because they step the band.
    if (key >= Qt::Key_F3 && key <= Qt::Key_F12 && h.functionKey)
        run([&] { used = h.functionKey(key - Qt::Key_F1 + 1); });
    else if (key == Qt::Key_Escape && h.stop)
        run([&] { used = h.stop(); });
    // The band and date lists step through their items with these keys.
    else if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && h.speedStep &&
             watched != bandList_ && watched != dateList_)
        run([&] { used = h.speedStep(key == Qt::Key_PageUp ? 1 : -1); });
    // Stays false when a hook declines or fails, and the key then goes on to the control as usual.
    return used;
}

// ----- the font

void EntryRow::applyFont(const QFont& font, const QColor& color, const QFontMetrics& metrics) {
    exampleLine_->setFont(font);
    setPaletteColor(exampleLine_, QPalette::Text, color);
    // A larger font can make the example line longer than its field; it
    // must still show its beginning, where the fields are measured from.
    exampleLine_->setCursorPosition(0);

    // The captions take the window's font, so their sizes have to follow it; the fields keep their
    // own fonts and widths.
    for (QLabel* l : {bandCaption_, dateCaption_, timeCaption_, sentReportCaption_,
                      sentNumberCaption_, ownLocatorCaption_, workedCallCaption_,
                      receivedReportCaption_, receivedNumberCaption_, receivedLocatorCaption_})
        l->adjustSize();

    const auto width = [&metrics](TextView t) { return metrics.horizontalAdvance(toQ(t)); };
    // Pairs each field with the caption that moves along with it. The own call and the mode have
    // none, hence the null test below.
    const auto controls = [this](AlignedField f) -> std::pair<QWidget*, QWidget*> {
        switch (f) {
        case AlignedField::ReceivedLocator:
            return {receivedLocatorField_, receivedLocatorCaption_};
        case AlignedField::ReceivedNumber:
            return {receivedNumberField_, receivedNumberCaption_};
        case AlignedField::ReceivedReport:
            return {receivedReportField_, receivedReportCaption_};
        case AlignedField::WorkedCall:
            return {workedCallField_, workedCallCaption_};
        case AlignedField::OwnLocator:
            return {ownLocatorField_, ownLocatorCaption_};
        case AlignedField::SentNumber:
            return {sentNumberField_, sentNumberCaption_};
        case AlignedField::SentReport:
            return {sentReportField_, sentReportCaption_};
        case AlignedField::OwnCall:
            return {ownCallLabel_, nullptr};
        case AlignedField::Time:
            return {timeField_, timeCaption_};
        case AlignedField::Date:
            return {dateList_, dateCaption_};
        case AlignedField::Mode:
            return {modeLabel_, nullptr};
        case AlignedField::Band:
            return {bandList_, bandCaption_};
        }
        return {nullptr, nullptr};
    };
    // The places are computed from text widths in the new font, to line the fields up with the
    // columns of the example line. Only the left edge changes; each control keeps its height in
    // the row.
    for (const FieldPlace& place : alignedPlaces(width)) {
        auto [field, caption] = controls(place.field);
        if (caption)
            caption->move(place.left, caption->y());
        field->move(place.left, field->y());
    }
}

void EntryRow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The example line follows the row's width.
    exampleLine_->resize(std::max(0, width() - kExampleLineMargin), exampleLine_->height());
}

} // namespace kvist
