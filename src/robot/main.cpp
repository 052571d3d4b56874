// kvistlogg-robot: the committee's log robot. Started as
//   kvistlogg-robot --config FILE
// it takes logs from a browser, judges each at once with the committee's
// code and keeps them, until SIGTERM or SIGINT.
#include "robot/log_verdict.h"
#include "robot/server.h"
#include "robot/settings.h"
#include "robot/store.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>

#ifndef KVIST_VERSION
// Must be a string literal, since the --version text joins it to its neighbours at compile time.
#define KVIST_VERSION "?"
#endif

namespace {

using namespace kvist::robot;
namespace fs = std::filesystem;

// Code 2 is for a faulty command line. Code 1 covers the rest: the settings, the data folder, an
// address that cannot be bound, and exceptions caught in main.
constexpr int kExitOk = 0;
constexpr int kExitSettings = 1;
constexpr int kExitUsage = 2;

constexpr char kHelp[] =
    "Användning: kvistlogg-robot --config FIL\n"
    "\n"
    "Kommitténs loggrobot: tar emot loggar från en webbläsare, kontrollerar\n"
    "dem direkt med kvistlogg-checks kod och sparar dem. Inställningarna står\n"
    "i FIL (se README: \"För kommittén: kvistlogg-robot\").\n"
    "\n"
    "  -c, --config FIL   inställningsfilen\n"
    "  -h, --help         visar den här hjälpen\n"
    "  -V, --version      visar versionen\n";

// Returns the exit code, so that main can report and leave in one statement.
int usage(const std::string& what) {
    std::cerr << "kvistlogg-robot: " << what << "\n"
              << "Skriv \"kvistlogg-robot --help\" för hjälp.\n";
    return kExitUsage;
}

// The settings, or the reasons they cannot be used.
std::optional<RobotSettings> loadSettings(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "kvistlogg-robot: " << file << " kan inte läsas\n";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // systemd sets STATE_DIRECTORY for a service that has a state directory. getenv gives null
    // when it is unset, and the empty text stands in for that.
    const char* state = std::getenv("STATE_DIRECTORY");
    SettingsReading r = readSettings(text.str(), file, state ? state : "");
    // Added to the reader's own errors instead of returning here, so that the user sees all the
    // reasons in one go.
    if (std::optional<std::string> wrong = CommitteeCheck::optionsProblem(r.settings.checkOptions))
        r.errors.push_back(file + ": check: " + *wrong);
    // The token is the committee's key: a file others can read gives it away.
    struct stat st {};
    // The mask 077 picks out the permissions of group and others: mode 600 gives 0 and passes,
    // mode 640 gives 040 and is an error. Without a token the mode does not matter.
    if (!r.settings.token.empty() && ::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0)
        r.errors.push_back(file + ": filen har en token men kan läsas av andra (chmod 600 " + file +
                           ")");
    for (const std::string& e : r.errors)
        std::cerr << "kvistlogg-robot: " << e << "\n";
    if (!r.errors.empty())
        return std::nullopt;
    return r.settings;
}

} // namespace

// Reads the arguments, loads the settings, then blocks the signals, opens the store, binds the
// address and serves until stopped. The order matters from the signals on, as noted below.
int main(int argc, char** argv) {
    std::string config;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Help and version act as soon as they are reached, so arguments after them are not
        // examined.
        if (a == "-h" || a == "--help") {
            std::cout << kHelp;
            return kExitOk;
        }
        if (a == "-V" || a == "--version") {
            std::cout << "kvistlogg-robot (Kvistlogg) " KVIST_VERSION "\n";
            return kExitOk;
        }
        if (a == "-c" || a == "--config") {
            if (i + 1 >= argc)
                return usage("flaggan \"" + a + "\" saknar fil");
            // Steps past the file name too, so the loop does not take it for an argument. When
            // --config is given more than once, the last one counts.
            config = argv[++i];
        } else if (a.rfind("--config=", 0) == 0) {
            // 9 is the length of "--config=", so "--config=a.conf" gives "a.conf".
            config = a.substr(9);
        } else {
            return usage("okänt argument \"" + a + "\"");
        }
    }
    // Also catches "--config=" with nothing after it.
    if (config.empty())
        return usage("--config FIL saknas");
    const std::optional<RobotSettings> settings = loadSettings(config);
    if (!settings)
        return kExitSettings;

    // SIGTERM and SIGINT are waited for by a thread of their own, which
    // stops the server; every other thread has them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Must come before any thread is started, since a new thread inherits the mask of the one that
    // creates it. A thread without the block could receive SIGTERM and end the process at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A browser that closes its connection early then causes a failed write, not the end of the
    // program.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        const fs::path data(settings->dataFolder);
        std::error_code ec;
        fs::create_directories(data, ec);
        // Asks whether the folder is there, not whether it was just created, so one from an
        // earlier run is accepted.
        if (!fs::is_directory(data, ec)) {
            std::cerr << "kvistlogg-robot: mappen " << data.string() << " kan inte skapas\n";
            return kExitSettings;
        }
        // Replaces the mode even on an existing folder, leaving access to the owner alone: the
        // received logs are kept here.
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::replace, ec);
        // Declared before the server that uses it, and so destroyed after it.
        Store store(data / "robot.sqlite");
        RobotServer server(*settings, store);
        // A negative result means the address could not be taken. The address printed below shows
        // the port returned here, not the one in the settings.
        const int port = server.bind();
        if (port < 0) {
            std::cerr << "kvistlogg-robot: " << settings->host << ":" << settings->port
                      << " kan inte tas (upptagen, eller ingen sådan adress)\n";
            return kExitSettings;
        }
        // An IPv6 address has colons of its own, so a URL needs brackets around it: "::1" is shown
        // as "[::1]".
        const bool v6 = settings->host.find(':') != std::string::npos;
        std::cout << "kvistlogg-robot lyssnar på http://" << (v6 ? "[" : "") << settings->host
                  << (v6 ? "]" : "") << ":" << port << "/" << std::endl;
        // Captures the signal set and the server by reference, so it has to be joined before
        // either goes out of scope.
        std::thread waiter([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.stop();
        });
        // Blocks here until the server is stopped, normally by the waiter.
        server.run();
        // Stopped by something else than a signal: let the waiter go too.
        pthread_kill(waiter.native_handle(), SIGTERM);
        // Destroying a thread that has not been joined would terminate the program.
        waiter.join();
        std::cout << "kvistlogg-robot har stannat." << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "kvistlogg-robot: " << e.what() << "\n";
        return kExitSettings;
    }
    return kExitOk;
}
