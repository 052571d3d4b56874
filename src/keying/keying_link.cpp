/*
 * Ties the entry row to the keyers: it loads and saves the keying settings, makes a CW and a voice
 * keyer from them, and shows their state in the status bar. Key presses reach it through hooks set
 * on the row; the mode of the QSO picks the keyer, and the filled-in text or WAV path goes to it.
 * The keyers' signals come back to updatePanel, which works out the panel's text afresh from the
 * settings and the keyer's state. New settings go through the same three steps at start and after
 * the dialog: keyers, hooks, panel.
 */
#include "keying/keying_link.h"

#include "core/contest_rules.h"
#include "entry/entry_row.h"
#include "keying/keyer_factory.h"
#include "keying/keying_dialog.h"
#include "keying/keying_dialog_controls.h"
#include "keying/messages.h"
#include "platform/accessibility.h"
#include "platform/dialogs.h"
#include "platform/form_builder.h"
#include "platform/qt_text.h"
#include "platform/widgets.h"
#include "platform/window_focus.h"

#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

namespace kvist {

namespace {

QString keyerName(KeyerKind kind) {
    switch (kind) {
    case KeyerKind::Cwdaemon:
        return QStringLiteral("cwdaemon");
    case KeyerKind::Winkeyer:
        return QStringLiteral("Winkeyer");
    case KeyerKind::RigKeyer:
        return QStringLiteral("Riggens nyckel");
    case KeyerKind::None:
        break;
    }
    return QString();
}

// A phone log sends voice messages, a CW log Morse.
bool isPhone(TextView mode) {
    // Any mode text other than the phone field counts as CW.
    return mode == contestRules().modeRule(Mode::Phone).field;
}

} // namespace

// No keyer is made here and no hook is set; that waits for start().
KeyingLink::KeyingLink(Dialogs& dialogs, QString settingsFile, EntryRow& row, RigControl* rig,
                       QObject* parent)
    : QObject(parent), dialogs_(dialogs), settingsFile_(std::move(settingsFile)), row_(row),
      rig_(rig), saveSpeed_(new QTimer(this)) {
    // The speed is written once the operator has stopped turning it.
    saveSpeed_->setSingleShot(true);
    // Each change of speed starts the wait again, so going from 20 to 25 WPM in quick steps writes
    // 25 once.
    saveSpeed_->setInterval(1000);
    connect(saveSpeed_, &QTimer::timeout, this,
            [this] { saveKeyingSpeed(settingsFile_, settings_.wpm); });
    // A new or opened log of the other mode sends through the other keyer.
    connect(&row_, &EntryRow::modeChanged, this, &KeyingLink::updatePanel);
}

KeyingLink::~KeyingLink() {
    // A speed still waiting for the timer would otherwise be lost.
    if (saveSpeed_->isActive())
        saveKeyingSpeed(settingsFile_, settings_.wpm);
    // The hooks hold `this`, so they must be gone before the object is; the row therefore has to
    // outlive the link.
    row_.setSendingHooks({});
}

void KeyingLink::start() {
    const LoadedKeyingSettings loaded = loadKeyingSettings(settingsFile_);
    // Kept until apply() clears it; until then the panel shows it ahead of everything else.
    problem_ = loaded.problem;
    settings_ = loaded.settings;
    makeKeyers();
    hookRow();
    updatePanel();
}

// A failed save is reported, but the settings still take effect for this run.
void KeyingLink::apply(const KeyingSettings& settings, QWidget* parent) {
    if (!saveKeyingSettings(settingsFile_, settings))
        dialogs_.message(
            parent, MsgIcon::Error,
            QStringLiteral("Nycklingens inställning kunde inte sparas i %1.").arg(settingsFile_));
    saveSpeed_->stop();
    problem_.clear();
    settings_ = settings;
    makeKeyers();
    hookRow();
    updatePanel();
}

KeyingDialog* KeyingLink::showDialog(QWidget* parent) {
    // A dialog already up is brought forward as it stands, without setSettings, so what has been
    // filled in stays.
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return dialog_;
    }
    auto* dialog = new KeyingDialog(dialogs_, parent);
    dialog->setSettings(settings_);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, parent] { apply(dialog->settings(), parent); });
    dialog_ = dialog;
    openOver(dialog, parent);
    return dialog;
}

void KeyingLink::makeKeyers() {
    // What is being sent is stopped before its keyer goes. Assigning a fresh Sender also drops the
    // old keyer's contact state and detail, so a lost contact is not shown for the new one.
    for (Sender* s : {&cw_, &voice_}) {
        if (s->keyer && s->keyer->sending())
            s->keyer->abort();
        *s = Sender{};
    }
    sent_.clear();
    cw_.keyer = makeKeyer(settings_, rig_, nullptr);
    if (settings_.voice)
        voice_.keyer = makeVoicePlayer(rig_, nullptr);
    // Connected before control returns to the event loop. CwdaemonKeyer queues its report of a
    // socket that failed in its constructor, so that report still arrives here.
    watch(cw_);
    watch(voice_);
    // A new keyer does not know the speed: CwdaemonKeyer starts at 0 and sends the daemon no speed
    // until it is told one.
    if (cw_.keyer)
        cw_.keyer->setSpeed(settings_.wpm);
}

void KeyingLink::watch(Sender& sender) {
    if (!sender.keyer)
        return;
    connect(sender.keyer.get(), &Keyer::sendingChanged, this, &KeyingLink::updatePanel);
    // The reference stays good because cw_ and voice_ are members that makeKeyers refills in
    // place. The connection ends with the keyer, so an old keyer cannot write into the new state.
    connect(sender.keyer.get(), &Keyer::contactChanged, this,
            [this, &sender](bool answers, const QString& detail) {
                sender.answers = answers;
                sender.detail = detail;
                updatePanel();
            });
}

// The Sender is never null, but its keyer may be.
KeyingLink::Sender* KeyingLink::senderFor(TextView mode) {
    return isPhone(mode) ? &voice_ : &cw_;
}

void KeyingLink::hookRow() {
    // Only this test is fixed when the hooks are set. The hooks themselves read settings_ when
    // called, so a changed speed needs no new hooks.
    if (!settings_.sends()) {
        row_.setSendingHooks({});
        return;
    }
    EntryRow::SendingHooks h;
    h.functionKey = [this](int key) {
        const int index = messageIndex(key);
        if (index < 0)
            return false;
        // The result is ignored: a message key counts as taken even when its message is empty or
        // there is no keyer.
        sendMessage(index);
        return true;
    };
    h.stop = [this] { return stop(); };
    h.speedStep = [this](int step) {
        // With voice messages alone there is no speed to step.
        if (settings_.keyer == KeyerKind::None)
            return false;
        setSpeed(settings_.wpm + step * kSpeedStep);
        return true;
    };
    h.callEntered = [this] {
        // Only for a call the row can log: the exchange is not sent to a
        // station whose QSO would be refused.
        if (settings_.enterSends && contestRules().callOk(trim(fromQ(row_.workedCall()))))
            sendMessage(kExchangeMessage);
    };
    // The thanks is filled in from the QSO as logged, not from what the row holds by then.
    h.qsoLogged = [this](const Qso& logged) {
        if (settings_.enterSends)
            sendText(kThanksMessage, logged);
    };
    row_.setSendingHooks(std::move(h));
}

Keyer* KeyingLink::keyer() const {
    return (isPhone(fromQ(row_.mode())) ? voice_ : cw_).keyer.get();
}

bool KeyingLink::sendMessage(int index) {
    return sendText(index, row_.rowValues().qso);
}

// The mode comes from the QSO handed in, not from the row's current mode. Returns false, with
// nothing sent, when that mode has no keyer or the message turns out empty.
bool KeyingLink::sendText(int index, const Qso& row) {
    const bool phone = isPhone(row.mode);
    Keyer* k = senderFor(row.mode)->keyer.get();
    if (!k) {
        updatePanel(); // says why nothing goes, for the log's mode now
        return false;
    }
    QString what; // what the keyer is given
    QString shown;
    if (phone) {
        what = settings_.voiceFiles.value(index).trimmed();
        if (what.isEmpty())
            return false;
        // The keyer gets the whole path and the panel the short name: "/ljud/cq.wav" shows as
        // "cq.wav".
        shown = QFileInfo(what).fileName();
    } else {
        const Text text = fillMessage(fromQ(settings_.cwMessages.value(index)), messageValues(row));
        if (text.empty())
            return false;
        what = shown = toQ(text);
    }
    // Known before the keyer says it is sending, so that the panel (and a
    // screen reader) never gets "Sänder:" without the text.
    sent_ = shown;
    k->send(what);
    // Needed for a message queued behind another: the keyer is already sending, so CwdaemonKeyer
    // emits no sendingChanged and the panel would keep the previous text.
    updatePanel();
    return true;
}

bool KeyingLink::stop() {
    bool stopped = false;
    // Both are tried, since the log's mode may have changed while the other keyer was still going.
    for (Sender* s : {&cw_, &voice_})
        if (s->keyer && s->keyer->sending()) {
            s->keyer->abort();
            stopped = true;
        }
    if (stopped)
        updatePanel();
    return stopped;
}

bool KeyingLink::sending() const {
    return (cw_.keyer && cw_.keyer->sending()) || (voice_.keyer && voice_.keyer->sending());
}

void KeyingLink::setSpeed(int wpm) {
    wpm = clampWpm(wpm);
    // The field is put right before the comparison below, so it shows the clamped value even when
    // the speed itself does not change. The blocker keeps valueChanged from calling back into this
    // method.
    if (speedField_ && speedField_->value() != wpm) {
        const QSignalBlocker quiet(speedField_);
        speedField_->setValue(wpm);
    }
    // A step beyond the limit clamps to the current speed and ends here, with nothing saved or
    // announced.
    if (wpm == settings_.wpm)
        return;
    settings_.wpm = wpm;
    if (cw_.keyer)
        cw_.keyer->setSpeed(wpm);
    saveSpeed_->start();
    announce(&row_, QStringLiteral("%1 WPM").arg(wpm));
}

void KeyingLink::attachStatusBar(QStatusBar* bar) {
    panel_ = new QLabel(bar);
    panel_->setObjectName(controls::keyingStatus::panel.name());
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // It takes the room the other panels leave, at least enough to say that
    // the keyer does not answer; a longer message shows whole in its hint.
    panel_->setMinimumWidth(
        panel_->fontMetrics().horizontalAdvance(QStringLiteral("Ingen kontakt med nyckeln")) +
        2 * panel_->frameWidth() + 4);
    // The text's own width is ignored, so a long message cannot push the other panels aside; the
    // minimum width still holds.
    panel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addPermanentWidget(panel_, 1);

    speedField_ = FormBuilder::name(new QSpinBox(bar), controls::keyingStatus::speedField);
    // The range comes before the value, because a spin box clamps what it is given to its current
    // range.
    speedField_->setRange(kMinWpm, kMaxWpm);
    speedField_->setSuffix(QStringLiteral(" WPM"));
    speedField_->setValue(settings_.wpm);
    // Out of the Tab order: Tab in the window goes where it always has. The
    // wheel over it changes the speed only once it is clicked into.
    speedField_->setFocusPolicy(Qt::ClickFocus);
    wheelOnlyWhenFocused(speedField_);
    speedField_->setToolTip(
        QStringLiteral("CW-hastighet i ord per minut (Page Up/Page Down i inmatningsraden)"));
    bar->addPermanentWidget(speedField_);
    // Connected after the first setValue, so filling in the field does not run setSpeed.
    connect(speedField_, &QSpinBox::valueChanged, this, &KeyingLink::setSpeed);
    connect(this, &KeyingLink::panelChanged, panel_, [this] {
        panel_->setText(panelText_);
        panel_->setToolTip(panelHint_);
    });
    updatePanel();
    // Set directly because updatePanel emits only on a change: if start() has already worked out
    // this text, the new label would stay empty.
    panel_->setText(panelText_);
    panel_->setToolTip(panelHint_);
}

void KeyingLink::updatePanel() {
    QString text;
    QString hint;
    const bool phone = isPhone(fromQ(row_.mode()));
    const Sender& sender = phone ? voice_ : cw_;
    Keyer* k = sender.keyer.get();
    // The order of the cases is their priority. Lost contact is tested before sending, so
    // "Sänder:" is not shown for a keyer that does not answer.
    if (!problem_.isEmpty()) {
        text = QStringLiteral("Fel i nycklingens inställning");
        hint = problem_;
    } else if (!settings_.sends()) {
        // Nothing chosen: nothing shown.
    } else if (!k && (phone ? !settings_.voice : settings_.keyer == KeyerKind::None)) {
        // Nothing chosen for this log's mode: its function keys send nothing.
        text = phone ? QStringLiteral("Inga röstmeddelanden") : QStringLiteral("Ingen CW-nyckel");
        hint = QStringLiteral("Välj i \"Inställningar - Nyckling...\".");
    } else if (!k) {
        // The settings choose a keyer for this mode, but the factory gave none.
        text = QStringLiteral("Nyckeln är inte tillgänglig");
        hint = phone ? QStringLiteral("Röstmeddelanden kan inte spelas i den här versionen.")
                     : QStringLiteral("%1 kan inte användas i den här versionen.")
                           .arg(keyerName(settings_.keyer));
    } else if (!sender.answers) {
        text = QStringLiteral("Ingen kontakt med nyckeln");
        hint = sender.detail;
    } else if (k->sending()) {
        text = QStringLiteral("Sänder: %1").arg(sent_);
        hint = sent_;
    } else {
        text = phone ? QStringLiteral("Röstmeddelanden") : keyerName(settings_.keyer);
    }
    // speedField_ is made together with panel_, so this one test covers both. Before
    // attachStatusBar the texts are still worked out and announced.
    if (panel_) {
        panel_->setVisible(settings_.sends() || !problem_.isEmpty());
        speedField_->setVisible(settings_.keyer != KeyerKind::None && problem_.isEmpty());
        if (speedField_->value() != settings_.wpm) {
            const QSignalBlocker quiet(speedField_);
            speedField_->setValue(settings_.wpm);
        }
    }
    // Callers may call this as often as they like: an unchanged state sends no signal and is not
    // read out again.
    if (text == panelText_ && hint == panelHint_)
        return;
    // Compared before panelText_ is overwritten. A new hint alone changes the tooltip without
    // being spoken.
    const bool told = text != panelText_;
    panelText_ = text;
    panelHint_ = hint;
    emit panelChanged();
    // A screen reader hears what is sent and what stops it; the keyer's name
    // when it is idle again is no news.
    const bool idle = k && sender.answers && !k->sending();
    // "Sänder: TEST" is read out; the return to "cwdaemon" afterwards is not. Without a keyer
    // `idle` is false, so "Ingen CW-nyckel" is read out.
    if (told && !idle)
        announce(&row_, text);
}

} // namespace kvist
