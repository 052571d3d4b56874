// Radios for the rig tests: Hamlib's rigctld with its dummy rig, started on a
// free loopback port, and a "hung" daemon that takes the connection and the
// requests but never answers.
#pragma once

#include "rig/hamlib_rig.h"
#include "rig/rig_control.h"
#include "support/daemon_process.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <sys/socket.h>

#include <cerrno>

namespace kvist::testing {

// Waits, processing events, until `done` holds; false when it never did.
// The limit is generous: it only bounds a test that fails.
template <typename Done> bool waitFor(Done done, int ms = 20'000) {
    return QTest::qWaitFor(done, ms);
}

// Hamlib's simulated radio, chosen as the user chooses a radio.
inline RigSettings dummyRig() {
    RigSettings s;
    s.connection = RigConnection::Hamlib;
    s.model = kHamlibDummyModel;
    return s;
}

// A rigctld on this computer at `port`.
inline RigSettings rigctldAt(quint16 port) {
    RigSettings s;
    s.connection = RigConnection::Rigctld;
    s.host = QStringLiteral("127.0.0.1");
    s.tcpPort = port;
    return s;
}

// Timing that keeps the tests short: quick polls and retries.
inline RigControl::Timing fastRigTiming() {
    RigControl::Timing t;
    t.pollMs = 100;
    t.firstRetryMs = 100;
    t.maxRetryMs = 400;
    return t;
}

inline quint16 freeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

inline bool acceptsConnections(quint16 port) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    return s.waitForConnected(200);
}

class Rigctld {
  public:
    explicit Rigctld(quint16 port = freeLoopbackPort()) : port_(port) {}

    quint16 port() const { return port_; }

    // Starts `rigctld -m 1` (with `extra` arguments) and waits until it
    // takes connections.
    bool start(const QStringList& extra = {}) {
        if (!process_.launch(QStringLiteral("rigctld"),
                             QStringList{QStringLiteral("-m"), QStringLiteral("1"),
                                         QStringLiteral("-T"), QStringLiteral("127.0.0.1"),
                                         QStringLiteral("-t"), QString::number(port_)} +
                                 extra))
            return false;
        const QDeadlineTimer deadline(20'000);
        while (!deadline.hasExpired()) {
            if (!process_.running())
                return false;
            if (acceptsConnections(port_))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    void kill() { process_.kill(); }

    // What the daemon wrote so far (its debug output, with -v ... given).
    const QByteArray& output() { return process_.output(); }

    // Runs one command of `rigctl` through the daemon and returns what it
    // printed, trimmed; empty when it failed.
    QString ask(const QStringList& command) {
        QProcess rigctl;
        rigctl.start(QStringLiteral("rigctl"),
                     QStringList{QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"),
                                 QStringLiteral("127.0.0.1:%1").arg(port_)} +
                         command);
        if (!rigctl.waitForFinished(20'000) || rigctl.exitStatus() != QProcess::NormalExit ||
            rigctl.exitCode() != 0)
            return {};
        return QString::fromLocal8Bit(rigctl.readAllStandardOutput()).trimmed();
    }

    // Tunes the daemon's dummy rig through a client of its own.
    bool setFrequency(qint64 hz) {
        QProcess rigctl;
        rigctl.start(QStringLiteral("rigctl"),
                     {QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"),
                      QStringLiteral("127.0.0.1:%1").arg(port_), QStringLiteral("F"),
                      QString::number(hz)});
        return rigctl.waitForFinished(20'000) && rigctl.exitStatus() == QProcess::NormalExit &&
               rigctl.exitCode() == 0;
    }

  private:
    quint16 port_;
    DaemonProcess process_;
};

// Listens where a daemon would, reads what it is sent and never answers.
class HungDaemon {
  public:
    explicit HungDaemon(quint16 port) {
        server_.listen(QHostAddress::LocalHost, port);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                clients_ << s;
                QObject::connect(s, &QTcpSocket::readyRead, s,
                                 [this, s] { received_ += s->readAll(); });
            }
        });
    }
    ~HungDaemon() { close(); }

    bool listening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    // Bytes of requests that came in and were never answered.
    const QByteArray& received() const { return received_; }
    int connections() const { return static_cast<int>(clients_.size()); }
    // Every client that connected still holds its connection open: none gave
    // up waiting. Asks the system, which knows of a close at once.
    bool clientsStillWaiting() const {
        if (clients_.isEmpty())
            return false;
        for (const QPointer<QTcpSocket>& s : clients_) {
            if (!s)
                return false;
            char c;
            const auto n =
                ::recv(static_cast<int>(s->socketDescriptor()), &c, 1, MSG_PEEK | MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                return false;
        }
        return true;
    }
    void close() {
        server_.close();
        for (const QPointer<QTcpSocket>& s : clients_)
            if (s)
                s->abort();
        qDeleteAll(server_.findChildren<QTcpSocket*>());
        clients_.clear();
    }

  private:
    QTcpServer server_;
    QList<QPointer<QTcpSocket>> clients_;
    QByteArray received_;
};

} // namespace kvist::testing
