/*
 * Plays queued WAV files one at a time and keys the radio's transmitter around them. A file passes
 * from the queue through a header check and, if the radio is used, a wait for its answer to PTT,
 * then to the media player, whose end signal fetches the next one. The phase ties these callbacks
 * together: signals that arrive in a phase that does not expect them are ignored. PTT stays on
 * between files and goes off when the queue runs empty, a file fails or sending is aborted.
 */
#include "keying/voice_player.h"

#include "rig/rig_control.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace kvist {

namespace {

// Why `path` is no WAV file to play, or nothing when it looks like one.
QString notAWave(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray head = file.read(12);
    // A RIFF header is "RIFF", four bytes of size, then "WAVE" at offset 8, hence 12 bytes; the
    // sound format inside is left for the player to judge.
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return QStringLiteral("ingen WAV-fil");
    return {};
}

} // namespace

VoicePlayer::VoicePlayer(RigControl* ptt, QObject* parent)
    : Keyer(parent), ptt_(ptt), player_(new QMediaPlayer(this)), output_(new QAudioOutput(this)) {
    player_->setAudioOutput(output_);
    pttWait_.setSingleShot(true);
    pttWait_.setInterval(2000);
    connect(&pttWait_, &QTimer::timeout, this, &VoicePlayer::play);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                switch (status) {
                case QMediaPlayer::BufferedMedia:
                    if (player_->playbackState() == QMediaPlayer::PlayingState)
                        onStarted();
                    break;
                case QMediaPlayer::EndOfMedia:
                    onEnded();
                    break;
                case QMediaPlayer::InvalidMedia:
                    onError(player_->errorString());
                    break;
                default:
                    break;
                }
            });
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { onError(text); });
    if (ptt_)
        connect(ptt_, &RigControl::commandDone, this,
                [this](RigControl::Command command, bool ok, const QString& detail) {
                    if (command == RigControl::Command::Ptt)
                        onPttAnswer(ok, detail);
                });
}

VoicePlayer::~VoicePlayer() {
    // Never leave the transmitter on.
    if (pttOn_)
        setPtt(false);
}

void VoicePlayer::send(const QString& path) {
    queue_.append(path);
    // Set before next(), which may run through unplayable files and end the run at once; listeners
    // then still see sending go on and off.
    setSending(true);
    if (phase_ == Phase::Idle)
        next();
}

void VoicePlayer::abort() {
    queue_.clear();
    pttWait_.stop();
    // Idle before stop(), so that an end or error signalled from within it cannot start another
    // file.
    phase_ = Phase::Idle;
    current_.clear();
    player_->stop();
    setPtt(false);
    setSending(false);
}

void VoicePlayer::next() {
    while (!queue_.isEmpty()) {
        current_ = queue_.takeFirst();
        if (const QString why = notAWave(current_); !why.isEmpty()) {
            // This drops PTT, so with good, bad, good queued the third file asks for PTT again and
            // waits for the answer.
            fail(why);
            continue;
        }
        if (usesPtt() && !pttOn_) {
            phase_ = Phase::WaitingForPtt;
            setPtt(true);
            pttWait_.start();
        } else {
            play();
        }
        return;
    }
    phase_ = Phase::Idle;
    current_.clear();
    setPtt(false);
    setSending(false);
}

void VoicePlayer::play() {
    pttWait_.stop();
    phase_ = Phase::Playing;
    player_->setSource(QUrl::fromLocalFile(current_));
    player_->play();
}

void VoicePlayer::fail(const QString& detail) {
    setPtt(false);
    setFault(
        fileFault_,
        QStringLiteral("Kan inte spela upp %1: %2").arg(QFileInfo(current_).fileName(), detail));
}

// `fault` is one of the two members tested below. With both set, clearing the file's leaves the
// PTT's shown and the contact still false.
void VoicePlayer::setFault(QString& fault, const QString& detail) {
    fault = detail;
    const QString& shown = !pttFault_.isEmpty() ? pttFault_ : fileFault_;
    const bool answers = shown.isEmpty();
    // A fault that changes is told again, for its hint.
    if (answers && answers_)
        return;
    answers_ = answers;
    emit contactChanged(answers, shown);
}

void VoicePlayer::onPttAnswer(bool ok, const QString& detail) {
    // The radio's answer to PTT on, whenever it comes: a success takes back
    // an earlier refusal.
    if (ok) {
        if (!pttFault_.isEmpty())
            setFault(pttFault_, QString());
    } else if (phase_ == Phase::WaitingForPtt || pttOn_) {
        setFault(pttFault_, QStringLiteral("Riggen slår inte på sändaren: %1").arg(detail));
    }
    if (phase_ == Phase::WaitingForPtt)
        play(); // a radio keyed by VOX sends all the same
}

void VoicePlayer::onStarted() {
    if (phase_ != Phase::Playing)
        return;
    if (!fileFault_.isEmpty())
        setFault(fileFault_, QString());
    emit started(current_);
}

void VoicePlayer::onEnded() {
    if (phase_ == Phase::Playing)
        next();
}

void VoicePlayer::onError(const QString& text) {
    if (phase_ != Phase::Playing)
        return; // the player repeats an error it has already given
    phase_ = Phase::Idle;
    player_->stop();
    fail(text.isEmpty() ? QStringLiteral("okänt fel") : text);
    next();
}

bool VoicePlayer::usesPtt() const {
    return ptt_ && ptt_->settings().connection != RigConnection::None;
}

void VoicePlayer::setPtt(bool on) {
    // pttOn_ holds what was last asked for, not what the radio confirmed, so PTT off is sent even
    // after a refusal.
    if (on == pttOn_)
        return;
    pttOn_ = on;
    if (ptt_)
        ptt_->setPtt(on);
}

void VoicePlayer::setSending(bool sending) {
    if (sending == sending_)
        return;
    sending_ = sending;
    emit sendingChanged(sending);
}

} // namespace kvist
