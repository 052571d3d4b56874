/*
 * Keeps the paths of the chosen files as the item texts of one list widget, which is their only
 * copy. The constructor builds the controls and connects the buttons; setFiles fills the list,
 * addFile and removeFile edit it while the dialog is open, and files reads the result back.
 * Closing with either button leaves the list as edited, so after Avbryt a caller must not take
 * files as the choice, and must call setFiles before showing the same dialog again.
 */
#include "history/history_dialog.h"

#include "history/history_controls.h"
#include "platform/accessibility.h"
#include "platform/dialogs.h"
#include "platform/form_builder.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kvist {

HistoryDialog::HistoryDialog(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setObjectName(controls::historyDialog::dialog.name());
    setWindowTitle(QStringLiteral("Anropshistorik"));

    auto* caption = new QLabel(
        QStringLiteral("Filer med anropshistorik (!!Order!!,Call,Loc1,Name) eller en anropslista "
                       "(ett anrop per rad):"),
        this);
    caption->setWordWrap(true);
    list_ = new QListWidget(this);
    FormBuilder::name(list_, controls::historyDialog::fileList);
    add_ = new QPushButton(QStringLiteral("&Lägg till..."), this);
    FormBuilder::name(add_, controls::historyDialog::addButton);
    remove_ = new QPushButton(QStringLiteral("&Ta bort"), this);
    FormBuilder::name(remove_, controls::historyDialog::removeButton);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    FormBuilder::name(ok_, controls::historyDialog::okButton);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Avbryt"), this);
    FormBuilder::name(cancel_, controls::historyDialog::cancelButton);

    // The caption names the list for a screen reader.
    tieCaption(caption, list_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(caption, 0, 0, 1, 2);
    grid->addWidget(list_, 1, 0, 4, 1);
    grid->addWidget(add_, 1, 1);
    grid->addWidget(remove_, 2, 1);
    // The list spans rows 1 to 4 beside the buttons. OK at the bottom of row 3 and Avbryt at the
    // top of row 4 stay together as a pair when the dialog grows.
    grid->addWidget(ok_, 3, 1, Qt::AlignBottom);
    grid->addWidget(cancel_, 4, 1, Qt::AlignTop);
    resize(460, 220);

    connect(add_, &QPushButton::clicked, this, &HistoryDialog::addFile);
    connect(remove_, &QPushButton::clicked, this, &HistoryDialog::removeFile);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Replaces the whole list and keeps duplicates; only addFile tests for them.
void HistoryDialog::setFiles(const QStringList& files) {
    list_->clear();
    list_->addItems(files);
}

QStringList HistoryDialog::files() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i)
        out << list_->item(i)->text();
    return out;
}

void HistoryDialog::addFile() {
    FileDialogSetup setup;
    setup.title = QStringLiteral("Välj anropshistorik");
    setup.filter = QStringLiteral("Anropshistorik|*.txt *.scp *.csv|Alla filer|*");
    const std::optional<QString> file = dialogs_.openFile(this, setup);
    // No file means the user chose none. A path already listed is left out by exact text
    // comparison, so another spelling of the same path counts as new.
    if (!file || files().contains(*file))
        return;
    list_->addItem(*file);
    list_->setCurrentRow(list_->count() - 1);
}

void HistoryDialog::removeFile() {
    // Deleting an item also takes it out of its list widget. With no current item the pointer is
    // null and nothing happens.
    delete list_->currentItem();
}

} // namespace kvist
