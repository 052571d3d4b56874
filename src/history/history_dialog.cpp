/*
 * Builds the form for choosing history files. The paths live only as the texts of the list rows:
 * setFiles fills them, the two edit buttons change them and files reads them back. OK and Cancel
 * only close the dialog as accepted or rejected, so the owner calls setFiles before opening it and
 * takes files once it is accepted.
 */
#include "history/history_dialog.h"

#include "history/history_controls.h"
#include "platform/dialogs.h"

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
    list_->setObjectName(controls::historyDialog::fileList.name());
    add_ = new QPushButton(QStringLiteral("&Lägg till..."), this);
    add_->setObjectName(controls::historyDialog::addButton.name());
    remove_ = new QPushButton(QStringLiteral("&Ta bort"), this);
    remove_->setObjectName(controls::historyDialog::removeButton.name());
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(controls::historyDialog::okButton.name());
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Avbryt"), this);
    cancel_->setObjectName(controls::historyDialog::cancelButton.name());

    // The list spans rows 1 to 4 beside the four buttons. OK sits at the bottom of row 3 and
    // Cancel at the top of row 4, so the two stay together when the dialog grows.
    auto* grid = new QGridLayout(this);
    grid->addWidget(caption, 0, 0, 1, 2);
    grid->addWidget(list_, 1, 0, 4, 1);
    grid->addWidget(add_, 1, 1);
    grid->addWidget(remove_, 2, 1);
    grid->addWidget(ok_, 3, 1, Qt::AlignBottom);
    grid->addWidget(cancel_, 4, 1, Qt::AlignTop);
    resize(460, 220);

    connect(add_, &QPushButton::clicked, this, &HistoryDialog::addFile);
    connect(remove_, &QPushButton::clicked, this, &HistoryDialog::removeFile);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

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
    // A path already in the list is not added again. The comparison is exact, so paths that differ
    // only in case count as two.
    if (!file || files().contains(*file))
        return;
    list_->addItem(*file);
    list_->setCurrentRow(list_->count() - 1);
}

void HistoryDialog::removeFile() {
    // Deleting an item also takes its row out of the list. With no current row the pointer is null
    // and delete does nothing.
    delete list_->currentItem();
}

} // namespace kvist
