#include "app/help_window.h"

#include "app/about_window.h"
#include "app/main_window.h"
#include "core/errors.h"
#include "platform/dialogs.h"
#include "platform/error_guard.h"
#include "platform/qt_text.h"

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

TForm4::TForm4(TForm1& form1) : QWidget(nullptr, Qt::Window), form1_(form1) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Help"));
    resize(574, 317);

    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(8);
    RichEdit1->setFont(f);
    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setPlainText(helpText());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichEdit1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Skrivut1 = PopupMenu1->addAction(QStringLiteral("Skrivut..."));
    Skrivut1->setObjectName(QStringLiteral("Skrivut1"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    stng1 = PopupMenu1->addAction(QStringLiteral("Stäng"));
    stng1->setObjectName(QStringLiteral("stng1"));
    connect(Skrivut1, &QAction::triggered, this,
            [this] { guarded(form1_.dialogs(), this, [this] { Skrivut1Click(); }); });
    connect(stng1, &QAction::triggered, this,
            [this] { guarded(form1_.dialogs(), this, [this] { stng1Click(); }); });

    // The right mouse button opens the window's own menu, not the editor's.
    // A scroll area reports the click in its viewport's coordinates.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1->popup(RichEdit1->viewport()->mapToGlobal(at));
    });
}

void TForm4::Skrivut1Click() {
    QPrinter printer;
    printer.setDocName(QStringLiteral("Hjälptext till MT manuell"));
    if (!form1_.dialogs().print(this, printer))
        return;
    RichEdit1->print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        const QString target =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        throw FileCreateError(fromQ(target), u"Utskriften misslyckades.");
    }
}

void TForm4::stng1Click() {
    hide();
}

void TForm1::wireHelp() {
    bind(Help2, &TForm1::Help2Click);
    bind(Om1, &TForm1::Om1Click);
}

void TForm1::Help2Click() {
    Form4->raise();
    Form4->show();
    Form4->activateWindow();
}

void TForm1::Om1Click() {
    // Not brought to the front: an about window behind others stays there.
    Form5->show();
    setShowHint(true);
}

} // namespace kvist
