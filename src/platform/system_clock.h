// The computer's local clock.
#pragma once

#include "core/clock.h"

namespace kvist {

class SystemClock : public Clock {
  public:
    ClockTime now() const override;
};

} // namespace kvist
