// The committee's page behind its token: signing in, the logs as a zip,
// the whole check run with the committee's tool and the published results.
#include "robot_fixture.h"

#include <cstdlib>

namespace {

using namespace kvist::robot;
using namespace kvist::robot::testing;
namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Takes only the name=value pair that a browser sends back. The attributes after the first ';' in
// a Set-Cookie header must be cut off before it is passed here.
httplib::Headers withCookie(const std::string& cookie) {
    return {{"Cookie", cookie}};
}

TEST(CommitteePage, TheTokenGoesInAFormAndComesBackAsASessionCookie) {
    TestRobot robot;
    const httplib::Result form = robot.client().Get("/kommitte");
    // httplib gives an empty Result when no answer came, and reading through it would crash, so
    // the first request of the test is asserted before its body is looked at.
    ASSERT_TRUE(form);
    EXPECT_TRUE(contains(form->body, "<form method=\"post\" action=\"/kommitte/logga-in\">"));
    EXPECT_TRUE(contains(form->body, "<input type=\"password\" id=\"token\" name=\"token\""));

    const httplib::Result wrong = robot.client().Post(
        "/kommitte/logga-in", httplib::Params{{"token", "kommittens-hemliga-token-1235"}});
    EXPECT_EQ(wrong->status, 403);
    EXPECT_TRUE(contains(wrong->body, "Fel token."));
    EXPECT_FALSE(wrong->has_header("Set-Cookie"));
    // Nor does a token given in the address let anyone in.
    const httplib::Result inAddress = robot.client().Get(std::string("/kommitte?token=") + kToken);
    // The answer is the sign-in form again, which shows that the query string opened nothing. An
    // accepted token in an address would linger in the browser's history.
    EXPECT_TRUE(contains(inAddress->body, "Logga in"));

    const httplib::Result right =
        robot.client().Post("/kommitte/logga-in", httplib::Params{{"token", kToken}});
    // 303 makes the browser fetch the page with GET, so reloading it afterwards does not send the
    // token a second time.
    EXPECT_EQ(right->status, 303);
    EXPECT_EQ(right->get_header_value("Location"), "/kommitte");
    const std::string cookie = right->get_header_value("Set-Cookie");
    EXPECT_TRUE(contains(cookie, "; Path=/kommitte;"));
    EXPECT_TRUE(contains(cookie, "; HttpOnly; SameSite=Strict; Secure"));
    // The session has a value of its own; the token itself must not be stored in the browser.
    EXPECT_FALSE(contains(cookie, kToken));
    // Everything before the first ';' is the pair to send back. The requests below set the Cookie
    // header by hand, so Path, HttpOnly and the other attributes have no effect on them.
    const std::string session = cookie.substr(0, cookie.find(';'));
    // The name with its '=' is 15 characters and the value 64, so the pair is 79 in all.
    EXPECT_EQ(session.size(), std::string("kvist_kommitte=").size() + 64);

    const httplib::Result page = robot.client().Get("/kommitte", withCookie(session));
    EXPECT_TRUE(contains(page->body, "Kör kontrollen"));
    // Without no-store the browser could show the page again from its cache after signing out.
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-store");
    // Pointers, because httplib::Result can be moved but not copied, and a braced list of values
    // would have to copy them.
    for (const httplib::Result* r : {&form, &wrong, &right, &page})
        EXPECT_FALSE(contains((*r)->body, kToken));

    // Signed out, the cookie opens nothing.
    EXPECT_EQ(robot.client().Post("/kommitte/logga-ut", withCookie(session), "", "")->status, 303);
    // The same cookie is sent again by hand, so this passes only if the session has ended in the
    // robot. Telling the browser to forget the cookie would not be enough.
    EXPECT_EQ(robot.client().Get("/kommitte/loggar.zip", withCookie(session))->status, 403);
}

TEST(CommitteePage, WithoutATokenInTheSettingsThePageIsClosed) {
    TestRobot robot([](RobotSettings& s) { s.token.clear(); });
    EXPECT_TRUE(contains(robot.client().Get("/kommitte")->body, "Kommitténs sida är stängd"));
    // Not even an empty token opens it.
    for (const char* token : {"", "x"}) {
        // The empty token equals the cleared setting, so a plain comparison of the two would let
        // it in. "x" stands for an ordinary wrong token.
        const httplib::Result r =
            robot.client().Post("/kommitte/logga-in", httplib::Params{{"token", token}});
        EXPECT_EQ(r->status, 403);
        EXPECT_FALSE(r->has_header("Set-Cookie"));
    }
}

TEST(CommitteePage, GuessingTheTokenIsSlowedAndFormsFromOtherSitesAreRefused) {
    TestRobot robot([](RobotSettings& s) { s.signInsPerMinute = 3; });
    // Has to come before the guesses, as it is the first of the three sign-ins allowed per minute.
    // The two wrong tokens below are the second and third, and the fourth attempt meets the limit.
    // The session is then used for the rest of the test.
    const std::string session = robot.signIn();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(robot.client()
                      .Post("/kommitte/logga-in", httplib::Params{{"token", "gissning"}})
                      ->status,
                  403);
    // Past the limit the right token is refused like a wrong one. Otherwise a guesser could go on
    // at full speed and see from the answer when a guess was right.
    const httplib::Result slowed =
        robot.client().Post("/kommitte/logga-in", httplib::Params{{"token", kToken}});
    EXPECT_EQ(slowed->status, 429);
    EXPECT_FALSE(slowed->has_header("Set-Cookie"));

    // The session is valid in each request from here on, so a 403 can only come from the headers
    // that tell where the form was sent from.
    httplib::Headers foreign = withCookie(session);
    foreign.emplace("Origin", "https://annan.example");
    EXPECT_EQ(robot.client().Post("/kommitte/publicera", foreign, "", "")->status, 403);
    // Browsers set Sec-Fetch-Site themselves and a page's script cannot change it, so it can be
    // relied on when no Origin is sent.
    httplib::Headers crossSite = withCookie(session);
    crossSite.emplace("Sec-Fetch-Site", "cross-site");
    EXPECT_EQ(robot.client().Post("/kommitte/kontrollera", crossSite, "", "")->status, 403);
    // A page that keeps its origin to itself: only a form the browser
    // calls the robot's own.
    httplib::Headers hidden = withCookie(session);
    // "null" names no site: it fits the robot's own page as well as a foreign one. Alone it is
    // refused; line by line the only change before the second attempt is the added Sec-Fetch-Site.
    hidden.emplace("Origin", "null");
    EXPECT_EQ(robot.client().Post("/kommitte/kontrollera", hidden, "", "")->status, 403);
    hidden.emplace("Sec-Fetch-Site", "same-origin");
    EXPECT_EQ(robot.client().Post("/kommitte/kontrollera", hidden, "", "")->status, 303);
    httplib::Headers own = withCookie(session);
    // Origin is held against the Host of the same request, so both name the same address and port.
    // The port is asked of the robot because it differs from run to run.
    own.emplace("Origin", "http://127.0.0.1:" + std::to_string(robot.port()));
    own.emplace("Host", "127.0.0.1:" + std::to_string(robot.port()));
    EXPECT_EQ(robot.client().Post("/kommitte/kontrollera", own, "", "")->status, 303);
}

// The files a zip holds, by name, read back with Debian's unzip.
std::map<std::string, std::string> unzipped(const TempFolder& dir, const std::string& zip) {
    // The zip is written to a file first since unzip needs to seek in it: a zip's directory stands
    // at its end.
    dir.write("loggar.zip", zip);
    const fs::path out = dir / "uppackat";
    // -o overwrites without asking, as a question would leave the test waiting for an answer. The
    // single quotes keep spaces in the folder's path from splitting the command.
    const std::string command = "unzip -qq -o '" + (dir / "loggar.zip").string() + "' -d '" +
                                out.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // -t reads each entry again and compares its checksum, without writing anything.
    EXPECT_EQ(
        std::system(("unzip -tqq '" + (dir / "loggar.zip").string() + "' >/dev/null").c_str()), 0);
    // The key is the path inside the zip with forward slashes, such as "loggar/SM5ABC.log", so the
    // caller can compare names and contents in one step. Folders get no entry.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(out))
        if (e.is_regular_file())
            files[fs::relative(e.path(), out).generic_string()] = readBytes(e.path());
    return files;
}

TEST(CommitteePage, TheZipHoldsTheLatestLogOfEachCallUnderItsCall) {
    TestRobot robot;
    // Two different numbers give the same call two different logs; with equal texts the test could
    // not tell which one the zip holds.
    const std::string older = programLog("SM5ABC", 10), newer = programLog("SM5ABC", 14);
    const std::string portable = programLog("SM3DDD/P");
    // The older log goes first and the newer last, with another call between them. The sender's
    // file name climbs out of its folder on purpose: the names in the zip must come from the call
    // instead.
    for (const std::string* log : {&older, &portable, &newer})
        ASSERT_EQ(robot.upload(*log, "../x.log")->status, 200);
    EXPECT_EQ(robot.client().Get("/kommitte/loggar.zip")->status, 403);

    const httplib::Result zip =
        robot.client().Get("/kommitte/loggar.zip", withCookie(robot.signIn()));
    ASSERT_EQ(zip->status, 200);
    EXPECT_EQ(zip->get_header_value("Content-Type"), "application/zip");
    EXPECT_EQ(zip->get_header_value("Content-Disposition"), "attachment; filename=\"loggar.zip\"");
    TempFolder dir;
    const std::map<std::string, std::string> files = unzipped(dir, zip->body);
    // The slash in SM3DDD/P becomes '-', since in a zip it would make a folder SM3DDD with a file
    // P.log. Comparing whole maps also rules out extra entries, such as the older log of SM5ABC.
    EXPECT_EQ(files, (std::map<std::string, std::string>{{"loggar/SM3DDD-P.log", portable},
                                                         {"loggar/SM5ABC.log", newer}}));
}

TEST(CommitteePage, TheCheckRunsWithTheCommitteesToolAndItsPageIsPublishedOnRequest) {
    TestRobot robot;
    for (const char* name : {"xz1aa.log", "xz2bb.log", "xz3cc.log", "xz4dd.log"})
        ASSERT_EQ(robot.upload(fixtureLog(std::string("committee/logs/") + name))->status, 200);
    const httplib::Headers session = withCookie(robot.signIn());

    // Nothing to publish before a run.
    EXPECT_EQ(robot.client().Post("/kommitte/publicera", session, "", "")->status, 303);
    // The POST answers 303 whether or not there was something to publish; the reason is shown on
    // the page fetched next in the same session.
    EXPECT_TRUE(contains(robot.client().Get("/kommitte", session)->body,
                         "Kör kontrollen först: det finns inget resultat att publicera."));

    EXPECT_EQ(robot.client().Post("/kommitte/kontrollera", session, "", "")->status, 303);
    // Fetched straight after the POST with no waiting, so the run has to be finished by the time
    // this page is made.
    const httplib::Result page = robot.client().Get("/kommitte", session);
    EXPECT_TRUE(contains(page->body, "Kontrollen är klar: 4 loggar."));
    // What the tool says, line by line.
    EXPECT_TRUE(contains(page->body,
                         "<pre>Testen antagen: ZRF-MT-CW, den test flest loggar anger (4 av 4); "
                         "ange --contest för att välja.\nTestens tid antagen: 2007-03-18 "
                         "1400-1500 UTC, de 60 minuter med flest QSO den dag flest loggar har; "
                         "ange --period för att välja.\n"
                         "XZ1AA.log:22: Fel i körd station:, &quot;              "
                         "&quot; Felaktig anropssignal\n4 loggar, 17 QSO-rader.\n"
                         "Resultat: resultat/resultat.html\n</pre>"));
    EXPECT_FALSE(contains(page->body, robot.dir().path().string())); // no folders of the robot's
    // The links lie below /kommitte, the path the session cookie is limited to, so the browser
    // sends the cookie along when they are followed.
    EXPECT_TRUE(contains(page->body, "<a href=\"/kommitte/kontroll/resultat.html\">"));
    EXPECT_TRUE(contains(page->body, "<a href=\"/kommitte/kontroll/rapporter/XZ1AA.txt\">"));

    const httplib::Result run = robot.client().Get("/kommitte/kontroll/resultat.html", session);
    ASSERT_EQ(run->status, 200);
    EXPECT_TRUE(contains(run->body, "<h2>SINGLE-OP</h2>"));
    // Before publishing, the result exists only for the committee: 403 at its own address without
    // a session, and 404 at the public one.
    EXPECT_EQ(robot.client().Get("/kommitte/kontroll/resultat.html")->status, 403);
    EXPECT_EQ(robot.client().Get("/resultat.html")->status, 404);

    EXPECT_EQ(robot.client().Post("/kommitte/publicera", session, "", "")->status, 303);
    const httplib::Result published = robot.client().Get("/resultat.html");
    ASSERT_EQ(published->status, 200);
    // The public gets exactly the page that the committee looked through before publishing.
    EXPECT_EQ(published->body, run->body);
    // Unlike the robot's own pages, the tool's page may carry its styles inline, while scripts,
    // forms and outside resources stay shut out.
    EXPECT_EQ(published->get_header_value("Content-Security-Policy"),
              "default-src 'none'; style-src 'unsafe-inline'; form-action 'none'; "
              "frame-ancestors 'none'; base-uri 'none'");
    const httplib::Result report = robot.client().Get("/rapporter/XZ1AA.txt");
    ASSERT_EQ(report->status, 200);
    EXPECT_EQ(report->get_header_value("Content-Type"), "text/plain; charset=utf-8");
    // rfind with position 0 can match only at the very start, so 0 means that the report begins
    // with these words.
    EXPECT_EQ(report->body.rfind("Kontrollrapport för XZ1AA", 0), 0u);
    // Published stays published, also when the next run is not.
    ASSERT_EQ(robot.upload(programLog("SM5ABC"))->status, 200);
    EXPECT_EQ(robot.client().Post("/kommitte/kontrollera", session, "", "")->status, 303);
    EXPECT_EQ(robot.client().Get("/resultat.html")->body, published->body);
}

} // namespace
