// A Winkeyer for the tests: the master side of a pseudo-terminal, whose
// slave side the keyer opens as its serial port. It records every byte the
// program sends, answers host open with a version byte (unless told to be
// silent) and sends the status bytes a test gives it.
#pragma once

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>

#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace kvist::testing {

class FakeWinkeyer {
  public:
    static constexpr char kVersion = 31; // a WK3

    explicit FakeWinkeyer(bool answers = true) : answers_(answers) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        device_ = QString::fromLocal8Bit(::ptsname(master_));
        // A slave side held open keeps the terminal alive between the
        // keyer's opens, and raw from the start, so that nothing is echoed
        // back before the keyer has set the port up.
        holder_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios t{};
        ::tcgetattr(holder_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(holder_, TCSANOW, &t);
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readNow(0); });
    }
    ~FakeWinkeyer() { vanish(); }
    FakeWinkeyer(const FakeWinkeyer&) = delete;
    FakeWinkeyer& operator=(const FakeWinkeyer&) = delete;

    bool ok() const { return holder_ >= 0; }
    const QString& device() const { return device_; }
    // Every byte the program sent, in order.
    const QByteArray& received() const { return received_; }
    // The bytes after the host open that was answered last.
    QByteArray sinceOpen() const { return received_.mid(openedAt_); }
    int hostOpens() const { return hostOpens_; }
    void setAnswers(bool answers) { answers_ = answers; }

    // Sends bytes to the program (status, echo, speed pot).
    void reply(const QByteArray& bytes) {
        [[maybe_unused]] const auto n = ::write(master_, bytes.constData(), bytes.size());
    }

    // Reads what has arrived, waiting at most `ms` for the first byte;
    // without an event loop, so a test can see that a call wrote at once.
    void readNow(int ms) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return;
        char buffer[512];
        ssize_t n;
        while ((n = ::read(master_, buffer, sizeof buffer)) > 0) {
            const qsizetype before = received_.size();
            received_.append(buffer, n);
            // Host open is the only place where 0x00 0x02 occurs.
            for (qsizetype i = std::max<qsizetype>(before - 1, 0); i + 1 < received_.size(); ++i)
                if (received_[i] == 0x00 && received_[i + 1] == 0x02) {
                    ++hostOpens_;
                    if (answers_) {
                        openedAt_ = i + 2;
                        reply(QByteArray(1, kVersion));
                    }
                }
        }
    }

    // The device goes away, as a USB keyer pulled out does.
    void vanish() {
        notifier_.reset();
        if (holder_ >= 0)
            ::close(holder_);
        if (master_ >= 0)
            ::close(master_);
        holder_ = master_ = -1;
    }

  private:
    bool answers_;
    int master_ = -1;
    int holder_ = -1;
    QString device_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QByteArray received_;
    qsizetype openedAt_ = 0;
    int hostOpens_ = 0;
};

} // namespace kvist::testing
