#include "keying/winkeyer_keyer.h"

#include "keying/morse_timing.h"
#include "keying/winkeyer_protocol.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace kvist {

namespace {

// A keyer whose speed the program has not set keys at its knob's speed;
// a slow guess keeps a silent keyer's text counted as sent long enough.
constexpr int kAssumedWpm = 12;

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// 1200 baud, 8 data bits, no parity, 2 stop bits, no flow control, raw.
bool configurePort(int fd) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return false;
    ::cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CRTSCTS);
    t.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // With VMIN 0 a read of an empty port returns 0, as at a hang-up; with
    // 1 it fails with EAGAIN (the port is non-blocking), and 0 means hang-up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, B1200);
    ::cfsetospeed(&t, B1200);
    if (::tcsetattr(fd, TCSANOW, &t) != 0)
        return false;
    // Whatever the keyer said before it was opened means nothing now.
    ::tcflush(fd, TCIOFLUSH);
    return true;
}

} // namespace

WinkeyerKeyer::WinkeyerKeyer(QString device, QObject* parent)
    : WinkeyerKeyer(std::move(device), Timing{}, parent) {}

WinkeyerKeyer::WinkeyerKeyer(QString device, Timing timing, QObject* parent)
    : Keyer(parent), device_(std::move(device)), timing_(timing), retryMs_(timing.firstRetryMs) {
    answerTimer_.setSingleShot(true);
    retryTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this,
            [this] { lost(QStringLiteral("Winkeyern på %1 svarar inte").arg(device_)); });
    connect(&retryTimer_, &QTimer::timeout, this, &WinkeyerKeyer::open);
    statusTimer_.setSingleShot(true);
    connect(&statusTimer_, &QTimer::timeout, this, [this] {
        // The keyer said nothing for longer than the text takes: done.
        busy_ = false;
        awaitingBusy_ = false;
        unconfirmedMs_ = 0;
        updateSending();
        pump();
    });
    // Opened from the event loop, so that the owner can connect its signals first.
    retryTimer_.start(0);
}

WinkeyerKeyer::~WinkeyerKeyer() {
    if (phase_ == Phase::Open) {
        // Best effort: a port that takes nothing now will not later.
        const QByteArray close = bytes(winkeyer::hostClose());
        [[maybe_unused]] const auto n = ::write(fd_, close.constData(), close.size());
    }
    closePort();
}

void WinkeyerKeyer::open() {
    const QByteArray path = device_.toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        lost(QStringLiteral("Kan inte öppna %1: %2").arg(device_, systemError(errno)));
        return;
    }
    if (!configurePort(fd)) {
        const int error = errno;
        ::close(fd);
        lost(QStringLiteral("%1 är ingen serieport: %2").arg(device_, systemError(error)));
        return;
    }
    fd_ = fd;
    readNotifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, &WinkeyerKeyer::onReadable);
    writeNotifier_ = new QSocketNotifier(fd_, QSocketNotifier::Write, this);
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, &WinkeyerKeyer::onWritable);
    phase_ = Phase::Opening;
    version_ = 0;
    xoff_ = false;
    busy_ = false;
    credit_ = winkeyer::kSendWindow;
    out_.clear();
    write(bytes(winkeyer::hostOpen()));
    if (fd_ >= 0)
        answerTimer_.start(timing_.answerMs);
}

void WinkeyerKeyer::closePort() {
    answerTimer_.stop();
    // The port may be closed from one of its own notifiers' signals.
    for (QSocketNotifier* n : {readNotifier_, writeNotifier_}) {
        if (n) {
            n->setEnabled(false);
            n->deleteLater();
        }
    }
    readNotifier_ = nullptr;
    writeNotifier_ = nullptr;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    out_.clear();
    phase_ = Phase::Closed;
}

void WinkeyerKeyer::lost(const QString& detail) {
    closePort();
    // Text held back over a lost keyer would go out at some later, wrong moment.
    text_.clear();
    busy_ = false;
    awaitingBusy_ = false;
    unconfirmedMs_ = 0;
    statusTimer_.stop();
    updateSending();
    if (!lostReported_) {
        lostReported_ = true;
        emit contactChanged(false, detail);
    }
    retryTimer_.start(retryMs_);
    retryMs_ = std::min(retryMs_ * 2, timing_.maxRetryMs);
}

void WinkeyerKeyer::onReadable() {
    unsigned char buffer[256];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            for (ssize_t i = 0; i < n && fd_ >= 0; ++i)
                onReport(buffer[i]);
            if (fd_ < 0)
                return;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // End of file or an error: the port hung up or went away.
        lost(QStringLiteral("Winkeyern på %1 försvann: %2")
                 .arg(device_, n == 0 ? QStringLiteral("porten stängdes") : systemError(errno)));
        return;
    }
    pump();
}

void WinkeyerKeyer::onReport(unsigned char byte) {
    if (phase_ == Phase::Opening) {
        // The first byte after host open is the keyer's version.
        answerTimer_.stop();
        phase_ = Phase::Open;
        version_ = byte;
        retryMs_ = timing_.firstRetryMs;
        lostReported_ = false;
        if (speed_ > 0)
            write(bytes(winkeyer::setSpeed(speed_)));
        emit contactChanged(true,
                            QStringLiteral("Winkeyer version %1 på %2").arg(byte).arg(device_));
        return;
    }
    const winkeyer::Report r = winkeyer::readReport(byte);
    switch (r.kind) {
    case winkeyer::Report::Kind::Status:
        xoff_ = r.xoff;
        if (!xoff_)
            credit_ = winkeyer::kSendWindow;
        busy_ = r.busy;
        if (r.busy)
            awaitingBusy_ = false;
        else if (text_.isEmpty())
            awaitingBusy_ = false; // idle with nothing left: all was keyed
        if (!busy_ && !awaitingBusy_) {
            unconfirmedMs_ = 0;
            statusTimer_.stop();
        } else {
            statusTimer_.start(static_cast<int>(unconfirmedMs_) + timing_.statusGraceMs);
        }
        updateSending();
        break;
    case winkeyer::Report::Kind::Echo:
        credit_ = std::min(credit_ + 1, winkeyer::kSendWindow);
        break;
    case winkeyer::Report::Kind::SpeedPot:
    case winkeyer::Report::Kind::Pushbutton:
        // The program sets the speed itself; the knob and the buttons are the keyer's.
        break;
    }
}

void WinkeyerKeyer::onWritable() {
    if (writeNotifier_)
        writeNotifier_->setEnabled(false);
    write({});
    pump();
}

void WinkeyerKeyer::write(const QByteArray& bytes) {
    if (fd_ < 0)
        return;
    out_ += bytes;
    while (!out_.isEmpty()) {
        const ssize_t n = ::write(fd_, out_.constData(), static_cast<size_t>(out_.size()));
        if (n > 0) {
            out_.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            writeNotifier_->setEnabled(true);
            return;
        }
        lost(QStringLiteral("Winkeyern på %1 försvann: %2").arg(device_, systemError(errno)));
        return;
    }
}

void WinkeyerKeyer::pump() {
    if (phase_ != Phase::Open || xoff_ || !out_.isEmpty() || text_.isEmpty() || credit_ <= 0)
        return;
    const qsizetype n = std::min<qsizetype>(credit_, text_.size());
    credit_ -= static_cast<int>(n);
    const QByteArray chunk = text_.left(n);
    text_.remove(0, n);
    awaitingBusy_ = true;
    unconfirmedMs_ += morseMilliseconds(chunk.toStdString(), speed_ > 0 ? speed_ : kAssumedWpm);
    statusTimer_.start(static_cast<int>(unconfirmedMs_) + timing_.statusGraceMs);
    write(chunk);
}

void WinkeyerKeyer::send(const QString& message) {
    const QByteArray text = bytes(winkeyer::keyableText(message.toStdString()));
    if (text.isEmpty() || lostReported_)
        return; // a lost keyer takes nothing while it is being opened again
    text_ += text;
    updateSending();
    pump();
}

void WinkeyerKeyer::abort() {
    text_.clear();
    awaitingBusy_ = false;
    busy_ = false;
    unconfirmedMs_ = 0;
    statusTimer_.stop();
    if (phase_ == Phase::Open)
        write(QByteArray(1, winkeyer::kClearBuffer));
    updateSending();
}

void WinkeyerKeyer::setSpeed(int wpm) {
    speed_ = std::clamp(wpm, winkeyer::kMinWpm, winkeyer::kMaxWpm);
    if (phase_ == Phase::Open)
        write(bytes(winkeyer::setSpeed(speed_)));
}

bool WinkeyerKeyer::sending() const {
    return sending_;
}

void WinkeyerKeyer::updateSending() {
    const bool now = !text_.isEmpty() || awaitingBusy_ || busy_;
    if (now == sending_)
        return;
    sending_ = now;
    emit sendingChanged(now);
}

} // namespace kvist
