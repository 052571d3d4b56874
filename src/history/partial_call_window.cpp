#include "history/partial_call_window.h"

#include "history/history_controls.h"
#include "platform/form_builder.h"
#include "platform/qt_text.h"
#include "platform/widgets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace kvist {

namespace {

constexpr int kCallRole = Qt::UserRole;
// Which of the lists a call's row is in.
constexpr int kFromRole = Qt::UserRole + 1;
// The row's own background, and whether it is the row stepped to.
constexpr int kBackgroundRole = Qt::UserRole + 2;
constexpr int kMarkedRole = Qt::UserRole + 3;

// The columns are made with spaces, so they line up only in a fixed-pitch font; the style hint
// asks for one when Courier New is not installed.
QFont courierFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(9);
    return f;
}

// Fills up with spaces but never cuts: a text longer than `width` stays whole and moves what
// follows to the right.
QString padded(const Text& t, int width) {
    return toQ(t).leftJustified(width);
}

// The call takes 11 places and the locator 8, so a name starts at place 19 even when the locator
// is empty. Trimming drops the padding when nothing follows.
QString entryText(const HistoryEntry& e) {
    return (padded(e.call, 11) + padded(e.locator, 8) + toQ(e.name)).trimmed();
}

// A line of the list drawn as plainly as it looks: its background, its text
// in its own font and colour. The style's way to an item (its layout, the
// elided text, the focus frame a list that never has the keyboard cannot
// show) is most of what a key in the call field would cost the window.
class PlainLineDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QVariant background = index.data(Qt::BackgroundRole);
        if (selected)
            p->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        else if (background.canConvert<QBrush>())
            p->fillRect(option.rect, background.value<QBrush>());
        const QVariant font = index.data(Qt::FontRole);
        p->setFont(font.isValid() ? font.value<QFont>() : option.font);
        const QVariant foreground = index.data(Qt::ForegroundRole);
        p->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                  : foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color()
                                                    : option.palette.color(QPalette::Text));
        p->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
    }
};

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
    // Every line is as high as the next: the list is laid out without
    // measuring each one.
    list_->setUniformItemSizes(true);
    list_->setItemDelegate(new PlainLineDelegate(list_));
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

void PartialCallWindow::addHeading(std::vector<Row>& rows, const QString& text) {
    rows.push_back({text, QString(), QColor()});
}

void PartialCallWindow::addCall(std::vector<Row>& rows, const QString& call, const QString& text,
                                const QColor& background, Suggestion::From from) {
    rows.push_back({text, call, background, from});
}

void PartialCallWindow::showLists(const PartialLists& lists) {
    const QString known = lists.known ? entryText(*lists.known) : QString();
    if (known_->text() != known)
        known_->setText(known);
    std::vector<Row> rows;
    if (!lists.logged.empty()) {
        addHeading(rows, QStringLiteral("I loggen"));
        for (const LoggedCall& c : lists.logged) {
            QStringList bands;
            for (const Text& b : c.bands)
                bands << toQ(b);
            QString text = padded(c.call, 11) + bands.join(QLatin1Char(' '));
            if (c.duplicate)
                text += QStringLiteral("  dubblett");
            addCall(rows, toQ(c.call), text, c.duplicate ? kPink : QColor(), Suggestion::From::Log);
        }
    }
    if (!lists.history.empty()) {
        addHeading(rows, QStringLiteral("Historik"));
        for (const HistoryEntry& e : lists.history)
            addCall(rows, toQ(e.call), entryText(e), QColor(), Suggestion::From::History);
    }
    if (!lists.oneEdit.empty()) {
        addHeading(rows, QStringLiteral("Ett tecken fel"));
        for (const HistoryEntry& e : lists.oneEdit)
            addCall(rows, toQ(e.call), entryText(e) + QStringLiteral("  (1 fel)"), QColor(),
                    Suggestion::From::OneEdit);
    }
    showRows(rows);
}

void PartialCallWindow::showRows(const std::vector<Row>& rows) {
    const int wanted = static_cast<int>(rows.size());
    while (list_->count() > wanted)
        delete list_->takeItem(list_->count() - 1);
    // Each data set only when it differs: a change tells the view to draw
    // the line again.
    const auto set = [](QListWidgetItem* item, int role, const QVariant& value) {
        if (item->data(role) != value)
            item->setData(role, value);
    };
    for (int i = 0; i < wanted; ++i) {
        const Row& r = rows[static_cast<std::size_t>(i)];
        QListWidgetItem* item = list_->item(i);
        if (!item)
            item = new QListWidgetItem(list_);
        const bool heading = r.call.isEmpty();
        set(item, Qt::DisplayRole, r.text);
        set(item, kCallRole, heading ? QVariant() : QVariant(r.call));
        set(item, kFromRole, heading ? QVariant() : QVariant(static_cast<int>(r.from)));
        set(item, kBackgroundRole, heading ? QVariant() : QVariant(r.background));
        set(item, kMarkedRole, QVariant());
        set(item, Qt::BackgroundRole,
            r.background.isValid() ? QVariant(QBrush(r.background)) : QVariant());
        set(item, Qt::ForegroundRole, QVariant());
        // A heading: not selectable, not greyed, bold.
        const Qt::ItemFlags flags =
            heading ? Qt::ItemFlags(Qt::ItemIsEnabled) : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (item->flags() != flags)
            item->setFlags(flags);
        if (item->font().bold() != heading) {
            QFont f = list_->font();
            f.setBold(heading);
            item->setFont(f);
        }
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

// The row number counts headings too. The match is exact, so the call must be written as it was in
// the lists.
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

// Accepting hides the window without deleting it, so it can be shown again. hide() sends no close
// event, so closing from the program through hide() does not emit this signal.
void PartialCallWindow::closeEvent(QCloseEvent* e) {
    e->accept();
    emit closedByUser();
}

} // namespace kvist
