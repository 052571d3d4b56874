// The computer's clock, behind an interface so that tests can set the time.
#pragma once

namespace kvist {

struct ClockTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // The time now in UTC, the time the log, the help and the committee
    // mean (the computer keeps its clock in UTC and shows local time).
    virtual ClockTime now() const = 0;
};

} // namespace kvist
