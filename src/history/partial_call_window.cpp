#include "history/partial_call_window.h"

#include "history/history_controls.h"
#include "platform/form_builder.h"
#include "platform/qt_text.h"
#include "platform/widgets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kvist {

namespace {

constexpr int kCallRole = Qt::UserRole;
// Which of the lists a call's row is in.
constexpr int kFromRole = Qt::UserRole + 1;
// The row's own background, and whether it is the row stepped to.
constexpr int kBackgroundRole = Qt::UserRole + 2;
constexpr int kMarkedRole = Qt::UserRole + 3;

QFont courierFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(9);
    return f;
}

QString padded(const Text& t, int width) {
    return toQ(t).leftJustified(width);
}

QString entryText(const HistoryEntry& e) {
    return (padded(e.call, 11) + padded(e.locator, 8) + toQ(e.name)).trimmed();
}

} // namespace

PartialCallWindow::PartialCallWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(controls::partialCallWindow::window.name());
    setWindowTitle(QStringLiteral("Kontroll"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    // A click on a call leaves the keyboard with the entry row: the window
    // never becomes the active one.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    resize(260, 330);

    known_ = new QLabel(this);
    FormBuilder::name(known_, controls::partialCallWindow::knownCall);
    known_->setFont(courierFont());
    known_->setTextFormat(Qt::PlainText);
    known_->setToolTip(QStringLiteral("Anropet i anropshistoriken"));
    list_ = new QListWidget(this);
    FormBuilder::name(list_, controls::partialCallWindow::callList);
    list_->setFont(courierFont());
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setToolTip(
        QStringLiteral("Klicka på ett anrop för att ta det till Körd station (Ctrl+Page "
                       "Down/Up i Körd station stegar, Ctrl+Mellanslag tar det)"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(known_);
    layout->addWidget(list_);

    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString call = item->data(kCallRole).toString();
        if (!call.isEmpty())
            emit callChosen(call);
    });
}

void PartialCallWindow::addHeading(const QString& text) {
    auto* item = new QListWidgetItem(text, list_);
    item->setFlags(Qt::ItemIsEnabled); // not selectable, not greyed
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
}

void PartialCallWindow::addCall(const QString& call, const QString& text, const QColor& background,
                                Suggestion::From from) {
    auto* item = new QListWidgetItem(text, list_);
    item->setData(kCallRole, call);
    item->setData(kFromRole, static_cast<int>(from));
    item->setData(kBackgroundRole, background);
    if (background.isValid())
        item->setBackground(background);
}

void PartialCallWindow::showLists(const PartialLists& lists) {
    known_->setText(lists.known ? entryText(*lists.known) : QString());
    list_->clear();
    if (!lists.logged.empty()) {
        addHeading(QStringLiteral("I loggen"));
        for (const LoggedCall& c : lists.logged) {
            QStringList bands;
            for (const Text& b : c.bands)
                bands << toQ(b);
            QString text = padded(c.call, 11) + bands.join(QLatin1Char(' '));
            if (c.duplicate)
                text += QStringLiteral("  dubblett");
            addCall(toQ(c.call), text, c.duplicate ? kPink : QColor(), Suggestion::From::Log);
        }
    }
    if (!lists.history.empty()) {
        addHeading(QStringLiteral("Historik"));
        for (const HistoryEntry& e : lists.history)
            addCall(toQ(e.call), entryText(e), QColor(), Suggestion::From::History);
    }
    if (!lists.oneEdit.empty()) {
        addHeading(QStringLiteral("Ett tecken fel"));
        for (const HistoryEntry& e : lists.oneEdit)
            addCall(toQ(e.call), entryText(e) + QStringLiteral("  (1 fel)"), QColor(),
                    Suggestion::From::OneEdit);
    }
}

QString PartialCallWindow::knownLine() const {
    return known_->text();
}

QStringList PartialCallWindow::lines() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i)
        out << list_->item(i)->text();
    return out;
}

int PartialCallWindow::rowOf(const QString& call) const {
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(kCallRole).toString() == call)
            return i;
    return -1;
}

void PartialCallWindow::markSuggestion(const Suggestion& s) {
    const QString call = toQ(s.call);
    QListWidgetItem* target = nullptr;
    for (int i = 0; i < list_->count() && !target; ++i) {
        QListWidgetItem* item = list_->item(i);
        if (item->data(kCallRole).toString() == call &&
            item->data(kFromRole).toInt() == static_cast<int>(s.from))
            target = item;
    }
    // Marked in colour only: a selection or a current row would take a
    // screen reader's attention away from the entry row, where the
    // suggestion is said.
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        const bool marked = item == target;
        if (item->data(kMarkedRole).toBool() == marked)
            continue;
        item->setData(kMarkedRole, marked);
        const QColor own = item->data(kBackgroundRole).value<QColor>();
        item->setBackground(marked ? palette().highlight()
                                   : (own.isValid() ? QBrush(own) : QBrush()));
        item->setForeground(marked ? palette().highlightedText() : QBrush());
    }
    if (target)
        list_->scrollToItem(target);
}

QString PartialCallWindow::markedCall() const {
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(kMarkedRole).toBool())
            return list_->item(i)->data(kCallRole).toString();
    return {};
}

void PartialCallWindow::closeEvent(QCloseEvent* e) {
    e->accept();
    emit closedByUser();
}

} // namespace kvist
