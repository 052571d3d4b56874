/*
 * Joins the settings file, the radio's control, the follow rule and the status panel. A choice
 * enters through start() or apply(), which drop what was known of the previous radio before
 * calling configure(). Readings and state changes come back as signals and end in updatePanel(),
 * which works out text and hint afresh and emits panelChanged() only when one of them differs.
 */
#include "rig/rig_link.h"

#include "platform/accessibility.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"
#include "platform/window_focus.h"
#include "rig/rig_dialog.h"

#include <QLabel>

namespace kvist {

// control_ is both a member and a child object. Members are destroyed before the QObject base, and
// control_ then leaves the child list, so it is not deleted twice.
RigLink::RigLink(Dialogs& dialogs, QString settingsFile, RigControl::Timing timing, QObject* parent)
    : QObject(parent), dialogs_(dialogs), settingsFile_(std::move(settingsFile)),
      control_(timing, this) {
    // Every reading goes through the follow rule, which alone decides when the
    // band list moves.
    connect(&control_, &RigControl::frequencyRead, this, &RigLink::onFrequency);
    connect(&control_, &RigControl::stateChanged, this, &RigLink::onState);
}

void RigLink::start() {
    const LoadedRigSettings loaded = loadRigSettings(settingsFile_);
    problem_ = loaded.problem;
    rule_.forget();
    // Cleared before configure(), so that a newly connected radio is not shown with the previous
    // one's frequency.
    frequencyText_.clear();
    control_.configure(loaded.settings);
    // Needed even if the control stays Off and sends no signal: problem_ alone changes the panel.
    updatePanel();
}

void RigLink::apply(const RigSettings& settings, QWidget* parent) {
    if (!saveRigSettings(settingsFile_, settings))
        dialogs_.message(
            parent, MsgIcon::Error,
            QStringLiteral("Rigginställningen kunde inte sparas i %1.").arg(settingsFile_));
    problem_.clear();
    rule_.forget();
    frequencyText_.clear();
    control_.configure(settings);
    updatePanel();
}

RigDialog* RigLink::showDialog(QWidget* parent) {
    // The QPointer becomes null when the dialog is deleted, so a new one is built only when none
    // is left.
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return dialog_;
    }
    auto* dialog = new RigDialog(dialogs_, parent);
    dialog->setSettings(control_.settings());
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, parent] { apply(dialog->settings(), parent); });
    dialog_ = dialog;
    openOver(dialog, parent);
    return dialog;
}

bool RigLink::active() const {
    return control_.state() != RigControl::State::Off || !problem_.isEmpty();
}

void RigLink::onFrequency(qint64 hz) {
    const BandFollowStep step = rule_.reading(hz);
    frequencyText_ = toQ(step.panelText);
    // Without a band in the step, the band list stays where it is.
    if (step.band)
        emit bandWanted(toQ(*step.band));
    updatePanel();
}

void RigLink::onState(RigControl::State, const QString&) {
    updatePanel();
}

void RigLink::updatePanel() {
    QString text;
    QString hint = control_.detail();
    switch (control_.state()) {
    case RigControl::State::Off:
        if (!problem_.isEmpty()) {
            text = QStringLiteral("Fel i rigginställningen");
            hint = problem_;
        }
        break;
    case RigControl::State::Connecting:
        text = QStringLiteral("Ansluter till riggen");
        break;
    case RigControl::State::Connected:
        text = frequencyText_;
        break;
    case RigControl::State::NoContact:
        text = QStringLiteral("Ingen kontakt med riggen");
        break;
    case RigControl::State::Unusable:
        text = QStringLiteral("Fel i rigginställningen");
        break;
    }
    // Comes before the early return because equal texts do not prove an equal state: Unusable and
    // Off with a problem read the same.
    tellContact();
    if (text == panelText_ && hint == panelHint_)
        return;
    panelText_ = text;
    panelHint_ = hint;
    emit panelChanged();
}

void RigLink::tellContact() {
    const RigControl::State state = control_.state();
    if (state == toldState_)
        return;
    const RigControl::State before = toldState_;
    toldState_ = state;
    // The frequency is in the panel; a screen reader hears only the contact
    // coming and going, not every reading.
    switch (state) {
    case RigControl::State::NoContact:
        announce(panel_, QStringLiteral("Ingen kontakt med riggen"));
        break;
    case RigControl::State::Unusable:
        announce(panel_, QStringLiteral("Fel i rigginställningen"));
        break;
    case RigControl::State::Connected:
        // The first contact, reached from Connecting, is not announced.
        if (before == RigControl::State::NoContact)
            announce(panel_, QStringLiteral("Kontakt med riggen igen"));
        break;
    case RigControl::State::Off:
    case RigControl::State::Connecting:
        break;
    }
}

void RigLink::attachPanel(QLabel* panel) {
    panel_ = panel;
    auto show = [this, panel] {
        panel->setText(panelText_);
        panel->setToolTip(panelHint_);
        panel->setVisible(active());
    };
    connect(this, &RigLink::panelChanged, panel, show);
    // Fills the label now, since panelChanged() comes only with the next change.
    show();
}

} // namespace kvist
