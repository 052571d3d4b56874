// The new-log dialog "Ny logg": collects the Cabrillo header, remembers the
// station data per call sign in the profile file, and on OK starts a new log
// in the main window.
#pragma once

#include "header/call_book.h"
#include "platform/widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace kvist {

class TForm1;

class TForm2 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm2(TForm1& form1);

    // --- controls
    FieldEdit* CallEdit = nullptr;
    QComboBox* ContestBox = nullptr;
    QComboBox* CATEGORYBox = nullptr;
    QComboBox* CatOverlayBox = nullptr;
    FieldEdit* FGBox = nullptr;
    FieldEdit* NameEdit = nullptr;
    FieldEdit* AddressEdit1 = nullptr;
    FieldEdit* AddressEdit2 = nullptr;
    FieldEdit* AddressEdit3 = nullptr;
    FieldEdit* AddressEdit4 = nullptr;
    QComboBox* KlubbBox = nullptr;
    FieldEdit* OperatorsEdit = nullptr;
    FieldEdit* ClaimedEdit = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* CLRButton = nullptr;

    // --- handlers
    void FormCreate();
    void CallEditKeyUp(int key);
    void CallEditExit();
    void AddressEdit3Change();
    void CATEGORYBoxChange();
    void BitBtn1Click(); // OK
    void BitBtn2Click(); // Avbryt
    void CLRButtonClick();

    // --- station profiles
    // Reads the profile file into the table, or puts the example profile
    // into slot 0 when there is no file.
    void LoadCallBook();
    // Writes all 200 slots to the profile file.
    void SaveCallBook();
    CallBook& callBook() { return callBook_; }
    // Where the profile file is looked for, in order.
    QStringList callBookReadPaths() const;
    // Where the profile file is written.
    QString callBookWritePath() const;

    // The soapbox's lines as the box shows them, wrapped at its width.
    QStringList soapboxLines() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void createControls();
    bool run(const std::function<void()>& handler);
    // The club list index to remember with a profile: the selected item when
    // the text is still that item's, else the item with exactly that text.
    int chosenClubIndex() const;

    TForm1& form1_;
    CallBook callBook_;
    // The key last pressed in the call-sign field, until it is released.
    int keyDownInCall_ = 0;
};

} // namespace kvist
