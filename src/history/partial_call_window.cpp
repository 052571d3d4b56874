#include "history/partial_call_window.h"

#include "history/history_controls.h"
#include "platform/qt_text.h"
#include "platform/widgets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kvist {

namespace {

constexpr int kCallRole = Qt::UserRole;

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
    known_->setObjectName(controls::partialCallWindow::knownCall.name());
    known_->setFont(courierFont());
    known_->setTextFormat(Qt::PlainText);
    known_->setToolTip(QStringLiteral("Anropet i anropshistoriken"));
    list_ = new QListWidget(this);
    list_->setObjectName(controls::partialCallWindow::callList.name());
    list_->setFont(courierFont());
    list_->setFocusPolicy(Qt::NoFocus);
    // Every line is as high as the next: the list is laid out without
    // measuring each one.
    list_->setUniformItemSizes(true);
    list_->setToolTip(
        QStringLiteral("Klicka på ett anrop för att ta det till Körd station (Ctrl+Mellanslag "
                       "tar det första)"));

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
                                const QColor& background) {
    rows.push_back({text, call, background});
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
            addCall(rows, toQ(c.call), text, c.duplicate ? kPink : QColor());
        }
    }
    if (!lists.history.empty()) {
        addHeading(rows, QStringLiteral("Historik"));
        for (const HistoryEntry& e : lists.history)
            addCall(rows, toQ(e.call), entryText(e), QColor());
    }
    if (!lists.oneEdit.empty()) {
        addHeading(rows, QStringLiteral("Ett tecken fel"));
        for (const HistoryEntry& e : lists.oneEdit)
            addCall(rows, toQ(e.call), entryText(e) + QStringLiteral("  (1 fel)"), QColor());
    }
    showRows(rows);
}

void PartialCallWindow::showRows(const std::vector<Row>& rows) {
    const int wanted = static_cast<int>(rows.size());
    while (list_->count() > wanted)
        delete list_->takeItem(list_->count() - 1);
    for (int i = 0; i < wanted; ++i) {
        const Row& r = rows[static_cast<std::size_t>(i)];
        QListWidgetItem* item = list_->item(i);
        if (!item)
            item = new QListWidgetItem(list_);
        if (item->text() != r.text)
            item->setText(r.text);
        const bool heading = r.call.isEmpty();
        if (item->data(kCallRole).toString() != r.call)
            item->setData(kCallRole, r.call.isEmpty() ? QVariant() : QVariant(r.call));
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
        const QVariant background =
            r.background.isValid() ? QVariant(QBrush(r.background)) : QVariant();
        if (item->data(Qt::BackgroundRole) != background)
            item->setData(Qt::BackgroundRole, background);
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

void PartialCallWindow::closeEvent(QCloseEvent* e) {
    e->accept();
    emit closedByUser();
}

} // namespace kvist
