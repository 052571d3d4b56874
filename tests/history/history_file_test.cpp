/*
 * Checks how the bytes of a history file become entries, and which message the user gets when they
 * cannot. Most cases go through readHistory with bytes held in the test, where the file name
 * serves only for the message. readHistoryFile is tried on a stored file and on paths it must
 * refuse. A result carries either entries, perhaps with a count of skipped lines, or a problem
 * text and no entries.
 */
#include "history/history_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kvist {
namespace {

using Entries = std::vector<HistoryEntry>;

TEST(HistoryFile, ReadsEachVariantIntoItsEntries) {
    struct Case {
        const char* name;
        std::string bytes;
        HistoryFormat format;
        Entries entries;
        std::size_t skipped = 0;
    };
    const Entries two = {{u"SM5ABC", u"JO89AB", u"Kalle"}, {u"OH2XYZ", u"KP20", u"Matti"}};
    // The !!Order!! line decides which column is which, so both column orders must give the same
    // two entries. Comments, blank lines and the VER line are passed over without being counted as
    // skipped; a line without a usable call is counted. A repeated call stays in the entries,
    // since merging is left to CallHistory. In the name cases, the bytes C3 85 are Å in UTF-8,
    // while C5 followed by a plain letter is not valid UTF-8 and is read as Windows-1252.
    const Case cases[] = {
        {"comma", "!!Order!!,Call,Loc1,Name\nSM5ABC,JO89AB,Kalle\nOH2XYZ,KP20,Matti\n",
         HistoryFormat::CallHistory, two},
        {"semicolon and trailing separator, CR LF",
         "!!Order!!;Call;Name;Loc1;\r\nsm5abc;Kalle;jo89ab;\r\nOH2XYZ;Matti;KP20;\r\n",
         HistoryFormat::CallHistory, two},
        {"comments, blank lines and unknown columns",
         "# made by hand\n\n!!Order!!,Call,Sect,Name,Loc1,Exch1\n# a comment\nSM5ABC,XX,Kalle,"
         "JO89AB,5\n  \nOH2XYZ,,Matti,KP20,\n",
         HistoryFormat::CallHistory, two},
        {"byte-order mark and UTF-8 name",
         "\xEF\xBB\xBF!!Order!!,Call,Name\nSM5ABC,\xC3\x85sa\n",
         HistoryFormat::CallHistory,
         {{u"SM5ABC", u"", u"Åsa"}}},
        {"Windows-1252 name",
         "!!Order!!,Call,Name\nSM5ABC,\xC5sa\n",
         HistoryFormat::CallHistory,
         {{u"SM5ABC", u"", u"Åsa"}}},
        {"no locator or name columns",
         "!!Order!!,Call\nSM5ABC\nOH2XYZ,extra\n",
         HistoryFormat::CallHistory,
         {{u"SM5ABC", u"", u""}, {u"OH2XYZ", u"", u""}}},
        {"a wrong locator is dropped, a line without a call skipped",
         "!!Order!!,Call,Loc1\nSM5ABC,ZZ99\n,JO89\nNOCALL,JO89\n",
         HistoryFormat::CallHistory,
         {{u"SM5ABC", u"", u""}},
         2},
        {"partial list",
         "# MASTER list\n!! comment\nVER20261213\nsm5abc\r\nOH2XYZ\nSM5ABC\n\n",
         HistoryFormat::PartialList,
         {{u"SM5ABC", u"", u""}, {u"OH2XYZ", u"", u""}, {u"SM5ABC", u"", u""}}},
        {"partial list with a stray line",
         "SM5ABC\nhello there\n",
         HistoryFormat::PartialList,
         {{u"SM5ABC", u"", u""}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryRead r = readHistory(c.bytes, u"h.txt");
        // Skipped lines alone are no problem: one usable call is enough for the file to be
        // accepted.
        EXPECT_EQ(r.problem, u"");
        EXPECT_EQ(r.format, c.format);
        EXPECT_EQ(r.entries, c.entries);
        EXPECT_EQ(r.skippedLines, c.skipped);
    }
}

TEST(HistoryFile, BadContentGivesAProblemAndNoEntries) {
    struct Case {
        const char* name;
        std::string bytes;
        const char16_t* problem;
    };
    // A file with nothing but comments is reported as having no calls, while text in which no line
    // is a call is reported as damaged. The binary case needs its explicit length of 10, seven
    // bytes for the first line and three after it, because a string built from the literal alone
    // would end at the zero byte. Its valid first line does not save it.
    const Case cases[] = {
        {"empty", "", u"Filen h.txt innehåller inga anrop."},
        {"only comments", "# nothing\n\n", u"Filen h.txt innehåller inga anrop."},
        {"binary", std::string("SM5ABC\n\0\x01\x02", 10), u"Filen h.txt är ingen textfil."},
        {"no Call column", "!!Order!!,Name,Loc1\nKalle,JO89\n",
         u"Filen h.txt är skadad: raden !!Order!! saknar kolumnen Call eller skiljetecken."},
        {"no separator", "!!Order!! Call Name\nSM5ABC Kalle\n",
         u"Filen h.txt är skadad: raden !!Order!! saknar kolumnen Call eller skiljetecken."},
        {"no line holds a call", "this is a letter\nnot a list\n",
         u"Filen h.txt är skadad: ingen rad innehåller ett anrop."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryRead r = readHistory(c.bytes, u"h.txt");
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_TRUE(r.entries.empty());
    }
}

// The path is joined at compile time from the KVIST_TEST_DATA literal. The third entry has no
// name, so an empty last field is covered too.
TEST(HistoryFile, ReadsTheFileTheCommitteeToolWrites) {
    const HistoryRead r = readHistoryFile(KVIST_TEST_DATA "/history/anropshistorik.txt");
    ASSERT_EQ(r.problem, u"");
    EXPECT_EQ(r.format, HistoryFormat::CallHistory);
    const Entries expected = {{u"SM5ABC", u"JO89AB", u"Kalle"},
                              {u"SM5ACD", u"JO89CD", u"Åsa"},
                              {u"SM5BB", u"JO99XX", u""},
                              {u"OH2XYZ", u"KP20LE", u"Matti"}};
    EXPECT_EQ(r.entries, expected);
}

TEST(HistoryFile, MissingFolderAndHugeFilesAreRefusedBeforeReading) {
    const auto dir = std::filesystem::temp_directory_path() / "kvist_history_file_test";
    std::filesystem::create_directories(dir);
    // The messages carry only the last part of the path, not the whole folder name.
    EXPECT_EQ(readHistoryFile((dir / "gone.txt").string()).problem, u"Filen gone.txt finns inte.");
    EXPECT_EQ(readHistoryFile(dir.string()).problem, u"kvist_history_file_test är ingen fil.");
    const auto huge = dir / "huge.txt";
    {
        // The inner block closes the stream, so the line is on disk before the file is resized.
        std::ofstream out(huge, std::ios::binary);
        out << "SM5ABC\n";
    }
    // Growing the file by resizing avoids writing 32 MB. One byte over the limit is the smallest
    // size that must be refused, and since the file starts with a valid call, its size is what the
    // message has to name.
    std::filesystem::resize_file(huge, kHistoryFileLimit + 1);
    const HistoryRead r = readHistoryFile(huge.string());
    EXPECT_EQ(r.problem, u"Filen huge.txt är för stor för en anropshistorik (över 32 MB).");
    EXPECT_TRUE(r.entries.empty());
    std::filesystem::remove_all(dir);
}

// The shape is two letters A to R, two digits and, if present, two letters A to X. SJ89 fails
// because S comes after R, and JO89AY because Y comes after X; lengths 3, 5 and 7 fail as well.
// Lower case is refused here, although readHistory turns jo89ab into JO89AB.
TEST(HistoryFile, LocatorShape) {
    for (const char16_t* good : {u"JO89", u"JO89AB", u"AA00XX", u"RR99"})
        EXPECT_TRUE(isLocator(good)) << toUtf8(good);
    for (const char16_t* bad : {u"", u"JO8", u"JO89A", u"SJ89", u"JO89AY", u"jo89", u"JO89ABC"})
        EXPECT_FALSE(isLocator(bad)) << toUtf8(bad);
}

} // namespace
} // namespace kvist
