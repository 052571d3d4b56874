// Logging a QSO with Enter in the received-locator field, driven through the
// real widgets.
#include "support/app_fixture.h"

#include "platform/widgets.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace kvist::testing {
namespace {

class Logging : public AppFixture {
protected:
    // Types one QSO as an operator does and logs it with Enter.
    void typeQso(const QString& call, const QString& nr, const QString& locator) {
        TForm1& f = form();
        f.CallEdit->setFocus(Qt::OtherFocusReason);
        type(f.CallEdit, call);
        f.RecNrEdit->setFocus(Qt::OtherFocusReason);
        type(f.RecNrEdit, nr);
        f.RFGEdit->setFocus(Qt::OtherFocusReason);
        type(f.RFGEdit, locator);
        key(f.RFGEdit, Qt::Key_Return);
    }
    QString backup() { return QString::fromLatin1(fileBytes(inWork("Backup.log"))); }
};

TEST_F(Logging, AQsoLandsInTheLogAndTheBackupAndTheRowIsReadyForTheNext) {
    prepareRow();
    typeQso("XX0ZZQ", "8", "JO77QQ");
    TForm1& f = form();
    const QString line = QStringLiteral(
        "QSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 KO18RR XX0ZZQ        599    8 JO77QQ");
    EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0\n") + line);
    EXPECT_EQ(backup(), QStringLiteral("START-OF-LOG: 2.0\r\n") + line);
    EXPECT_TRUE(f.CallEdit->text().isEmpty());
    EXPECT_TRUE(f.RecNrEdit->text().isEmpty());
    EXPECT_TRUE(f.RFGEdit->text().isEmpty());
    EXPECT_EQ(f.MyNrEdit->text(), QStringLiteral("11"));
    EXPECT_TRUE(f.CallEdit->hasFocus());
    EXPECT_FALSE(f.Memo1->textCursor().hasSelection());
    EXPECT_EQ(f.Memo1->textCursor().position(), logText().size()) << "the log's end in view";
    EXPECT_FALSE(f.LogSaved);
    EXPECT_EQ(f.StatusBar1->panelText(0), QStringLiteral("Lines=2"));
    // What carries over to the next QSO.
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("1408"));
    EXPECT_EQ(f.BandEdit->currentText(), QStringLiteral("3500"));
    EXPECT_EQ(f.DateEdit->currentIndex(), 0);

    typeQso("SM5ABC", "123", "JO89");
    EXPECT_EQ(f.lines().count(), 3);
    EXPECT_TRUE(logText().endsWith(QStringLiteral("SM5ABC        599  123 JO89")));
    EXPECT_EQ(f.MyNrEdit->text(), QStringLiteral("12"));
}

TEST_F(Logging, TheLocatorFieldsSingleBlankIsReplacedByTyping) {
    prepareRow();
    TForm1& f = form();
    f.RecNrEdit->setFocus(Qt::OtherFocusReason);
    key(f.RecNrEdit, Qt::Key_Tab);
    ASSERT_TRUE(f.RFGEdit->hasFocus());
    type(f.RFGEdit, "jo77qq");
    EXPECT_EQ(f.RFGEdit->text(), QStringLiteral("JO77QQ")) << "upper case, the blank replaced";
}

TEST_F(Logging, RefusedRowsLogNothingButStillWriteTheBackup) {
    struct Case {
        const char* name;
        void (*spoil)(TForm1&);
    };
    const Case cases[] = {
        {"mode", [](TForm1& f) { f.MyMod->setText(QStringLiteral("FM")); }},
        {"short call", [](TForm1& f) { f.CallEdit->setText(QStringLiteral("XX")); }},
        {"no date", [](TForm1& f) { f.DateEdit->setCurrentIndex(-1); }},
        {"no band", [](TForm1& f) { f.BandEdit->setCurrentIndex(-1); }},
        {"letters in number", [](TForm1& f) { f.RecNrEdit->setText(QStringLiteral("1x")); }},
        {"sent report", [](TForm1& f) { f.MyRST->setText(QStringLiteral("59")); }},
        {"sent number", [](TForm1& f) { f.MyNrEdit->clear(); }},
        {"received report", [](TForm1& f) { f.RST->setText(QStringLiteral("5")); }},
        {"short locator", [](TForm1& f) { f.RFGEdit->setText(QStringLiteral("JO7")); }},
    };
    for (const Case& c : cases) {
        QFile::remove(inWork("Backup.log"));
        prepareRow();
        TForm1& f = form();
        f.MyMod->setText(QStringLiteral("CW"));
        f.MyRST->setText(QStringLiteral("599"));
        f.RST->setText(QStringLiteral("599"));
        f.CallEdit->setText(QStringLiteral("XX0ZZQ"));
        f.RecNrEdit->setText(QStringLiteral("8"));
        f.RFGEdit->setText(QStringLiteral("JO77QQ"));
        f.StatusBar1->setPanelText(0, QString());
        c.spoil(f);
        const QString before = logText();
        f.RFGEdit->setFocus(Qt::OtherFocusReason);
        key(f.RFGEdit, Qt::Key_Return);
        EXPECT_EQ(logText(), before) << c.name;
        EXPECT_TRUE(f.LogSaved) << c.name;
        EXPECT_EQ(backup(), QStringLiteral("START-OF-LOG: 2.0")) << c.name;
        EXPECT_EQ(f.StatusBar1->panelText(0), QStringLiteral("Lines=1")) << c.name;
        EXPECT_FALSE(f.RFGEdit->text().isEmpty()) << c.name << ": the row keeps its contents";
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "refusals are silent";
}

TEST_F(Logging, EnterWithEverythingEmptyStillRewritesTheBackup) {
    TForm1& f = form();
    f.RFGEdit->clear();
    f.RFGEdit->setFocus(Qt::OtherFocusReason);
    key(f.RFGEdit, Qt::Key_Return);
    EXPECT_EQ(backup(), QStringLiteral("START-OF-LOG: 2.0"));
    EXPECT_EQ(f.StatusBar1->panelText(0), QStringLiteral("Lines=1"));
    EXPECT_EQ(f.lines().count(), 1);
}

TEST_F(Logging, MissingDateAndBandTurnRedAtAKeyAndWhiteOnceChosen) {
    TForm1& f = form();
    f.RFGEdit->setFocus(Qt::OtherFocusReason);
    type(f.RFGEdit, "J");
    EXPECT_EQ(fieldColor(f.DateEdit), kRed);
    EXPECT_EQ(fieldColor(f.BandEdit), kRed);
    f.DateEdit->setCurrentIndex(2);
    type(f.RFGEdit, "O");
    EXPECT_EQ(fieldColor(f.DateEdit), kWhite);
    EXPECT_EQ(fieldColor(f.BandEdit), kRed);
    f.BandEdit->setCurrentIndex(0);
    type(f.RFGEdit, "7");
    EXPECT_EQ(fieldColor(f.BandEdit), kWhite);
}

TEST_F(Logging, AnEmptyReceivedNumberShowsTheConversionErrorAndWritesNoBackup) {
    prepareRow();
    TForm1& f = form();
    f.CallEdit->setText(QStringLiteral("XX0ZZQ"));
    f.RecNrEdit->clear();
    f.RFGEdit->setText(QStringLiteral("JO77QQ"));
    f.RFGEdit->setFocus(Qt::OtherFocusReason);
    key(f.RFGEdit, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("'' is not a valid integer value")});
    EXPECT_EQ(dialogs.shown().at(0).icon, MsgIcon::Error);
    EXPECT_EQ(f.lines().count(), 1);
    EXPECT_FALSE(QFile::exists(inWork("Backup.log")));
    EXPECT_TRUE(f.StatusBar1->panelText(0).isEmpty());
    EXPECT_EQ(f.CallEdit->text(), QStringLiteral("XX0ZZQ"));
    EXPECT_EQ(f.MyNrEdit->text(), QStringLiteral("10"));
    EXPECT_TRUE(f.LogSaved);
}

TEST_F(Logging, TheBackupIsWindows1252WithCrLf) {
    TForm1& f = form();
    // A hand edit in the log view with a Swedish letter.
    f.Memo1->setFocus();
    QTest::keyClick(f.Memo1, Qt::Key_End, Qt::ControlModifier);
    key(f.Memo1, Qt::Key_Return);
    type(f.Memo1, QStringLiteral("SOAPBOX: å"));
    prepareRow();
    typeQso("XX0ZZQ", "8", "JO77QQ");
    const QByteArray bytes = fileBytes(inWork("Backup.log"));
    EXPECT_TRUE(bytes.startsWith("START-OF-LOG: 2.0\r\nSOAPBOX: \xE5\r\nQSO:  3500 CW"));
    EXPECT_FALSE(bytes.contains("\xC3\xA5")) << "not UTF-8";
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
}

TEST_F(Logging, ABackupThatCannotBeWrittenIsReportedAndTheQsoStays) {
    ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("Backup.log"))); // a folder in the way
    prepareRow();
    typeQso("XX0ZZQ", "8", "JO77QQ");
    TForm1& f = form();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(QStringLiteral("Cannot create file \"Backup.log\". ")));
    EXPECT_EQ(f.lines().count(), 2) << "the QSO stays in the log";
    EXPECT_FALSE(f.LogSaved);
    EXPECT_EQ(f.StatusBar1->panelText(0), QStringLiteral("Lines=1"))
        << "the count is not refreshed for this key";
}

TEST_F(Logging, HintsGoOffOnceTheLogHasMoreThan30Lines) {
    TForm1& f = form();
    QStringList text{QStringLiteral("START-OF-LOG: 2.0")};
    for (int i = 0; i < 29; ++i)
        text << QStringLiteral("SOAPBOX: %1").arg(i);
    f.Memo1->setPlainText(text.join('\n'));
    f.RFGEdit->setFocus(Qt::OtherFocusReason);
    type(f.RFGEdit, "J");
    EXPECT_TRUE(f.showHint()) << "30 lines keep the hints";
    f.lines().append(u"SOAPBOX: 30");
    type(f.RFGEdit, "O");
    EXPECT_FALSE(f.showHint());
    EXPECT_FALSE(f.hintShownFor(f.CallEdit));
    EXPECT_TRUE(f.hintShownFor(f.TimeEdit)) << "the time field keeps its hint";
    EXPECT_TRUE(f.hintShownFor(f.MyRST)) << "the sent report keeps its hint";
}

TEST_F(Logging, AQsoAfterAnEndLineIsAppendedAfterIt) {
    TForm1& f = form();
    f.lines().append(u"END-OF-LOG:");
    prepareRow();
    typeQso("XX0ZZQ", "8", "JO77QQ");
    EXPECT_EQ(f.lines().line(1), u"END-OF-LOG:");
    EXPECT_EQ(f.lines().line(2).substr(0, 4), u"QSO:");
}

} // namespace
} // namespace kvist::testing
