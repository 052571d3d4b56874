// One way of sending the operator's messages: a CW keyer (cwdaemon, a
// Winkeyer, the radio's own keyer) or the voice player. The window's thread
// owns every keyer and calls it; every call returns at once. A keyer that
// has to wait for a device (a serial port, the radio, a daemon that does not
// answer) does that waiting on a worker thread or through non-blocking
// sockets, never in these calls, so a key press never waits for it.
#pragma once

#include <QObject>
#include <QString>

namespace kvist {

class Keyer : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // Starts sending `message`: for CW the text, already filled in and in
    // capitals; for voice the path of a WAV file. A message sent while
    // another is still going is queued behind it.
    virtual void send(const QString& message) = 0;
    // Stops what is being sent and drops what is queued, at once (PTT off
    // for voice).
    virtual void abort() = 0;
    // CW speed in words per minute; the voice player ignores it.
    virtual void setSpeed(int wpm) = 0;
    // Something is being sent or is queued, as far as the keyer knows.
    virtual bool sending() const = 0;

  signals:
    void sendingChanged(bool sending);
    // The keyer answers (true) or does not (false); `detail` says why, for
    // a hint. A keyer that lost contact keeps trying quietly.
    void contactChanged(bool answers, const QString& detail);
};

} // namespace kvist
