// A zip archive in memory, each file compressed with deflate (zlib): how
// the committee takes the logs home as one folder. The names are the
// robot's own, never a sender's.
#pragma once

#include "robot/settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kvist::robot {

class ZipWriter {
  public:
    // Adds a file; `name` may hold folders ("loggar/XZ9K.log"), in UTF-8.
    // Throws std::length_error past what a plain zip holds (65,535 files,
    // 4 GiB).
    void add(std::string_view name, std::string_view content, Clock::time_point modified);
    // The whole archive; the writer is empty afterwards.
    std::string finish();

  private:
    std::string body_;
    std::string directory_;
    std::uint16_t files_ = 0;
};

} // namespace kvist::robot
