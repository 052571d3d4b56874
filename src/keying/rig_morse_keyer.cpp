#include "keying/rig_morse_keyer.h"

#include "keying/morse_timing.h"

#include <algorithm>

namespace kvist {

RigMorseKeyer::RigMorseKeyer(RigControl& rig, QObject* parent) : Keyer(parent), rig_(rig) {
    clock_.start();
    doneTimer_.setSingleShot(true);
    connect(&doneTimer_, &QTimer::timeout, this, [this] { setSending(false); });
    connect(&rig_, &RigControl::stateChanged, this, &RigMorseKeyer::onState);
    connect(&rig_, &RigControl::commandDone, this, &RigMorseKeyer::onCommand);
    // Said from the event loop, so that the owner can connect first.
    QTimer::singleShot(0, this, [this] { onState(rig_.state(), rig_.detail()); });
}

void RigMorseKeyer::send(const QString& message) {
    const QString text = message.simplified().toUpper();
    if (text.isEmpty())
        return;
    if (rig_.state() == RigControl::State::Off) {
        onState(RigControl::State::Off, {});
        return;
    }
    rig_.sendMorse(text);
    const qint64 now = clock_.elapsed();
    // The radio leaves a word gap between two texts handed over apart.
    endsAtMs_ = std::max(now, endsAtMs_) + morseMilliseconds(text.toStdString() + ' ', speed_);
    doneTimer_.start(static_cast<int>(endsAtMs_ - now));
    setSending(true);
}

void RigMorseKeyer::abort() {
    doneTimer_.stop();
    endsAtMs_ = 0;
    setSending(false);
    if (rig_.state() != RigControl::State::Off)
        rig_.stopMorse();
}

void RigMorseKeyer::setSpeed(int wpm) {
    speed_ = std::clamp(wpm, 5, 99);
    speedSet_ = true;
    if (rig_.state() != RigControl::State::Off)
        rig_.setKeySpeed(speed_);
}

qint64 RigMorseKeyer::remainingMs() const {
    return sending_ ? std::max<qint64>(endsAtMs_ - clock_.elapsed(), 0) : 0;
}

void RigMorseKeyer::onState(RigControl::State state, const QString& detail) {
    switch (state) {
    case RigControl::State::Off:
        answers_ = false;
        detail_ = QStringLiteral("Ingen rigg vald");
        break;
    case RigControl::State::Connecting:
        return; // the outcome follows
    case RigControl::State::Connected:
        answers_ = true;
        detail_ = detail;
        // A radio opened again has its own speed, not the one set here.
        if (speedSet_)
            rig_.setKeySpeed(speed_);
        break;
    case RigControl::State::NoContact:
    case RigControl::State::Unusable:
        answers_ = false;
        detail_ = detail;
        break;
    }
    if (!answers_) {
        doneTimer_.stop();
        endsAtMs_ = 0;
        setSending(false);
    }
    emit contactChanged(answers_, detail_);
}

void RigMorseKeyer::onCommand(RigControl::Command command, bool ok, const QString& detail) {
    if (command != RigControl::Command::SendMorse)
        return;
    if (ok) {
        // A radio that refused text before takes it now.
        if (!answers_ && rig_.state() == RigControl::State::Connected) {
            answers_ = true;
            detail_ = rig_.detail();
            emit contactChanged(true, detail_);
        }
        return;
    }
    // The radio answers but refuses (a model without a keyer of its own),
    // or there is no radio to send with: nothing is being sent.
    doneTimer_.stop();
    endsAtMs_ = 0;
    setSending(false);
    answers_ = false;
    detail_ = QStringLiteral("Riggen sänder inte CW: %1").arg(detail);
    emit contactChanged(false, detail_);
}

void RigMorseKeyer::setSending(bool sending) {
    if (sending == sending_)
        return;
    sending_ = sending;
    emit sendingChanged(sending);
}

} // namespace kvist
