// The station profiles and their file "CallBook.dat": where the file is read
// from and written to, loading it and saving it. No widgets: the new-log
// dialog asks the store for a call sign's profile and hands it what OK keeps.
#pragma once

#include "header/call_book.h"
#include "platform/app_paths.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kvist {

class ProfileStore {
  public:
    explicit ProfileStore(const AppPaths& paths);

    // The profile file beside the program.
    QString programPath() const { return programPath_; }
    // Where the profile file is written: beside the program, or in the
    // user's data folder when the program's folder or the file there may not
    // be written.
    QString writePath() const;
    // Where the profile file is looked for, in order: where it is written
    // first, so that a stored profile is always found again.
    QStringList readPaths() const;

    // Reads the first of the read paths that holds a file into the table, or
    // puts the example profile into slot 0 when none does. The table is not
    // emptied first.
    void load();

    const CallBook& book() const { return book_; }
    // The stored profile of `call` (as typed, exactly), if any.
    std::optional<StationProfile> find(TextView call) const;
    // Stores the profile typed in and writes the file (throws FileCreateError
    // when it cannot). False when the table is full: nothing is stored then.
    bool store(const StationProfile& typed);

  private:
    void save() const;

    AppPaths paths_;
    QString programPath_;
    CallBook book_;
};

} // namespace kvist
