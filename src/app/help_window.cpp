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
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QVBoxLayout>

// The guide lives in a resource of a static library; it has to be pulled in
// by name, outside any namespace.
static void initHelpResource() {
    Q_INIT_RESOURCE(help_text);
}

namespace kvist {

QString helpText() {
    static const bool loaded = (initHelpResource(), true);
    (void)loaded;
    QFile f(QStringLiteral(":/help/help_text.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

HelpWindow::HelpWindow(Dialogs& dialogs) : QWidget(nullptr, Qt::Window), dialogs_(dialogs) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Help"));
    resize(574, 317);

    helpView_ = new QPlainTextEdit(this);
    FormBuilder::name(helpView_, controls::helpWindow::helpView);
    helpView_->setFont(courierFont());
    helpView_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    helpView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpView_->setPlainText(helpText());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(helpView_);

    contextMenu_ = new QMenu(this);
    FormBuilder::name(contextMenu_, controls::helpWindow::contextMenu);
    printAction_ = contextMenu_->addAction(QStringLiteral("Skrivut..."));
    printAction_->setObjectName(controls::helpWindow::printAction.name());
    contextMenu_->addSeparator();
    closeAction_ = contextMenu_->addAction(QStringLiteral("Stäng"));
    closeAction_->setObjectName(controls::helpWindow::closeAction.name());
    connectGuarded(printAction_, &QAction::triggered, dialogs_, this, [this] { print(); });
    connect(closeAction_, &QAction::triggered, this, &QWidget::hide);

    // The right mouse button opens the window's own menu, not the editor's.
    // A scroll area reports the click in its viewport's coordinates.
    helpView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(helpView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        contextMenu_->popup(helpView_->viewport()->mapToGlobal(at));
    });
}

void HelpWindow::print() {
    QPrinter printer;
    printer.setDocName(QStringLiteral("Hjälptext till MT manuell"));
    if (!dialogs_.print(this, printer))
        return;
    helpView_->print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        const QString target =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        throw FileCreateError(fromQ(target), u"Utskriften misslyckades.");
    }
}

} // namespace kvist
