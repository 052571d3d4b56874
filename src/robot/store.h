// The robot's store: every upload in one SQLite file, in WAL mode, each one
// on the disk (synced) before add() returns, so that a receipt shown is an
// upload kept. Nothing of what a sender wrote ever names a file: an upload
// is found by the number the store gives it.
#pragma once

#include "robot/settings.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace kvist::robot {

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct NewUpload {
    Clock::time_point received;
    std::string call;     // the station, as the committee tells calls apart
    std::string category; // as the log names it, printable, UTF-8
    bool accepted = false;
    long long claimedScore = 0;
    std::string log; // the bytes as sent
};

struct StoredUpload : NewUpload {
    long long id = 0; // the receipt's number
};

// One line of "Mottagna loggar": a call's latest upload.
struct ReceivedLog {
    long long id = 0;
    std::string call;
    std::string category;
    Clock::time_point received;
    bool accepted = false;
    int uploads = 0; // how many times the call has sent
};

struct AddedUpload {
    long long id = 0;
    // The upload of the same call this one replaces, when there was one.
    std::optional<long long> replaces;
    Clock::time_point replacedReceived;
};

class Store {
  public:
    // Opens the store in `file`, made when missing. Throws StoreError.
    explicit Store(const std::filesystem::path& file);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Keeps an upload. When this returns, the upload is on the disk.
    AddedUpload add(const NewUpload& upload);
    // The latest upload of each call, newest first.
    std::vector<ReceivedLog> received() const;
    // The same uploads with their logs, by call.
    std::vector<StoredUpload> currentLogs() const;
    std::optional<StoredUpload> upload(long long id) const;
    long long uploadCount() const;

    // The published results, replacing what was published before: files by
    // name ("resultat.html", "rapporter/XZ9K.txt"), as the check wrote them.
    void publish(const std::vector<std::pair<std::string, std::string>>& files,
                 Clock::time_point at);
    std::optional<std::string> published(const std::string& name) const;
    std::optional<Clock::time_point> publishedAt() const;

    // "ok" when the file is whole, else SQLite's findings.
    std::string integrityCheck() const;

  private:
    sqlite3* writer_ = nullptr;
    sqlite3* reader_ = nullptr;
    mutable std::mutex writing_;
    mutable std::mutex reading_;
};

} // namespace kvist::robot
