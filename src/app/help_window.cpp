#include "app/help_window.h"

#include "app/help_about_controls.h"
#include "core/errors.h"
#include "platform/dialogs.h"
#include "platform/error_guard.h"
#include "platform/form_builder.h"
#include "platform/qt_text.h"
#include "platform/style.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

// The guide lives in a resource of a static library; it has to be pulled in
// by name, outside any namespace.
static void initHelpResource() {
    Q_INIT_RESOURCE(help_text);
}

namespace kvist {

QString helpText() {
    // The static initialiser registers the resource on the first call only, and before the file is
    // opened; the comma expression just gives it a value to store.
    static const bool loaded = (initHelpResource(), true);
    (void)loaded;
    QFile f(QStringLiteral(":/help/help_text.txt"));
    // Without the resource the guide is an empty string, and the window opens blank instead of
    // failing.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

namespace {

// The guide's lines are at most this many characters; the window opens wide
// enough for them and as tall as this many lines, as far as the screen has
// room.
constexpr int kGuideColumns = 74;
constexpr int kGuideRows = 48;

} // namespace

HelpWindow::HelpWindow(Dialogs& dialogs) : QWidget(nullptr, Qt::Window), dialogs_(dialogs) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Hjälp"));

    helpView_ = new QPlainTextEdit(this);
    FormBuilder::name(helpView_, controls::helpWindow::helpView);
    helpView_->setFont(courierFont());
    helpView_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    helpView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpView_->setPlainText(helpText());

    closeButton_ = FormBuilder::name(new QPushButton(QStringLiteral("Stäng"), this),
                                     controls::helpWindow::closeButton);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 4, 6, 6);
    buttons->addStretch();
    buttons->addWidget(closeButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(helpView_);
    layout->addLayout(buttons);
    resize(readableSize());

    contextMenu_ = new QMenu(this);
    FormBuilder::name(contextMenu_, controls::helpWindow::contextMenu);
    printAction_ = contextMenu_->addAction(QStringLiteral("Skrivut..."));
    printAction_->setObjectName(controls::helpWindow::printAction.name());
    contextMenu_->addSeparator();
    closeAction_ = contextMenu_->addAction(QStringLiteral("Stäng"));
    closeAction_->setObjectName(controls::helpWindow::closeAction.name());
    connectGuarded(printAction_, &QAction::triggered, dialogs_, this, [this] { print(); });
    connect(closeAction_, &QAction::triggered, this, &QWidget::close);

    // The right mouse button opens the window's own menu, not the editor's.
    // A scroll area reports the click in its viewport's coordinates.
    helpView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(helpView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        contextMenu_->popup(helpView_->viewport()->mapToGlobal(at));
    });
}

QSize HelpWindow::readableSize() const {
    const QFontMetrics m(helpView_->font());
    const int margins = 2 * helpView_->frameWidth() +
                        2 * static_cast<int>(helpView_->document()->documentMargin()) + 4;
    const int width = m.horizontalAdvance(QString(kGuideColumns, QLatin1Char('M'))) + margins +
                      helpView_->verticalScrollBar()->sizeHint().width();
    const int height =
        kGuideRows * m.lineSpacing() + margins + closeButton_->sizeHint().height() + 10;
    QSize size(width, height);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Room for the window's frame and the desktop's panels.
        const QSize room = screen->availableGeometry().size() * 9 / 10;
        size = size.boundedTo(room);
    }
    return size;
}

// Returns without printing when the dialog gives false. The printer is local, so nothing chosen in
// it is kept here for the next job.
void HelpWindow::print() {
    QPrinter printer;
    printer.setDocName(QStringLiteral("Hjälptext till MT manuell"));
    if (!dialogs_.print(this, printer))
        return;
    helpView_->print(&printer);
    // QPlainTextEdit::print returns no result, so failure is read from the printer's state
    // afterwards. The error names the output file when printing to a file, otherwise the printer.
    if (printer.printerState() == QPrinter::Error) {
        const QString target =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        throw FileCreateError(fromQ(target), u"Utskriften misslyckades.");
    }
}

} // namespace kvist
