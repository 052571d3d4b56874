// A Winkeyer on a serial port (WK2 or WK3, 1200 baud 8N2).
//
// The port is a plain POSIX file descriptor, non-blocking, watched by
// QSocketNotifiers on the window's thread: nothing here ever waits for the
// keyer, and abort() writes the clear-buffer byte straight to the port in
// the call itself, so it is on the wire within microseconds rather than
// after a hop to another thread. (QSerialPort would read the same way, but it
// queues writes until the event loop turns or a flush.) No extra library.
//
// The keyer is opened with host open and must answer with its version
// within `answerMs`. A keyer that does not answer, or a port that fails or
// disappears, is reported once through contactChanged(false, ...) and opened
// again, quietly, after 1, 2, 4 ... seconds (up to `maxRetryMs`).
//
// Text goes out as the keyer can take it: never while it says XOFF, and
// never more than winkeyer::kSendWindow characters it has not accounted for
// (its status and echo bytes give them back). sending() follows the keyer's
// busy flag; a keyer that keys the text but sends no status (a clone, or
// status reports turned off) is taken to be done once the text's Morse time
// and `statusGraceMs` have passed without a word from it.
#pragma once

#include "keying/keyer.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace kvist {

class WinkeyerKeyer : public Keyer {
    Q_OBJECT
  public:
    struct Timing {
        int answerMs = 1000;
        int firstRetryMs = 1000;
        int maxRetryMs = 8000;
        int statusGraceMs = 2000;
    };

    WinkeyerKeyer(QString device, QObject* parent = nullptr);
    WinkeyerKeyer(QString device, Timing timing, QObject* parent);
    // Closes the host mode (the keyer goes back to its own paddles) and the port.
    ~WinkeyerKeyer() override;

    void send(const QString& message) override;
    void abort() override;
    void setSpeed(int wpm) override;
    bool sending() const override;

    // The keyer answered host open and has not been lost since.
    bool answers() const { return phase_ == Phase::Open; }
    // The version byte it answered with (0 before it did).
    int version() const { return version_; }

  private:
    enum class Phase { Closed, Opening, Open };

    void open();
    void onReadable();
    void onWritable();
    void onReport(unsigned char byte);
    void lost(const QString& detail);
    void closePort();
    // Writes what can go now: waiting commands, then text within the window.
    void pump();
    void write(const QByteArray& bytes);
    void updateSending();

    QString device_;
    Timing timing_;
    Phase phase_ = Phase::Closed;
    int fd_ = -1;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    QTimer answerTimer_;
    QTimer retryTimer_;
    QTimer statusTimer_; // no status since text went out: sending ends on its own
    int retryMs_ = 0;
    bool lostReported_ = false;

    QByteArray out_;  // bytes the port did not take yet
    QByteArray text_; // text not yet written
    int credit_ = 0;  // characters that may still be written
    bool xoff_ = false;
    bool busy_ = false;         // the keyer's last status said busy
    bool awaitingBusy_ = false; // text went out; its busy status is on its way
    bool sending_ = false;
    qint64 unconfirmedMs_ = 0; // Morse time of the text written since the last idle status
    int speed_ = 0;
    int version_ = 0;
};

} // namespace kvist
