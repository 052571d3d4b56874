// The robot's pages and its answers to bad input, through real requests to
// a robot served in this process on a loopback port.
#include "robot_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace kvist::robot;
using namespace kvist::robot::testing;
namespace fs = std::filesystem;

// Compared as a whole, so a change of the policy in the robot has to be made here too. It allows
// no scripts; styles may come only from the robot's own address, and forms may be sent only there.
constexpr char kPagePolicy[] = "default-src 'none'; style-src 'self'; form-action 'self'; "
                               "frame-ancestors 'none'; base-uri 'none'";

// An empty part is found in every text, which matters where the part comes from a list of cases.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What every page of the robot's own carries.
void expectOwnPage(const httplib::Result& r) {
    // A failed ASSERT leaves only this helper; the test that called it goes on with its next line.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_header_value("Content-Security-Policy"), kPagePolicy);
    EXPECT_EQ(r->get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(r->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_TRUE(contains(r->body, "<html lang=\"sv\">"));
    EXPECT_TRUE(contains(r->body, "<main>"));
    // Without the closing '>', so that a tag with attributes is found as well. The test of markup
    // in the fields relies on this for its script tags.
    EXPECT_FALSE(contains(r->body, "<script"));
}

TEST(RobotPages, TheOperatorsFormSendsAFileWithoutScripts) {
    TestRobot robot([](RobotSettings& s) { s.deadline = parseUtc("2026-12-20T23:59"); });
    const httplib::Result r = robot.client().Get("/");
    expectOwnPage(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_TRUE(contains(r->body, "<form method=\"post\" action=\"/skicka\" "
                                  "enctype=\"multipart/form-data\">"));
    EXPECT_TRUE(contains(r->body, "<label for=\"logg\">Loggfil</label>"));
    EXPECT_TRUE(contains(r->body, "id=\"logg\" name=\"logg\" required"));
    EXPECT_TRUE(contains(r->body, "Loggar tas emot till 2026-12-20 23:59 UTC."));
    // The page policy shuts out inline styles, so the look of the pages depends on this file being
    // served by the robot itself.
    const httplib::Result css = robot.client().Get("/stil.css");
    ASSERT_TRUE(css);
    EXPECT_EQ(css->get_header_value("Content-Type"), "text/css; charset=utf-8");
}

TEST(RobotPages, AnAcceptedLogGetsItsReceiptAndIsKeptAsSent) {
    TestRobot robot;
    const std::string log = fixtureLog("committee/logs/xz1aa.log");
    const httplib::Result r = robot.upload(log);
    expectOwnPage(r);
    EXPECT_EQ(r->status, 200);
    // A new robot starts with an empty store, so the first receipt is 1. The same number finds the
    // upload in the store below.
    EXPECT_EQ(receiptNumber(r->body), 1);
    EXPECT_TRUE(contains(r->body, "<h1>Loggen är mottagen</h1>"));
    EXPECT_TRUE(contains(r->body, "<div role=\"status\">\n<p class=\"ok\"><strong>Godkänd för "
                                  "testen.</strong></p>"));
    EXPECT_TRUE(contains(r->body, "<dt>Mottagen</dt><dd>2026-12-13 09:00:00 UTC</dd>"));
    EXPECT_TRUE(contains(r->body, "<dt>Anrop</dt><dd>XZ1AA</dd>"));
    EXPECT_TRUE(contains(r->body, "<dt>Kategori</dt><dd>SINGLE-OP</dd>"));
    EXPECT_TRUE(contains(r->body, "<dt>Uppgiven poäng</dt><dd>98 (7 QSO, 7 multiplar)"));
    // The check's finding, with the log's own line number.
    EXPECT_TRUE(contains(r->body, "<li>Rad 22: Fel i körd station:, &quot;              &quot; "
                                  "Felaktig anropssignal</li>"));
    const std::optional<StoredUpload> kept = robot.store().upload(1);
    ASSERT_TRUE(kept);
    // The log is kept byte for byte, not as it was read or tidied by the check.
    EXPECT_EQ(kept->log, log);
    EXPECT_EQ(kept->call, "XZ1AA");
    EXPECT_TRUE(kept->accepted);
}

TEST(RobotPages, ALogSentAgainReplacesTheEarlierAndBothAreKept) {
    TestRobot robot;
    const std::string first = programLog("SM5ABC", 12);
    const std::string second = programLog("SM5ABC", 14);
    ASSERT_EQ(robot.upload(first)->status, 200);
    // Moves the robot's own clock, with no real waiting. The three uploads come at 09:00, 09:05
    // and 09:10 and get receipts 1, 2 and 3.
    robot.advance(std::chrono::minutes(5));
    ASSERT_EQ(robot.upload(programLog("SM6XYZ"))->status, 200);
    robot.advance(std::chrono::minutes(5));
    const httplib::Result again = robot.upload(second);
    ASSERT_EQ(again->status, 200);
    EXPECT_EQ(receiptNumber(again->body), 3);
    EXPECT_TRUE(contains(again->body, "Den ersätter loggen som kom 2026-12-13 09:00:00 UTC "
                                      "(kvitto 1). Båda sparas; den senaste gäller."));
    // All three uploads remain, while currentLogs() gives one for each call: the second log of
    // SM5ABC and the only one of SM6XYZ.
    EXPECT_EQ(robot.store().uploadCount(), 3);
    EXPECT_EQ(robot.store().upload(1)->log, first);
    const std::vector<StoredUpload> current = robot.store().currentLogs();
    ASSERT_EQ(current.size(), 2u);
    EXPECT_EQ(current[0].call, "SM5ABC");
    EXPECT_EQ(current[0].log, second);

    // "Mottagna loggar": each call once, with its latest upload, newest first.
    const httplib::Result list = robot.client().Get("/mottagna");
    expectOwnPage(list);
    EXPECT_TRUE(contains(list->body, "<h1>Mottagna loggar</h1>"));
    EXPECT_TRUE(contains(list->body, "<th scope=\"col\">Anrop</th>"));
    // The positions are kept, not just whether the rows are there, because their order is compared
    // below: 09:10 has to stand before 09:05.
    const std::size_t abc = list->body.find("<tr><td>SM5ABC</td><td>SINGLE-OP</td><td>2026-12-13 "
                                            "09:10</td></tr>");
    const std::size_t xyz = list->body.find("<tr><td>SM6XYZ</td><td>SINGLE-OP</td><td>2026-12-13 "
                                            "09:05</td></tr>");
    // Both rows must be found before they are compared. npos is the largest value there is, so a
    // missing row for SM6XYZ would otherwise pass as standing last.
    ASSERT_NE(abc, std::string::npos);
    ASSERT_NE(xyz, std::string::npos);
    EXPECT_LT(abc, xyz);
    // Counts calls, not uploads: 2, although 3 logs were sent.
    EXPECT_TRUE(contains(list->body, "2 stationer har skickat logg."));
}

TEST(RobotPages, ALogThatCannotBePlacedIsKeptButNotAccepted) {
    TestRobot robot;
    const httplib::Result r = robot.upload(programLog("SM5ABC", 12, "MULTI-OP"));
    expectOwnPage(r);
    // Still 200 with a receipt, since the file is a log and is kept. Only files that cannot be
    // read as a log, or that lack a usable call, get 422.
    EXPECT_EQ(r->status, 200);
    EXPECT_TRUE(contains(r->body, "<p class=\"fel\"><strong>Inte godkänd för testen:</strong> "
                                  "kategorin kan inte placeras: okänd CATEGORY "
                                  "&quot;MULTI-OP&quot;.</p>"));
    EXPECT_FALSE(robot.store().upload(1)->accepted);
}

TEST(RobotPages, AUtf16LogWithItsMarkIsReadAsTheSameLog) {
    TestRobot robot;
    const std::string log = programLog("SM5ABC");
    // FF FE is the byte order mark of little-endian UTF-16. Each character is then followed by a
    // zero byte, 'S' becoming 53 00, which is right only as long as the log is plain ASCII.
    std::string utf16 = "\xFF\xFE";
    for (char c : log) {
        utf16 += c;
        utf16 += '\0';
    }
    const httplib::Result r = robot.upload(utf16);
    ASSERT_EQ(r->status, 200);
    EXPECT_TRUE(contains(r->body, "<dt>Anrop</dt><dd>SM5ABC</dd>"));
    EXPECT_TRUE(contains(r->body, "Godkänd för testen."));
    // The store holds the bytes as sent, mark included, although the check worked on the converted
    // text.
    EXPECT_EQ(robot.store().upload(1)->log, utf16);
}

// Uploads that are no log: each gets its reason, and nothing is kept.
TEST(RobotBadInput, WhatIsNoLogIsRefusedWithItsReasonAndNotKept) {
    // The same encoding as in the test above but without the mark, which makes the difference
    // between being read and being refused.
    std::string utf16NoMark;
    for (char c : programLog("SM5ABC")) {
        utf16NoMark += c;
        utf16NoMark += '\0';
    }
    // The binary case gives its length, 20, because a string built from the literal alone would
    // end at its first zero byte. In the last case the call comes back in capitals, cut to 10
    // characters and escaped: "<SCRIPT>AL" is what is left of the script.
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "Filen är ingen logg: tom fil."},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20),
         "Filen är ingen logg:"},
        {"utf-16 without its mark", utf16NoMark, "Filen är ingen logg:"},
        {"text without log lines", "Hej kommittén!\r\nHär kommer min logg.\r\n",
         "Filen är ingen logg:"},
        {"no call at all", "START-OF-LOG: 2.0\r\nCATEGORY: SINGLE-OP\r\nEND-OF-LOG:\r\n",
         "CALLSIGN saknas"},
        {"a script as the call", programLog("<script>alert(1)</script>"),
         "CALLSIGN &quot;&lt;SCRIPT&gt;AL&quot; är ingen anropssignal."},
    };
    // One robot serves all the cases, so the single count at the end shows that none of them left
    // anything in the store.
    TestRobot robot;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const httplib::Result r = robot.upload(c.bytes);
        expectOwnPage(r);
        EXPECT_EQ(r->status, 422);
        EXPECT_TRUE(contains(r->body, "<h1>Loggen togs inte emot</h1>"));
        EXPECT_TRUE(contains(r->body, "<div role=\"alert\">"));
        EXPECT_TRUE(contains(r->body, c.says)) << r->body;
        EXPECT_TRUE(contains(r->body, "Inget sparades"));
    }
    // A form without the file.
    const httplib::Result none =
        robot.client().Post("/skicka", httplib::MultipartFormDataItems{{"annat", "x", "", ""}});
    expectOwnPage(none);
    // 400 and not 422: here the form itself lacks its file, so there is no content to judge.
    EXPECT_EQ(none->status, 400);
    EXPECT_TRUE(contains(none->body, "Ingen loggfil kom med."));
    EXPECT_EQ(robot.store().uploadCount(), 0);
}

TEST(RobotBadInput, MarkupInEveryFieldIsShownAsText) {
    TestRobot robot;
    // Each field gets markup that would run as a script if a page showed it unescaped. The
    // category also gets "<b>" and the QSO line "<img", so a failure tells which of them slipped
    // through.
    const std::string evil = "<script>alert(1)</script>";
    std::string log = programLog("SM5ABC", 12, evil + "<b>", "SOAPBOX: " + evil + "\r\n");
    // The markup goes in right after each tag and the field's own text follows it. The tags must
    // be present in the log, as replace() throws when find() gives npos.
    for (const char* tag : {"NAME: ", "CLUB: ", "ADDRESS: "})
        log.replace(log.find(tag), std::string(tag).size(), tag + evil);
    // In a QSO line too: an unreadable line's text comes back in the findings.
    log.insert(log.find("END-OF-LOG:"), "QSO: <img src=x onerror=alert(1)> " + evil + "\r\n");
    // The quote and '>' would end an attribute if the name were put into one. It calls alert(2),
    // not alert(1), so it can be told from the markup inside the log.
    const httplib::Result r = robot.upload(log, "\"><script>alert(2)</script>.log");
    expectOwnPage(r);
    ASSERT_EQ(r->status, 200);
    EXPECT_FALSE(contains(r->body, "<b>"));
    EXPECT_FALSE(contains(r->body, "<img"));
    EXPECT_FALSE(contains(r->body, "alert(2)")); // the file's name is never shown
    EXPECT_TRUE(contains(r->body, "&lt;script&gt;alert(1)&lt;/script&gt;&lt;b&gt;"));
    const httplib::Result list = robot.client().Get("/mottagna");
    expectOwnPage(list);
    // The list is made by another request from what was stored, so it has to do its own escaping.
    EXPECT_TRUE(contains(list->body, "<td>&lt;script&gt;alert(1)&lt;/script&gt;&lt;b&gt;</td>"));
}

TEST(RobotBadInput, TheSendersFileNameNeverReachesTheDisk) {
    TestRobot robot;
    // Ways out of a folder: climbing with slashes, the same with backslashes, an absolute path, a
    // climb in the middle of a name, and no name at all.
    for (const char* name : {"../../../../tmp/kvist-robot-escape.log", "..\\..\\boot.ini",
                             "/etc/passwd", "a/../../b.log", ""}) {
        SCOPED_TRACE(name);
        const httplib::Result r = robot.upload(programLog("SM5ABC"), name);
        ASSERT_EQ(r->status, 200);
        // The empty name would be found in every page and fail the check, so a control character
        // that the page should not hold is searched for instead.
        EXPECT_FALSE(contains(r->body, name[0] ? name : "\x01"));
    }
    // The first name in the list would lead here if it were followed. The loop below accepts any
    // name beginning with robot.sqlite, since SQLite can put files such as a journal or a -wal
    // beside its database.
    EXPECT_FALSE(fs::exists("/tmp/kvist-robot-escape.log"));
    // Nothing in the robot's folder but its store.
    for (const fs::directory_entry& e : fs::directory_iterator(robot.dir().path()))
        EXPECT_EQ(e.path().filename().string().rfind("robot.sqlite", 0), 0u) << e.path();
    EXPECT_EQ(robot.store().uploadCount(), 5);
}

TEST(RobotBadInput, ATooLargeUploadIsRefusedByItsLength) {
    // 4096 bytes, shown to the sender as 4 kB.
    TestRobot robot([](RobotSettings& s) { s.maxUploadBytes = 4 * 1024; });
    const httplib::Result r = robot.upload(programLog("SM5ABC", 200));
    expectOwnPage(r);
    EXPECT_EQ(r->status, 413);
    EXPECT_TRUE(contains(r->body, "Filen är för stor: en logg är högst 4 kB."));
    // Just over the limit, but within the room the form takes around it.
    std::string log = programLog("SM5ABC", 12);
    // The added line alone is 4107 bytes: 9 for its tag, 4096 for the x's and 2 for the line end.
    // The form's own parts make every request longer than its file, so the length of the request
    // cannot settle this case and the file itself has to be measured.
    log.insert(log.find("QSO:"), "SOAPBOX: " + std::string(4 * 1024, 'x') + "\r\n");
    const httplib::Result nearly = robot.upload(log);
    EXPECT_EQ(nearly->status, 413);
    EXPECT_EQ(robot.store().uploadCount(), 0);
}

// A raw connection: what a browser or a script could send.
class RawConnection {
  public:
    // A failed connection is not reported here: connected_ stays false and send() then returns
    // false.
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        // Ends a recv() after 5 seconds, so a robot that neither answers nor closes makes the test
        // fail instead of hang.
        timeval t{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    }
    ~RawConnection() { ::close(fd_); }
    bool send(const std::string& bytes) {
        // MSG_NOSIGNAL is needed because the robot may close while the test is still sending; the
        // SIGPIPE raised otherwise would end the whole test program. Anything less than all the
        // bytes counts as a failure.
        return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                                 static_cast<ssize_t>(bytes.size());
    }
    // Everything until the robot closes the connection (or 5 s pass).
    std::string answer() {
        std::string out;
        char buffer[4096];
        // recv() gives 0 when the robot closes and -1 on an error or the timeout. Both end the
        // loop, and what came before is returned, perhaps an empty string.
        for (ssize_t n; (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
        return out;
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

TEST(RobotBadInput, ATwoGigabyteUploadIsRefusedBeforeItsBodyIsRead) {
    TestRobot robot;
    // The blank line that ends the headers is left out, because each case below ends them in its
    // own way. The length is 2 to the power of 31, one more than a signed 32-bit number can hold.
    const std::string head = "POST /skicka HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: multipart/form-data; boundary=gr\r\n"
                             "Content-Length: 2147483648\r\n";
    {
        // Asking first: the answer comes instead of "100 Continue".
        RawConnection c(robot.port());
        ASSERT_TRUE(c.send(head + "Expect: 100-continue\r\n\r\n"));
        const std::string a = c.answer();
        // The 413 has to be the very first line. A "100 Continue" before it would have invited the
        // client to send the body.
        EXPECT_EQ(a.rfind("HTTP/1.1 413 ", 0), 0u) << a;
        EXPECT_TRUE(contains(a, "Filen är för stor"));
        EXPECT_TRUE(contains(a, std::string("Content-Security-Policy: ") + kPagePolicy));
    }
    {
        // Sending at once: the robot answers after 64 kB of the 2 GB and
        // closes; what was sent is never read as a request of its own.
        RawConnection c(robot.port());
        ASSERT_TRUE(c.send(head + "\r\n" + std::string(64 * 1024, 'x')));
        const std::string a = c.answer();
        EXPECT_EQ(a.rfind("HTTP/1.1 413 ", 0), 0u) << a;
        // The search starts at 1 to pass over the status line at 0. A second one would mean that
        // the x's had been taken for another request and answered.
        EXPECT_EQ(a.find("HTTP/1.1", 1), std::string::npos) << a;
    }
    {
        // A body of unknown length is not taken.
        RawConnection c(robot.port());
        // The chunk size is hexadecimal, 65536 bytes, and only 4096 of them are sent. A robot that
        // waited for the whole chunk would give no answer, so 411 has to follow from the headers.
        ASSERT_TRUE(c.send("POST /skicka HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                           "Transfer-Encoding: chunked\r\n\r\n10000\r\n" +
                           std::string(4096, 'x')));
        EXPECT_EQ(c.answer().rfind("HTTP/1.1 411 ", 0), 0u);
    }
    EXPECT_EQ(robot.store().uploadCount(), 0);
    EXPECT_EQ(robot.client().Get("/")->status, 200); // and the robot goes on
}

TEST(RobotBadInput, AFloodFromOneAddressIsTurnedAwayWhileOthersGoOn) {
    TestRobot robot([](RobotSettings& s) {
        s.uploadsPerMinute = 3;
        s.behindProxy = true; // the test's two senders come through "the web server"
    });
    // Both senders connect from the loopback address, so only this header tells them apart. It
    // counts because behindProxy is set.
    const httplib::Headers flooder = {{"X-Real-IP", "192.0.2.7"}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(robot.upload(programLog("SM5ABC"), "a.log", flooder)->status, 200);
    for (int i = 0; i < 5; ++i) {
        const httplib::Result r = robot.upload(programLog("SM5ABC"), "a.log", flooder);
        expectOwnPage(r);
        EXPECT_EQ(r->status, 429);
        EXPECT_TRUE(contains(r->body, "För många uppladdningar från din adress."));
        // stoi() throws when the header is missing or holds no number, which fails the test too.
        // The wait is 1 to 60 seconds, as the limit is counted per minute and 0 would invite a new
        // try at once.
        const int wait = std::stoi(r->get_header_value("Retry-After"));
        EXPECT_GE(wait, 1);
        EXPECT_LE(wait, 60);
    }
    EXPECT_EQ(robot.upload(programLog("SM6XYZ"), "b.log", {{"X-Real-IP", "198.51.100.4"}})->status,
              200);
    // Three from the first sender and one from the second; the five that were turned away left
    // nothing.
    EXPECT_EQ(robot.store().uploadCount(), 4);
}

TEST(RobotBadInput, AfterTheDeadlineNothingIsTaken) {
    TestRobot robot([](RobotSettings& s) { s.deadline = parseUtc("2026-12-20T23:59"); });
    // The last minute before the deadline is still in time, while 23:59 itself is already too
    // late.
    robot.setNow("2026-12-20T23:58");
    EXPECT_EQ(robot.upload(programLog("SM5ABC"))->status, 200);
    robot.setNow("2026-12-20T23:59");
    const httplib::Result r = robot.upload(programLog("SM6XYZ"));
    expectOwnPage(r);
    EXPECT_EQ(r->status, 403);
    EXPECT_TRUE(contains(r->body, "Sista dag för loggar har passerat (2026-12-20 23:59 UTC). "
                                  "Loggar tas inte längre emot."));
    const httplib::Result form = robot.client().Get("/");
    // The form goes away as well, so nobody picks a file only to have it refused.
    EXPECT_FALSE(contains(form->body, "<form"));
    EXPECT_TRUE(contains(form->body, "Sista dag för loggar har passerat"));
    EXPECT_EQ(robot.store().uploadCount(), 1);
}

TEST(RobotPages, UnknownPathsAndUnpublishedResultsAnswerWithAPage) {
    TestRobot robot;
    // In the fourth path %2f is an encoded slash: decoded, it reads ../../robot.sqlite and aims at
    // the store. The last one belongs to the committee and is asked for without a session.
    for (const char* path : {"/finns-inte", "/resultat.html", "/rapporter/XZ1AA.txt",
                             "/rapporter/..%2f..%2frobot.sqlite", "/kommitte/kontroll/x.html"}) {
        SCOPED_TRACE(path);
        const httplib::Result r = robot.client().Get(path);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->status == 404 || r->status == 403) << r->status;
        EXPECT_EQ(r->get_header_value("Content-Security-Policy"), kPagePolicy);
        // A SQLite database file begins with the words "SQLite format 3", so finding them would
        // mean that the store itself had been sent.
        EXPECT_FALSE(contains(r->body, "SQLite"));
    }
}

} // namespace
