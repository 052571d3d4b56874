/*
 * Collects the station and contest values for a new log and hands them to the NewLogStarter when
 * OK is pressed. The constructor builds the controls and then connects them; the button handlers
 * go through run(), which puts the error guard around them. Leaving the call field looks the call
 * up in profiles_ and fills the other fields from it. accept() checks the values, asks about an
 * unsaved log, stores the profile and starts the log, in that order. OK, cancel and the close box
 * hide the window, so its fields keep their values until the next showing.
 */
#include "header/new_log_dialog.h"

#include "core/log_format.h"
#include "header/club_list.h"
#include "header/header_lines.h"
#include "header/new_log_controls.h"
#include "platform/dialogs.h"
#include "platform/error_guard.h"
#include "platform/form_builder.h"
#include "platform/qt_text.h"
#include "platform/refusal.h"
#include "platform/style.h"
#include "platform/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>

namespace kvist {

namespace newLogDialog = controls::newLogDialog;

namespace {

// Soapbox lines after the eleventh are not written.
constexpr int kSoapboxLines = 11;

// A field of the dialog that holds a part of the exchange takes what that
// part takes, typed or pasted, and no more of it.
void followRules(FieldEdit* field, ExchangeField part) {
    field->setCharRule([part](char16_t c) { return contestRules().fieldChar(part, c); });
    // The mode is fixed at Cw here and in the checks of accept(), so the input limit and the later
    // refusal are asked for under the same mode.
    field->setInputLimit(static_cast<int>(contestRules().fieldMaxLength(part, Mode::Cw)));
}

template <typename Items> QStringList texts(const Items& items) {
    QStringList out;
    for (TextView t : items)
        out << toQ(t);
    return out;
}

} // namespace

// There is no parent widget, so Qt does not delete the dialog together with another window.
NewLogDialog::NewLogDialog(Dialogs& dialogs, const AppPaths& paths, NewLogStarter& starter)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), dialogs_(dialogs), starter_(starter),
      profiles_(paths) {
    setObjectName(QStringLiteral("newLogDialog"));
    setWindowTitle(QStringLiteral("Ny logg"));
    setFont(sansFont(11));
    // Only the main window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    createControls();
    move(200, 113);
    resize(498, 339);
    contestList_->setCurrentIndex(0);
    // Has to follow createControls(), which puts a text in this field; the dialog starts with the
    // locator empty.
    locatorField_->clear();
}

void NewLogDialog::createControls() {
    FormBuilder form(this);
    auto edit = [&form](ControlName<FieldEdit> name, int left, int top, int width,
                        const QString& hint = {}) {
        return form.field(name, {left, top, width, 21}, {}, hint);
    };
    auto list = [&form](ControlName<QComboBox> name, int top, int width, const QStringList& items,
                        const QString& hint = {}) {
        return form.list(name, {54, top, width, 21}, items, hint);
    };
    // A caption leads to its field and names it for a screen reader.
    auto label = [&form](const QString& text, int left, int top, QWidget* field) {
        return form.label(text, {left, top}, field);
    };

    callField_ = edit(newLogDialog::callField, 54, 2, 115, QStringLiteral("Använd signal"));
    callField_->resize(115, 28);
    callField_->setFont(sansFont(16, true));
    callField_->setUpperCase(true);
    // A call's characters, no more than a call holds (and the own-call
    // column of a QSO line).
    followRules(callField_, ExchangeField::Call);
    label(QStringLiteral("Callsign"), 8, 8, callField_);

    const ContestRules& rules = contestRules();
    QStringList contests;
    for (const ModeRule& m : rules.modes)
        contests << toQ(m.contest);
    // The blank item goes last, so index 0, which the constructor selects, is the contest of the
    // first mode in the rules.
    contestList_ = list(newLogDialog::contestList, 34, 115, contests << QString(),
                        QStringLiteral("Välj CW eller SSB"));
    label(QStringLiteral("Contest"), 8, 37, contestList_);
    categoryList_ = list(newLogDialog::categoryList, 58, 115, texts(rules.categories));
    label(QStringLiteral("Category"), 8, 61, categoryList_);
    // The blank item goes first; accept() takes it as it is, so having no overlay is a valid
    // choice.
    overlayList_ =
        list(newLogDialog::overlayList, 83, 116, QStringList{QString()} + texts(rules.overlays),
             QStringLiteral("Lämna blank om Du ej är Rookie"));
    label(QStringLiteral("Overlay"), 8, 86, overlayList_);

    locatorField_ = edit(newLogDialog::locatorField, 53, 108, 121,
                         QStringLiteral("Egen lokator t. ex. KO18RR"));
    locatorField_->setFont(sansFont(11, true));
    locatorField_->setUpperCase(true);
    followRules(locatorField_, ExchangeField::Locator);
    locatorField_->setText(QStringLiteral("FGBOX"));
    label(QStringLiteral("Locator"), 9, 111, locatorField_);

    nameField_ = edit(newLogDialog::nameField, 54, 134, 121, QStringLiteral("Ditt namn"));
    label(QStringLiteral("Namn"), 8, 137, nameField_);
    addressLine1_ =
        edit(newLogDialog::addressLine1, 54, 158, 121, QStringLiteral("tex. Gatuadress"));
    label(QStringLiteral("Adress"), 8, 161, addressLine1_);
    addressLine2_ =
        edit(newLogDialog::addressLine2, 54, 180, 121, QStringLiteral("Postnr och ort"));
    addressLine3_ = edit(newLogDialog::addressLine3, 54, 202, 121);
    addressLine4_ = edit(newLogDialog::addressLine4, 54, 224, 121);
    addressLine4_->hide();

    createClubBox(form);
    createOperatorFields(form);

    okButton_ = form.button(newLogDialog::okButton, QStringLiteral("OK"), {200, 280, 67, 25},
                            QStyle::SP_DialogOkButton);
    cancelButton_ = form.button(newLogDialog::cancelButton, QStringLiteral("Avbryt"),
                                {280, 280, 65, 25}, QStyle::SP_DialogCancelButton);
    clearButton_ =
        form.button(newLogDialog::clearButton, QStringLiteral("Rensa"), {376, 280, 65, 25});

    // The overlay list comes last although it stands below the category: Tab goes from the
    // category straight to the locator.
    FormBuilder::tabOrder({callField_, contestList_, categoryList_, locatorField_, nameField_,
                           addressLine1_, addressLine2_, addressLine3_, addressLine4_, clubBox_,
                           operatorsField_, claimedScoreField_, soapboxEdit_, okButton_,
                           cancelButton_, clearButton_, overlayList_});
    // Connected last, so that filling the controls above runs none of these handlers.
    connectControls();
}

// The right-hand column: the operators, the claimed score and the soapbox.
void NewLogDialog::createOperatorFields(FormBuilder& form) {
    operatorsField_ =
        form.field(newLogDialog::operatorsField, {259, 8, 78, 21}, {},
                   QStringLiteral("Din egen grundsignal, om annan än i \"Callsign\"."));
    operatorsField_->setUpperCase(true);
    // Calls, a blank between two.
    operatorsField_->setCharRule([](char16_t c) -> char16_t {
        return c == u' ' ? c : contestRules().fieldChar(ExchangeField::Call, c);
    });
    form.label(QStringLiteral("Operator......"), {185, 11}, operatorsField_);
    claimedScoreField_ = form.field(newLogDialog::claimedScoreField, {259, 36, 78, 21}, {},
                                    QStringLiteral("Fylls i automatiskt "));
    // Returning 0 drops the character, so the score holds digits only. It stays text and may be
    // empty.
    claimedScoreField_->setCharRule([](char16_t c) -> char16_t { return isAsciiDigit(c) ? c : 0; });
    form.label(QStringLiteral("Claimed-Score"), {185, 39}, claimedScoreField_);

    soapboxEdit_ = form.add<TextBoxEdit>(newLogDialog::soapboxEdit, {184, 80, 305, 161});
    // soapboxLines() reads the rows as they are wrapped on screen, so this mode, the box's width
    // and its font decide where the header's SOAPBOX lines break.
    soapboxEdit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    soapboxEdit_->setTabChangesFocus(true);
    form.label(QStringLiteral("SoapBox - kommentarer till testen"), {184, 64}, soapboxEdit_);
}

void NewLogDialog::createClubBox(FormBuilder& form) {
    clubBox_ = form.add(newLogDialog::clubBox, {52, 252, 349, 21});
    clubBox_->setEditable(true);
    // A typed club is used as typed; it never becomes a list item.
    clubBox_->setInsertPolicy(QComboBox::NoInsert);
    clubBox_->setValidator(new Cp1252Validator(clubBox_));
    clubBox_->setMaxVisibleItems(16);
    wheelOnlyWhenFocused(clubBox_);
    // Items keep the order of clubList(), because a row number here is the club index stored in a
    // profile. Sorting the box, or adding an item ahead of the others, would make stored profiles
    // show another club.
    for (const Text& item : clubList())
        clubBox_->addItem(toQ(item));
    clubBox_->setCurrentIndex(-1);
    // This prompt has no " - " in it, so clubTextValid turns it down and OK with a call sign
    // requires a real choice.
    clubBox_->setEditText(QStringLiteral("Välj din klubb här"));
    clubBox_->setToolTip(QStringLiteral(
        "Om din klubb saknas i listan - skriv klubbsignal och klubbnamn i \"Soapbox\"."));
    form.label(QStringLiteral("Klubb"), {8, 255}, clubBox_);
}

void NewLogDialog::connectControls() {
    callField_->installEventFilter(this);
    // A refused field is no longer refused once it is changed.
    for (FieldEdit* f : {callField_, locatorField_})
        connect(f, &QLineEdit::textChanged, this, [f] { clearRefusal(f); });
    // textChanged also fires for setText and clear, so filling from a profile or clearing the form
    // updates the fourth line as typing does.
    connect(addressLine3_, &QLineEdit::textChanged, this,
            [this] { run([this] { showFourthAddressLine(); }); });
    connect(categoryList_, &QComboBox::activated, this,
            [this] { run([this] { clearCategoryMark(); }); });
    connect(okButton_, &QPushButton::clicked, this, [this] { run([this] { accept(); }); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { run([this] { cancel(); }); });
    connect(clearButton_, &QPushButton::clicked, this, [this] { run([this] { clearFields(); }); });
    // Esc is the cancel button's key.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, cancelButton_, &QPushButton::click);
}

// An exception must not escape from a slot or an event filter into Qt's event loop, so handlers
// that may fail are started through here.
bool NewLogDialog::run(const std::function<void()>& handler) {
    return guarded(dialogs_, this, handler);
}

// Watches the call field without consuming its events: the field still gets each one through the
// base class. Enter leads to the profile in two steps: its press is remembered, the matching
// release moves the focus to the contest list, and the FocusOut this causes calls
// fillFromProfile().
bool NewLogDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == callField_) {
        if (event->type() == QEvent::KeyPress) {
            keyDownInCall_ = static_cast<QKeyEvent*>(event)->key();
        } else if (event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            // A release whose press went elsewhere (the Enter that chose
            // "Ny Logg" in the menu) is not a key typed in this field.
            if (!k->isAutoRepeat() && k->key() == keyDownInCall_) {
                keyDownInCall_ = 0;
                // Enter, once released, goes on to the contest.
                if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                    contestList_->setFocus(Qt::TabFocusReason);
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Forgets a press left over from an earlier visit, whose release went to another
            // control.
            keyDownInCall_ = 0;
        } else if (event->type() == QEvent::FocusOut) {
            // Only leaving the field for another control of the dialog counts;
            // the whole window losing the focus (another window, a menu, the
            // dialog being hidden) does not. The new focus is already set.
            const QWidget* next = QApplication::focusWidget();
            if (next && next != callField_ && isAncestorOf(next))
                run([this] { fillFromProfile(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NewLogDialog::closeEvent(QCloseEvent* e) {
    cancel();
    e->accept();
}

// An unknown call leaves what has been typed. A known one overwrites the locator, operators, name,
// address and club, also with empty values.
void NewLogDialog::fillFromProfile() {
    const std::optional<StationProfile> found = profiles_.find(fromQ(callField_->text()));
    if (!found)
        return;
    const StationProfile& p = *found;
    locatorField_->setText(toQ(p.locator));
    operatorsField_->setText(toQ(p.operators));
    nameField_->setText(toQ(p.name));
    addressLine1_->setText(toQ(p.address1));
    addressLine2_->setText(toQ(p.address2));
    addressLine3_->setText(toQ(p.address3));
    addressLine4_->setText(toQ(p.address4));
    // Filled-in fields show their beginning, as typed ones do.
    for (FieldEdit* e : {locatorField_, operatorsField_, nameField_, addressLine1_, addressLine2_,
                         addressLine3_, addressLine4_})
        e->setCursorPosition(0);
    // The index comes from file bytes and has to be checked against the list: with 121 items, 0 to
    // 120 select a club and 121 counts as none.
    if (p.clubIndex >= 0 && p.clubIndex < clubBox_->count()) {
        clubBox_->setCurrentIndex(p.clubIndex);
        clubBox_->setEditText(clubBox_->itemText(p.clubIndex));
    } else {
        // -1, or an index a damaged file made up: no club chosen.
        clubBox_->setCurrentIndex(-1);
        // An empty club text fails clubTextValid, so the user has to pick or type a club before OK
        // goes through.
        clubBox_->setEditText(QString());
    }
}

void NewLogDialog::showFourthAddressLine() {
    addressLine4_->setVisible(!addressLine3_->text().isEmpty());
}

void NewLogDialog::clearCategoryMark() {
    clearRefusal(categoryList_);
    setFieldColor(categoryList_, kWhite);
}

// Marks the field, and adds a message box only when there is an example to show. A missing
// category therefore gets the mark alone.
void NewLogDialog::refuse(QWidget* field, const QString& reason, const QString& example) {
    showRefusal(field, reason, dialogs_);
    if (!example.isEmpty())
        dialogs_.message(this, MsgIcon::Error,
                         reason + QStringLiteral(". Exempel: \"") + example + QLatin1Char('"'));
}

// In an editable box the current index can stay on an item whose text has since been edited, so it
// counts only while both texts agree. Otherwise the typed text is searched for exactly; a club
// outside the list gives -1, which a profile stores as no club. Checking the current row first
// also keeps the user's choice if two items read the same.
int NewLogDialog::chosenClubIndex() const {
    const int current = clubBox_->currentIndex();
    if (current >= 0 && clubBox_->itemText(current) == clubBox_->currentText())
        return current;
    return clubBox_->findText(clubBox_->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// The checks come before the save question, so a refused value costs the user no question and
// changes neither log nor profile. Each failed check returns with the dialog still open and its
// fields intact.
void NewLogDialog::accept() {
    const ContestRules& rules = contestRules();
    const Text locator = trim(fromQ(locatorField_->text()));
    if (Text why = rules.refusal(ExchangeField::Locator, locator, Mode::Cw, u"Lokator");
        !why.empty()) {
        refuse(locatorField_, toQ(why), QStringLiteral("KO18RR"));
        return;
    }
    // Index -1 is what clearFields() leaves behind, so a category must be chosen again after
    // clearing.
    if (categoryList_->currentIndex() < 0) {
        refuse(categoryList_, QStringLiteral("Category saknas"));
        return;
    }
    const QString call = callField_->text();
    // An empty call skips the club check, the save question, the profile and startNewLog: the
    // dialog just closes, and logStarted carries the empty call.
    if (!call.isEmpty()) {
        if (Text why = rules.refusal(ExchangeField::Call, fromQ(call), Mode::Cw, u"Callsign");
            !why.empty()) {
            refuse(callField_, toQ(why), QStringLiteral("SM5ABC"));
            return;
        }
        const Text clubTyped = fromQ(clubBox_->currentText());
        if (!clubTextValid(clubTyped)) {
            dialogs_.message(this, MsgIcon::Error,
                             QStringLiteral("Fel format på Klubb Exempel: \"SK2AZ - namn\""));
            return;
        }
        // Only the header gets the capitalised text. chosenClubIndex() compares the box's own
        // text, so "sk2az - namn" is looked up as typed.
        const Text club = clubTextForHeader(clubTyped);

        // The new header replaces the whole log; unsaved QSOs are the
        // user's to keep.
        if (!starter_.confirmDiscard(windowTitle()))
            return;

        StationProfile typed;
        typed.callsign = fromQ(call);
        typed.operators = fromQ(operatorsField_->text());
        typed.name = fromQ(nameField_->text());
        typed.address1 = fromQ(addressLine1_->text());
        typed.address2 = fromQ(addressLine2_->text());
        typed.address3 = fromQ(addressLine3_->text());
        typed.address4 = fromQ(addressLine4_->text());
        typed.locator = fromQ(locatorField_->text());
        typed.clubIndex = chosenClubIndex();
        // A full table only gives a note; the log is started all the same. If storing throws,
        // startNewLog is not reached and the old log text stays.
        if (!profiles_.store(typed))
            emit statusNote(QStringLiteral("CallBoock full"));

        NewLog started;
        HeaderValues& v = started.header;
        v.callsign = typed.callsign;
        v.category = fromQ(categoryList_->currentText());
        v.overlay = fromQ(overlayList_->currentText());
        v.claimedScore = fromQ(claimedScoreField_->text());
        v.club = club;
        v.contest = fromQ(contestList_->currentText());
        v.name = typed.name;
        v.address1 = typed.address1;
        v.address2 = typed.address2;
        v.address3 = typed.address3;
        v.address4 = typed.address4;
        v.operators = typed.operators;
        for (const QString& line : soapboxLines())
            v.soapbox.push_back(fromQ(line));
        // Trimmed separately because this value goes to the entry row, while the profile was
        // handed the locator as typed.
        started.ownLocator = trim(typed.locator);
        starter_.startNewLog(started);
    }

    // Hidden before the signal, so its receivers find the dialog already gone from the screen.
    hide();
    emit logStarted(call);
}

void NewLogDialog::cancel() {
    hide();
}

void NewLogDialog::clearFields() {
    callField_->clear();
    operatorsField_->clear();
    claimedScoreField_->clear();
    // Item 0 is the entry for no club. Its " - " starts at index 6, so clubTextValid accepts it
    // and the form can go on without a club.
    clubBox_->setCurrentIndex(0);
    clubBox_->setEditText(clubBox_->itemText(0));
    nameField_->clear();
    addressLine1_->clear();
    addressLine2_->clear();
    addressLine3_->clear();
    soapboxEdit_->clear();
    categoryList_->setCurrentIndex(-1);
    locatorField_->clear();
    contestList_->setCurrentIndex(-1);
}

// Returns the rows as the user sees them, not the paragraphs: a paragraph wrapped over three rows
// gives three lines. Blank rows are kept, since headerLines() decides which of them to write.
QStringList NewLogDialog::soapboxLines() const {
    QStringList out;
    const QTextDocument* doc = soapboxEdit_->document();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(doc->documentLayout());
    for (QTextBlock b = doc->begin(); b.isValid() && out.size() < kSoapboxLines; b = b.next()) {
        // Blocks are laid out on demand, so one that has not been shown may have no rows yet;
        // without this call its wrapping would be missed.
        if (layout)
            layout->ensureBlockLayout(b);
        const QTextLayout* tl = b.layout();
        const QString text = b.text();
        // With no rows to read, the whole paragraph counts as one line, so its text is not lost.
        if (!tl || tl->lineCount() == 0) {
            out << text;
            continue;
        }
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            QString s = text.mid(line.textStart(), line.textLength());
            // At a wrap the blanks stay at the end of the upper line, where
            // nobody sees them; they belong to neither line.
            if (i + 1 < tl->lineCount())
                while (s.endsWith(QLatin1Char(' ')))
                    s.chop(1);
            out << s;
        }
    }
    // The loop checks the limit only between paragraphs. With 10 lines collected, a paragraph of
    // three rows makes 13, and the last two are removed here.
    while (out.size() > kSoapboxLines)
        out.removeLast();
    return out;
}

} // namespace kvist
