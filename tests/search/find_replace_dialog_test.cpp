// The find and the replace dialog on their own: every access key reaches its
// own control.
#include "search/find_replace_dialog.h"

#include "support/find_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMultiMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <tuple>

namespace kvist {
namespace {

using namespace controls;

// The access key of a caption ("Ersätt &alla" gives 'A'), or none.
QChar accessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

// The access keys of the controls the user sees, each with its caption.
QMultiMap<QChar, QString> accessKeys(const QDialog& dialog) {
    QMultiMap<QChar, QString> keys;
    auto add = [&keys](const QString& caption) {
        if (const QChar k = accessKey(caption); !k.isNull())
            keys.insert(k, caption);
    };
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        if (l->isVisible())
            add(l->text());
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (b->isVisible())
            add(b->text());
    return keys;
}

// Alt and a letter. A button's access key presses it at once and lets go a
// moment later, as the mouse would; the click counts when it lets go.
void alt(QDialog& dialog, Qt::Key key) {
    QTest::keyClick(&dialog, key, Qt::AltModifier);
    const QList<QAbstractButton*> buttons = dialog.findChildren<QAbstractButton*>();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::none_of(buttons.begin(), buttons.end(),
                            [](const QAbstractButton* b) { return b->isDown(); });
    }));
}

void showActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

TEST(FindReplaceDialog, NoTwoControlsShareAnAccessKey) {
    for (const auto kind : {FindReplaceDialog::Kind::Find, FindReplaceDialog::Kind::Replace}) {
        FindReplaceDialog dialog(kind, nullptr);
        showActive(dialog);
        const QMultiMap<QChar, QString> keys = accessKeys(dialog);
        EXPECT_GE(keys.size(), 4);
        for (const QChar k : keys.uniqueKeys())
            EXPECT_EQ(keys.count(k), 1) << "Alt+" << QString(k).toStdString() << ": "
                                        << keys.values(k).join(QStringLiteral(", ")).toStdString();
    }
}

TEST(FindReplaceDialog, AltKeysOfTheReplaceDialog) {
    FindReplaceDialog dialog(FindReplaceDialog::Kind::Replace, nullptr);
    showActive(dialog);
    QSignalSpy findNext(&dialog, &FindReplaceDialog::findNext);
    QSignalSpy replace(&dialog, &FindReplaceDialog::replace);
    QSignalSpy replaceAll(&dialog, &FindReplaceDialog::replaceAll);
    auto counts = [&] { return std::tuple(findNext.count(), replace.count(), replaceAll.count()); };

    // Alt+E replaces, and only that.
    testing::find(dialog, findReplaceDialog::replaceEdit)->setFocus();
    alt(dialog, Qt::Key_E);
    EXPECT_EQ(counts(), std::tuple(0, 1, 0));
    alt(dialog, Qt::Key_A);
    EXPECT_EQ(counts(), std::tuple(0, 1, 1));
    alt(dialog, Qt::Key_S);
    EXPECT_EQ(counts(), std::tuple(1, 1, 1));

    // The two texts each have their key.
    alt(dialog, Qt::Key_K);
    EXPECT_EQ(QApplication::focusWidget(), testing::find(dialog, findReplaceDialog::findEdit));
    alt(dialog, Qt::Key_M);
    EXPECT_EQ(QApplication::focusWidget(), testing::find(dialog, findReplaceDialog::replaceEdit));
    EXPECT_EQ(counts(), std::tuple(1, 1, 1));

    // The boxes.
    alt(dialog, Qt::Key_G);
    EXPECT_TRUE(testing::find(dialog, findReplaceDialog::matchCaseBox)->isChecked());
    alt(dialog, Qt::Key_H);
    EXPECT_TRUE(testing::find(dialog, findReplaceDialog::wholeWordBox)->isChecked());
}

TEST(FindReplaceDialog, AltKeysOfTheFindDialog) {
    FindReplaceDialog dialog(FindReplaceDialog::Kind::Find, nullptr);
    showActive(dialog);
    QSignalSpy findNext(&dialog, &FindReplaceDialog::findNext);
    testing::find(dialog, findReplaceDialog::findNextButton)->setFocus();
    alt(dialog, Qt::Key_E);
    EXPECT_EQ(QApplication::focusWidget(), testing::find(dialog, findReplaceDialog::findEdit));
    alt(dialog, Qt::Key_U);
    EXPECT_TRUE(testing::find(dialog, findReplaceDialog::upButton)->isChecked());
    alt(dialog, Qt::Key_N);
    EXPECT_TRUE(testing::find(dialog, findReplaceDialog::downButton)->isChecked());
    EXPECT_EQ(findNext.count(), 0);
    alt(dialog, Qt::Key_S);
    EXPECT_EQ(findNext.count(), 1);
}

} // namespace
} // namespace kvist
