// The "Nyckling" dialog: which keyer sends the operator's messages (none,
// cwdaemon, a Winkeyer, the radio's own keyer), the WAV files of a phone
// log, the speed, whether Enter sends, and the messages on F3-F12. It only
// collects the choice; OK checks it and accepts.
#pragma once

#include "keying/keying_settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace kvist {

class Dialogs;
class FormBuilder;

class KeyingDialog : public QDialog {
    Q_OBJECT
  public:
    // The table's columns.
    enum Column { CwColumn = 0, VoiceColumn = 1 };

    KeyingDialog(Dialogs& dialogs, QWidget* parent = nullptr);

    void setSettings(const KeyingSettings& settings);
    // The choice as the fields show it now.
    KeyingSettings settings() const;

  private:
    void createControls();
    QWidget* createKeyers();
    void createKeyerFields(FormBuilder& form);
    QLayout* createSpeed(FormBuilder& form);
    void createMessages(FormBuilder& form);
    QLayout* createButtons(FormBuilder& form);
    void enableFields();
    void chooseWav();
    void tryAccept();

    Dialogs& dialogs_;
    QRadioButton* none_ = nullptr;
    QRadioButton* cwdaemon_ = nullptr;
    QRadioButton* winkeyer_ = nullptr;
    QRadioButton* rigKeyer_ = nullptr;
    QLineEdit* host_ = nullptr;
    QSpinBox* udpPort_ = nullptr;
    QComboBox* device_ = nullptr;
    QCheckBox* voice_ = nullptr;
    QSpinBox* wpm_ = nullptr;
    QCheckBox* enterSends_ = nullptr;
    QTableWidget* messages_ = nullptr;
    QPushButton* chooseWav_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace kvist
