/*
 * Builds the dialog, fills its widgets from a RigSettings and reads them back; the widgets hold
 * the whole choice, with no copy kept beside them. The current row of the model list, looked up
 * through findHamlibModel(), decides which speeds are offered and, with the radio buttons, which
 * fields are enabled. A new row runs modelChosen() and a toggled button enableFields(), whether
 * the user or setSettings() caused it. OK goes through tryAccept(), which checks only what the
 * chosen kind of radio needs.
 */
#include "rig/rig_dialog.h"

#include "platform/dialogs.h"
#include "platform/form_builder.h"
#include "platform/serial_devices.h"
#include "platform/style.h"
#include "rig/hamlib_rig.h"
#include "rig/rig_dialog_controls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QTreeWidget>

namespace kvist {

namespace rigDialog = controls::rigDialog;

namespace {

// Candidates for the speed list. modelChosen() keeps those within the model's limits: with
// speedMin 4800 and speedMax 19200 the rows are 4800, 9600 and 19200.
constexpr int kSpeeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

} // namespace

RigDialog::RigDialog(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("RigDialog"));
    setWindowTitle(QStringLiteral("Rigg"));
    // Above every window of the program while it is up, as the other
    // dialogs: also above "Ny logg", which stays on top of the main window.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFont(sansFont());
    createControls();
    fillModels();
    setFixedSize(372, 343);
    // Comes last, since it writes to the fields and looks for the model among the rows
    // fillModels() has added.
    setSettings(RigSettings{});
}

void RigDialog::createControls() {
    FormBuilder form(this);
    // toggled comes from the button going off as well as the one going on, so enableFields() may
    // run twice for one choice. It touches fields created further down: no button may be checked
    // before they exist.
    auto radio = [this, &form](ControlName<QRadioButton> name, const QString& text, int top) {
        QRadioButton* r = form.radio(name, text, {8, top, 356, 17});
        connect(r, &QRadioButton::toggled, this, [this] { enableFields(); });
        return r;
    };
    noRig_ = radio(rigDialog::noRigButton, QStringLiteral("&Ingen rigg"), 8);
    hamlib_ =
        radio(rigDialog::hamlibButton, QStringLiteral("&Rigg på en port i datorn (Hamlib)"), 30);
    rigctld_ = radio(rigDialog::rigctldButton, QStringLiteral("rig&ctld i nätverket"), 252);

    search_ = form.add(rigDialog::searchField, {70, 50, 294, 21});
    search_->setPlaceholderText(QStringLiteral("tillverkare och modell"));
    search_->setToolTip(QStringLiteral("Skriv tillverkare och/eller modell, t.ex. icom 7300"));
    search_->installEventFilter(this);
    connect(search_, &QLineEdit::textChanged, this, &RigDialog::filterModels);
    form.label(QStringLiteral("&Sök:"), {26, 53}, search_);

    models_ = form.add(rigDialog::modelList, {26, 75, 338, 140});
    models_->setColumnCount(2);
    models_->setHeaderLabels({QStringLiteral("Tillverkare"), QStringLiteral("Modell")});
    models_->setRootIsDecorated(false);
    models_->setUniformRowHeights(true);
    models_->setAllColumnsShowFocus(true);
    models_->header()->resizeSection(0, 110);
    // modelChosen() also uses speed_, host_ and tcpPort_, which are still null here, so no row may
    // become current until createPortFields() has run.
    connect(models_, &QTreeWidget::currentItemChanged, this, [this] { modelChosen(); });

    createPortFields(form);

    ok_ = form.button(rigDialog::okButton, QStringLiteral("OK"), {208, 310, 75, 25},
                      QStyle::SP_DialogOkButton);
    // Enter presses OK from fields that leave the key alone; eventFilter() takes it from the
    // search field first.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &RigDialog::tryAccept);
    cancel_ = form.button(rigDialog::cancelButton, QStringLiteral("Avbryt"), {289, 310, 75, 25},
                          QStyle::SP_DialogCancelButton);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Choosing a kind of radio leads on to its first field.
    connect(hamlib_, &QRadioButton::clicked, search_, [this] { search_->setFocus(); });
    // clicked, unlike toggled, does not come from setChecked(), so setSettings() leaves the focus
    // alone. host_ is the connection's context object and must exist by now, hence after
    // createPortFields().
    connect(rigctld_, &QRadioButton::clicked, host_, [this] { host_->setFocus(); });

    // Without this, Tab would follow the order of creation and visit the three radio buttons
    // first.
    FormBuilder::tabOrder({noRig_, hamlib_, search_, models_, port_, speed_, rigctld_, host_,
                           tcpPort_, ok_, cancel_});
}

// The radio's port and speed, and the host and port of a rigctld.
void RigDialog::createPortFields(FormBuilder& form) {
    port_ = form.add(rigDialog::portField, {70, 221, 140, 21});
    port_->setEditable(true);
    // Typed text is not added as a row, so settings() reads the port from the edit text and not
    // from an index.
    port_->setInsertPolicy(QComboBox::NoInsert);
    // The devices are listed once, when the dialog is built. One plugged in later can still be
    // typed.
    port_->addItems(serialDevices());
    port_->setToolTip(QStringLiteral(
        "Serieporten riggen sitter på, t.ex. /dev/ttyUSB0 (för en nätverksmodell värd:port)"));
    form.label(QStringLiteral("&Port:"), {26, 224}, port_);

    speed_ = form.add(rigDialog::speedList, {280, 221, 84, 21});
    form.label(QStringLiteral("&Hastighet:"), {220, 224}, speed_);

    host_ = form.add(rigDialog::hostField, {70, 272, 140, 21});
    host_->setToolTip(QStringLiteral("Datorn där rigctld körs, t.ex. localhost"));
    form.label(QStringLiteral("&Värd:"), {26, 275}, host_);

    tcpPort_ = form.add(rigDialog::tcpPortField, {280, 272, 84, 21});
    // The spin box keeps the value in this range, so tryAccept() does not check it. A stored 0
    // would be shown as 1.
    tcpPort_->setRange(1, 65535);
    tcpPort_->setToolTip(QStringLiteral("rigctld lyssnar normalt på port 4532"));
    form.label(QStringLiteral("P&ort:"), {220, 275}, tcpPort_);
}

void RigDialog::fillModels() {
    QList<QTreeWidgetItem*> items;
    for (const HamlibModel& m : hamlibModels()) {
        auto* item =
            new QTreeWidgetItem({QString::fromStdString(m.maker), QString::fromStdString(m.name)});
        // The row carries Hamlib's number, and selectModel() and selectedModel() go by that, never
        // by the row's position.
        item->setData(0, Qt::UserRole, m.number);
        items << item;
    }
    models_->addTopLevelItems(items);
}

// Every word must occur somewhere in the maker and name, in any order: "7300 icom" finds Icom
// IC-7300. An empty search has no words and shows all rows. Rows are hidden, not removed, so the
// current model stays chosen even when the search hides it.
void RigDialog::filterModels(const QString& search) {
    const QStringList words = search.split(u' ', Qt::SkipEmptyParts);
    for (int i = 0; i < models_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = models_->topLevelItem(i);
        // The space keeps a word from matching across the two columns: "comic" would otherwise
        // find Icom IC-7300.
        const QString text = item->text(0) + u' ' + item->text(1);
        bool match = true;
        for (const QString& w : words)
            match = match && text.contains(w, Qt::CaseInsensitive);
        item->setHidden(!match);
    }
    if (QTreeWidgetItem* current = models_->currentItem(); current && !current->isHidden())
        models_->scrollToItem(current);
}

QList<QTreeWidgetItem*> RigDialog::visibleModels() const {
    QList<QTreeWidgetItem*> visible;
    for (int i = 0; i < models_->topLevelItemCount(); ++i)
        if (!models_->topLevelItem(i)->isHidden())
            visible << models_->topLevelItem(i);
    return visible;
}

void RigDialog::selectModel(int number) {
    for (int i = 0; i < models_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = models_->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toInt() == number) {
            models_->setCurrentItem(item);
            models_->scrollToItem(item);
            return;
        }
    }
    models_->setCurrentItem(nullptr);
    // Clearing the current row gives no signal when there was none, so the speeds and fields are
    // brought up to date here. If the signal did come, the second run gives the same result.
    modelChosen();
}

// Returns 0 when no row is current. A row hidden by the search still counts.
int RigDialog::selectedModel() const {
    const QTreeWidgetItem* item = models_->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

// The port and the speed fit the chosen model: a model without a port has
// neither, a model on the network has no speed, and a serial model offers the
// speeds it accepts.
void RigDialog::modelChosen() {
    const HamlibModel* model = findHamlibModel(selectedModel());
    // The chosen speed survives a change of model if the new one lists it: 9600 stays for a model
    // accepting 4800 to 19200, but falls back to row 0 for one that stops at 4800.
    const int keep = speed_->currentData().toInt();
    speed_->clear();
    speed_->addItem(QStringLiteral("Modellens"), 0);
    if (model && model->port == RigPortKind::Serial)
        for (int s : kSpeeds)
            if (s >= model->speedMin && s <= model->speedMax)
                speed_->addItem(QString::number(s), s);
    const int index = speed_->findData(keep);
    speed_->setCurrentIndex(index < 0 ? 0 : index);
    enableFields();
}

// Works everything out from the current buttons and row, so it can be called at any time once the
// controls exist. A disabled field keeps its value, and settings() still returns it.
void RigDialog::enableFields() {
    const bool hamlib = hamlib_->isChecked();
    const HamlibModel* model = findHamlibModel(selectedModel());
    search_->setEnabled(hamlib);
    models_->setEnabled(hamlib);
    // A network model needs this field too, for its host and port.
    port_->setEnabled(hamlib && model && model->port != RigPortKind::None);
    speed_->setEnabled(hamlib && model && model->port == RigPortKind::Serial);
    host_->setEnabled(rigctld_->isChecked());
    tcpPort_->setEnabled(rigctld_->isChecked());
}

void RigDialog::setSettings(const RigSettings& s) {
    noRig_->setChecked(s.connection == RigConnection::None);
    hamlib_->setChecked(s.connection == RigConnection::Hamlib);
    rigctld_->setChecked(s.connection == RigConnection::Rigctld);
    // An old search could hide the row that selectModel() is about to show.
    search_->clear();
    port_->setEditText(s.port);
    // Must come before the speed is set, because a change of model rebuilds the speed list.
    selectModel(s.model);
    // The model's speeds are listed now; a speed it does not list is shown as
    // it was chosen, so that nothing changes unless the user changes it.
    int index = speed_->findData(s.speed);
    // A stored 14400, for instance, is missing from kSpeeds and so gets a row at the end. The row
    // lasts until modelChosen() next rebuilds the list.
    if (index < 0) {
        speed_->addItem(QString::number(s.speed), s.speed);
        index = speed_->count() - 1;
    }
    speed_->setCurrentIndex(index);
    host_->setText(s.host);
    tcpPort_->setValue(s.tcpPort);
    enableFields();
}

// Reads the disabled fields as well, so the details of a kind not in use are kept with the choice.
// Nothing is checked here beyond trimming the texts.
RigSettings RigDialog::settings() const {
    RigSettings s;
    s.connection = hamlib_->isChecked()    ? RigConnection::Hamlib
                   : rigctld_->isChecked() ? RigConnection::Rigctld
                                           : RigConnection::None;
    s.model = selectedModel();
    s.port = port_->currentText().trimmed();
    s.speed = speed_->currentData().toInt();
    s.host = host_->text().trimmed();
    s.tcpPort = tcpPort_->value();
    return s;
}

void RigDialog::tryAccept() {
    const RigSettings s = settings();
    // Returns nothing, so "return refuse(...)" leaves tryAccept() at the first problem, with the
    // dialog still open and the focus on the field to correct.
    auto refuse = [this](const QString& text, QWidget* field) {
        dialogs_.message(this, MsgIcon::Error, text);
        field->setFocus(Qt::OtherFocusReason);
    };
    if (s.connection == RigConnection::Hamlib) {
        const HamlibModel* model = findHamlibModel(s.model);
        if (!model)
            return refuse(QStringLiteral("Välj riggens modell i listan."), search_);
        if (model->port != RigPortKind::None && s.port.isEmpty())
            return refuse(QStringLiteral("Skriv riggens port, till exempel /dev/ttyUSB0."), port_);
    }
    // settings() has trimmed the ends, so " localhost " passes while "local host" is refused.
    if (s.connection == RigConnection::Rigctld &&
        (s.host.isEmpty() || s.host.contains(QRegularExpression(QStringLiteral("\\s")))))
        return refuse(QStringLiteral("Skriv datorn där rigctld körs, till exempel localhost."),
                      host_);
    accept();
}

bool RigDialog::eventFilter(QObject* watched, QEvent* event) {
    // In the search field Enter and the down arrow go to the list (the first
    // model found), so that Enter does not close the dialog half-way.
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            // A current row that is still visible is kept; otherwise the first visible one is
            // taken. With no match the current row is left as it is and only the focus moves.
            const QList<QTreeWidgetItem*> visible = visibleModels();
            if (!visible.isEmpty() &&
                (!models_->currentItem() || models_->currentItem()->isHidden()))
                models_->setCurrentItem(visible.first());
            models_->setFocus(Qt::OtherFocusReason);
            // The key stops here, so Enter never reaches the default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kvist
