// The computer's clock, read in UTC whatever time zone it shows.
#pragma once

#include "core/clock.h"

namespace kvist {

class SystemClock : public Clock {
  public:
    ClockTime now() const override;
};

} // namespace kvist
