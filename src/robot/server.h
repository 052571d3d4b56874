// kvistlogg-robot's HTTP side: the operator's pages, "Mottagna loggar", the
// published results and the committee's page, over cpp-httplib. Every
// upload is looked at before its body is read (size, sender, deadline),
// judged by the committee's code, and kept before its receipt is sent.
#pragma once

#include "robot/settings.h"
#include "robot/store.h"

#include <functional>
#include <memory>

namespace kvist::robot {

class RobotServer {
  public:
    using Now = std::function<Clock::time_point()>;

    // `store` outlives the server. `now` is the clock the deadline and the
    // receipts read.
    RobotServer(const RobotSettings& settings, Store& store, Now now = Clock::now);
    ~RobotServer();
    RobotServer(const RobotServer&) = delete;
    RobotServer& operator=(const RobotServer&) = delete;

    // Takes the settings' address and port (any free port for 0); returns
    // the port, or -1 when the address cannot be had.
    int bind();
    // Serves until stop(), from any thread.
    void run();
    void stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace kvist::robot
