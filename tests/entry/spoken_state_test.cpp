// What a screen reader is told of the entry row beyond the fields' names:
// each state the row shows by colour is also the field's spoken state (in its
// accessible description, before the hint), and what happens away from the
// fields (a QSO logged or refused) is said through the window's notice.
#include "platform/accessibility.h"
#include "support/app_fixture.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

namespace kvist::testing {
namespace {

class SpokenState : public AppFixture {
  protected:
    // What a screen reader reads as the control's description.
    static QString description(QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
    }
    SpokenNotice* notice() { return ui.find(mainWindow::spokenNotice); }
};

TEST_F(SpokenState, ADuplicateIsToldBesideThePinkAndGoesWithIt) {
    // A header of the shortest length: QSO lines start at line 15.
    QString header = QStringLiteral("START-OF-LOG: 2.0\n");
    for (int i = 2; i < 15; ++i)
        header += QStringLiteral("SOAPBOX: rad %1\n").arg(i);
    loadLog(header);
    prepareRow(); // 3500
    ui.toggleRealTime();
    typeQso(QStringLiteral("SM5ABC"), QStringLiteral("12"), QStringLiteral("JO89AB"));
    FieldEdit* call = ui.find(entryRow::workedCallField);
    EXPECT_EQ(description(call), QStringLiteral("Mottagen anropssignal"));

    QSignalSpy said(notice(), &SpokenNotice::said);
    type(call, QStringLiteral("SM5ABC"));
    EXPECT_EQ(fieldColor(call), kPink);
    EXPECT_EQ(description(call), QStringLiteral("dubblett på 3500. Mottagen anropssignal"));
    // Said once, when it became a duplicate: not again at every key.
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0][0].toString(), QStringLiteral("dubblett på 3500"));

    key(call, Qt::Key_F1); // 7000: no QSO there
    EXPECT_EQ(fieldColor(call), kWhite);
    EXPECT_EQ(description(call), QStringLiteral("Mottagen anropssignal"));
    // Only the band is said: a state that goes is no news.
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1][0].toString(), QStringLiteral("Frekvens 7000"));
}

TEST_F(SpokenState, RedFieldsAreToldAndTheRefusedEnterSaysWhy) {
    prepareRow();
    ui.find(entryRow::dateList)->setCurrentIndex(-1);
    ui.find(entryRow::bandList)->setCurrentIndex(-1);
    QSignalSpy said(notice(), &SpokenNotice::said);
    typeQso(QStringLiteral("SM5ABC"), QStringLiteral("1234"), QStringLiteral("JO89AB"));
    EXPECT_EQ(ui.lines().count(), 1) << "nothing logged";

    struct Case {
        ControlName<QComboBox> list;
        QString description;
    };
    // The date stopped the row: its state is the refusal's reason.
    for (const Case& c :
         {Case{entryRow::dateList,
               QStringLiteral("Datum saknas. Välj rätt datum med vänsterklick och Pil "
                              "Upp/Ned")},
          Case{entryRow::bandList, QStringLiteral("inget band valt. Välj frekvens med F1/F2 "
                                                  "eller vänsterklick och Pil Upp/Ned")}}) {
        EXPECT_EQ(fieldColor(ui.find(c.list)), kRed) << c.list.text;
        EXPECT_EQ(description(ui.find(c.list)), c.description) << c.list.text;
    }
    FieldEdit* number = ui.find(entryRow::receivedNumberField);
    EXPECT_EQ(fieldColor(number), kRed);
    EXPECT_EQ(description(number), QStringLiteral("fler än tre siffror. Mottaget löpnummer"));

    // The fourth digit was said as it was typed (the field had the focus),
    // the refusal at the Enter; the lists were not in use.
    QStringList texts;
    for (const QList<QVariant>& s : said)
        texts << s[0].toString();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("fler än tre siffror"),
                                  QStringLiteral("Inte loggad: Datum saknas")}));

    // Mended, the marks and their words go.
    ui.find(entryRow::dateList)->setCurrentIndex(0);
    ui.find(entryRow::bandList)->setCurrentIndex(0);
    number->setFocus(Qt::TabFocusReason);
    type(number, QStringLiteral("12"));
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.find(entryRow::dateList),
                                                      ui.find(entryRow::bandList), number})
        EXPECT_EQ(fieldColor(w), kWhite) << w->objectName().toStdString();
    EXPECT_EQ(description(number), QStringLiteral("Mottaget löpnummer"));
    // The list tells its choice instead.
    EXPECT_EQ(description(ui.find(entryRow::dateList)),
              ui.find(entryRow::dateList)->currentText() +
                  QStringLiteral(". Välj rätt datum med vänsterklick och Pil Upp/Ned"));
}

TEST_F(SpokenState, TheListsTellTheirChoiceAndF1AndF2SayTheBand) {
    QComboBox* band = ui.find(entryRow::bandList);
    QComboBox* date = ui.find(entryRow::dateList);
    // Nothing chosen: the hint alone.
    EXPECT_EQ(description(band),
              QStringLiteral("Välj frekvens med F1/F2 eller vänsterklick och Pil Upp/Ned"));
    date->setCurrentIndex(0);
    EXPECT_EQ(description(date),
              date->currentText() + QStringLiteral(". Välj rätt datum med vänsterklick och "
                                                   "Pil Upp/Ned"));

    QSignalSpy said(notice(), &SpokenNotice::said);
    FieldEdit* call = ui.find(entryRow::workedCallField);
    call->setFocus(Qt::TabFocusReason);
    key(call, Qt::Key_F1);
    key(call, Qt::Key_F2);
    QStringList texts;
    for (const QList<QVariant>& s : said)
        texts << s[0].toString();
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Frekvens 7000"), QStringLiteral("Frekvens 3500")}));
    EXPECT_TRUE(description(band).startsWith(QStringLiteral("3500. Välj frekvens")));
}

TEST_F(SpokenState, ATimeThatIsNoTimeOfDayIsToldUntilMended) {
    prepareRow();
    FieldEdit* time = ui.find(entryRow::timeField);
    time->setText(QStringLiteral("2475"));
    QSignalSpy said(notice(), &SpokenNotice::said);
    typeQso(QStringLiteral("SM5ABC"), QStringLiteral("12"), QStringLiteral("JO89AB"));
    EXPECT_EQ(fieldColor(time), kRed);
    EXPECT_TRUE(description(time).startsWith(QStringLiteral("2475 är ingen tid. ")));
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.last()[0].toString(), QStringLiteral("Inte loggad: 2475 är ingen tid"));
    time->setText(QStringLiteral("1408"));
    EXPECT_EQ(fieldColor(time), kWhite);
    EXPECT_FALSE(description(time).startsWith(QStringLiteral("ingen giltig tid")));
}

TEST_F(SpokenState, ALoggedQsoIsSaidWithItsNumber) {
    prepareRow(); // sent number 10
    QSignalSpy said(notice(), &SpokenNotice::said);
    typeQso(QStringLiteral("SM5ABC"), QStringLiteral("12"), QStringLiteral("JO89AB"));
    typeQso(QStringLiteral("SM5ACD"), QStringLiteral("13"), QStringLiteral("JO89CD"));
    QStringList texts;
    for (const QList<QVariant>& s : said)
        texts << s[0].toString();
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("QSO 10 loggad"), QStringLiteral("QSO 11 loggad")}));
    // The notice keeps the last as its name, a notification to a screen reader.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(notice());
    EXPECT_EQ(a->role(), QAccessible::Notification);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("QSO 11 loggad"));
}

} // namespace
} // namespace kvist::testing
