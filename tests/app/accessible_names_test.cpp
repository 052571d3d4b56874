// Every window of the program as a screen reader walks it: each control that
// can be focused or operated has a name (its caption's, where a caption
// labels it, as the screen reader speaks it), and within a window no two
// controls share a name unless their descriptions tell them apart. The
// windows are all those the program creates, opened through every command
// of its windows (menus, the windows' own menus and keys), so a window or a
// control added later is walked as well.
#include "history/history_link.h"
#include "keying/keying_link.h"
#include "platform/accessibility.h"
#include "support/app_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <map>

namespace kvist::testing {
namespace {

bool isAncestor(QAccessibleInterface* candidate, QAccessibleInterface* a) {
    for (QAccessibleInterface* p = a->parent(); p; p = p->parent())
        if (p->object() == candidate->object())
            return true;
    return false;
}

// The name a screen reader speaks for a control: the caption labelling it,
// else its own. A group around the control (its box's title) is no caption
// of it: Orca too leaves labels out that hold the control.
QString spokenName(QAccessibleInterface* a) {
    for (const auto& [label, relation] : a->relations(QAccessible::Label)) {
        if (isAncestor(label, a))
            continue;
        const QString name = label->text(QAccessible::Name);
        if (!name.isEmpty())
            return name;
    }
    return a->text(QAccessible::Name);
}

bool operable(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

// Controls whose parts a screen reader reads through the control (the items
// of a list, the text of an editor, the popup of a pick list).
bool whole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ScrollBar:
    case QAccessible::PopupMenu:
        return true;
    default:
        return false;
    }
}

struct Control {
    QString path; // roles and names from the window down, for the messages
    QString name;
    QString description;
};

void collect(QAccessibleInterface* a, const QString& path, std::vector<Control>& out) {
    if (!a || !a->isValid() || a->state().invisible)
        return;
    const QAccessible::Role role = a->role();
    const QString here = path + QStringLiteral(" / ") + QString::number(role, 16) +
                         QLatin1Char(':') + a->text(QAccessible::Name);
    if ((a->state().focusable || operable(role)) && role != QAccessible::ScrollBar)
        out.push_back({here, spokenName(a).trimmed(), a->text(QAccessible::Description)});
    if (whole(role))
        return;
    for (int i = 0; i < a->childCount(); ++i)
        collect(a->child(i), here, out);
}

bool isProgramWindow(const QWidget* w) {
    return w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
           !w->inherits("QMenu");
}

class AccessibleNames : public AppFixture {
  protected:
    // Every command of every window (the menus' items, the windows' own
    // menus and keys), once each, as a user choosing them one by one; the
    // dialogs they ask through are answered as cancelled.
    void chooseEveryCommand() {
        checkDialogsUsed = false;
        QList<QAction*> done;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (QAction* a : w->findChildren<QAction*>()) {
                if (done.contains(a) || a->isSeparator() || a->menu() || !a->isEnabled() ||
                    a == ui.find(mainWindow::exitAction))
                    continue;
                done << a;
                a->trigger();
                QApplication::processEvents();
            }
        }
    }
};

TEST_F(AccessibleNames, EveryControlOfEveryWindowIsNamedAndToldApart) {
    // A keyer and a call history, so that their controls are there too.
    KeyingSettings keying;
    keying.keyer = KeyerKind::Cwdaemon;
    keying.host = QStringLiteral("127.0.0.1");
    ui.keyingLink().apply(keying);
    QSignalSpy loaded(&ui.historyLink(), &HistoryLink::historyLoaded);
    ui.historyLink().apply({QStringLiteral(KVIST_TEST_DATA "/history/anropshistorik.txt")});
    ASSERT_TRUE(loaded.wait(5000));

    // A QSO line under the caret, for the commands that work on one.
    loadLog(QStringLiteral("START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nQSO:  3500 CW 2007-03-18 1408 XZ9K "
                           "         599   10 KO18RR XX0ZZQ        599    8 JO77QQ"));
    QTextCursor caret = ui.find(mainWindow::logView)->textCursor();
    caret.movePosition(QTextCursor::End);
    ui.find(mainWindow::logView)->setTextCursor(caret);
    chooseEveryCommand();
    // The windows the program made that no menu item showed (the save
    // question is asked only when a log would be given up).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isProgramWindow(w) && !w->isVisible())
            w->show();
    QApplication::processEvents();

    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!isProgramWindow(w) || !w->isVisible())
            continue;
        ++windows;
        const QString title = w->windowTitle() + QStringLiteral(" (") + w->objectName() + ')';
        SCOPED_TRACE(title.toStdString());
        std::vector<Control> controls;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
        EXPECT_FALSE(window->text(QAccessible::Name).isEmpty());
        collect(window, title, controls);
        std::map<QString, QString> seen; // name and description: path
        for (const Control& c : controls) {
            EXPECT_FALSE(c.name.isEmpty()) << "unnamed: " << c.path.toStdString();
            if (c.name.isEmpty())
                continue;
            const auto [at, added] = seen.emplace(c.name + '\n' + c.description, c.path);
            EXPECT_TRUE(added) << "the same name and description: " << c.path.toStdString()
                               << " and " << at->second.toStdString();
        }
    }
    // The main window, "Ny logg", the save question, help, about, the result,
    // "Kontroll", "Översikt", find, replace, "Rigg", "Anropshistorik",
    // "Nyckling": at least these.
    EXPECT_GE(windows, 13);
}

TEST_F(AccessibleNames, TheEntryFieldsCarryTheirCaptionsNamesSentAndReceivedApart) {
    struct Field {
        ControlName<QWidget> field;
        ControlName<QLabel> caption;
        QString shown;  // the caption's text on the screen
        QString spoken; // the field's name
    };
    auto w = [](auto name) { return ControlName<QWidget>{name.text}; };
    const Field fields[] = {
        {w(entryRow::bandList), entryRow::bandCaption, "Frekvens", "Frekvens"},
        {w(entryRow::dateList), entryRow::dateCaption, "Datum", "Datum"},
        {w(entryRow::timeField), entryRow::timeCaption, "Tid", "Tid"},
        {w(entryRow::sentReportField), entryRow::sentReportCaption, "RST", "Sänt RST"},
        {w(entryRow::sentNumberField), entryRow::sentNumberCaption, "Nr", "Sänt nummer"},
        {w(entryRow::ownLocatorField), entryRow::ownLocatorCaption, "Egen LOC", "Egen LOC"},
        {w(entryRow::workedCallField), entryRow::workedCallCaption, "Körd station", "Körd station"},
        {w(entryRow::receivedReportField), entryRow::receivedReportCaption, "RST", "Mottaget RST"},
        {w(entryRow::receivedNumberField), entryRow::receivedNumberCaption, "Nr",
         "Mottaget nummer"},
        {w(entryRow::receivedLocatorField), entryRow::receivedLocatorCaption, "Mottagen LOC",
         "Mottagen LOC"},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.field.text);
        QWidget* field = ui.find(f.field);
        QLabel* caption = ui.find(f.caption);
        ASSERT_TRUE(field && caption);
        EXPECT_EQ(caption->text(), f.shown);
        EXPECT_EQ(caption->buddy(), field);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
        EXPECT_EQ(a->text(QAccessible::Name), f.spoken);
        const auto labels = a->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->object(), caption);
        EXPECT_EQ(spokenName(a), f.spoken);
        // The hint is the description.
        EXPECT_EQ(a->text(QAccessible::Description), field->toolTip());
    }
    // The log view says it is the log.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui.find(mainWindow::logView))
                  ->text(QAccessible::Name),
              QStringLiteral("Loggen"));
}

TEST_F(AccessibleNames, TheLogViewReadsTheLineUnderTheCaretAsItStands) {
    const QString qso = QStringLiteral("QSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 "
                                       "KO18RR XX0ZZQ        599    8 JO77QQ");
    loadLog(QStringLiteral("START-OF-LOG: 2.0\nCALLSIGN: XZ9K\n") + qso +
            QStringLiteral("\nEND-OF-LOG:"));
    auto* view = ui.find(mainWindow::logView);
    QTextCursor caret = view->textCursor();
    caret.setPosition(view->document()->findBlockByNumber(2).position() + 30);
    view->setTextCursor(caret);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(view)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->cursorPosition(), caret.position());
    int start = 0, end = 0;
    const QString line =
        text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    // Every blank of the columns is there; only the line break may follow.
    EXPECT_EQ(QString(line).remove(QLatin1Char('\n')), qso);
}

TEST_F(AccessibleNames, EscClosesTheAboutWindow) {
    ui.find(mainWindow::aboutAction)->trigger();
    QWidget& about = ui.about().window();
    ASSERT_TRUE(about.isVisible());
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
} // namespace kvist::testing
