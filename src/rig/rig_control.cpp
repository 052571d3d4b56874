/*
 * Runs the radio on a thread of its own, so that a blocking Hamlib call leaves the window's event
 * loop running. The control posts its requests to the worker's event loop, where they run in the
 * order asked, and the worker's reports come back as queued signals. A configuration raises a
 * generation number that travels with requests and reports, and either side drops what carries an
 * older one. The worker opens the rig, polls its frequency on a single-shot timer, and after lost
 * contact closes it and tries again with growing pauses.
 */
#include "rig/rig_control.h"

#include "rig/hamlib_rig.h"

#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>

namespace kvist {

// What the window's thread and the worker both look at without a lock.
struct RigShared {
    // The newest configuration asked for. The worker drops work of an older
    // one, and the control ignores its late reports.
    std::atomic<quint64> generation{0};
    // Set once, when the control is destroyed. Work still queued behind a blocking call then falls
    // through instead of starting another one.
    std::atomic<bool> stopping{false};
    // Counts stopMorse() calls: text asked for before the latest stop is
    // not sent any more.
    std::atomic<quint64> morseStops{0};
};

namespace {
// Counts also a worker that has outlived its control because Hamlib held it.
std::atomic<int> workersAlive{0};
} // namespace

// Lives on the worker thread; every Hamlib call of the program is made here.
class RigWorker : public QObject {
    Q_OBJECT
  public:
    RigWorker(RigControl::Timing timing, std::shared_ptr<RigShared> shared)
        : timing_(timing), shared_(std::move(shared)) {
        ++workersAlive;
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { next_(); });
    }
    ~RigWorker() override {
        // The rig is closed before the count falls, so a count of zero means that no worker still
        // holds a radio.
        rig_.reset();
        --workersAlive;
    }

    void configure(const RigSettings& settings, quint64 generation) {
        if (generation != shared_->generation.load())
            return; // a newer choice is on its way
        // The pending poll or retry belongs to the old settings. The old rig is closed before the
        // new one opens, since both may use the same port.
        timer_.stop();
        rig_.reset();
        settings_ = settings;
        generation_ = generation;
        retryMs_ = timing_.firstRetryMs;
        lostReported_ = false;
        if (settings.connection == RigConnection::None) {
            report(RigControl::State::Off, {});
            return;
        }
        attempt();
    }

    // Hamlib's answer is not looked at: a radio that has gone silent is noticed by the next poll,
    // and without an open rig the request is dropped.
    void tune(qint64 hz, quint64 generation) {
        if (current(generation) && rig_)
            rig_->setFrequency(hz);
    }

    // One call of the keyer or the transmitter. `stops` is the count of
    // stops when it was asked for (text only).
    void command(RigControl::Command command, quint64 generation, std::optional<quint64> stops,
                 const std::function<int(HamlibRig&)>& call) {
        if (!current(generation))
            return;
        // Text dropped here gets no report, nor does a command of an older generation, so a caller
        // cannot count on one answer for each request.
        if (stops && *stops != shared_->morseStops.load())
            return; // stopped before it went out
        const int c = static_cast<int>(command);
        if (!rig_) {
            emit commandReport(generation_, c, false, QStringLiteral("Ingen kontakt med riggen"));
            return;
        }
        const int rc = call(*rig_);
        emit commandReport(generation_, c, rc == 0, rc == 0 ? QString() : errorText(rc));
        // A refused command leaves the rig open and the polling as it was; only a failure of the
        // line itself closes the rig and starts the retries.
        if (rc != 0 && HamlibRig::lostContact(rc))
            lost(rc);
    }

    // Runs on the worker's thread, so the rig is closed there, before the event loop ends.
    void shutdown() {
        timer_.stop();
        rig_.reset();
        thread()->quit();
    }

  signals:
    void stateReport(quint64 generation, int state, const QString& detail);
    void frequencyReport(quint64 generation, qint64 hz);
    void commandReport(quint64 generation, int command, bool ok, const QString& detail);

  private:
    bool current(quint64 generation) const {
        return generation == shared_->generation.load() && !shared_->stopping.load();
    }
    bool current() const { return current(generation_); }

    // Stamped with the worker's own generation, not the shared one: a report made under generation
    // 5 while the control is already at 6 is recognised as late.
    void report(RigControl::State state, const QString& detail) {
        emit stateReport(generation_, static_cast<int>(state), detail);
    }

    // There is one timer and one next step, so scheduling replaces what was pending: a retry after
    // a failed command takes the place of the next poll.
    void schedule(int ms, void (RigWorker::*step)()) {
        next_ = [this, step] { (this->*step)(); };
        timer_.start(ms);
    }

    // Opens the rig; on success reads it at once, so that "connected" always
    // comes with a frequency.
    void attempt() {
        if (!current())
            return;
        rig_ = HamlibRig::create(modelNumber());
        // An unknown model or a refused setting would fail the same way again, so neither
        // schedules a retry; the worker waits for a new configuration.
        if (!rig_) {
            report(RigControl::State::Unusable,
                   QStringLiteral("Hamlib känner inte riggmodell %1").arg(modelNumber()));
            return;
        }
        if (const int rc = setUp(); rc != 0) {
            rig_.reset();
            report(RigControl::State::Unusable, errorText(rc));
            return;
        }
        if (const int rc = rig_->open(); rc != 0) {
            lost(rc);
            return;
        }
        // Opening may have taken seconds. If a newer choice or the shutdown came meanwhile, the
        // rig is left for that queued call to close.
        if (!current())
            return;
        poll();
        // The poll may have lost contact and closed the rig. The retry pause starts over only
        // after a reading, so a radio that opens but never answers is still tried at growing
        // intervals.
        if (rig_) {
            lostReported_ = false;
            retryMs_ = timing_.firstRetryMs;
            report(RigControl::State::Connected, describe());
        }
    }

    void poll() {
        if (!current() || !rig_)
            return;
        std::int64_t hz = 0;
        if (const int rc = rig_->frequency(hz); rc != 0) {
            lost(rc);
            return;
        }
        emit frequencyReport(generation_, hz);
        // Counted from the end of the reading, so a slow radio is polled less often and readings
        // do not pile up.
        schedule(timing_.pollMs, &RigWorker::poll);
    }

    // Closes the rig, says so once, and tries again later.
    void lost(int rc) {
        rig_.reset();
        if (!current())
            return;
        // Stays set through failed retries and is cleared by a successful connection or a new
        // configuration, so one outage gives one report.
        if (!lostReported_) {
            report(RigControl::State::NoContact, errorText(rc));
            lostReported_ = true;
        }
        schedule(retryMs_, &RigWorker::attempt);
        // The pause just scheduled is the old value. With a first pause of 1000 ms and a ceiling
        // of 5000, the waits are 1000, 2000, 4000, 5000 and then 5000 each time.
        retryMs_ = std::min(retryMs_ * 2, timing_.maxRetryMs);
    }

    int modelNumber() const {
        return settings_.connection == RigConnection::Rigctld ? kHamlibRigctldModel
                                                              : settings_.model;
    }

    // Must run between creating and opening the rig. Returns the first Hamlib error, or 0.
    int setUp() {
        if (settings_.connection == RigConnection::Rigctld) {
            QString host = settings_.host.trimmed();
            // An IPv6 address is written in brackets before the port.
            if (host.contains(u':') && !host.startsWith(u'['))
                host = u'[' + host + u']';
            // Host "::1" with port 4532 becomes "[::1]:4532"; "localhost" becomes
            // "localhost:4532".
            const QString path = host + u':' + QString::number(settings_.tcpPort);
            if (const int rc = rig_->setConf("rig_pathname", path.toStdString()))
                return rc;
            if (const int rc = rig_->setConf("timeout", std::to_string(timing_.networkTimeoutMs)))
                return rc;
            // A lost answer is a lost connection: the worker opens it anew
            // rather than let Hamlib resend into a stream out of step.
            if (const int rc = rig_->setConf("retry", "0"))
                return rc;
        } else {
            // The model decides which settings apply: a port name goes only to a model that has a
            // port, a speed only to a serial one. A blank port or a speed of 0 leaves Hamlib's own
            // value.
            const HamlibModel* model = findHamlibModel(settings_.model);
            const bool hasPort = model && model->port != RigPortKind::None;
            if (hasPort && !settings_.port.trimmed().isEmpty())
                if (const int rc =
                        rig_->setConf("rig_pathname", settings_.port.trimmed().toStdString()))
                    return rc;
            if (model && model->port == RigPortKind::Serial && settings_.speed > 0)
                if (const int rc = rig_->setConf("serial_speed", std::to_string(settings_.speed)))
                    return rc;
            // Hamlib's dummy rig keeps a transmit state but names no way to
            // switch it; the CAT way lets the program be tried without a radio.
            if (settings_.model == kHamlibDummyModel)
                if (const int rc = rig_->setConf("ptt_type", "RIG"))
                    return rc;
        }
        rig_->disableCache();
        return 0;
    }

    QString describe() const {
        if (settings_.connection == RigConnection::Rigctld)
            return QStringLiteral("rigctld på %1:%2").arg(settings_.host).arg(settings_.tcpPort);
        const HamlibModel* model = findHamlibModel(settings_.model);
        QString text = model ? QString::fromStdString(model->maker + ' ' + model->name)
                             : QStringLiteral("Modell %1").arg(settings_.model);
        if (model && model->port != RigPortKind::None && !settings_.port.isEmpty())
            text += QStringLiteral(" på ") + settings_.port;
        return text;
    }

    static QString errorText(int rc) {
        return QStringLiteral("Hamlib: ") + QString::fromStdString(HamlibRig::errorText(rc));
    }

    RigControl::Timing timing_;
    // Shared ownership, because a worker held in a Hamlib call can outlive the control and still
    // reads these values.
    std::shared_ptr<RigShared> shared_;
    RigSettings settings_;
    quint64 generation_ = 0;
    std::unique_ptr<HamlibRig> rig_;
    // A child of the worker, so that moveToThread() takes it along; a timer must be started and
    // stopped on its own thread.
    QTimer timer_{this};
    std::function<void()> next_;
    int retryMs_ = 0;
    bool lostReported_ = false;
};

RigControl::RigControl(QObject* parent) : RigControl(Timing{}, parent) {}

RigControl::RigControl(Timing timing, QObject* parent)
    : QObject(parent), timing_(timing), shared_(std::make_shared<RigShared>()) {}

RigControl::~RigControl() {
    if (!thread_)
        return;
    // Set before the shutdown is queued, so that requests ahead of it in the queue are skipped and
    // the wait is for the call in progress at most.
    shared_->stopping = true;
    disconnect(worker_, nullptr, this, nullptr);
    QMetaObject::invokeMethod(worker_, &RigWorker::shutdown, Qt::QueuedConnection);
    if (thread_->wait(timing_.shutdownWaitMs)) {
        delete thread_;
        return;
    }
    // The radio holds the worker in a Hamlib call. It finishes when Hamlib
    // gives up; the worker and the thread then delete themselves.
}

void RigControl::ensureWorker() {
    if (thread_)
        return;
    prepareHamlib();
    // No parent: the thread may have to outlive the control, and destroying a QThread that still
    // runs ends the program.
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("Rigg"));
    worker_ = new RigWorker(timing_, shared_);
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    // Sender and receiver live on different threads, so these connections are queued and the slots
    // run on the control's thread.
    connect(worker_, &RigWorker::frequencyReport, this, &RigControl::onFrequency);
    connect(worker_, &RigWorker::stateReport, this, &RigControl::onState);
    connect(worker_, &RigWorker::commandReport, this, &RigControl::onCommand);
    thread_->start();
}

void RigControl::configure(const RigSettings& settings) {
    settings_ = settings;
    frequency_.reset();
    // Raised before the request is posted, so that older work still in the queue is already out of
    // date when the worker reaches it.
    const quint64 generation = ++shared_->generation;
    if (settings.connection == RigConnection::None) {
        // Without a worker there is no rig to close, and none is started for that. The worker's
        // own Off report changes nothing more, as setState() ignores a repeat.
        if (worker_)
            QMetaObject::invokeMethod(
                worker_,
                [w = worker_, settings, generation] { w->configure(settings, generation); },
                Qt::QueuedConnection);
        setState(State::Off, {});
        return;
    }
    ensureWorker();
    setState(State::Connecting, {});
    QMetaObject::invokeMethod(
        worker_, [w = worker_, settings, generation] { w->configure(settings, generation); },
        Qt::QueuedConnection);
}

void RigControl::tune(qint64 hz) {
    if (!worker_)
        return;
    const quint64 generation = shared_->generation.load();
    QMetaObject::invokeMethod(
        worker_, [w = worker_, hz, generation] { w->tune(hz, generation); }, Qt::QueuedConnection);
}

void RigControl::sendMorse(const QString& text) {
    post(Command::SendMorse, [t = text.toStdString()](HamlibRig& rig) { return rig.sendMorse(t); });
}

void RigControl::stopMorse() {
    // Raised at once, not through the queue, so that it overtakes waiting text: text posted at
    // count 3 finds 4 and is dropped. Text asked for afterwards carries 4 and goes out after the
    // stop command.
    ++shared_->morseStops;
    post(Command::StopMorse, [](HamlibRig& rig) { return rig.stopMorse(); });
}

void RigControl::setKeySpeed(int wpm) {
    post(Command::KeySpeed, [wpm](HamlibRig& rig) { return rig.setKeySpeed(wpm); });
}

void RigControl::setPtt(bool on) {
    post(Command::Ptt, [on](HamlibRig& rig) { return rig.setPtt(on); });
}

// The call runs later on the worker's thread, so it must hold its arguments by value.
void RigControl::post(Command command, std::function<int(HamlibRig&)> call) {
    const quint64 generation = shared_->generation.load();
    if (!worker_ || settings_.connection == RigConnection::None) {
        // Reported from the event loop, as a radio's answer would be.
        QMetaObject::invokeMethod(
            this,
            [this, command, generation] {
                onCommand(generation, static_cast<int>(command), false,
                          QStringLiteral("Ingen rigg vald"));
            },
            Qt::QueuedConnection);
        return;
    }
    std::optional<quint64> stops;
    if (command == Command::SendMorse)
        stops = shared_->morseStops.load();
    QMetaObject::invokeMethod(
        worker_,
        [w = worker_, command, generation, stops, call = std::move(call)] {
            w->command(command, generation, stops, call);
        },
        Qt::QueuedConnection);
}

void RigControl::onCommand(quint64 generation, int command, bool ok, const QString& detail) {
    if (generation != shared_->generation.load())
        return;
    emit commandDone(static_cast<Command>(command), ok, detail);
}

int RigControl::runningWorkers() {
    return workersAlive.load();
}

void RigControl::onFrequency(quint64 generation, qint64 hz) {
    if (generation != shared_->generation.load())
        return;
    // Stored before the signal, and the worker reads a frequency before it reports Connected, so
    // listeners to either signal find a value here.
    frequency_ = hz;
    emit frequencyRead(hz);
}

void RigControl::onState(quint64 generation, int state, const QString& detail) {
    if (generation != shared_->generation.load())
        return;
    setState(static_cast<State>(state), detail);
}

// Only a real change is signalled: choosing another rig while still connecting gives no second
// Connecting.
void RigControl::setState(State state, const QString& detail) {
    if (state == state_ && detail == detail_)
        return;
    state_ = state;
    detail_ = detail;
    emit stateChanged(state, detail);
}

} // namespace kvist

#include "rig_control.moc"
