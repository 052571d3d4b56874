/*
 * Shows a review as a list of findings, with the current finding's full reason and the summary
 * below it, and turns keys and double-clicks into signals. showReview() rebuilds the list from
 * scratch and then looks for the row to make current again. Each item carries its 0-based log line
 * and its kind as data beside the visible text, and lineChosen() and the search for the old row
 * read those. The reason follows the current item through showReason(), which also depends on
 * empty_, so empty_ must be set before it is called.
 */
#include "review/review_window.h"

#include "platform/qt_text.h"
#include "platform/widgets.h"
#include "review/review_controls.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kvist {

namespace {

// The visible line number counts from 1 and the kind is shown in words; these roles hold the
// 0-based line and the kind's number, so that no code has to read them back from the text.
constexpr int kLineRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;

// The order must match the header labels set in the constructor.
enum Column { kLineColumn, kCallColumn, kKindColumn, kReasonColumn };

// Plain text, because the labels show text that comes from the log: a "<" in it must not be taken
// for markup. The spoken name is what a screen reader says for the label.
QLabel* wrappedLabel(QWidget* parent, ControlName<QLabel> name, const QString& spoken) {
    auto* l = new QLabel(parent);
    l->setObjectName(name.name());
    l->setAccessibleName(spoken);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

ReviewWindow::ReviewWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    using namespace controls::reviewWindow;
    // Written with its namespace, since the bare name would find QWidget::window() first.
    setObjectName(controls::reviewWindow::window.name());
    setWindowTitle(QStringLiteral("Granska loggen"));
    // The program may end when its last ordinary window closes, even if this one is still open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Shown or updated, it leaves the keyboard where it is.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    resize(620, 360);

    test_ = wrappedLabel(this, test, QStringLiteral("Testen"));
    history_ =
        wrappedLabel(this, controls::reviewWindow::history, QStringLiteral("Anropshistorik"));
    clock_ = wrappedLabel(this, clock, QStringLiteral("Datorns klocka"));
    // Hidden until showClock() brings a text.
    clock_->hide();

    findings_ = new QTreeWidget(this);
    findings_->setObjectName(controls::reviewWindow::findings.name());
    findings_->setAccessibleName(QStringLiteral("Fynd"));
    findings_->setRootIsDecorated(false);
    findings_->setUniformRowHeights(true);
    findings_->setAllColumnsShowFocus(true);
    findings_->setSelectionMode(QAbstractItemView::SingleSelection);
    findings_->setHeaderLabels({QStringLiteral("Rad"), QStringLiteral("Anrop"),
                                QStringLiteral("Fynd"), QStringLiteral("Varför")});
    findings_->header()->setStretchLastSection(true);
    findings_->setColumnWidth(kLineColumn, 44);
    findings_->setColumnWidth(kCallColumn, 90);
    findings_->setColumnWidth(kKindColumn, 110);
    findings_->setToolTip(QStringLiteral(
        "Enter eller dubbelklick visar raden i loggen. Esc går tillbaka till inmatningen."));
    // The list has the keyboard focus and would get Enter and Esc first; the filter sees them
    // before it does.
    findings_->installEventFilter(this);

    reason_ = wrappedLabel(this, reason, QStringLiteral("Fyndet"));
    summary_ = wrappedLabel(this, summary, QStringLiteral("Sammanfattning"));
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    // However small the window is made, the finding's reason and the
    // summary keep two lines each, and the list a few rows.
    const int lines2 = 2 * fontMetrics().lineSpacing();
    reason_->setMinimumHeight(lines2);
    // Measured with the bold font, which may be taller than the window's own.
    summary_->setMinimumHeight(2 * QFontMetrics(bold).lineSpacing());
    findings_->setMinimumHeight(5 * fontMetrics().lineSpacing());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(test_);
    layout->addWidget(history_);
    layout->addWidget(clock_);
    layout->addWidget(findings_, 1);
    layout->addWidget(reason_);
    layout->addWidget(summary_);

    connect(findings_, &QTreeWidget::currentItemChanged, this, [this] { showReason(); });
    connect(findings_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { choose(item); });
}

// Clearing the list deletes its items, so what is needed of the old current row is copied first.
// The new current row is the same kind and call on the same line, else the first with the same
// kind and call on another line (lines were added or removed above it), else the row at the old
// position.
void ReviewWindow::showReview(const review::Review& review, const QString& historyNote) {
    // The finding that was current, to find it again among the new ones.
    QString keptKind, keptCall;
    int keptLine = -1;
    const int keptRow = currentRow();
    if (QTreeWidgetItem* c = findings_->currentItem()) {
        keptKind = c->data(kKindColumn, kKindRole).toString();
        keptCall = c->text(kCallColumn);
        keptLine = c->data(kLineColumn, kLineRole).toInt();
    }

    test_->setText(toQ(review::testText(review)));
    history_->setText(historyNote);
    summary_->setText(toQ(review::summaryText(review.summary)));

    // From here on the old items are gone; the tree owns the new ones and deletes them at the next
    // clear().
    findings_->clear();
    QTreeWidgetItem* again = nullptr;
    QTreeWidgetItem* sameCall = nullptr;
    for (const review::Finding& f : review.findings) {
        auto* item = new QTreeWidgetItem(findings_);
        item->setText(kLineColumn, QString::number(f.line + 1));
        item->setData(kLineColumn, kLineRole, f.line);
        item->setText(kCallColumn, toQ(f.call));
        item->setText(kKindColumn, toQ(review::kindName(f.kind)));
        item->setData(kKindColumn, kKindRole, static_cast<int>(f.kind));
        item->setText(kReasonColumn, toQ(f.reason));
        item->setToolTip(kReasonColumn, toQ(f.reason));
        const QString kind = QString::number(static_cast<int>(f.kind));
        // The kinds are compared as numbers in text form, "6" for BustedCall. With no row current
        // before, keptKind is empty and matches nothing.
        if (kind == keptKind && item->text(kCallColumn) == keptCall) {
            if (f.line == keptLine)
                again = item;
            else if (!sameCall)
                sameCall = item;
        }
    }
    empty_ = review.findings.empty();
    if (!again)
        again = sameCall;
    // Held to the last row when the list has become shorter: old row 5 with three findings left
    // gives row 2. With no row current before, keptRow is -1 and none is chosen.
    if (!again && keptRow >= 0 && findings_->topLevelItemCount() > 0)
        again = findings_->topLevelItem(std::min(keptRow, findings_->topLevelItemCount() - 1));
    if (again)
        findings_->setCurrentItem(again);
    // Called directly as well, since an empty list or one without a current row brings no signal
    // to update the text.
    showReason();
}

void ReviewWindow::showClock(const QString& text, bool warn) {
    clock_->setText(text);
    clock_->setVisible(!text.isEmpty());
    // The colour is set both ways, from the window's own palette when there is no warning, or the
    // label would stay red after the first one.
    setPaletteColor(clock_, QPalette::WindowText,
                    warn ? kRed : palette().color(QPalette::WindowText));
}

// Three cases: no findings at all, findings but no current row (the help on the keys), and a
// current row with its reason.
void ReviewWindow::showReason() {
    if (empty_) {
        reason_->setText(QStringLiteral(
            "Inga fynd: så långt loggen och historiken kan säga bör kommittén godkänna varje "
            "QSO."));
        return;
    }
    const QTreeWidgetItem* c = findings_->currentItem();
    // Both values go into one arg() call, so a "%1" or "%2" inside the reason is left as it is.
    reason_->setText(
        c ? QStringLiteral("Rad %1: %2").arg(c->text(kLineColumn), c->text(kReasonColumn))
          : QStringLiteral("Ctrl+G ger fönstret tangentbordet. Enter eller dubbelklick på ett "
                           "fynd visar raden i loggen; Esc går tillbaka till inmatningen."));
}

// A row is made current first, so that Enter has a finding to choose and showReason() has one to
// explain.
void ReviewWindow::focusFindings() {
    if (!findings_->currentItem() && findings_->topLevelItemCount() > 0)
        findings_->setCurrentItem(findings_->topLevelItem(0));
    findings_->setFocus(Qt::OtherFocusReason);
}

// Enter in a list without a current row arrives here with null and does nothing.
void ReviewWindow::choose(QTreeWidgetItem* item) {
    if (item)
        emit lineChosen(item->data(kLineColumn, kLineRole).toInt());
}

// Returning true keeps the key from the list. Other keys, such as the arrows, pass on to it and
// move the current row as usual.
bool ReviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == findings_ && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            choose(findings_->currentItem());
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            emit keyboardBack();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QStringList ReviewWindow::rows() const {
    QStringList out;
    for (int i = 0; i < findings_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = findings_->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < findings_->columnCount(); ++c)
            cells << item->text(c);
        out << cells.join(QLatin1Char('\t'));
    }
    return out;
}

int ReviewWindow::currentRow() const {
    QTreeWidgetItem* c = findings_->currentItem();
    return c ? findings_->indexOfTopLevelItem(c) : -1;
}

// A row outside the list has no item and gives -1.
int ReviewWindow::lineOfRow(int row) const {
    const QTreeWidgetItem* item = findings_->topLevelItem(row);
    return item ? item->data(kLineColumn, kLineRole).toInt() : -1;
}

// Reached when the focus is elsewhere in the window; Esc in the list is taken by eventFilter().
void ReviewWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        emit keyboardBack();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Emitted while the window is still visible and perhaps active, which ReviewLink's handler relies
// on to decide where the keyboard goes.
void ReviewWindow::closeEvent(QCloseEvent* e) {
    e->accept();
    emit closedByUser();
}

} // namespace kvist
