/*
 * Triggers the export action in the application with scripted dialog answers, then checks the file
 * on disk, the message shown and the state of the log. A test loads the example log, queues its
 * answer for the save dialog and triggers the action, in that order. Expected records and counts
 * come from writeAdif() on the same lines, so these tests cover the path around that function and
 * not the details of its format.
 */
#include "overview/adif.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"
#include "support/app_fixture.h"
#include "support/overview_driver.h"

#include <QDir>
#include <QFile>

namespace kvist::testing {
namespace {

using Kind = ScriptedDialogs::Kind;

class AdifExportTest : public AppFixture {
  protected:
    // Base class parts are constructed first, so window exists when the driver is given it.
    OverviewDriver ov{window};
    void loadExample() {
        loadLog(readLogFile(QStringLiteral(KVIST_TEST_DATA "/score_example.log")));
        prepareRow();
    }
};

TEST_F(AdifExportTest, WritesTheCountedQsosBesideTheLogAndLeavesTheLogAlone) {
    loadExample();
    // This line is no QSO: it is the "1 annan rad" of the message and the 1 added to the
    // duplicates below.
    ui.lines().append(u"a line of notes");
    // Set after the append, so that the check at the end tells whether the export itself touched
    // the flag.
    ui.setLogSaved(true);
    const QString before = logText();
    const QString path = inWork(QStringLiteral("ut.adi"));
    dialogs.answerSave(path);
    ov.exportAdifAction()->trigger();

    const auto saves = dialogs.shownOf(Kind::Save);
    ASSERT_EQ(saves.size(), 1u);
    // The log's own name with ".adi", in the log's folder.
    EXPECT_EQ(saves[0].file.fileName,
              QDir::current().filePath(QStringLiteral("XZ9K_MT0703_CW.adi")));
    EXPECT_EQ(saves[0].file.defaultSuffix, QStringLiteral("adi"));
    EXPECT_TRUE(saves[0].file.overwritePrompt);

    const QByteArray bytes = fileBytes(path);
    // "x" takes the place of the creation time, which can't be known here; that is why the
    // comparison starts at <EOH>.
    const AdifFile want = writeAdif(ui.lines(), {"2.06", "x"});
    // All but the time of writing as the core writes it.
    const int eoh = bytes.indexOf("<EOH>");
    // indexOf() gives -1 when the tag is missing, and the slice below would then not start at the
    // records.
    ASSERT_GT(eoh, 0);
    EXPECT_EQ(bytes.mid(eoh).toStdString(), want.bytes.substr(want.bytes.find("<EOH>")));
    EXPECT_TRUE(bytes.contains("<PROGRAMVERSION:4>2.06 "));
    EXPECT_TRUE(bytes.contains("<CREATED_TIMESTAMP:15>"));
    EXPECT_EQ(bytes.count("<EOR>"), want.qsos);

    const auto messages = dialogs.shownOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("%1 QSO skrivna till %2.\n%3 rader togs inte med: %4 dubbletter, 1 "
                             "annan rad.")
                  .arg(want.qsos)
                  .arg(QDir::toNativeSeparators(path))
                  .arg(want.duplicates + 1)
                  .arg(want.duplicates));
    EXPECT_EQ(logText(), before);
    EXPECT_TRUE(ui.logSaved());
}

TEST_F(AdifExportTest, CancelledWritesNothing) {
    loadExample();
    // An empty answer plays the user who closes the save dialog without choosing a file.
    dialogs.answerSave(std::nullopt);
    ov.exportAdifAction()->trigger();
    EXPECT_TRUE(QDir(work.path()).entryList({QStringLiteral("*.adi")}).isEmpty());
    EXPECT_TRUE(dialogs.shownOf(Kind::Message).empty());
}

TEST_F(AdifExportTest, AFolderThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    loadExample();
    // The parent folders do not exist, so creating the file fails after the dialog was answered
    // normally.
    const QString path = inWork(QStringLiteral("no/such/folder/ut.adi"));
    dialogs.answerSave(path);
    ov.exportAdifAction()->trigger();
    const auto messages = dialogs.shownOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Cannot create file")))
        << messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace kvist::testing
