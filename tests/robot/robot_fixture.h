// A robot served in this process on a free loopback port, with a folder of
// its own, a clock the test sets, and httplib's client to talk to it.
#pragma once

#include "robot/server.h"
#include "robot/settings.h"
#include "robot/store.h"

#include "../committee/temp_folder.h"

#include <httplib.h>

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>
#include <thread>

namespace kvist::robot::testing {

using kvist::committee::testing::readBytes;
using kvist::committee::testing::TempFolder;

inline const std::filesystem::path kData = KVIST_TEST_DATA;
inline constexpr char kToken[] = "kommittens-hemliga-token-1234";

inline std::string fixtureLog(const std::string& relative) {
    return readBytes(kData / relative);
}

class TestRobot {
  public:
    explicit TestRobot(const std::function<void(RobotSettings&)>& adjust = {}) {
        settings_.host = "127.0.0.1";
        settings_.port = 0;
        settings_.dataFolder = dir_.path().string();
        settings_.token = kToken;
        settings_.uploadsPerMinute = 1000;
        settings_.secureCookie = true;
        if (adjust)
            adjust(settings_);
        store_ = std::make_unique<Store>(dir_ / "robot.sqlite");
        server_ = std::make_unique<RobotServer>(settings_, *store_, [this] { return now(); });
        port_ = server_->bind();
        thread_ = std::thread([this] { server_->run(); });
        // Served once it answers.
        for (int i = 0; i < 500 && !client().Get("/stil.css"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~TestRobot() {
        server_->stop();
        thread_.join();
    }
    TestRobot(const TestRobot&) = delete;
    TestRobot& operator=(const TestRobot&) = delete;

    int port() const { return port_; }
    Store& store() { return *store_; }
    const TempFolder& dir() const { return dir_; }
    const RobotSettings& settings() const { return settings_; }

    Clock::time_point now() const { return Clock::time_point(std::chrono::milliseconds(nowMs_)); }
    void setNow(const std::string& utc) {
        nowMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                     parseUtc(utc).value().time_since_epoch())
                     .count();
    }
    void advance(std::chrono::milliseconds by) { nowMs_ += by.count(); }

    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(30);
        return c;
    }

    // The form as a browser sends it: the file in the field "logg".
    httplib::Result upload(const std::string& bytes, const std::string& fileName = "min.log",
                           const httplib::Headers& headers = {}) const {
        httplib::MultipartFormDataItems items = {{"logg", bytes, fileName, "text/plain"}};
        return client().Post("/skicka", headers, items);
    }

    // A signed-in committee's cookie ("kvist_kommitte=...").
    std::string signIn() const {
        httplib::Result r = client().Post("/kommitte/logga-in", httplib::Params{{"token", kToken}});
        EXPECT_TRUE(r);
        if (!r)
            return {};
        EXPECT_EQ(r->status, 303);
        const std::string cookie = r->get_header_value("Set-Cookie");
        return cookie.substr(0, cookie.find(';'));
    }

  private:
    TempFolder dir_;
    RobotSettings settings_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<RobotServer> server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<long long> nowMs_{std::chrono::duration_cast<std::chrono::milliseconds>(
                                      parseUtc("2026-12-13T09:00").value().time_since_epoch())
                                      .count()};
};

// The receipt's number on a receipt page; 0 when there is none.
inline long long receiptNumber(const std::string& page) {
    std::smatch m;
    static const std::regex number("<dt>Kvittonummer</dt><dd>([0-9]+)</dd>");
    return std::regex_search(page, m, number) ? std::stoll(m[1]) : 0;
}

// A log of this program for `call`, with `qsos` QSO lines and `extraHeader`
// lines before them.
std::string programLog(const std::string& call, int qsos = 12,
                       const std::string& category = "SINGLE-OP",
                       const std::string& extraHeader = {});

} // namespace kvist::robot::testing
