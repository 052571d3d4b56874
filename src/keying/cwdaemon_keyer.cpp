#include "keying/cwdaemon_keyer.h"

#include "keying/messages.h"
#include "keying/morse_timing.h"
#include "platform/qt_text.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <sys/socket.h>

#include <algorithm>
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
      socket_(new QUdpSocket(this)), lateTimer_(new QTimer(this)), retryTimer_(new QTimer(this)) {
    clock_.start();
    lateTimer_->setSingleShot(true);
    retryTimer_->setSingleShot(true);
    connect(lateTimer_, &QTimer::timeout, this, &CwdaemonKeyer::answerLate);
    connect(retryTimer_, &QTimer::timeout, this, &CwdaemonKeyer::probe);
    connect(socket_, &QUdpSocket::readyRead, this, &CwdaemonKeyer::readAnswers);
    connect(socket_, &QUdpSocket::errorOccurred, this,
            [this] { socketFailed(socket_->errorString()); });
    connect(socket_, &QUdpSocket::connected, this, [this] {
        const QList<QByteArray> waiting = std::exchange(waiting_, {});
        for (const QByteArray& d : waiting)
            write(d);
    });
    retryMs_ = timing_.firstRetryMs;
    resolve();
    // The first question tells whether the daemon is there.
    probe();
}

CwdaemonKeyer::~CwdaemonKeyer() {
    // Whatever is still being keyed stops with the keyer.
    if (sending_ && socket_->state() == QAbstractSocket::ConnectedState)
        socket_->write(request('4'));
}

void CwdaemonKeyer::resolve() {
    QHostAddress literal;
    if (literal.setAddress(host_)) {
        connectTo(literal);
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
        connectTo(found.first());
    });
}

void CwdaemonKeyer::connectTo(const QHostAddress& address) {
    address_ = address;
    socket_->abort();
    // A connected socket hears of a daemon that is not there.
    socket_->connectToHost(address_, port_);
}

void CwdaemonKeyer::write(const QByteArray& datagram) {
    if (socket_->state() != QAbstractSocket::ConnectedState) {
        if (waiting_.size() < kWaitingLimit)
            waiting_ << datagram;
        if (socket_->state() == QAbstractSocket::UnconnectedState && !address_.isNull())
            connectTo(address_);
        return;
    }
    socket_->write(datagram);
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
    // The system may hold an error for the socket, such as the daemon's
    // port being unreachable; asking for it takes it, and the socket stays
    // usable for the next request.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(static_cast<int>(socket_->socketDescriptor()), SOL_SOCKET, SO_ERROR, &error,
                     &length) == 0 &&
        error != 0)
        lostContact(QString::fromLocal8Bit(std::strerror(error)));
    if (!socket_->hasPendingDatagrams()) {
        // Reading lets the socket tell of the next answer.
        char c;
        socket_->read(&c, 1);
        return;
    }
    while (socket_->hasPendingDatagrams()) {
        const QNetworkDatagram d = socket_->receiveDatagram();
        if (!d.isValid())
            break;
        // Anything from the daemon shows it is there.
        setContact(true, QString());
        retryTimer_->stop();
        retryMs_ = timing_.firstRetryMs;
        const QByteArray answer = d.data().trimmed();
        if (awaited_ != 0 && answer == 'h' + tokenText(awaited_)) {
            awaited_ = 0;
            lateTimer_->stop();
            queueEndsMs_ = clock_.elapsed();
            setSending(false);
        }
    }
}

void CwdaemonKeyer::socketFailed(const QString& reason) {
    // The socket is opened again for the next request.
    socket_->abort();
    lostContact(reason);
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
