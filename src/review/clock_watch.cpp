/*
 * Two timers feed one notice: one reads the kernel's clock state, the other starts a time
 * service's program whose answer comes back through a callback. Both results are kept as members
 * and meet in update(), which judges them together and signals only when the notice differs from
 * the last one. While the watch is inactive nothing is read and the notice falls back to a default
 * one. Each request to the service carries a number, so that an answer overtaken by a newer
 * request, a change of sources or a switch on or off is dropped.
 */
#include "review/clock_watch.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace kvist {

namespace {

// A time service's program that has not answered by then is given up.
constexpr int kServiceTimeoutMs = 3000;

} // namespace

ClockWatch::ClockWatch(QObject* parent)
    : QObject(parent), kernel_(&review::readKernelClock), server_(timeServiceSource(this)) {
    kernelTimer_ = new QTimer(this);
    kernelTimer_->setInterval(kKernelIntervalMs);
    connect(kernelTimer_, &QTimer::timeout, this, &ClockWatch::readKernel);
    serverTimer_ = new QTimer(this);
    serverTimer_->setInterval(kServerIntervalMs);
    connect(serverTimer_, &QTimer::timeout, this, &ClockWatch::askServer);
}

void ClockWatch::setSources(KernelSource kernel, ServerSource server) {
    kernel_ = std::move(kernel);
    server_ = std::move(server);
    offset_.reset();
    ++serverRequest_;
    if (active_) {
        readKernel();
        askServer();
    }
}

void ClockWatch::setActive(bool active) {
    // A repeated call with the same value must not restart the timers or throw away an offset that
    // still holds.
    if (active == active_)
        return;
    active_ = active;
    offset_.reset();
    ++serverRequest_; // an answer on its way is of no use now
    if (active) {
        kernelTimer_->start();
        serverTimer_->start();
        // The kernel comes first: a source that answers at once runs update() inside askServer(),
        // and it should then find a fresh reading, not one from an earlier period.
        readKernel();
        askServer();
    } else {
        kernelTimer_->stop();
        serverTimer_->stop();
        update();
    }
}

void ClockWatch::readKernel() {
    if (!active_ || !kernel_)
        return;
    reading_ = kernel_();
    update();
}

void ClockWatch::askServer() {
    if (!active_ || !server_)
        return;
    const quint64 request = ++serverRequest_;
    // The answer may arrive after the watch is gone; the guarded pointer is then null and is
    // tested before any member is touched.
    QPointer<ClockWatch> self(this);
    server_([self, request](std::optional<review::ServerOffset> offset) {
        if (!self || request != self->serverRequest_)
            return;
        // An answer of none replaces an earlier offset too, so a service that falls silent does
        // not leave an old value in the notice.
        self->offset_ = std::move(offset);
        self->update();
    });
}

void ClockWatch::update() {
    const review::ClockNotice n =
        active_ ? review::judgeClock(reading_, offset_) : review::ClockNotice();
    if (n == notice_)
        return;
    notice_ = n;
    emit noticeChanged();
}

ClockWatch::ServerSource timeServiceSource(QObject* owner) {
    QPointer<QObject> parent(owner);
    return [parent](ClockWatch::ServerAnswer answer) {
        // The service's own program, with fixed arguments and no shell.
        QString program;
        QStringList arguments;
        std::optional<review::ServerOffset> (*parse)(std::string_view) = nullptr;
        // The choice is made by what is installed, not by what answers: when chronyc is found but
        // fails, timedatectl is not tried.
        if (const QString chronyc = QStandardPaths::findExecutable(QStringLiteral("chronyc"));
            !chronyc.isEmpty()) {
            program = chronyc;
            arguments = {QStringLiteral("-n"), QStringLiteral("tracking")};
            parse = &review::chronyOffset;
        } else if (const QString timedatectl =
                       QStandardPaths::findExecutable(QStringLiteral("timedatectl"));
                   !timedatectl.isEmpty() &&
                   QFileInfo(QStringLiteral("/run/systemd/system")).isDir()) {
            program = timedatectl;
            arguments = {QStringLiteral("timesync-status")};
            parse = &review::timesyncdOffset;
        }
        if (program.isEmpty() || !parent) {
            answer(std::nullopt);
            return;
        }
        auto* process = new QProcess(parent);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The parsers look for fixed English line names, so the output must not follow the
        // operator's language.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        process->setProcessEnvironment(env);
        process->setStandardInputFile(QProcess::nullDevice());
        // The end of the program, a failed start and the timeout can each call finish. The copies
        // of the lambda share this flag, so the answer is given once even if the killed program
        // still reports its end.
        auto done = std::make_shared<bool>(false);
        auto finish = [process, answer, done, parse](bool ran) {
            if (*done)
                return;
            *done = true;
            std::optional<review::ServerOffset> offset;
            if (ran)
                offset = parse(process->readAllStandardOutput().toStdString());
            answer(std::move(offset));
            process->deleteLater();
        };
        QObject::connect(process, &QProcess::finished, process,
                         [process, finish](int code, QProcess::ExitStatus status) {
                             finish(status == QProcess::NormalExit && code == 0);
                         });
        // A program that never started emits no finished signal, so this is the only quick way to
        // hear of it; a crash does emit finished and is handled there.
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [finish](QProcess::ProcessError e) {
                             if (e == QProcess::FailedToStart)
                                 finish(false);
                         });
        QTimer::singleShot(kServiceTimeoutMs, process, [process, finish] {
            process->kill();
            finish(false);
        });
        process->start(program, arguments, QIODevice::ReadOnly);
    };
}

} // namespace kvist
