// The built program: its settings file, 300 uploads from 20 clients at
// once, and SIGKILL in the middle of uploads.
#include "robot_fixture.h"
#include "robot_process.h"

#include "generated_logs.h"

#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

using namespace kvist::robot;
using namespace kvist::robot::testing;
namespace fs = std::filesystem;

// Port 0 lets the system pick a free one, which the tests then read from port(). All uploads come
// from the loopback address, so the limit per minute is set to 10000, the highest the program
// accepts, to stay out of their way. The text in more is added last and may leave out its final
// line break.
std::string settingsFor(const TempFolder& dir, const std::string& more = {}) {
    return "listen = 127.0.0.1:0\ndata = " + (dir / "data").string() +
           "\nuploads_per_minute = 10000\n" + more;
}

// The logs of a made-up test, each made unique by a line of its own.
std::vector<std::string> uniqueLogs(int count) {
    // When more logs are asked for than were generated, the index wraps around and the texts are
    // used again. Only the numbered line then tells them apart, and the tests depend on that when
    // they look for an upload that was kept twice or mixed up with another.
    const auto generated = kvist::committee::generated::GenerateTest(300, 20);
    std::vector<std::string> logs;
    for (int i = 0; i < count; ++i) {
        std::string log = generated[static_cast<std::size_t>(i) % generated.size()].bytes;
        // The line goes in before the first "QSO:", among the header lines. Each log must have
        // such a line, as insert() throws when find() comes back with npos.
        log.insert(log.find("QSO:"), "SOAPBOX: uppladdning " + std::to_string(i) + "\r\n");
        logs.push_back(std::move(log));
    }
    return logs;
}

// Reads from after "CALLSIGN: ", 10 characters, up to the carriage return, so the log needs CRLF
// line ends. With the tag at 0 in "CALLSIGN: SM5ABC\r\n", at is 10, the '\r' stands at 16 and the
// call is the 6 characters between.
std::string callOf(const std::string& log) {
    const std::size_t at = log.find("CALLSIGN: ") + 10;
    return log.substr(at, log.find('\r', at) - at);
}

TEST(RobotProgram, RefusesSettingsThatAreWrongOrGiveTheTokenAway) {
    const struct {
        const char* name;
        std::string settings;
        // The file's permissions. Only the case about a readable token uses 0644; the others use
        // 0600 so that this check cannot be what stops them.
        int mode;
        const char* says;
    } cases[] = {
        {"unknown key", "listen = 127.0.0.1:0\ndata = /tmp/x\nlyssna = 1\n", 0600,
         "robot.conf:3: okänd inställning \"lyssna\""},
        {"short token", "data = /tmp/x\ntoken = kort\n", 0600, "token är för kort"},
        {"token others can read", "data = /tmp/x\ntoken = abcdefghijklmnopqrstuvwxyz\n", 0644,
         "filen har en token men kan läsas av andra"},
        {"bad limit", "data = /tmp/x\nuploads_per_minute = 0\n", 0600,
         "uploads_per_minute ska vara ett heltal från 1 till 10000"},
        {"bad deadline", "data = /tmp/x\ndeadline = 2026-13-01T00:00\n", 0600,
         "deadline ska vara en tid i UTC"},
        {"check options", "data = /tmp/x\ncheck = --tolerance 5 -o /etc\n", 0600,
         "check: loggarna, --output och --prefer väljer roboten själv"},
        {"no data folder", "listen = 127.0.0.1:0\n", 0600, "data saknas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const fs::path file = writeSettings(dir, c.settings);
        ::chmod(file.c_str(), static_cast<mode_t>(c.mode));
        RobotProcess robot(file, dir / "err.txt");
        // Here 1 is the program's own exit status on refusing to start. In the other tests stop()
        // gives 0 after a normal end and 128 plus the signal after a kill.
        EXPECT_EQ(robot.stop(0), 1);
        EXPECT_NE(readBytes(dir / "err.txt").find(c.says), std::string::npos)
            << readBytes(dir / "err.txt");
    }
}

TEST(RobotProgram, TheTokenNeverReachesItsLog) {
    TempFolder dir;
    RobotProcess robot(writeSettings(dir, settingsFor(dir, std::string("token = ") + kToken)),
                       dir / "err.txt");
    // A port above 0 shows that the program is up and listening. If it is not, the first line it
    // wrote is printed to tell why.
    ASSERT_GT(robot.port(), 0) << robot.firstLine();
    EXPECT_EQ(robot.client()
                  .Post("/kommitte/logga-in", httplib::Params{{"token", "fel-men-lang-token-1"}})
                  ->status,
              403);
    EXPECT_EQ(robot.client().Post("/kommitte/logga-in", httplib::Params{{"token", kToken}})->status,
              303);
    // The request line holds the token here, so this fails if the log takes down the address with
    // its query string. The answer is 200 because the sign-in form is shown.
    EXPECT_EQ(robot.client().Get(std::string("/kommitte?token=") + kToken)->status, 200);
    // The program is ended before its log is read, so that nothing is still to be written.
    EXPECT_EQ(robot.stop(), 0);
    const std::string log = readBytes(dir / "err.txt");
    // Shows that requests are logged at all. Without it, the two searches below would also pass on
    // an empty file.
    EXPECT_NE(log.find("POST /kommitte/logga-in 303"), std::string::npos) << log;
    EXPECT_EQ(log.find(kToken), std::string::npos) << log;
    // Wrong tokens are kept out too, since one may be the right token with a slip of the finger.
    EXPECT_EQ(log.find("fel-men-lang-token-1"), std::string::npos) << log;
}

TEST(RobotProgram, ThreeHundredUploadsFromTwentyClientsAreAllKeptOnce) {
    constexpr int kUploads = 300, kClients = 20;
    TempFolder dir;
    const std::vector<std::string> logs = uniqueLogs(kUploads);
    // One slot per upload, sized before the threads start. Each thread writes only the slots of
    // its own uploads, so no lock is needed, and a slot left at 0 means that no answer came.
    std::vector<long long> receipts(kUploads, 0);
    std::vector<int> statuses(kUploads, 0);
    double seconds = 0;
    {
        RobotProcess robot(writeSettings(dir, settingsFor(dir)), dir / "err.txt");
        ASSERT_GT(robot.port(), 0) << robot.firstLine();
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                httplib::Client client = robot.client();
                // The uploads are dealt out in steps of 20: client 3 sends 3, 23, 43 and so on to
                // 283. That makes 15 for each client, and no upload is sent by two.
                for (int i = c; i < kUploads; i += kClients) {
                    httplib::MultipartFormDataItems items = {{"logg", logs[i], "l.log", ""}};
                    if (httplib::Result r = client.Post("/skicka", items)) {
                        statuses[i] = r->status;
                        receipts[i] = receiptNumber(r->body);
                    }
                }
            });
        // All clients must be done before the clock is read, before the robot is stopped and
        // before the slots are checked.
        for (std::thread& t : clients)
            t.join();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(robot.stop(), 0);
    }
    std::printf("%d uploads from %d clients on the loopback: %.2f s (%.0f uploads/s, each "
                "synced to the disk before its receipt)\n",
                kUploads, kClients, seconds, kUploads / seconds);
    ::testing::Test::RecordProperty("seconds", std::to_string(seconds));

    // The database is opened directly, after the program has ended and let go of it.
    Store store(dir / "data/robot.sqlite");
    EXPECT_EQ(store.uploadCount(), kUploads);
    std::set<long long> seen;
    for (int i = 0; i < kUploads; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(statuses[i], 200);
        ASSERT_GT(receipts[i], 0);
        // insert() says false in second when the receipt number was already given to another
        // upload.
        EXPECT_TRUE(seen.insert(receipts[i]).second) << "receipt " << receipts[i] << " twice";
        const std::optional<StoredUpload> kept = store.upload(receipts[i]);
        ASSERT_TRUE(kept);
        // Each text is unique, so equality also shows that the receipt belongs to this upload and
        // not to one sent by another client at the same moment.
        EXPECT_EQ(kept->log, logs[i]);
        EXPECT_EQ(kept->call, callOf(logs[i]));
    }
    EXPECT_EQ(store.integrityCheck(), "ok");
}

// A rush of senders while the robot cannot take their connections (here:
// stopped): each connection is still taken in by the system, to be served
// when the robot goes on, instead of being dropped for the sender to retry a
// second later or give up.
TEST(RobotProgram, ARushOfConnectionsWaitsForItAndIsServed) {
    TempFolder dir;
    RobotProcess robot(writeSettings(dir, settingsFor(dir)), dir / "err.txt");
    ASSERT_GT(robot.port(), 0) << robot.firstLine();
    // A stopped process cannot accept anything, so what happens next rests on the system's queue
    // for the listening socket alone. All 64 connections must find room there.
    robot.signal(SIGSTOP);
    constexpr int kRush = 64;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(robot.port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<int> socks;
    for (int i = 0; i < kRush; ++i) {
        // Non-blocking, so that connect() returns at once and all 64 attempts are under way before
        // any is waited for. Its own result says little then; the outcome is read from SO_ERROR
        // below.
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(s, 0);
        ::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        socks.push_back(s);
    }
    // The handshake ends at once when the system takes a connection in; a
    // dropped one would wait for its retry, a second on.
    int connected = 0;
    for (const int s : socks) {
        pollfd p{s, POLLOUT, 0};
        // Starts as a failure, so only an answer from getsockopt can make it 0.
        int error = 1;
        socklen_t len = sizeof error;
        // POLLOUT is also reported when a connection failed, which is why SO_ERROR has to be asked
        // as well. The wait of 500 ms is shorter than the second a dropped attempt needs for its
        // retry, so the first dropped one already makes the count fall short.
        if (::poll(&p, 1, 500) == 1 && ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &len) == 0 &&
            error == 0)
            ++connected;
    }
    // Closed while the robot is still stopped: when it goes on, it finds 64 connections whose
    // senders have left.
    for (const int s : socks)
        ::close(s);
    robot.signal(SIGCONT);
    EXPECT_EQ(connected, kRush);
    // And the robot serves on.
    httplib::Result r = robot.client().Get("/");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
}

TEST(RobotProgram, KilledInTheMiddleOfUploadsItKeepsEveryUploadThatGotAReceipt) {
    // 800 uploads in all and the kill after 80 receipts, which leaves the clients plenty to send
    // when it comes.
    constexpr int kClients = 20, kPerClient = 40, kKillAfter = 80;
    TempFolder dir;
    const std::vector<std::string> logs = uniqueLogs(kClients * kPerClient);
    // Kept in a variable because the second start has to use the same settings and so the same
    // data folder.
    const fs::path settings = writeSettings(dir, settingsFor(dir));
    std::mutex mutex;
    std::map<long long, int> receipts; // receipt -> upload
    std::atomic<int> answered{0}, failed{0};
    {
        RobotProcess robot(settings, dir / "err.txt");
        ASSERT_GT(robot.port(), 0) << robot.firstLine();
        std::atomic<bool> killed{false};
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                httplib::Client client = robot.client();
                for (int k = 0; k < kPerClient && !killed; ++k) {
                    // Numbers the uploads without overlap: client 3 has 120 to 159, and its sixth
                    // (k = 5) is 125.
                    const int i = c * kPerClient + k;
                    httplib::MultipartFormDataItems items = {{"logg", logs[i], "l.log", ""}};
                    httplib::Result r = client.Post("/skicka", items);
                    // Without a receipt nothing is promised: the upload may have been stored just
                    // before the kill or not at all.
                    if (!r || r->status != 200) {
                        ++failed;
                        continue;
                    }
                    std::lock_guard lock(mutex);
                    // The receipt goes into the map before it is counted, so once 80 are counted
                    // at least 80 are recorded.
                    receipts[receiptNumber(r->body)] = i;
                    ++answered;
                }
            });
        // A robot that hangs ends the waiting after 60 seconds, and the check of answered below
        // then fails instead of the test running on for ever.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (answered < kKillAfter && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // SIGKILL cannot be caught, so the program gets no chance to finish or tidy up: only what
        // was already safely stored remains.
        EXPECT_EQ(robot.stop(SIGKILL), 128 + SIGKILL);
        // Set only after the kill, so that the clients run into a dead robot instead of stopping
        // by themselves. From then on each gives up before its next upload.
        killed = true;
        for (std::thread& t : clients)
            t.join();
    }
    std::printf("killed after %d receipts; %d uploads got no answer\n", answered.load(),
                failed.load());
    ASSERT_GE(answered.load(), kKillAfter);
    EXPECT_GT(failed.load(), 0); // it was killed with uploads under way

    // Started again on the same folder, it serves what it kept.
    RobotProcess again(settings, dir / "err.txt");
    // The program opens the database before the test does, so it is the program that has to cope
    // with what the kill left behind.
    ASSERT_GT(again.port(), 0) << again.firstLine();
    const httplib::Result list = again.client().Get("/mottagna");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 200);
    EXPECT_EQ(again.stop(), 0);

    Store store(dir / "data/robot.sqlite");
    EXPECT_EQ(store.integrityCheck(), "ok");
    for (const auto& [receipt, i] : receipts) {
        SCOPED_TRACE(receipt);
        const std::optional<StoredUpload> kept = store.upload(receipt);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->log, logs[static_cast<std::size_t>(i)]);
    }
    // Nothing kept twice, and at most the uploads under way beside the ones
    // with receipts.
    std::set<std::string> stored;
    // Looks through the ids from 1 up to the count and skips a number that holds nothing. A text
    // seen before means that one upload was stored twice.
    for (long long id = 1; id <= store.uploadCount(); ++id) {
        if (const std::optional<StoredUpload> u = store.upload(id)) {
            EXPECT_TRUE(stored.insert(u->log).second) << "upload " << id << " twice";
        }
    }
    EXPECT_GE(store.uploadCount(), static_cast<long long>(receipts.size()));
    // A client sends one upload at a time, so at most 20 can have been stored with their receipts
    // lost on the way. With 85 receipts, the store may hold 85 to 105 uploads.
    EXPECT_LE(store.uploadCount(), static_cast<long long>(receipts.size()) + kClients);
}

} // namespace
