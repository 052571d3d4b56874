/*
 * Opens one log line as an editable form and writes it back. The command registers itself with the
 * log and makes a form for the line chosen; the form keeps the line's text as it was, splits it
 * into fields and fills its controls. OK gathers the controls into a QSO, has logQso() judge and
 * compose it, and replaces the line only if its text is still the one kept. Controls must be made
 * before they are filled, and the log, dialogs and clock must outlive what refers to them.
 */
#include "entry/qso_edit_form.h"

#include "core/calendar.h"
#include "core/clock.h"
#include "core/contest_dates.h"
#include "entry/entry_keys.h"
#include "entry/qso_controls.h"
#include "entry/qso_edit_controls.h"
#include "platform/accessibility.h"
#include "platform/dialogs.h"
#include "platform/error_guard.h"
#include "platform/form_builder.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"
#include "platform/refusal.h"
#include "platform/widgets.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvist {

namespace qsoEdit = controls::qsoEdit;

namespace {

// Whether `date` is a day of the calendar written "YYYY-MM-DD".
bool isRealDate(const Text& date) {
    const std::optional<CalendarDate> d = readIsoDate(date);
    // The month is tested before daysInMonth() is asked about it. "2023-02-29" fails, as 29 is
    // more than that month's 28 days.
    return d && d->month >= 1 && d->month <= 12 && d->day >= 1 &&
           d->day <= daysInMonth(d->year, d->month);
}

// Chooses `text` in `list`, adding it first when the list lacks it and
// `belongs` allows it; nothing chosen otherwise.
void choose(QComboBox* list, const QString& text, bool belongs) {
    // findText() gives -1 for a text the list lacks, and setting index -1 below leaves nothing
    // chosen. OK then refuses the field as missing instead of logging some other item in its
    // place.
    int i = list->findText(text);
    if (i < 0 && belongs && !text.isEmpty()) {
        list->insertItem(0, text);
        i = 0;
    }
    list->setCurrentIndex(i);
}

} // namespace

QsoEditForm::QsoEditForm(LogDocument& log, int line, Dialogs& dialogs, const Clock& clock,
                         QWidget* window)
    : QDialog(window), log_(log), line_(line), original_(log.blockText(line)), dialogs_(dialogs) {
    setObjectName(qsoEdit::form.name());
    setWindowTitle(QStringLiteral("Ändra QSO"));
    // The form deletes itself once closed, so whoever opened it must hold it by a pointer that
    // notices, as QsoEditCommand does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    createControls(clock);
    fill(readQsoFields(fromQ(original_)));
}

void QsoEditForm::createControls(const Clock& clock) {
    FormBuilder form(this);
    const ContestRules& rules = contestRules();
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);

    QStringList bands, modes, dates;
    for (const BandRule& b : rules.bands)
        bands << toQ(b.field);
    for (const ModeRule& m : rules.modes)
        modes << toQ(m.field);
    for (const Text& d : contestDates(clock.now().year))
        dates << toQ(d);
    bandList_ = form.list(qsoEdit::bandList, {}, bands);
    modeList_ = form.list(qsoEdit::modeList, {}, modes);
    dateList_ = form.list(qsoEdit::dateList, {}, dates);
    dateList_->setMaxVisibleItems(10);

    // Each field takes what the entry row's field for it takes.
    auto field = [&form](ControlName<FieldEdit> name, int longest,
                         std::function<char16_t(char16_t)> rule) {
        FieldEdit* f = form.field(name, {});
        f->setCharRule(std::move(rule));
        f->setInputLimit(longest);
        return f;
    };
    // The field keeps the rule after this function has returned, so the inner lambda holds only
    // `p`, by value, and asks for the rules anew at each character.
    auto part = [&rules](ExchangeField p) {
        return [p](char16_t c) { return contestRules().fieldChar(p, c); };
    };
    auto entry = [](EntryField f) { return [f](char16_t c) { return enteredChar(f, c); }; };
    // The lengths are asked for CW whatever the mode is; for the two reports followMode() sets the
    // limit again from the mode chosen.
    auto longest = [&rules](ExchangeField p) {
        return static_cast<int>(rules.fieldMaxLength(p, Mode::Cw));
    };
    timeField_ = field(qsoEdit::timeField, kTimeLength, entry(EntryField::Time));
    ownCallField_ =
        field(qsoEdit::ownCallField, longest(ExchangeField::Call), part(ExchangeField::Call));
    sentReportField_ = field(qsoEdit::sentReportField, longest(ExchangeField::Report),
                             part(ExchangeField::Report));
    sentNumberField_ =
        field(qsoEdit::sentNumberField, kSentNumberLongest, entry(EntryField::SentNumber));
    ownLocatorField_ = field(qsoEdit::ownLocatorField, longest(ExchangeField::Locator),
                             part(ExchangeField::Locator));
    workedCallField_ = field(qsoEdit::workedCallField, longest(ExchangeField::Call),
                             entry(EntryField::WorkedCall));
    receivedReportField_ = field(qsoEdit::receivedReportField, longest(ExchangeField::Report),
                                 part(ExchangeField::Report));
    receivedNumberField_ = field(qsoEdit::receivedNumberField, longest(ExchangeField::Number),
                                 entry(EntryField::ReceivedNumber));
    receivedLocatorField_ = field(qsoEdit::receivedLocatorField, longest(ExchangeField::Locator),
                                  entry(EntryField::ReceivedLocator));

    // The captions of the entry row.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Frekvens", bandList_},
        {"Mode", modeList_},
        {"Datum", dateList_},
        {"Tid", timeField_},
        {"Egen signal", ownCallField_},
        {"Sänt RST", sentReportField_},
        {"Sänt Nr", sentNumberField_},
        {"Egen LOC", ownLocatorField_},
        {"Körd station", workedCallField_},
        {"Mottagen RST", receivedReportField_},
        {"Mottaget Nr", receivedNumberField_},
        {"Mottagen LOC", receivedLocatorField_},
    };
    for (const auto& [caption, control] : rows)
        fields->addRow(form.caption(QString::fromUtf8(caption), control), control);

    reasonLabel_ = form.label(qsoEdit::reasonLabel, QString(), QRect());
    reasonLabel_->setWordWrap(true);
    layout->addWidget(reasonLabel_);
    okButton_ = form.button(qsoEdit::okButton, QStringLiteral("OK"));
    cancelButton_ = form.button(qsoEdit::cancelButton, QStringLiteral("Avbryt"));
    auto* buttons = new QDialogButtonBox(this);
    // The roles only place the buttons: the box's own accepted and rejected signals are not
    // connected, and the clicks are taken below.
    buttons->addButton(okButton_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton_, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    okButton_->setDefault(true);
    // Composing the line can throw, and an exception must not pass out through Qt's event loop, so
    // OK goes through guarded().
    connect(okButton_, &QPushButton::clicked, this,
            [this] { guarded(dialogs_, this, [this] { accept(); }); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    connect(modeList_, &QComboBox::currentIndexChanged, this, [this] { followMode(); });
    // A refused field is no longer refused once it is changed.
    for (FieldEdit* f :
         {timeField_, ownCallField_, sentReportField_, sentNumberField_, ownLocatorField_,
          workedCallField_, receivedReportField_, receivedNumberField_, receivedLocatorField_})
        connect(f, &QLineEdit::textChanged, this, [f] { clearRefusal(f); });
    for (QComboBox* l : {bandList_, modeList_, dateList_})
        connect(l, &QComboBox::currentIndexChanged, this, [l] { clearRefusal(l); });
}

void QsoEditForm::fill(const Qso& q) {
    const ContestRules& rules = contestRules();
    // A frequency of a band the line names in kHz is kept as written.
    const Text band = trim(q.band);
    // The digits and the length are tested first, so strToInt() sees at most 999999. "14025"
    // passes both tests and is added if it lies in a band of the rules; "14 MHz" is not added.
    choose(bandList_, toQ(band),
           allDigits(band) && band.size() <= 6 && !band.empty() &&
               rules.bandOfKHz(strToInt(band)) != nullptr);
    // A mode outside the rules is never added, since logQso() would refuse it anyway; the user has
    // to choose one.
    choose(modeList_, toQ(q.mode), false);
    choose(dateList_, toQ(q.date), isRealDate(q.date));
    // Called directly because currentIndexChanged is silent when the line's mode was already the
    // current item.
    followMode();
    timeField_->setText(toQ(q.time));
    ownCallField_->setText(toQ(q.ownCall));
    sentReportField_->setText(toQ(q.sentReport));
    sentNumberField_->setText(toQ(q.sentNumber));
    ownLocatorField_->setText(toQ(q.ownLocator));
    workedCallField_->setText(toQ(q.call));
    receivedReportField_->setText(toQ(q.receivedReport));
    receivedNumberField_->setText(toQ(q.receivedNumber));
    receivedLocatorField_->setText(toQ(q.receivedLocator));
}

void QsoEditForm::followMode() {
    const ModeRule* m = contestRules().modeOfField(fromQ(modeList_->currentText()));
    // With no mode chosen the first mode of the rules sets the length, so the rules must hold at
    // least one. A mode whose report is "599" gives a limit of 3.
    const int digits = static_cast<int>((m ? *m : contestRules().modes.front()).report.size());
    sentReportField_->setInputLimit(digits);
    receivedReportField_->setInputLimit(digits);
}

// The place in the array is all that tells the fields apart: two entries swapped here would log
// each text in the other's column and mark the wrong field on a refusal.
QsoControls QsoEditForm::controls() const {
    // In the order of QsoField.
    return {bandList_,
            modeList_,
            dateList_,
            timeField_,
            ownCallField_,
            sentReportField_,
            sentNumberField_,
            ownLocatorField_,
            workedCallField_,
            receivedReportField_,
            receivedNumberField_,
            receivedLocatorField_};
}

void QsoEditForm::accept() {
    // The next sent number in the decision is not used: changing an old QSO leaves the entry row's
    // count alone.
    const LogDecision d = logQso(readQso(controls()));
    if (!d.logged()) {
        reasonLabel_->setText(toQ(d.reason));
        // The control is found by the refusal, which is not None here. Returning without
        // QDialog::accept() keeps the form open with what was typed.
        showRefusal(refusedControl(controls(), d.refusal), toQ(d.reason), dialogs_);
        announce(this, QStringLiteral("Inte ändrat: ") + toQ(d.reason));
        return;
    }
    // The log may not be changed while the form is open, but the program
    // could have: a line that no longer stands as it did is not written over.
    if (line_ >= log_.blockCount() || log_.blockText(line_) != original_) {
        dialogs_.message(this, MsgIcon::Error,
                         QStringLiteral("Raden har ändrats sedan formuläret öppnades och "
                                        "skrivs inte över."));
        QDialog::reject();
        return;
    }
    // The whole line is compared, not the fields. One that composes to the same text leaves the
    // log untouched, with no step for Undo; one spaced differently is rewritten even if no field
    // was changed.
    if (toQ(d.line) != original_)
        log_.replaceLine(line_, toQ(d.line));
    QDialog::accept();
}

QsoEditCommand::QsoEditCommand(LogDocument& log, Dialogs& dialogs, const Clock& clock,
                               QWidget& window)
    : QObject(&window), log_(log), dialogs_(dialogs), clock_(clock), window_(window) {
    // These functions hold `this`, so the log must not call them once the command is gone.
    LineCommand c;
    c.caption = QStringLiteral("Ändra QSO...");
    c.key = kEditQsoKey;
    c.offeredFor = [](const QString& line) { return isQsoLine(fromQ(line)); };
    c.run = [this](int line) { guarded(dialogs_, &window_, [this, line] { edit(line); }); };
    c.notOffered = [this] { dialogs_.beep(); };
    log_.setLineCommand(std::move(c));
}

void QsoEditCommand::edit(int line) {
    // Closing a form still open works as cancel: what was typed in it is dropped. The pointer may
    // already be null, as a closed form deletes itself.
    if (form_)
        form_->close();
    form_ = new QsoEditForm(log_, line, dialogs_, clock_, &window_);
    // open() returns at once; the outcome is handled in the form's accept(), not here.
    form_->open();
}

} // namespace kvist
