// A daemon the tests run beside the program (rigctld, cwdaemon): started in
// the foreground with its output kept, killed with the test, and killed
// with the test binary too should that crash.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <sys/prctl.h>

#include <csignal>

namespace kvist::testing {

class DaemonProcess {
  public:
    DaemonProcess() = default;
    ~DaemonProcess() { kill(); }
    DaemonProcess(const DaemonProcess&) = delete;
    DaemonProcess& operator=(const DaemonProcess&) = delete;

    // Starts `program` with `arguments`; false when it could not be run.
    bool launch(const QString& program, const QStringList& arguments) {
        output_.clear();
        process_.setProgram(program);
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process_.start();
        return process_.waitForStarted(10'000);
    }

    bool running() const { return process_.state() == QProcess::Running; }

    void kill() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(10'000);
    }

    // Everything it printed so far.
    const QByteArray& output() {
        output_ += process_.readAll();
        return output_;
    }

  private:
    QProcess process_;
    QByteArray output_;
};

} // namespace kvist::testing
