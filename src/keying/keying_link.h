// The program's link to the keyers: the remembered choice, the keyer it
// makes, the messages on F3-F12, Esc that stops them, the speed on Page
// Up/Down and in the status bar, and the "Nyckling" dialog. The main window
// creates one, hands it the status bar and opens the dialog from the menu;
// nothing else of the window knows about keying. With no keyer chosen the
// entry row gets no hooks and the status bar shows nothing of it.
#pragma once

#include "core/text.h"
#include "keying/keyer.h"
#include "keying/keying_settings.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QLabel;
class QSpinBox;
class QStatusBar;
class QTimer;
class QWidget;

namespace kvist {

class Dialogs;
class EntryRow;
class KeyingDialog;
class RigControl;
struct Qso;

class KeyingLink : public QObject {
    Q_OBJECT
  public:
    // Page Up and Page Down change the speed by this many WPM.
    static constexpr int kSpeedStep = 2;

    // The choice is kept in `settingsFile`; `rig` is the rig connection the
    // radio's keyer and the voice player's PTT go through (may be null).
    KeyingLink(Dialogs& dialogs, QString settingsFile, EntryRow& row, RigControl* rig,
               QObject* parent);
    // Stops what is being sent and takes the hooks off the row: destroy it
    // before the row and the rig connection.
    ~KeyingLink() override;

    // Reads the remembered choice and makes its keyer. Call it once.
    void start();
    // Puts the keyer's panel and the speed field into `bar`, at its right;
    // both are shown only while a keyer is chosen.
    void attachStatusBar(QStatusBar* bar);

    // "Inställningar - Nyckling...": the dialog, window-modal over `parent`;
    // OK remembers the choice and uses it at once.
    KeyingDialog* showDialog(QWidget* parent);
    // Remembers a choice and uses it. A file that cannot be written is
    // reported in a message over `parent`; the choice is used all the same.
    void apply(const KeyingSettings& settings, QWidget* parent = nullptr);

    const KeyingSettings& settings() const { return settings_; }
    // Sends message `index` (0 for F3) of the row's mode; false when it
    // holds nothing to send or no keyer is there for the mode.
    bool sendMessage(int index);
    // Stops what is being sent; false when nothing was.
    bool stop();
    bool sending() const;
    void setSpeed(int wpm);
    int speed() const { return settings_.wpm; }

    // The keyer of the row's mode now (null when none is there).
    Keyer* keyer() const;
    const QString& panelText() const { return panelText_; }
    // The panel's hint: what the keyer said last, or why nothing can be sent.
    const QString& panelHint() const { return panelHint_; }

  signals:
    void panelChanged();

  private:
    // A keyer and what it last said about its contact.
    struct Sender {
        std::unique_ptr<Keyer> keyer;
        bool answers = true;
        QString detail;
    };

    void makeKeyers();
    void watch(Sender& sender);
    Sender* senderFor(TextView mode);
    void hookRow();
    bool sendText(int index, const Qso& row);
    void updatePanel();

    Dialogs& dialogs_;
    QString settingsFile_;
    EntryRow& row_;
    RigControl* rig_;
    KeyingSettings settings_;
    QString problem_;
    Sender cw_;
    Sender voice_;
    // What is being sent, for the panel.
    QString sent_;
    QString panelText_;
    QString panelHint_;
    QLabel* panel_ = nullptr;
    QSpinBox* speedField_ = nullptr;
    QTimer* saveSpeed_ = nullptr;
    QPointer<KeyingDialog> dialog_;
};

} // namespace kvist
