// The program's link to the radio: the remembered choice, the connection
// through Hamlib, the band list following the radio, the status bar panel
// and the "Rigg" dialog. The main window creates one, connects bandWanted to
// its band list, hands it a status bar panel and opens the dialog from the
// settings menu; nothing else of the window knows about the radio.
#pragma once

#include "rig/band_follow.h"
#include "rig/rig_control.h"
#include "rig/rig_settings.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

namespace kvist {

class Dialogs;
class RigDialog;

class RigLink : public QObject {
    Q_OBJECT
  public:
    // The choice is kept in `settingsFile` (the program gives the user's
    // config file, see defaultRigSettingsFile()).
    RigLink(Dialogs& dialogs, QString settingsFile, RigControl::Timing timing, QObject* parent);

    // Reads the remembered choice and connects when a radio is chosen. Call
    // it once, after the signals are connected.
    void start();

    // Keeps `panel` showing the frequency or the connection's state, with
    // Hamlib's detail as its hint. The panel is shown only while a radio is
    // chosen, so that without one the status bar looks as it always has.
    void attachPanel(QLabel* panel);

    // "Inställningar - Rigg...": the "Rigg" dialog, window-modal over
    // `parent`. OK remembers the choice and uses it at once. The dialog
    // deletes itself when closed; it is returned for the caller's tests.
    RigDialog* showDialog(QWidget* parent);

    // Remembers a choice and uses it. A file that cannot be written is
    // reported in a message over `parent`; the choice is used all the same.
    void apply(const RigSettings& settings, QWidget* parent = nullptr);

    // A radio is chosen (or the remembered choice could not be read): the
    // panel is shown.
    bool active() const;
    const QString& panelText() const { return panelText_; }
    const QString& panelHint() const { return panelHint_; }
    RigControl& control() { return control_; }

  signals:
    // The band list is to show this band ("3500" or "7000").
    void bandWanted(const QString& band);
    void panelChanged();

  private:
    // Tells a screen reader when the radio stops or starts answering.
    void tellContact();
    void onFrequency(qint64 hz);
    void onState(RigControl::State state, const QString& detail);
    void updatePanel();

    Dialogs& dialogs_;
    QString settingsFile_;
    RigControl control_;
    BandFollowRule rule_;
    QString frequencyText_;
    QString problem_;
    QString panelText_;
    QString panelHint_;
    QLabel* panel_ = nullptr;
    // The contact a screen reader was last told of.
    RigControl::State toldState_ = RigControl::State::Off;
    QPointer<RigDialog> dialog_;
};

} // namespace kvist
