// A clock that shows what it is told.
#pragma once

#include "core/clock.h"

namespace kvist {

class FixedClock : public Clock {
  public:
    explicit FixedClock(ClockTime t = {}) : time_(t) {}
    ClockTime now() const override { return time_; }
    void set(ClockTime t) { time_ = t; }

  private:
    ClockTime time_;
};

} // namespace kvist
