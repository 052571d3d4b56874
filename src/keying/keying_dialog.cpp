/*
 * Builds the keying dialog's widgets and carries KeyingSettings into them and back out. The
 * constructor creates every control first and then fills them with default settings; a caller can
 * replace these with setSettings and read the result with settings. The widgets themselves hold
 * the only copy of the choice. Toggling a keyer or the voice box runs enableFields, which decides
 * which fields can be used. OK goes through tryAccept, which closes the dialog only when the
 * chosen keyer has what it needs.
 */
#include "keying/keying_dialog.h"

#include "keying/keying_dialog_controls.h"
#include "platform/dialogs.h"
#include "platform/form_builder.h"
#include "platform/serial_devices.h"
#include "platform/style.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kvist {

namespace names = controls::keyingDialog;

KeyingDialog::KeyingDialog(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setObjectName(names::dialog.name());
    setWindowTitle(QStringLiteral("Nyckling"));
    // Above every window of the program while it is up, as the other dialogs.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFont(sansFont());
    // Must come before setSettings, which writes to every field and would meet null pointers
    // otherwise.
    createControls();
    setSettings(KeyingSettings{});
}

// From the top: the keyer, the speed, the two boxes, the messages and what
// their texts may hold, the buttons.
void KeyingDialog::createControls() {
    FormBuilder form(this);
    QWidget* keyers = createKeyers();
    QLayout* speed = createSpeed(form);
    voice_ = form.add(names::voiceBox);
    voice_->setText(
        QStringLiteral("Röst&meddelanden i fone: WAV-filerna nedan (PTT genom riggen)"));
    connect(voice_, &QCheckBox::toggled, this, [this] { enableFields(); });
    enterSends_ = form.add(names::enterSendsBox);
    enterSends_->setText(QStringLiteral("&Enter sänder meddelande"));
    enterSends_->setToolTip(
        QStringLiteral("Enter efter körd station sänder F5, Enter som loggar QSO:t sänder F6"));
    createMessages(form);
    QLabel* fields =
        form.label(names::fieldsHint,
                   QStringLiteral("Fält i texterna: {MYCALL} egen signal, {CALL} körd station, "
                                  "{RST} sänd rapport, {NR} sänt nummer, {LOC} egen lokator. "
                                  "Esc avbryter sändningen."),
                   QRect());
    fields->setWordWrap(true);
    // Comes after createMessages, which creates the WAV button that this row places.
    QLayout* buttons = createButtons(form);

    auto* page = new QVBoxLayout(this);
    page->addWidget(keyers);
    page->addLayout(speed);
    page->addWidget(voice_);
    page->addWidget(enterSends_);
    // The stretch of 1 gives the table the spare height when the dialog is made taller; the other
    // rows have none.
    page->addWidget(messages_, 1);
    page->addWidget(fields);
    page->addLayout(buttons);
    // Done last, when the layout is filled, so that the size hint counts every row.
    resize(520, sizeHint().height());
}

// The "CW-nyckel" group: a radio button a keyer, each with the fields it
// needs beneath it.
QWidget* KeyingDialog::createKeyers() {
    auto* keyers = new QGroupBox(QStringLiteral("CW-nyckel"), this);
    auto* grid = new QGridLayout(keyers);
    FormBuilder form(keyers);
    // The connected enableFields also reads the voice box, the speed and the WAV button, which do
    // not exist yet at this point. No button may therefore be checked until createControls is
    // done; setSettings makes the first choice.
    auto radio = [this, &form](ControlName<QRadioButton> name, const QString& text) {
        QRadioButton* r = form.radio(name, text);
        connect(r, &QRadioButton::toggled, this, [this] { enableFields(); });
        return r;
    };
    none_ = radio(names::noKeyerButton, QStringLiteral("&Ingen"));
    cwdaemon_ = radio(names::cwdaemonButton, QStringLiteral("&cwdaemon i nätverket (UDP)"));
    winkeyer_ = radio(names::winkeyerButton, QStringLiteral("&Winkeyer på en serieport"));
    rigKeyer_ =
        radio(names::rigKeyerButton, QStringLiteral("&Riggens egen nyckel (riggen i \"Rigg...\")"));
    // The captions below take these fields as arguments, so they must exist before the grid is
    // filled.
    createKeyerFields(form);

    // Column 0 is only an indent: the radio buttons span all five columns from it, while the
    // captions and fields start in column 1.
    grid->setColumnMinimumWidth(0, 16);
    grid->addWidget(none_, 0, 0, 1, 5);
    grid->addWidget(cwdaemon_, 1, 0, 1, 5);
    grid->addWidget(form.caption(QStringLiteral("&Värd:"), host_), 2, 1);
    grid->addWidget(host_, 2, 2);
    grid->addWidget(form.caption(QStringLiteral("P&ort:"), udpPort_), 2, 3);
    grid->addWidget(udpPort_, 2, 4);
    grid->addWidget(winkeyer_, 3, 0, 1, 5);
    grid->addWidget(form.caption(QStringLiteral("&Port:"), device_), 4, 1);
    grid->addWidget(device_, 4, 2, 1, 3);
    grid->addWidget(rigKeyer_, 5, 0, 1, 5);
    // Spare width goes to the host and device fields, and the port number keeps its size.
    grid->setColumnStretch(2, 1);

    // The group is exclusive by default, so checking one button unchecks the one before it.
    // setSettings depends on this.
    auto* buttons = new QButtonGroup(this);
    for (QRadioButton* r : {none_, cwdaemon_, winkeyer_, rigKeyer_})
        buttons->addButton(r);
    // Choosing a keyer leads on to its first field.
    connect(cwdaemon_, &QRadioButton::clicked, host_, [this] { host_->setFocus(); });
    // Both connections use clicked, which setChecked does not emit, so filling in settings leaves
    // the focus alone. On a click, toggled comes first and enableFields has already enabled the
    // field; a disabled one could not take the focus.
    connect(winkeyer_, &QRadioButton::clicked, device_, [this] { device_->setFocus(); });
    return keyers;
}

// The host and port of a cwdaemon, the serial port of a Winkeyer.
void KeyingDialog::createKeyerFields(FormBuilder& form) {
    host_ = form.add(names::hostField);
    host_->setToolTip(QStringLiteral("Datorn där cwdaemon körs, t.ex. localhost"));
    udpPort_ = form.add(names::udpPortField);
    // The upper limit is also what keeps the cast to quint16 in makeKeyer from losing anything. A
    // value outside the range is pulled to the nearest end, so 0 becomes 1.
    udpPort_->setRange(1, 65535);
    udpPort_->setToolTip(QStringLiteral("cwdaemon lyssnar normalt på port 6789"));
    device_ = form.add(names::deviceField);
    // Editable, so that a port missing from the list can be typed; NoInsert keeps such a text from
    // being added to the list when Enter is pressed.
    device_->setEditable(true);
    device_->setInsertPolicy(QComboBox::NoInsert);
    device_->addItems(serialDevices());
    device_->setToolTip(QStringLiteral("Serieporten Winkeyern sitter på, t.ex. /dev/ttyUSB0"));
}

QLayout* KeyingDialog::createSpeed(FormBuilder& form) {
    wpm_ = form.add(names::speedField);
    // The spin box also clamps what setSettings puts in, so settings never returns a speed outside
    // these limits.
    wpm_->setRange(kMinWpm, kMaxWpm);
    wpm_->setSuffix(QStringLiteral(" WPM"));
    wpm_->setToolTip(QStringLiteral("Ändras också med Page Up/Page Down i inmatningsraden"));
    auto* row = new QHBoxLayout;
    row->addWidget(form.caption(QStringLiteral("&Hastighet:"), wpm_));
    row->addWidget(wpm_);
    row->addStretch(1);
    return row;
}

// The table of the messages, one line a message and all ten in sight, and
// the button that fills in the marked line's WAV file.
void KeyingDialog::createMessages(FormBuilder& form) {
    messages_ = form.adopt(new QTableWidget(kMessageCount, 2, this), names::messageTable);
    messages_->setHorizontalHeaderLabels({QStringLiteral("CW-text"), QStringLiteral("WAV-fil")});
    QStringList keys;
    // The row number is the offset from the first key: with F3 first, row 0 is F3 and row 9 is
    // F12.
    for (int i = 0; i < kMessageCount; ++i)
        keys << QStringLiteral("F%1").arg(kFirstMessageKey + i);
    messages_->setVerticalHeaderLabels(keys);
    messages_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The rows are fixed at this height because the minimum height below is reckoned from it. A
    // font 17 pixels high gives rows of 25, and ten of them take 250 besides the header and the
    // frame.
    const int rowHeight = fontMetrics().height() + 8;
    messages_->setWordWrap(false);
    messages_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    messages_->verticalHeader()->setDefaultSectionSize(rowHeight);
    messages_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the next control instead of stepping through the cells.
    messages_->setTabKeyNavigation(false);
    // Without scroll bars the minimum height has to hold every row; change one together with the
    // other.
    messages_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messages_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messages_->setMinimumHeight(messages_->horizontalHeader()->sizeHint().height() +
                                kMessageCount * rowHeight + 2 * messages_->frameWidth());
    // A new table has no items, and item() returns null for such a cell. setSettings, settings and
    // chooseWav use the items unchecked, so every cell gets one here; the table owns them.
    for (int r = 0; r < kMessageCount; ++r)
        for (int c = 0; c < 2; ++c)
            messages_->setItem(r, c, new QTableWidgetItem);

    chooseWav_ = form.button(names::chooseWavButton, QStringLiteral("&Välj WAV-fil..."));
    chooseWav_->setToolTip(QStringLiteral("WAV-filen för den markerade raden"));
    connect(chooseWav_, &QPushButton::clicked, this, &KeyingDialog::chooseWav);
}

// The WAV button at the left, OK and Cancel at the right.
QLayout* KeyingDialog::createButtons(FormBuilder& form) {
    ok_ = form.button(names::okButton, QStringLiteral("OK"), QRect(), QStyle::SP_DialogOkButton);
    // Enter in one of the dialog's line fields presses this button, and so goes through the same
    // check as a click.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &KeyingDialog::tryAccept);
    cancel_ = form.button(names::cancelButton, QStringLiteral("Avbryt"), QRect(),
                          QStyle::SP_DialogCancelButton);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(chooseWav_);
    row->addStretch(1);
    row->addWidget(ok_);
    row->addWidget(cancel_);
    return row;
}

// Only greys fields out and clears nothing: settings still reads a disabled field, so a host name
// survives a switch to another keyer. The voice box is independent of the keyer, and the speed is
// open for any keyer but none.
void KeyingDialog::enableFields() {
    host_->setEnabled(cwdaemon_->isChecked());
    udpPort_->setEnabled(cwdaemon_->isChecked());
    device_->setEnabled(winkeyer_->isChecked());
    wpm_->setEnabled(!none_->isChecked());
    chooseWav_->setEnabled(voice_->isChecked());
}

void KeyingDialog::setSettings(const KeyingSettings& s) {
    // Unchecking the checked button of an exclusive group has no effect; it is the
    // setChecked(true) that moves the choice. Going from cwdaemon to Winkeyer, the false for
    // cwdaemon is ignored, and the true for Winkeyer then unchecks it.
    none_->setChecked(s.keyer == KeyerKind::None);
    cwdaemon_->setChecked(s.keyer == KeyerKind::Cwdaemon);
    winkeyer_->setChecked(s.keyer == KeyerKind::Winkeyer);
    rigKeyer_->setChecked(s.keyer == KeyerKind::RigKeyer);
    host_->setText(s.host);
    udpPort_->setValue(s.udpPort);
    // Sets the text itself, so a device that is not in the list is shown as well.
    device_->setEditText(s.device);
    voice_->setChecked(s.voice);
    wpm_->setValue(s.wpm);
    enterSends_->setChecked(s.enterSends);
    for (int r = 0; r < kMessageCount; ++r) {
        // A row without an entry in the settings gets an empty text, which also wipes what an
        // earlier call put there.
        messages_->item(r, CwColumn)->setText(s.cwMessages.value(r));
        messages_->item(r, VoiceColumn)->setText(s.voiceFiles.value(r));
    }
    // The toggled signals come only when a button changes, so this settles the fields whatever
    // changed above.
    enableFields();
}

KeyingSettings KeyingDialog::settings() const {
    KeyingSettings s;
    // The first button needs no question of its own: when none of the other three is checked, the
    // answer is None.
    s.keyer = cwdaemon_->isChecked()   ? KeyerKind::Cwdaemon
              : winkeyer_->isChecked() ? KeyerKind::Winkeyer
              : rigKeyer_->isChecked() ? KeyerKind::RigKeyer
                                       : KeyerKind::None;
    s.host = host_->text().trimmed();
    s.udpPort = udpPort_->value();
    s.device = device_->currentText().trimmed();
    s.voice = voice_->isChecked();
    s.wpm = wpm_->value();
    s.enterSends = enterSends_->isChecked();
    for (int r = 0; r < kMessageCount; ++r) {
        // Blanks around a text are dropped, so a message of nothing but blanks is stored as empty.
        s.cwMessages[r] = messages_->item(r, CwColumn)->text().trimmed();
        s.voiceFiles[r] = messages_->item(r, VoiceColumn)->text().trimmed();
    }
    return s;
}

void KeyingDialog::chooseWav() {
    // With no cell marked currentRow is -1, which becomes 0, the first message.
    const int row = std::max(0, messages_->currentRow());
    FileDialogSetup setup;
    setup.title = QStringLiteral("WAV-fil för F%1").arg(kFirstMessageKey + row);
    setup.filter = QStringLiteral("WAV-filer|*.wav|Alla filer|*.*");
    setup.defaultSuffix = QStringLiteral("wav");
    setup.fileName = messages_->item(row, VoiceColumn)->text();
    // Without a chosen path the cell keeps its old text.
    if (const auto path = dialogs_.openFile(this, setup)) {
        messages_->item(row, VoiceColumn)->setText(*path);
        // Marks the row just filled, so the table shows where the path went even when no row was
        // marked before.
        messages_->setCurrentCell(row, VoiceColumn);
    }
}

// Checks only the fields of the chosen keyer; the number fields are kept in range by their spin
// boxes, and the messages and WAV paths are taken as they are.
void KeyingDialog::tryAccept() {
    const KeyingSettings s = settings();
    // Shows the reason first and then puts the cursor in the field to correct. It returns nothing,
    // so `return refuse(...)` leaves tryAccept with the dialog still open.
    auto refuse = [this](const QString& text, QWidget* field) {
        dialogs_.message(this, MsgIcon::Error, text);
        field->setFocus(Qt::OtherFocusReason);
    };
    // The host is already trimmed by settings: " localhost " passes, blanks alone count as empty,
    // and "my host" is refused for the space inside.
    if (s.keyer == KeyerKind::Cwdaemon &&
        (s.host.isEmpty() || s.host.contains(QRegularExpression(QStringLiteral("\\s")))))
        return refuse(QStringLiteral("Skriv datorn där cwdaemon körs, till exempel localhost."),
                      host_);
    if (s.keyer == KeyerKind::Winkeyer && s.device.isEmpty())
        return refuse(QStringLiteral("Skriv Winkeyerns port, till exempel /dev/ttyUSB0."), device_);
    // Closing leaves the fields as they are, so settings can still be read afterwards.
    accept();
}

} // namespace kvist
