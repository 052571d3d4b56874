// The radio's own keyer, through the connection chosen in "Rigg...": the
// text goes to the radio with Hamlib's send_morse, abort() stops it, the
// speed is the radio's key speed level.
//
// Most radios never say when they have finished sending, so sending() holds
// for as long as the text takes at the set speed (see morse_timing.h),
// counted from when it was handed over or from the end of the text before
// it. Text sent while the radio still sends goes to the radio at once: its
// own buffer keeps the order.
#pragma once

#include "keying/keyer.h"
#include "rig/rig_control.h"

#include <QElapsedTimer>
#include <QTimer>

namespace kvist {

class RigMorseKeyer : public Keyer {
    Q_OBJECT
  public:
    // The speed assumed until setSpeed() is called.
    static constexpr int kDefaultWpm = 25;

    explicit RigMorseKeyer(RigControl& rig, QObject* parent = nullptr);

    void send(const QString& message) override;
    void abort() override;
    void setSpeed(int wpm) override;
    bool sending() const override { return sending_; }

    // When the text handed over so far is expected to be sent, in
    // milliseconds from now (0 when nothing is being sent).
    qint64 remainingMs() const;

  private:
    void onState(RigControl::State state, const QString& detail);
    void onCommand(RigControl::Command command, bool ok, const QString& detail);
    void setSending(bool sending);

    RigControl& rig_;
    QTimer doneTimer_;
    QElapsedTimer clock_;
    qint64 endsAtMs_ = 0; // on clock_
    int speed_ = kDefaultWpm;
    bool speedSet_ = false;
    bool sending_ = false;
    bool answers_ = false;
    QString detail_;
};

} // namespace kvist
