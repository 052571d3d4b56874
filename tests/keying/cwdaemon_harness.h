// Keyers for the keying tests: the real cwdaemon with its dummy device on a
// free loopback port, and a stand-in daemon (a UDP socket of the test's own)
// that records every datagram and answers the 'h' requests or keeps silent.
#pragma once

#include "support/daemon_process.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QList>
#include <QNetworkDatagram>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <utility>

namespace kvist::testing {

// A UDP port nothing listens on now.
inline quint16 freeUdpPort() {
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0))
        return 0;
    return probe.localPort();
}

// cwdaemon in the foreground: keys nothing, plays nothing and prints every
// request it gets.
class Cwdaemon {
  public:
    explicit Cwdaemon(quint16 port = freeUdpPort()) : port_(port) {}

    quint16 port() const { return port_; }

    // Starts it and waits until it answers.
    bool start() {
        if (!process_.launch(QStringLiteral("cwdaemon"),
                             {QStringLiteral("-d"), QStringLiteral("null"), QStringLiteral("-x"),
                              QStringLiteral("n"), QStringLiteral("-n"), QStringLiteral("-p"),
                              QString::number(port_), QStringLiteral("-iii")}))
            return false;
        QUdpSocket ask;
        ask.connectToHost(QHostAddress::LocalHost, port_);
        const QDeadlineTimer deadline(20'000);
        while (!deadline.hasExpired() && process_.running()) {
            ask.write("\x1bhready");
            ask.write(" ");
            if (ask.waitForReadyRead(300) && ask.receiveDatagram().data().startsWith("hready"))
                return true;
        }
        return false;
    }

    void kill() { process_.kill(); }

    // Everything it printed so far.
    const QByteArray& output() { return process_.output(); }
    // Waits, processing events, until its output holds `text`.
    bool waitForOutput(const QByteArray& text, int ms = 20'000) {
        return QTest::qWaitFor([&] { return output().contains(text); }, ms);
    }
    // The line cwdaemon prints for a message it got.
    static QByteArray messageLine(const QByteArray& text) { return "request: \"" + text + "\""; }
    static QByteArray abortLine() { return "escaped request: \"<ESC>4\""; }

  private:
    quint16 port_;
    DaemonProcess process_;
};

// Listens where cwdaemon would and records what it is sent. Answers each
// 'h' request with its text once the message after it has come in and
// `holdMs` have passed (as if it took that long to key), unless told to
// keep silent.
class StandInDaemon {
  public:
    explicit StandInDaemon(quint16 port = freeUdpPort()) {
        socket_.bind(QHostAddress::LocalHost, port);
        QObject::connect(&socket_, &QUdpSocket::readyRead, &socket_, [this] { read(); });
    }

    bool listening() const { return socket_.state() == QAbstractSocket::BoundState; }
    quint16 port() const { return socket_.localPort(); }
    void setSilent(bool silent) { silent_ = silent; }
    void setHoldMs(int ms) { holdMs_ = ms; }
    const QList<QByteArray>& received() const { return received_; }
    // The datagrams that were plain text (no request).
    QList<QByteArray> texts() const {
        QList<QByteArray> t;
        for (const QByteArray& d : received_)
            if (!d.startsWith('\x1b') && !d.trimmed().isEmpty())
                t << d;
        return t;
    }
    void clear() { received_.clear(); }
    // Answers written so far.
    int answered() const { return answered_; }

  private:
    void read() {
        while (socket_.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket_.receiveDatagram();
            received_ << d.data();
            if (d.data().startsWith("\x1bh")) {
                answer_ = d.data().mid(1) + "\r\n";
            } else if (!d.data().startsWith('\x1b') && !answer_.isEmpty() && !silent_) {
                const QByteArray answer = std::exchange(answer_, {});
                const QHostAddress to = d.senderAddress();
                const quint16 port = d.senderPort();
                QTimer::singleShot(holdMs_, &socket_, [this, answer, to, port] {
                    socket_.writeDatagram(answer, to, port);
                    ++answered_;
                });
            }
        }
    }

    QUdpSocket socket_;
    QList<QByteArray> received_;
    QByteArray answer_;
    bool silent_ = false;
    int holdMs_ = 0;
    int answered_ = 0;
};

} // namespace kvist::testing
