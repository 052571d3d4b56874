// How many times one address may do a thing in a minute: a sliding window
// per address, so that a flood from one sender is turned away before its
// uploads are read, while everyone else goes on.
#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kvist::robot {

class RateLimit {
  public:
    using Time = std::chrono::steady_clock::time_point;

    explicit RateLimit(int perMinute) : perMinute_(perMinute) {}

    // Whether `who` may once more at `now`; counted when it may.
    bool take(const std::string& who, Time now);
    // How long until `who` may again (whole seconds, at least 1).
    int secondsToWait(const std::string& who, Time now) const;

  private:
    void forgetOld(std::deque<Time>& times, Time now) const;

    int perMinute_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::deque<Time>> times_;
    Time swept_{};
};

} // namespace kvist::robot
