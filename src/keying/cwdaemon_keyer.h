// CW through cwdaemon: every request is one UDP datagram to the daemon's
// port, written at once from the window's thread (a datagram never waits).
//
// Plain text is queued and keyed by the daemon; ESC '2' sets the speed,
// ESC '4' stops the message and the queue. The daemon acknowledges nothing
// but an ESC 'h' request, which it answers with "h" and the request's text
// once the message after it has been keyed: every message goes behind one,
// with a token of its own, so the answer tells when the last message is
// done. A daemon that is not there shows at once as an error on the
// connected socket (the system's "port unreachable"); one that does not
// answer shows as an answer that never comes, some seconds after the message
// should have been keyed (the daemon answers only then). Either way the
// contact is reported lost, and the keyer asks again quietly, after 1, 2, 4
// ... seconds, with a silent message (a word space) until an answer comes. A
// message sent meanwhile still goes out, but is not shown as being sent.
#pragma once

#include "keying/keyer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>

class QSocketNotifier;
class QTimer;

namespace kvist {

class CwdaemonKeyer : public Keyer {
    Q_OBJECT
  public:
    struct Timing {
        // How long after the expected end of the last message its answer
        // may be late before the daemon counts as silent; half the
        // message's own length more on top.
        int replyGraceMs = 3000;
        int firstRetryMs = 1000;
        int maxRetryMs = 8000;
    };

    CwdaemonKeyer(QString host, quint16 port, QObject* parent);
    CwdaemonKeyer(QString host, quint16 port, Timing timing, QObject* parent);
    ~CwdaemonKeyer() override;

    void send(const QString& message) override;
    void abort() override;
    void setSpeed(int wpm) override;
    bool sending() const override { return sending_; }

    // The daemon answered its last request (or nothing has been asked yet).
    bool answers() const { return answers_; }

  private:
    void resolve();
    void openSocket(const QHostAddress& address);
    void closeSocket();
    void write(const QByteArray& datagram);
    void readAnswers();
    void lostContact(const QString& reason);
    void loseContactSoon(const QString& reason);
    void awaitAnswer(int expectedMs);
    void answerLate();
    void probe();
    void setSending(bool sending);
    void setContact(bool answers, const QString& detail);
    void scheduleRetry();

    QString host_;
    quint16 port_;
    Timing timing_;
    // A UDP socket of the program's own, connected to the daemon: Qt's
    // takes the system's "port unreachable" in silence.
    int fd_ = -1;
    QSocketNotifier* readable_ = nullptr;
    QHostAddress address_;
    bool resolving_ = false;
    // Requests written while the daemon's name is looked up.
    QList<QByteArray> waiting_;
    int wpm_ = 0;
    // The token of the last 'h' request: its answer ends the sending.
    quint64 token_ = 0;
    quint64 awaited_ = 0;
    bool sending_ = false;
    bool answers_ = true;
    // The daemon's queue is expected to run dry this long after `clock_`'s
    // start.
    QElapsedTimer clock_;
    qint64 queueEndsMs_ = 0;
    QTimer* lateTimer_ = nullptr;
    QTimer* retryTimer_ = nullptr;
    int retryMs_ = 0;
};

} // namespace kvist
