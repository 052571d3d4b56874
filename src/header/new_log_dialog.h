// The new-log dialog "Ny logg": collects the Cabrillo header, fills in and
// stores the station data per call sign through the profile store, and on OK
// starts a new log.
#pragma once

#include "header/new_log_starter.h"
#include "header/profile_store.h"
#include "platform/app_paths.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace kvist {

class Dialogs;
class FieldEdit;
class FormBuilder;

class NewLogDialog : public QWidget {
    Q_OBJECT
  public:
    // OK has `starter` ask about the old log, stores the profile, then has
    // `starter` start the new log.
    NewLogDialog(Dialogs& dialogs, const AppPaths& paths, NewLogStarter& starter);

    // The station profiles the dialog fills in from and stores into.
    ProfileStore& profiles() { return profiles_; }
    const ProfileStore& profiles() const { return profiles_; }

    // The soapbox's lines as the box shows them, wrapped at its width.
    QStringList soapboxLines() const;

  signals:
    // OK has closed the dialog; `call` is the own call of the new log (empty
    // when none was typed, and then the log was left as it was).
    void logStarted(const QString& call);
    // A short notice for the main window's status bar.
    void statusNote(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void createControls();
    void createClubBox(FormBuilder& form);
    void createOperatorFields(FormBuilder& form);
    void connectControls();
    bool run(const std::function<void()>& handler);

    void accept();
    void cancel();
    void clearFields();
    // The stored profile of the call sign typed, into the fields.
    void fillFromProfile();
    void showFourthAddressLine();
    void clearCategoryMark();
    // OK stopped at `field`: the refusal shown on it and, with an example,
    // the reason in a message box.
    void refuse(QWidget* field, const QString& reason, const QString& example = {});
    // The club list index to remember with a profile: the selected item when
    // the text is still that item's, else the item with exactly that text.
    int chosenClubIndex() const;

    Dialogs& dialogs_;
    NewLogStarter& starter_;
    ProfileStore profiles_;
    // The key last pressed in the call-sign field, until it is released.
    int keyDownInCall_ = 0;

    FieldEdit* callField_ = nullptr;
    QComboBox* contestList_ = nullptr;
    QComboBox* categoryList_ = nullptr;
    QComboBox* overlayList_ = nullptr;
    FieldEdit* locatorField_ = nullptr;
    FieldEdit* nameField_ = nullptr;
    FieldEdit* addressLine1_ = nullptr;
    FieldEdit* addressLine2_ = nullptr;
    FieldEdit* addressLine3_ = nullptr;
    FieldEdit* addressLine4_ = nullptr;
    QComboBox* clubBox_ = nullptr;
    FieldEdit* operatorsField_ = nullptr;
    FieldEdit* claimedScoreField_ = nullptr;
    QPlainTextEdit* soapboxEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
};

} // namespace kvist
