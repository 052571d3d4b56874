#include "robot/rate_limit.h"

namespace kvist::robot {

namespace {
constexpr std::chrono::minutes kWindow(1);
} // namespace

void RateLimit::forgetOld(std::deque<Time>& times, Time now) const {
    while (!times.empty() && now - times.front() >= kWindow)
        times.pop_front();
}

bool RateLimit::take(const std::string& who, Time now) {
    std::lock_guard lock(mutex_);
    // Now and then the addresses that have been quiet for a minute go, so
    // that many senders cannot fill the memory.
    if (now - swept_ >= kWindow) {
        for (auto it = times_.begin(); it != times_.end();) {
            forgetOld(it->second, now);
            it = it->second.empty() ? times_.erase(it) : std::next(it);
        }
        swept_ = now;
    }
    std::deque<Time>& times = times_[who];
    forgetOld(times, now);
    if (static_cast<int>(times.size()) >= perMinute_)
        return false;
    times.push_back(now);
    return true;
}

int RateLimit::secondsToWait(const std::string& who, Time now) const {
    std::lock_guard lock(mutex_);
    const auto it = times_.find(who);
    if (it == times_.end() || it->second.empty())
        return 1;
    const auto left = std::chrono::ceil<std::chrono::seconds>(it->second.front() + kWindow - now);
    return std::max(1, static_cast<int>(left.count()));
}

} // namespace kvist::robot
