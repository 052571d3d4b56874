// The connection to the radio through Hamlib. Every Hamlib call runs on a
// worker thread of its own, since a slow or silent radio can hold a call for
// seconds: the window's thread only posts requests and receives reports, so
// typing never waits for the radio.
//
// While a radio is configured, the worker reads its frequency every
// `pollMs`. A failed call closes the rig and reports the lost contact; the
// worker then opens it again, quietly, after 1, 2, 4 ... seconds (up to
// `maxRetryMs`) until the radio answers.
#pragma once

#include "rig/rig_settings.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace kvist {

class HamlibRig;
class RigWorker;
struct RigShared;

class RigControl : public QObject {
    Q_OBJECT
  public:
    enum class State {
        Off,        // no radio configured
        Connecting, // the first attempt after a new choice
        Connected,  // the radio answers
        NoContact,  // the radio does not answer; retried quietly
        Unusable,   // the choice cannot work (unknown model, bad value); not retried
    };
    Q_ENUM(State)

    // The calls whose outcome commandDone reports.
    enum class Command { SendMorse, StopMorse, KeySpeed, Ptt };
    Q_ENUM(Command)

    struct Timing {
        int pollMs = 500;
        int firstRetryMs = 1000;
        int maxRetryMs = 8000;
        // How long Hamlib waits for rigctld's answer. A serial model keeps
        // its own timeout, which Hamlib's backend knows best.
        int networkTimeoutMs = 1500;
        // How long the destructor waits for the worker to close the rig.
        // A radio that hangs longer is left to the worker, which ends on
        // its own when Hamlib gives up.
        int shutdownWaitMs = 1000;
    };

    explicit RigControl(QObject* parent = nullptr);
    RigControl(Timing timing, QObject* parent);
    // Stops the worker. Waits at most `shutdownWaitMs` for it.
    ~RigControl() override;

    // Uses this radio from now on (or none). Returns at once; the state
    // follows through stateChanged.
    void configure(const RigSettings& settings);
    const RigSettings& settings() const { return settings_; }

    State state() const { return state_; }
    // Hamlib's text for the last failure (English), or what is being used.
    const QString& detail() const { return detail_; }
    // The last frequency read from the radio, in Hz.
    std::optional<qint64> frequency() const { return frequency_; }

    // Tunes the radio (asynchronously, like every other call).
    void tune(qint64 hz);

    // The radio's own keyer and its transmitter. Each call returns at once
    // and is reported through commandDone. A call the radio refuses is only
    // reported; one it does not answer also loses the contact, as a failed
    // reading does. stopMorse() also drops the text of sendMorse() calls
    // the worker has not reached yet.
    void sendMorse(const QString& text);
    void stopMorse();
    void setKeySpeed(int wpm);
    void setPtt(bool on);

    // Worker threads alive in the process, counting those a destroyed
    // control left to end on their own after a hung Hamlib call.
    static int runningWorkers();

  signals:
    // Every reading of the radio's frequency, changed or not.
    void frequencyRead(qint64 hz);
    void stateChanged(kvist::RigControl::State state, const QString& detail);
    // The outcome of one call above; `detail` is Hamlib's text or the
    // program's own ("Ingen rigg vald") when it failed. Reports of calls made
    // before the latest configure() are dropped.
    void commandDone(kvist::RigControl::Command command, bool ok, const QString& detail);

  private:
    void ensureWorker();
    void onFrequency(quint64 generation, qint64 hz);
    void onState(quint64 generation, int state, const QString& detail);
    void onCommand(quint64 generation, int command, bool ok, const QString& detail);
    void post(Command command, std::function<int(HamlibRig&)> call);
    void setState(State state, const QString& detail);

    Timing timing_;
    RigSettings settings_;
    State state_ = State::Off;
    QString detail_;
    std::optional<qint64> frequency_;
    std::shared_ptr<RigShared> shared_;
    QThread* thread_ = nullptr;
    RigWorker* worker_ = nullptr;
};

} // namespace kvist
