#include "keying/cwdaemon_keyer.h"

#include "keying/messages.h"
#include "keying/morse_timing.h"
#include "platform/qt_text.h"

#include <QHostInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kvist {

namespace {

constexpr char kEsc = '\x1b';
// Requests written before the daemon's address is known; more are dropped.
constexpr int kWaitingLimit = 64;

QByteArray request(char code, const QByteArray& value = {}) {
    return QByteArray(1, kEsc) + code + value;
}

QByteArray tokenText(quint64 token) {
    return "kvist" + QByteArray::number(token);
}

} // namespace

CwdaemonKeyer::CwdaemonKeyer(QString host, quint16 port, QObject* parent)
    : CwdaemonKeyer(std::move(host), port, Timing{}, parent) {}

CwdaemonKeyer::CwdaemonKeyer(QString host, quint16 port, Timing timing, QObject* parent)
    : Keyer(parent), host_(std::move(host)), port_(port), timing_(timing),
      lateTimer_(new QTimer(this)), retryTimer_(new QTimer(this)) {
    clock_.start();
    lateTimer_->setSingleShot(true);
    retryTimer_->setSingleShot(true);
    connect(lateTimer_, &QTimer::timeout, this, &CwdaemonKeyer::answerLate);
    connect(retryTimer_, &QTimer::timeout, this, &CwdaemonKeyer::probe);
    retryMs_ = timing_.firstRetryMs;
    resolve();
    // The first question tells whether the daemon is there.
    probe();
}

CwdaemonKeyer::~CwdaemonKeyer() {
    // Whatever is still being keyed stops with the keyer.
    if (sending_ && fd_ >= 0) {
        const QByteArray stop = request('4');
        (void)::send(fd_, stop.constData(), static_cast<std::size_t>(stop.size()), MSG_NOSIGNAL);
    }
    closeSocket();
}

void CwdaemonKeyer::resolve() {
    QHostAddress literal;
    if (literal.setAddress(host_)) {
        openSocket(literal);
        return;
    }
    // A name is looked up off this thread; requests wait for the answer.
    resolving_ = true;
    QHostInfo::lookupHost(host_, this, [this](const QHostInfo& info) {
        resolving_ = false;
        QList<QHostAddress> found = info.addresses();
        // cwdaemon listens on IPv4.
        std::stable_partition(found.begin(), found.end(), [](const QHostAddress& a) {
            return a.protocol() == QAbstractSocket::IPv4Protocol;
        });
        if (found.isEmpty()) {
            waiting_.clear();
            setContact(false, QStringLiteral("%1: %2").arg(host_, info.errorString()));
            scheduleRetry();
            return;
        }
        openSocket(found.first());
        const QList<QByteArray> waiting = std::exchange(waiting_, {});
        for (const QByteArray& d : waiting)
            write(d);
    });
}

void CwdaemonKeyer::openSocket(const QHostAddress& address) {
    closeSocket();
    address_ = address;
    sockaddr_storage to{};
    socklen_t length = 0;
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&to);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port_);
        const Q_IPV6ADDR ip = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, &ip, sizeof ip);
        in6->sin6_scope_id = address.scopeId().toUInt();
        length = sizeof(sockaddr_in6);
    } else {
        auto* in = reinterpret_cast<sockaddr_in*>(&to);
        in->sin_family = AF_INET;
        in->sin_port = htons(port_);
        in->sin_addr.s_addr = htonl(address.toIPv4Address());
        length = sizeof(sockaddr_in);
    }
    // A connected socket hears of a daemon that is not there: the system's
    // "port unreachable" comes back as an error of the next read or write.
    fd_ = ::socket(to.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<const sockaddr*>(&to), length) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        closeSocket();
        loseContactSoon(reason);
        return;
    }
    readable_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, this);
    connect(readable_, &QSocketNotifier::activated, this, &CwdaemonKeyer::readAnswers);
}

void CwdaemonKeyer::closeSocket() {
    delete readable_;
    readable_ = nullptr;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void CwdaemonKeyer::write(const QByteArray& datagram) {
    if (fd_ < 0) {
        if (resolving_) {
            if (waiting_.size() < kWaitingLimit)
                waiting_ << datagram;
            return;
        }
        if (address_.isNull())
            return; // the name was not found; asked again with the next probe
        openSocket(address_);
        if (fd_ < 0)
            return;
    }
    const ssize_t sent =
        ::send(fd_, datagram.constData(), static_cast<std::size_t>(datagram.size()), MSG_NOSIGNAL);
    // A full buffer drops the datagram, as the network may; an error held
    // for the socket (the daemon's port was unreachable) is the contact lost.
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOBUFS && errno != EINTR)
        loseContactSoon(QString::fromLocal8Bit(std::strerror(errno)));
}

void CwdaemonKeyer::loseContactSoon(const QString& reason) {
    // Told from the event loop, not from inside the request that found out
    // (the keyer may still be being made, or its caller be mid-way).
    QMetaObject::invokeMethod(
        this, [this, reason] { lostContact(reason); }, Qt::QueuedConnection);
}

void CwdaemonKeyer::send(const QString& message) {
    QByteArray text = message.toLatin1();
    // A control character would start a request of its own (ESC) or mean
    // nothing to the daemon.
    text.removeIf([](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (text.trimmed().isEmpty())
        return;
    awaited_ = ++token_;
    write(request('h', tokenText(awaited_)));
    write(text);
    // Without contact the message still goes, for a daemon that is back,
    // but nothing counts as being sent and no answer is waited for: the
    // keyer asks again on its own.
    if (!answers_)
        return;
    awaitAnswer(
        static_cast<int>(morseMilliseconds(message.toStdString(), wpm_ > 0 ? wpm_ : kDefaultWpm)));
    setSending(true);
}

void CwdaemonKeyer::abort() {
    write(request('4'));
    // An answer still to come belongs to what was stopped.
    awaited_ = 0;
    lateTimer_->stop();
    queueEndsMs_ = clock_.elapsed();
    setSending(false);
}

void CwdaemonKeyer::setSpeed(int wpm) {
    wpm_ = clampWpm(wpm);
    write(request('2', QByteArray::number(wpm_)));
}

void CwdaemonKeyer::awaitAnswer(int expectedMs) {
    const qint64 now = clock_.elapsed();
    queueEndsMs_ = std::max(queueEndsMs_, now) + expectedMs;
    const qint64 wait = queueEndsMs_ - now + expectedMs / 2 + timing_.replyGraceMs;
    lateTimer_->start(static_cast<int>(std::min<qint64>(wait, 24 * 3600 * 1000)));
}

void CwdaemonKeyer::readAnswers() {
    for (;;) {
        char buffer[512];
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // The system's word that the daemon's port is unreachable comes
            // as the read's error; the socket stays usable for the next
            // request.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                lostContact(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        // Anything from the daemon shows it is there.
        setContact(true, QString());
        retryTimer_->stop();
        retryMs_ = timing_.firstRetryMs;
        const QByteArray answer = QByteArray(buffer, static_cast<qsizetype>(got)).trimmed();
        if (awaited_ != 0 && answer == 'h' + tokenText(awaited_)) {
            awaited_ = 0;
            lateTimer_->stop();
            queueEndsMs_ = clock_.elapsed();
            setSending(false);
        }
    }
}

void CwdaemonKeyer::lostContact(const QString& reason) {
    awaited_ = 0;
    lateTimer_->stop();
    queueEndsMs_ = clock_.elapsed();
    setSending(false);
    setContact(false, QStringLiteral("cwdaemon på %1:%2: %3").arg(host_).arg(port_).arg(reason));
    scheduleRetry();
}

void CwdaemonKeyer::answerLate() {
    lostContact(QStringLiteral("inget svar"));
}

void CwdaemonKeyer::scheduleRetry() {
    if (retryTimer_->isActive())
        return;
    retryTimer_->start(retryMs_);
    retryMs_ = std::min(retryMs_ * 2, timing_.maxRetryMs);
}

// A word space: keyed, it is silence, and its answer shows the daemon is
// there. The speed goes first, for a daemon that started again meanwhile.
void CwdaemonKeyer::probe() {
    if (sending_) {
        // The answer to what is being sent tells as much; asked again later
        // when it never comes.
        scheduleRetry();
        return;
    }
    if (address_.isNull() && !resolving_)
        resolve(); // the name was not found last time
    // A probe waits only for its own answer: messages sent meanwhile into
    // a silent port do not make the wait longer.
    queueEndsMs_ = clock_.elapsed();
    if (wpm_ > 0)
        write(request('2', QByteArray::number(wpm_)));
    awaited_ = ++token_;
    write(request('h', tokenText(awaited_)));
    write(" ");
    awaitAnswer(static_cast<int>(morseMilliseconds(" ", wpm_ > 0 ? wpm_ : kDefaultWpm)));
}

void CwdaemonKeyer::setSending(bool sending) {
    if (sending == sending_)
        return;
    sending_ = sending;
    emit sendingChanged(sending);
}

void CwdaemonKeyer::setContact(bool answers, const QString& detail) {
    if (answers == answers_ && answers)
        return;
    const bool changed = answers != answers_;
    answers_ = answers;
    if (changed)
        emit contactChanged(answers, detail);
}

} // namespace kvist
