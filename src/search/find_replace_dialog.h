// The find and the replace dialog: small modeless windows beside the main
// window that only collect the texts and report which button was pressed.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvist {

class FormBuilder;

class FindReplaceDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Find, Replace };
    FindReplaceDialog(Kind kind, QWidget* parent);

    Kind kind() const { return kind_; }
    QString findText() const;
    void setFindText(const QString& text);
    QString replaceText() const;

  signals:
    void findNext();
    void replace();
    void replaceAll();

  private:
    QLayout* createTexts(FormBuilder& form);
    QLayout* createOptions(FormBuilder& form);
    QLayout* createButtons(FormBuilder& form);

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
