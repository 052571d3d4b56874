// Watches the computer's clock while real-time mode is on: the kernel's
// synchronisation state every few seconds, and now and then the offset a
// time service (chrony or systemd-timesyncd) finds against its server. Both
// are read through sources that tests replace. Nothing here waits: the
// kernel answers at once, and a time service's program runs on its own and
// is heard when it ends (or given up after a few seconds).
#pragma once

#include "review/clock_sync.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QProcess;
class QTimer;

namespace kvist {

class ClockWatch : public QObject {
    Q_OBJECT
  public:
    using KernelSource = std::function<review::KernelClockReading()>;
    // Asks a time service for its offset; `answer` is called once, later or
    // at once, with the offset or with none.
    using ServerAnswer = std::function<void(std::optional<review::ServerOffset>)>;
    using ServerSource = std::function<void(ServerAnswer answer)>;

    // How often the kernel and a time service are asked.
    static constexpr int kKernelIntervalMs = 10'000;
    static constexpr int kServerIntervalMs = 300'000;

    // Reads the real kernel and the time services found on this computer.
    explicit ClockWatch(QObject* parent = nullptr);

    void setSources(KernelSource kernel, ServerSource server);

    // On while real-time mode is: the first reading is made at once.
    void setActive(bool active);
    bool isActive() const { return active_; }
    // The notice now; its state is Unknown with an empty text while
    // inactive.
    const review::ClockNotice& notice() const { return notice_; }

    // Reads the kernel now (tests; the timer does it otherwise).
    void readKernel();
    // Asks the time service now.
    void askServer();

  signals:
    void noticeChanged();

  private:
    void update();

    KernelSource kernel_;
    ServerSource server_;
    QTimer* kernelTimer_ = nullptr;
    QTimer* serverTimer_ = nullptr;
    bool active_ = false;
    // Which request the last answer must belong to.
    quint64 serverRequest_ = 0;
    review::KernelClockReading reading_;
    std::optional<review::ServerOffset> offset_;
    review::ClockNotice notice_;
};

// The time services this computer has, asked through their own programs:
// "chronyc -n tracking" (chrony answers its monitoring commands from this
// computer without privileges), else "timedatectl timesync-status" where
// systemd runs the computer. None found: answers none at once.
ClockWatch::ServerSource timeServiceSource(QObject* owner);

} // namespace kvist
