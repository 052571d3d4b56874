// What bench/window_trial.sh measures the running program with, from
// outside and as the X server delivers keys: keys sent with the XTEST
// extension (as xdotool sends them), the backup's file caught with inotify
// the moment it is closed after its sync (written on) or takes its name
// (written whole), and CPU time read from /proc (the window's thread's, in
// nanoseconds, from its schedstat).
//
//   window_trial log N FILE            a log of N QSO lines, as the benchmarks log
//   window_trial history N FILE        a call history of N calls
//   window_trial qsos DIR PID N        N QSOs typed into the program, each Enter
//                                      timed until DIR/Backup.log holds it
//   window_trial floor DIR N LOG       the floors, timed the same way: a window
//                                      of this tool's own appends the QSO line
//                                      durably at each Enter, then writes LOG
//                                      whole and durably at each Enter
//   window_trial qtfloor DIR N         the same append from a bare Qt window (a
//                                      line edit): what any Qt program's way
//                                      from the key to its handler adds
//   window_trial keys PID TEXT         TEXT typed key by key: the CPU time of the
//                                      window's thread each key costs
//   window_trial cpu PID               the window's thread's CPU time so far, once
//                                      it is idle, and the process's memory
#include "core/log_file.h"

#include "bench_qsos.h"

#include <QApplication>
#include <QLineEdit>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "window_trial: %s\n", why.c_str());
    std::exit(1);
}

// ----- keys through XTEST

using FakeKeyEvent = int (*)(Display*, unsigned int, int, unsigned long);

class Keyboard {
  public:
    Keyboard() {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            die("no X display");
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!xtst)
            die("no XTEST library (libXtst.so.6)");
        fake_ = reinterpret_cast<FakeKeyEvent>(dlsym(xtst, "XTestFakeKeyEvent"));
        if (!fake_)
            die("no XTestFakeKeyEvent");
    }
    Display* display() const { return display_; }
    // A key by its keysym name ("Return", "a", "5"), pressed and released.
    void key(const char* name, bool shift = false) {
        const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
        const KeyCode shiftCode = XKeysymToKeycode(display_, XStringToKeysym("Shift_L"));
        if (code == 0)
            die(std::string("no key ") + name);
        if (shift)
            fake_(display_, shiftCode, True, CurrentTime);
        fake_(display_, code, True, CurrentTime);
        fake_(display_, code, False, CurrentTime);
        if (shift)
            fake_(display_, shiftCode, False, CurrentTime);
        XFlush(display_);
    }
    void character(char c) {
        if (c >= 'A' && c <= 'Z') {
            const char name[2] = {static_cast<char>(c - 'A' + 'a'), 0};
            return key(name, true);
        }
        const char name[2] = {c, 0};
        key(name);
    }

  private:
    Display* display_ = nullptr;
    FakeKeyEvent fake_ = nullptr;
};

// ----- CPU and memory from /proc

// The CPU time of thread `tid` of `pid` so far, in ns.
long long threadCpu(int pid, int tid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/schedstat");
    long long ns = -1;
    f >> ns;
    if (ns < 0)
        die("the program is gone");
    return ns;
}

// Waits until the window's thread has used no CPU for `quietMs`.
long long idleCpu(int pid, int quietMs = 40) {
    long long last = threadCpu(pid, pid);
    auto since = Clock::now();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const long long now = threadCpu(pid, pid);
        if (now != last) {
            last = now;
            since = Clock::now();
        } else if (Clock::now() - since > std::chrono::milliseconds(quietMs)) {
            return now;
        }
    }
}

std::string memoryOf(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line, out;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0 || line.rfind("VmHWM:", 0) == 0)
            out += line + "  ";
    return out;
}

// ----- files caught with inotify

class Watch {
  public:
    explicit Watch(const std::string& dir) {
        fd_ = inotify_init1(IN_CLOEXEC);
        if (fd_ < 0 || inotify_add_watch(fd_, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0)
            die("cannot watch " + dir);
    }
    ~Watch() { ::close(fd_); }
    // Waits for `name` to be closed after writing or to take its name; false
    // after `timeoutMs`.
    bool waitFor(const std::string& name, int timeoutMs = 5000) {
        const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return false;
            alignas(inotify_event) char buf[4096];
            const ssize_t n = read(fd_, buf, sizeof buf);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                if (e->len > 0 && name == e->name)
                    return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }
    // Forgets events that came in before.
    void drain() {
        alignas(inotify_event) char buf[4096];
        pollfd p{fd_, POLLIN, 0};
        while (poll(&p, 1, 0) > 0 && read(fd_, buf, sizeof buf) > 0) {
        }
    }

  private:
    int fd_ = -1;
};

// ----- figures

struct Figures {
    std::vector<double> us;
    void add(double v) { us.push_back(v); }
    void print(const char* what) {
        std::sort(us.begin(), us.end());
        if (us.empty())
            return;
        std::printf("%s: median %.0f us, 90th percentile %.0f us, most %.0f us (%zu)\n", what,
                    us[us.size() / 2], us[us.size() * 9 / 10], us.back(), us.size());
    }
};

double micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

void typeText(Keyboard& k, int pid, const std::string& text) {
    for (const char c : text) {
        k.character(c);
        idleCpu(pid, 15);
    }
}

int qsos(const std::string& dir, int pid, int count) {
    Keyboard k;
    Watch watch(dir);
    Figures wall, cpu;
    for (int i = 0; i < count; ++i) {
        char call[16];
        std::snprintf(call, sizeof call, "SM%dT%c%c", i % 10, 'A' + i / 10 % 26,
                      'A' + i / 260 % 26);
        typeText(k, pid, call);
        k.key("Return");
        typeText(k, pid, std::to_string(i % 900 + 1));
        k.key("Return");
        typeText(k, pid, "JO89AB");
        const long long c0 = idleCpu(pid);
        watch.drain();
        const auto t0 = Clock::now();
        k.key("Return");
        if (!watch.waitFor("Backup.log"))
            die("Backup.log did not follow the QSO");
        const auto t1 = Clock::now();
        const long long c1 = idleCpu(pid);
        wall.add(micros(t0, t1));
        cpu.add(static_cast<double>(c1 - c0) / 1e3);
    }
    wall.print("Enter until Backup.log holds the QSO");
    cpu.print("CPU of the window's thread for the QSO");
    return 0;
}

// The floors' window: a bare X window of this tool's own, given the keyboard.
int floors(const std::string& dir, int count, const std::string& logPath) {
    Keyboard k;
    Display* d = k.display();
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 200, 100, 0, 0, 0);
    XSelectInput(d, w, KeyPressMask | StructureNotifyMask | ExposureMask);
    XMapRaised(d, w);
    for (XEvent e;;) {
        XNextEvent(d, &e);
        if (e.type == MapNotify)
            break;
    }
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string line = "\r\n" + kvist::encodeLogFile(kvist::bench::numberedLog(1).substr(
                                          kvist::bench::numberedLog(0).size() + 1));
    std::ifstream in(logPath, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string bytes = whole.str();
    Watch watch(dir);
    const std::string append = dir + "/Floor.log";
    const std::string target = dir + "/Rewrite.log";
    const auto pressAndWait = [&](bool rewrite, const char* name) {
        watch.drain();
        const auto t0 = Clock::now();
        k.key("Return");
        for (XEvent e;;) {
            XNextEvent(d, &e);
            if (e.type == KeyPress)
                break;
        }
        if (!rewrite) {
            const int fd = ::open(append.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (fd < 0 || ::write(fd, line.data(), line.size()) < 0 || ::fdatasync(fd) != 0)
                die("the append failed");
            ::close(fd);
        } else {
            const std::string tmp = target + ".tmp";
            const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) < 0 || ::fsync(fd) != 0)
                die("the rewrite failed");
            ::close(fd);
            ::rename(tmp.c_str(), target.c_str());
            const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(folder);
            ::close(folder);
        }
        if (!watch.waitFor(name))
            die("the floor's file was not caught");
        return micros(t0, Clock::now());
    };
    Figures append_, rewrite_;
    for (int i = 0; i < count; ++i) {
        append_.add(pressAndWait(false, "Floor.log"));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    for (int i = 0; i < count; ++i) {
        rewrite_.add(pressAndWait(true, "Rewrite.log"));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    append_.print("floor: Enter to a bare X window that appends the line durably");
    rewrite_.print("floor: Enter to a bare X window that writes the log whole and durably");
    ::unlink(append.c_str());
    ::unlink(target.c_str());
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    return 0;
}

int qtFloor(const std::string& dir, int count, int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("floor"));
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string line = "\r\n" + kvist::encodeLogFile(kvist::bench::numberedLog(1).substr(
                                          kvist::bench::numberedLog(0).size() + 1));
    const std::string path = dir + "/QtFloor.log";
    bool appended = false;
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, line.data(), line.size()) < 0 || ::fdatasync(fd) != 0)
            die("the append failed");
        ::close(fd);
        appended = true;
    });
    Keyboard k;
    Watch watch(dir);
    Figures wall;
    for (int i = 0; i < count; ++i) {
        watch.drain();
        appended = false;
        const auto t0 = Clock::now();
        k.key("Return");
        while (!appended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!watch.waitFor("QtFloor.log"))
            die("the floor's file was not caught");
        wall.add(micros(t0, Clock::now()));
        for (int j = 0; j < 3; ++j) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    wall.print("floor: Enter to a bare Qt window that appends the line durably");
    ::unlink(path.c_str());
    return 0;
}

int keys(int pid, const std::string& text) {
    Keyboard k;
    Figures cpu;
    for (const char c : text) {
        const long long c0 = idleCpu(pid);
        k.character(c);
        const long long c1 = idleCpu(pid);
        cpu.add(static_cast<double>(c1 - c0) / 1e3);
    }
    cpu.print("CPU of the window's thread per key");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 3 && a[0] == "log") {
        std::ofstream(a[2], std::ios::binary)
            << kvist::encodeLogFile(kvist::bench::numberedLog(std::stoi(a[1])));
        return 0;
    }
    if (a.size() == 3 && a[0] == "history") {
        std::ofstream(a[2], std::ios::binary) << kvist::bench::historyFile(std::stoi(a[1]));
        return 0;
    }
    if (a.size() == 4 && a[0] == "qsos")
        return qsos(a[1], std::stoi(a[2]), std::stoi(a[3]));
    if (a.size() == 4 && a[0] == "floor")
        return floors(a[1], std::stoi(a[2]), a[3]);
    if (a.size() == 3 && a[0] == "qtfloor")
        return qtFloor(a[1], std::stoi(a[2]), argc, argv);
    if (a.size() == 3 && a[0] == "keys")
        return keys(std::stoi(a[1]), a[2]);
    if (a.size() == 2 && a[0] == "cpu") {
        const int pid = std::stoi(a[1]);
        const long long ns = idleCpu(pid);
        std::printf("%lld %s\n", ns, memoryOf(pid).c_str());
        return 0;
    }
    std::fprintf(stderr, "usage: see the head of window_trial.cpp\n");
    return 2;
}
