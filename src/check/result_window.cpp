/*
 * Shows a report of text lines in a read-only view and lets the user copy it or save it to a file.
 * The constructor builds the view, its menu and the save dialog's settings; setReport and
 * appendReport then fill the view and both finish in fitLines, which can widen the window but does
 * not narrow it. Saving reads the lines back from the view, so the file holds what has been set
 * and appended so far.
 */
#include "check/result_window.h"

#include "check/result_window_controls.h"
#include "platform/editor_lines.h"
#include "platform/error_guard.h"
#include "platform/form_builder.h"
#include "platform/qt_text.h"
#include "platform/style.h"
#include "platform/text_file.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace kvist {

ResultWindow::ResultWindow(Dialogs& dialogs) : QWidget(nullptr, Qt::Window), dialogs_(dialogs) {
    setObjectName(QStringLiteral("resultWindow"));
    setWindowTitle(QStringLiteral("Resultat"));
    setGeometry(174, 299, 505, 239);

    reportView_ = new QPlainTextEdit(this);
    FormBuilder::name(reportView_, controls::resultWindow::reportView);
    reportView_->setFont(fixedCourierFont(13));
    // The report is read and copied, never typed into: a key meant for the
    // entry row must not change it. A line longer than the screen is wide
    // goes on under itself.
    reportView_->setReadOnly(true);
    // setReadOnly sets interaction flags of its own, so this must come after it, or selecting by
    // keyboard would be lost.
    reportView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    reportView_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(reportView_);

    contextMenu_ = new QMenu(this);
    FormBuilder::name(contextMenu_, controls::resultWindow::contextMenu);
    copyAction_ = contextMenu_->addAction(QStringLiteral("Kopiera"));
    copyAction_->setObjectName(controls::resultWindow::copyAction.name());
    copyAction_->setShortcut(QKeySequence::Copy);
    copyAction_->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction_, &QAction::triggered, reportView_, [this] {
        // Nothing selected: the whole report.
        if (!reportView_->textCursor().hasSelection())
            reportView_->selectAll();
        reportView_->copy();
    });
    contextMenu_->addSeparator();
    saveAsTextAction_ = contextMenu_->addAction(QStringLiteral("Spara som textfil..."));
    saveAsTextAction_->setObjectName(controls::resultWindow::saveAsTextAction.name());
    connectGuarded(saveAsTextAction_, &QAction::triggered, dialogs_, this,
                   [this] { saveReportAs(); });
    // The view's own edit menu gives way to the window's menu.
    reportView_->setContextMenuPolicy(Qt::CustomContextMenu);
    // In a scroll area the requested position counts from the viewport, so it is the viewport that
    // maps it to the screen.
    connect(reportView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        contextMenu_->popup(reportView_->viewport()->mapToGlobal(at));
    });

    saveDialogSetup_.defaultSuffix = QStringLiteral("txt");
    saveDialogSetup_.filter = QStringLiteral("text fil *.txt|*.txt");
}

void ResultWindow::setReport(const std::vector<Text>& lines) {
    reportView_->setPlainText(toQ(joinLines(lines)));
    fitLines();
}

void ResultWindow::appendReport(const std::vector<Text>& lines) {
    QTextCursor c(reportView_->document());
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    // A Qt document has one block even when empty, so the first line of an empty report goes into
    // that block; a break there would leave a blank line on top.
    bool atStart = reportView_->document()->isEmpty();
    for (const Text& line : lines) {
        if (!atStart)
            c.insertBlock();
        atStart = false;
        c.insertText(toQ(line));
    }
    c.endEditBlock();
    fitLines();
}

void ResultWindow::fitLines() {
    const QFontMetrics m(reportView_->font());
    int widest = 0;
    for (QTextBlock b = reportView_->document()->begin(); b.isValid(); b = b.next())
        widest = std::max(widest, m.horizontalAdvance(b.text()));
    // The width needed beside the text. The scroll bar is counted even while hidden, so that its
    // appearing does not wrap the longest line.
    const int margins = 2 * reportView_->frameWidth() +
                        2 * static_cast<int>(reportView_->document()->documentMargin()) + 8 +
                        reportView_->verticalScrollBar()->sizeHint().width();
    int wanted = widest + margins;
    // Without a screen there is no cap. On one 1000 pixels wide the window stops at 900, and
    // longer lines wrap in the view.
    if (const QScreen* s = screen())
        wanted = std::min(wanted, s->availableGeometry().width() * 9 / 10);
    if (wanted > width())
        resize(wanted, height());
}

void ResultWindow::saveReportAs() {
    // A cancelled dialog gives no path: nothing is written and the current folder stays.
    const std::optional<QString> path = dialogs_.saveFile(this, saveDialogSetup_);
    if (!path)
        return;
    // Like every confirmed file dialog, this one moves the current folder.
    QDir::setCurrent(QFileInfo(*path).absolutePath());
    // The raw lines (no character replaced), each ended by a line break,
    // the last one too.
    Text text = EditorLines(reportView_).text();
    // An empty report stays empty, and back() is not called on it; a text that already ends in a
    // break gets no second one.
    if (!text.empty() && text.back() != u'\n')
        text.push_back(u'\n');
    writeLogFile(*path, text);
}

} // namespace kvist
