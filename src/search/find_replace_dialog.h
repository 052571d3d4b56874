// The find and the replace dialog: small modeless windows beside the main
// window that only collect the texts and report which button was pressed.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvist {

class FindReplaceDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Find, Replace };
    FindReplaceDialog(Kind kind, QWidget* parent);

    Kind kind() const { return kind_; }
    QString findText() const;
    void setFindText(const QString& text);
    QString replaceText() const;

    QLineEdit* findEdit() const { return findEdit_; }
    QLineEdit* replaceEdit() const { return replaceEdit_; }
    QPushButton* findNextButton() const { return findNext_; }
    QPushButton* replaceButton() const { return replace_; }
    QPushButton* replaceAllButton() const { return replaceAll_; }
    QPushButton* closeButton() const { return close_; }
    // Shown as the platform's dialogs show them; the search ignores them.
    QCheckBox* matchCaseBox() const { return matchCase_; }
    QCheckBox* wholeWordBox() const { return wholeWord_; }
    QRadioButton* upButton() const { return up_; }
    QRadioButton* downButton() const { return down_; }

  signals:
    void findNext();
    void replace();
    void replaceAll();

  private:
    Kind kind_;
    QLineEdit* findEdit_ = nullptr;
    QLineEdit* replaceEdit_ = nullptr;
    QPushButton* findNext_ = nullptr;
    QPushButton* replace_ = nullptr;
    QPushButton* replaceAll_ = nullptr;
    QPushButton* close_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QGroupBox* direction_ = nullptr;
    QRadioButton* up_ = nullptr;
    QRadioButton* down_ = nullptr;
};

} // namespace kvist
