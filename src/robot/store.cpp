/*
 * Keeps uploads and published results in one SQLite file through two connections: writes go
 * through writer_ under writing_, reads through the read-only reader_ under reading_. Each method
 * takes its mutex first, then prepares a Statement and steps it; add() and publish() also wrap
 * their steps in a Transaction, so an exception on the way leaves the stored rows as they were.
 * Uploads are only ever added here, so a call's highest id is its latest upload.
 */
#include "robot/store.h"

#include <sqlite3.h>

namespace kvist::robot {

namespace {

// Whole milliseconds since the epoch, which is how times are stored; finer parts are cut off, so
// 1.2345 s is kept as 1234.
long long toMillis(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
Clock::time_point fromMillis(long long ms) {
    return Clock::time_point(std::chrono::milliseconds(ms));
}

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw StoreError(what + ": " + (db ? sqlite3_errmsg(db) : "inget minne"));
}

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message ? message : "okänt fel";
        sqlite3_free(message);
        throw StoreError(std::string("lagret: ") + why);
    }
}

// One prepared statement, finalised on every way out.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // -1 reads the SQL up to its terminating zero, and the text is not needed afterwards, so a
        // caller may pass a temporary's c_str(). On an error st_ is null, so the throw leaves
        // nothing to finalise.
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
            fail(db, "lagret");
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int i, long long v) {
        check(sqlite3_bind_int64(st_, i, v));
        return *this;
    }
    Statement& bind(int i, const std::string& v) {
        check(sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bindBlob(int i, const std::string& v) {
        check(sqlite3_bind_blob(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // True while there is a row.
    bool step() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW)
            return true;
        // Anything but a row or the end is an error, including a lock still held when the busy
        // timeout runs out.
        if (rc != SQLITE_DONE)
            fail(db_, "lagret");
        return false;
    }
    long long integer(int col) const { return sqlite3_column_int64(st_, col); }
    std::string text(int col) const {
        // Read as bytes with their length, so a log with zero bytes in it comes back whole; a null
        // pointer, which SQLite also gives for an empty blob, becomes an empty string.
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st_, col)))
                 : std::string();
    }

  private:
    void check(int rc) {
        if (rc != SQLITE_OK)
            fail(db_, "lagret");
    }
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

sqlite3* open(const std::filesystem::path& file, int flags) {
    sqlite3* db = nullptr;
    // A failed open can still hand back a handle, which holds the message and has to be closed;
    // closing null does nothing.
    if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        const std::string why = db ? sqlite3_errmsg(db) : "inget minne";
        sqlite3_close(db);
        throw StoreError("lagret " + file.string() + " kan inte öppnas: " + why);
    }
    sqlite3_busy_timeout(db, 10000);
    return db;
}

// uploadFrom() reads these by position, so the order here and the indexes there must change
// together.
constexpr char kUploadColumns[] = "id, received, call, category, accepted, claimed, log";

StoredUpload uploadFrom(const Statement& st) {
    StoredUpload u;
    u.id = st.integer(0);
    u.received = fromMillis(st.integer(1));
    u.call = st.text(2);
    u.category = st.text(3);
    u.accepted = st.integer(4) != 0;
    u.claimedScore = st.integer(5);
    u.log = st.text(6);
    return u;
}

// A transaction that is rolled back unless it is committed.
class Transaction {
  public:
    // IMMEDIATE takes the write lock at once, so what is read inside the transaction cannot be
    // changed by another connection before the write.
    explicit Transaction(sqlite3* db) : db_(db) { exec(db_, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        // The result is ignored: a destructor may run during an exception and must not throw
        // another. A COMMIT that fails leaves done_ false and so comes here too.
        if (!done_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        exec(db_, "COMMIT");
        done_ = true;
    }

  private:
    sqlite3* db_;
    bool done_ = false;
};

} // namespace

Store::Store(const std::filesystem::path& file) {
    writer_ = open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    try {
        // WAL: readers never wait for a writer. FULL: the log of changes is
        // synced at every commit, so a committed upload survives a crash or
        // a power cut, not only a killed process.
        exec(writer_, "PRAGMA journal_mode=WAL");
        exec(writer_, "PRAGMA synchronous=FULL");
        exec(writer_, "CREATE TABLE IF NOT EXISTS uploads ("
                      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                      " received INTEGER NOT NULL,"
                      " call TEXT NOT NULL,"
                      " category TEXT NOT NULL,"
                      " accepted INTEGER NOT NULL,"
                      " claimed INTEGER NOT NULL,"
                      " log BLOB NOT NULL);"
                      "CREATE INDEX IF NOT EXISTS uploads_by_call ON uploads (call, id);"
                      "CREATE TABLE IF NOT EXISTS published ("
                      " name TEXT PRIMARY KEY,"
                      " content BLOB NOT NULL,"
                      " at INTEGER NOT NULL);");
        // Opened last, since a read-only connection can make neither the file nor the tables.
        reader_ = open(file, SQLITE_OPEN_READONLY);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the writer is closed here.
        sqlite3_close(writer_);
        throw;
    }
}

Store::~Store() {
    sqlite3_close(reader_);
    sqlite3_close(writer_);
}

AddedUpload Store::add(const NewUpload& u) {
    std::lock_guard lock(writing_);
    // Declared after the lock, so destroyed before it: a rollback still happens under the mutex.
    Transaction t(writer_);
    AddedUpload added;
    {
        Statement latest(writer_, "SELECT id, received FROM uploads WHERE call = ?1 "
                                  "ORDER BY id DESC LIMIT 1");
        latest.bind(1, u.call);
        if (latest.step()) {
            added.replaces = latest.integer(0);
            added.replacedReceived = fromMillis(latest.integer(1));
        }
    }
    Statement insert(writer_, "INSERT INTO uploads (received, call, category, accepted, claimed, "
                              "log) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.bind(1, toMillis(u.received))
        .bind(2, u.call)
        .bind(3, u.category)
        .bind(4, u.accepted ? 1 : 0)
        .bind(5, u.claimedScore)
        .bindBlob(6, u.log);
    insert.step();
    // The last row id belongs to the connection, and the mutex keeps other inserts off it until
    // this is read.
    added.id = sqlite3_last_insert_rowid(writer_);
    t.commit();
    return added;
}

std::vector<ReceivedLog> Store::received() const {
    std::lock_guard lock(reading_);
    // The inner query gives one row a call, with its highest id and its count. With ids 1 and 4
    // from one call and 2 from another, the result is 4 (n = 2), then 2 (n = 1).
    Statement st(reader_, "SELECT u.id, u.call, u.category, u.received, u.accepted, l.n "
                          "FROM uploads u JOIN (SELECT MAX(id) AS id, COUNT(*) AS n FROM uploads "
                          "GROUP BY call) l ON u.id = l.id ORDER BY u.id DESC");
    std::vector<ReceivedLog> out;
    while (st.step())
        out.push_back({st.integer(0), st.text(1), st.text(2), fromMillis(st.integer(3)),
                       st.integer(4) != 0, static_cast<int>(st.integer(5))});
    return out;
}

std::vector<StoredUpload> Store::currentLogs() const {
    std::lock_guard lock(reading_);
    Statement st(reader_, (std::string("SELECT ") + kUploadColumns +
                           " FROM uploads WHERE id IN (SELECT MAX(id) FROM uploads GROUP BY "
                           "call) ORDER BY call")
                              .c_str());
    std::vector<StoredUpload> out;
    while (st.step())
        out.push_back(uploadFrom(st));
    return out;
}

std::optional<StoredUpload> Store::upload(long long id) const {
    std::lock_guard lock(reading_);
    Statement st(reader_,
                 (std::string("SELECT ") + kUploadColumns + " FROM uploads WHERE id = ?1").c_str());
    st.bind(1, id);
    if (!st.step())
        return std::nullopt;
    return uploadFrom(st);
}

long long Store::uploadCount() const {
    std::lock_guard lock(reading_);
    Statement st(reader_, "SELECT COUNT(*) FROM uploads");
    st.step();
    return st.integer(0);
}

void Store::publish(const std::vector<std::pair<std::string, std::string>>& files,
                    Clock::time_point at) {
    std::lock_guard lock(writing_);
    // Clearing and filling are one transaction, so a reader sees the old set or the new one, not a
    // mix. A name given twice breaks the primary key, and the throw brings the old set back.
    Transaction t(writer_);
    exec(writer_, "DELETE FROM published");
    for (const auto& [name, content] : files) {
        Statement insert(writer_, "INSERT INTO published (name, content, at) VALUES (?1, ?2, ?3)");
        insert.bind(1, name).bindBlob(2, content).bind(3, toMillis(at));
        insert.step();
    }
    t.commit();
}

std::optional<std::string> Store::published(const std::string& name) const {
    std::lock_guard lock(reading_);
    Statement st(reader_, "SELECT content FROM published WHERE name = ?1");
    st.bind(1, name);
    if (!st.step())
        return std::nullopt;
    return st.text(0);
}

std::optional<Clock::time_point> Store::publishedAt() const {
    std::lock_guard lock(reading_);
    // MAX gives one row even when the table is empty, so the value and not step() tells whether
    // anything is published.
    Statement st(reader_, "SELECT MAX(at) FROM published");
    if (!st.step())
        return std::nullopt;
    const long long at = st.integer(0); // 0 for NULL: nothing published
    if (at == 0)
        return std::nullopt;
    return fromMillis(at);
}

std::string Store::integrityCheck() const {
    std::lock_guard lock(reading_);
    Statement st(reader_, "PRAGMA integrity_check");
    std::string out;
    while (st.step())
        out += (out.empty() ? "" : "\n") + st.text(0);
    return out;
}

} // namespace kvist::robot
