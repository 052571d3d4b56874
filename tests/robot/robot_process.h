// The built kvistlogg-robot as a process of its own: started with a
// settings file in a fresh folder, found on the port it says it took, and
// stopped with a signal.
#pragma once

#include "../committee/temp_folder.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvist::robot::testing {

class RobotProcess {
  public:
    // Starts the program on `settingsFile`; its standard error goes to
    // `errorFile`. Waits until it says where it listens.
    RobotProcess(const std::filesystem::path& settingsFile,
                 const std::filesystem::path& errorFile) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            ::dup2(err, STDERR_FILENO);
            ::close(out[0]);
            ::execl(KVIST_ROBOT_PROGRAM, KVIST_ROBOT_PROGRAM, "--config", settingsFile.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = ::fdopen(out[0], "r");
        char line[256];
        if (out_ && std::fgets(line, sizeof line, out_)) {
            firstLine_ = line;
            const std::size_t colon = firstLine_.rfind(':');
            if (colon != std::string::npos)
                port_ = std::atoi(firstLine_.c_str() + colon + 1);
        }
    }
    ~RobotProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_)
            std::fclose(out_);
    }
    RobotProcess(const RobotProcess&) = delete;
    RobotProcess& operator=(const RobotProcess&) = delete;

    int port() const { return port_; }
    // Sends `signal` without waiting (SIGSTOP, SIGCONT).
    void signal(int signal) const { ::kill(pid_, signal); }
    const std::string& firstLine() const { return firstLine_; }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port_);
        c.set_connection_timeout(5);
        c.set_read_timeout(30);
        return c;
    }

    // Sends `signal` and waits for the end: the exit status, or 128 + the
    // signal that ended it.
    int stop(int signal = SIGTERM) {
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    std::string firstLine_;
    int port_ = -1;
    bool waited_ = false;
};

// A settings file only its owner can read, in `dir`.
inline std::filesystem::path writeSettings(const committee::testing::TempFolder& dir,
                                           const std::string& text) {
    const std::filesystem::path p = dir.write("robot.conf", text);
    ::chmod(p.c_str(), 0600);
    return p;
}

} // namespace kvist::robot::testing
