// The "Rigg" dialog, driven through its own widgets.
#include "rig_harness.h"

#include "rig/hamlib_rig.h"
#include "rig/rig_dialog.h"
#include "support/find_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace kvist::testing {
namespace {

// Takes the number from Hamlib's own model list by exact maker and model name. Gives 0 when no
// entry matches, so a caller has to rule out 0 before using the result as a model.
int modelNumber(const char* maker, const char* name) {
    for (const HamlibModel& m : hamlibModels())
        if (m.maker == maker && m.name == name)
            return m.number;
    return 0;
}

// A click on the round button itself, where the user aims.
void clickRadio(QRadioButton* b) {
    // Without a position the click would land in the middle of the widget. A radio button reacts
    // only on its circle and label, so a wide button with a short label could miss it.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Reads what the search left over: rows filtered out are hidden, not removed, so they still count
// in topLevelItemCount() and must be skipped. Each name is the maker and model columns joined by a
// space, as in "Icom IC-7300", in list order.
QStringList visibleNames(const RigDialog& d) {
    QStringList names;
    const QTreeWidget* models = find(d, rigDialog::modelList);
    for (int i = 0; i < models->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* item = models->topLevelItem(i); !item->isHidden())
            names << item->text(0) + u' ' + item->text(1);
    return names;
}

// Opens the dialog through the link, as the menu does, and checks what holds for each opening. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value.
RigDialog* openDialog(RigHarness& h) {
    RigDialog* d = h.link.showDialog(&h.window);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Rigg"));
    // Over the window that asked, and above the new-log dialog, which stays
    // on top, as every other dialog of the program.
    EXPECT_EQ(d->parentWidget(), &h.window);
    EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(d->isModal());
    return d;
}

TEST(RigDialog, ChoosingTheDummyRigRemembersItAndConnects) {
    RigHarness h;
    EXPECT_FALSE(h.panelShown());
    // The dialog is destroyed after it closes. The QPointer then turns null, which is how the test
    // sees the closing without touching a dead object.
    QPointer<RigDialog> d = openDialog(h);
    EXPECT_TRUE(find(d, rigDialog::noRigButton)->isChecked());
    EXPECT_FALSE(find(d, rigDialog::modelList)->isEnabled());

    clickRadio(find(d, rigDialog::hamlibButton));
    ASSERT_TRUE(find(d, rigDialog::searchField)->isEnabled());
    // Typed in lower case on purpose: the match with "Hamlib Dummy" shows that the search ignores
    // case.
    QTest::keyClicks(find(d, rigDialog::searchField), QStringLiteral("hamlib dummy"));
    EXPECT_TRUE(visibleNames(*d).contains(QStringLiteral("Hamlib Dummy")));
    // Enter in the search takes the first model found, not the OK button.
    QTest::keyClick(find(d, rigDialog::searchField), Qt::Key_Return);
    ASSERT_TRUE(d->isVisible());
    ASSERT_NE(find(d, rigDialog::modelList)->currentItem(), nullptr);
    EXPECT_EQ(find(d, rigDialog::modelList)->currentItem()->text(1), QStringLiteral("Dummy"));
    // The dummy has no port to choose.
    EXPECT_FALSE(find(d, rigDialog::portField)->isEnabled());
    QTest::mouseClick(find(d, rigDialog::okButton), Qt::LeftButton);

    // From here on the dialog is gone. The choice is read back from the file, which shows that it
    // was saved and not just held in memory.
    ASSERT_TRUE(waitFor([&] { return d.isNull(); }));
    const RigSettings saved =
        loadRigSettings(h.dir.filePath(QStringLiteral("Kvistlogg.conf"))).settings;
    EXPECT_EQ(saved.connection, RigConnection::Hamlib);
    EXPECT_EQ(saved.model, kHamlibDummyModel);
    EXPECT_TRUE(h.panelShown());
    // The dummy starts on 145 000 000 Hz, shown as 145000,0 kHz and outside both bands. The panel
    // appears at once, but this text needs a first reading, hence the wait.
    EXPECT_TRUE(waitFor([&] { return h.panel() == "145000,0 kHz utanför 80/40 m"; }));
    EXPECT_TRUE(h.dialogs.shown().empty());
}

// Three refused OK clicks in one dialog, each for a different missing value, then Cancel. The
// messages are compared together at the end, so their order must follow the clicks.
TEST(RigDialog, RefusesAnIncompleteChoiceAndCancelChangesNothing) {
    RigHarness h;
    QPointer<RigDialog> d = openDialog(h);

    clickRadio(find(d, rigDialog::rigctldButton));
    EXPECT_EQ(find(d, rigDialog::hostField)->text(), QStringLiteral("localhost"));
    EXPECT_EQ(find(d, rigDialog::tcpPortField)->value(), 4532);
    // First refusal: rigctld without a host.
    find(d, rigDialog::hostField)->clear();
    QTest::mouseClick(find(d, rigDialog::okButton), Qt::LeftButton);

    clickRadio(find(d, rigDialog::hamlibButton));
    // Second refusal: Hamlib is chosen but no model is selected yet.
    QTest::mouseClick(find(d, rigDialog::okButton), Qt::LeftButton);

    QTest::keyClicks(find(d, rigDialog::searchField), QStringLiteral("icom ic-7300"));
    QTest::keyClick(find(d, rigDialog::searchField), Qt::Key_Return);
    ASSERT_EQ(find(d, rigDialog::modelList)->currentItem()->text(1), QStringLiteral("IC-7300"));
    // Unlike the dummy, this model is reached through a port, so port and speed can be chosen.
    EXPECT_TRUE(find(d, rigDialog::portField)->isEnabled());
    EXPECT_TRUE(find(d, rigDialog::speedList)->isEnabled());
    // Third refusal: a model without a port.
    find(d, rigDialog::portField)->setEditText(QString());
    QTest::mouseClick(find(d, rigDialog::okButton), Qt::LeftButton);

    EXPECT_EQ(h.dialogs.messages(),
              QStringList({QStringLiteral("Skriv datorn där rigctld körs, till exempel localhost."),
                           QStringLiteral("Välj riggens modell i listan."),
                           QStringLiteral("Skriv riggens port, till exempel /dev/ttyUSB0.")}));
    for (const auto& shown : h.dialogs.shown()) {
        EXPECT_EQ(shown.icon, MsgIcon::Error);
        // The message belongs to the dialog, not to the main window behind it.
        EXPECT_EQ(shown.parent, d.data());
    }
    EXPECT_TRUE(d->isVisible());
    // The focus should be in the field the last message asked for. An editable combo box has a
    // line edit inside it, so either of the two may hold the focus.
    const QWidget* focus = d->focusWidget();
    EXPECT_TRUE(focus == find(d, rigDialog::portField) ||
                focus == find(d, rigDialog::portField)->lineEdit());

    QTest::mouseClick(find(d, rigDialog::cancelButton), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return d.isNull(); }));
    EXPECT_EQ(h.link.control().state(), RigControl::State::Off);
    // The harness started without a settings file, so a file here would mean that a refused or
    // cancelled choice was saved.
    EXPECT_FALSE(QFile::exists(h.dir.filePath(QStringLiteral("Kvistlogg.conf"))));
    EXPECT_FALSE(h.panelShown());
}

TEST(RigDialog, ShowsTheRememberedChoiceAndFindsModelsByMakerAndModel) {
    const int ic7300 = modelNumber("Icom", "IC-7300");
    ASSERT_NE(ic7300, 0);
    RigSettings remembered;
    remembered.connection = RigConnection::Hamlib;
    remembered.model = ic7300;
    remembered.port = QStringLiteral("/dev/ttyUSB3");
    remembered.speed = 19200;
    // Host and TCP port are not used by a Hamlib connection. They get values other than the
    // defaults so that the comparison below notices if the dialog drops them.
    remembered.host = QStringLiteral("shack");
    remembered.tcpPort = 4533;

    ScriptedDialogs dialogs;
    // Built directly, without a RigLink, so no settings file or radio takes part.
    RigDialog d(dialogs);
    d.setSettings(remembered);
    d.show();
    EXPECT_EQ(d.settings(), remembered);
    EXPECT_TRUE(find(d, rigDialog::hamlibButton)->isChecked());
    EXPECT_EQ(find(d, rigDialog::modelList)->currentItem()->text(1), QStringLiteral("IC-7300"));
    EXPECT_EQ(find(d, rigDialog::speedList)->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(find(d, rigDialog::portField)->currentText(), QStringLiteral("/dev/ttyUSB3"));
    // The other choice keeps its values, out of the way.
    EXPECT_FALSE(find(d, rigDialog::hostField)->isEnabled());
    EXPECT_EQ(find(d, rigDialog::hostField)->text(), QStringLiteral("shack"));

    QTest::keyClicks(find(d, rigDialog::searchField), QStringLiteral("yaesu"));
    const QStringList yaesu = visibleNames(d);
    // Needed beside the next check, since all_of is also true for an empty list.
    EXPECT_GT(yaesu.size(), 10);
    EXPECT_TRUE(std::all_of(yaesu.cbegin(), yaesu.cend(), [](const QString& n) {
        return n.startsWith(QStringLiteral("Yaesu "));
    }));
    // keyClicks adds to the text already there; without this the search would be for "yaesu7300
    // ICOM".
    find(d, rigDialog::searchField)->clear();
    QTest::keyClicks(find(d, rigDialog::searchField), QStringLiteral("7300 ICOM"));
    // The words match in either order and regardless of case, and "7300" is found inside
    // "IC-7300". Both must match, so a single model is left.
    EXPECT_EQ(visibleNames(d), QStringList({QStringLiteral("Icom IC-7300")}));
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
} // namespace kvist::testing
