// The robot's settings file: "key = value" lines, "#" begins a comment.
// Every limit has a safe default; what the file says wrong stops the start
// with the file's line and the reason, so a committee never runs a robot
// that does something other than what its file says.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kvist::robot {

using Clock = std::chrono::system_clock;

struct RobotSettings {
    // Where the robot listens: on this computer alone unless the file says
    // otherwise. Port 0 takes any free port (the robot says which).
    std::string host = "127.0.0.1";
    int port = 8080;
    // The robot's own folder: the store and the committee's check runs.
    std::string dataFolder;
    // The committee's token; without one the committee's page is closed.
    std::string token;
    // Uploads are refused from this moment on (UTC), when set.
    std::optional<Clock::time_point> deadline;
    // The check's options, as kvistlogg-check takes them ("--tolerance 3").
    std::vector<std::string> checkOptions;
    // The largest log taken, in bytes.
    std::size_t maxUploadBytes = 1024 * 1024;
    // Uploads from one address in one minute; more are refused for a while.
    int uploadsPerMinute = 10;
    // Sign-in attempts to the committee's page from one address in one minute.
    int signInsPerMinute = 5;
    // Requests served at once.
    int threads = 8;
    // Behind a web server on this computer: take the sender's address from
    // its X-Real-IP header (only when the request comes from the loopback).
    bool behindProxy = false;
    // The committee's session cookie goes over HTTPS only.
    bool secureCookie = true;
    // One line a request on standard error (the journal under systemd).
    bool logRequests = true;
};

// The smallest token the robot takes: a token one can guess is no lock.
inline constexpr std::size_t kMinTokenLength = 20;

struct SettingsReading {
    RobotSettings settings;
    // Each problem: "robot.conf:3: ..." in Swedish.
    std::vector<std::string> errors;
};

// Reads the settings from the text of a file named `fileName` (for the
// messages). `stateDirectory` is the data folder when the file names none
// (systemd's STATE_DIRECTORY).
SettingsReading readSettings(const std::string& text, const std::string& fileName,
                             const std::string& stateDirectory = {});

// "2026-12-20T23:59" or "2026-12-20 23:59" (UTC, an optional "Z").
std::optional<Clock::time_point> parseUtc(const std::string& text);
// "2026-12-20 23:59:05 UTC"; `seconds` false leaves them out.
std::string utcText(Clock::time_point t, bool seconds = true);

} // namespace kvist::robot
