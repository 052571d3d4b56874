// The voice keyer for phone: plays the operator's recorded messages (WAV
// files) through the sound card with Qt Multimedia, keying the transmitter
// through the radio around each run of messages.
//
// QMediaPlayer with a QAudioOutput, not QSoundEffect: on Debian 12's Qt 6.4
// the player (GStreamer) plays in real time and ends with EndOfMedia even
// where no sound card answers, and reports a missing or damaged file as an
// error, while QSoundEffect without an audio device says it plays and never
// ends.
//
// send(path) queues a file. The first of a run turns PTT on and starts
// playing once the radio has answered; the next ones follow without
// dropping PTT; after the last, PTT goes off. A file that is not a WAV file,
// or that the player cannot play, is reported through contactChanged(false,
// ...) naming it, with PTT off; the queue goes on with the next file.
#pragma once

#include "keying/keyer.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

class QAudioOutput;
class QMediaPlayer;

namespace kvist {

class RigControl;

class VoicePlayer : public Keyer {
    Q_OBJECT
  public:
    // `ptt` keys the transmitter; without one (or with no radio chosen in
    // it) the files are only played, for a radio keyed by VOX.
    explicit VoicePlayer(RigControl* ptt, QObject* parent = nullptr);
    ~VoicePlayer() override;

    void send(const QString& path) override;
    void abort() override;
    void setSpeed(int) override {}
    bool sending() const override { return sending_; }

    // How long to wait for the radio's answer to PTT on before playing anyway.
    void setPttWaitMs(int ms) { pttWait_.setInterval(ms); }

  signals:
    // A file began to play.
    void started(const QString& path);

  private:
    enum class Phase { Idle, WaitingForPtt, Playing };

    void next();
    void play();
    void fail(const QString& detail);
    void onPttAnswer(bool ok, const QString& detail);
    void onStarted();
    void onEnded();
    void onError(const QString& text);
    bool usesPtt() const;
    void setPtt(bool on);
    void setSending(bool sending);
    // Reports the player's contact: a fault of the radio's PTT or of the
    // last file, the PTT's first; each goes with the next success of its
    // own.
    void setFault(QString& fault, const QString& detail);

    QPointer<RigControl> ptt_;
    QMediaPlayer* player_;
    QAudioOutput* output_;
    QTimer pttWait_;
    QStringList queue_;
    QString current_;
    Phase phase_ = Phase::Idle;
    bool pttOn_ = false;
    bool sending_ = false;
    // Why the radio did not key the transmitter, or the last file could not
    // be played; empty while that works.
    QString pttFault_;
    QString fileFault_;
    // Whether the last report said the player has contact.
    bool answers_ = true;
};

} // namespace kvist
