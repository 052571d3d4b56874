// The "Rigg" dialog: no radio, a radio on a port of this computer through a
// Hamlib model (searchable by maker and model), or a rigctld over the
// network. It only collects the choice; OK checks it and accepts.
#pragma once

#include "rig/rig_settings.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvist {

class Dialogs;
class FormBuilder;

class RigDialog : public QDialog {
    Q_OBJECT
  public:
    RigDialog(Dialogs& dialogs, QWidget* parent = nullptr);

    void setSettings(const RigSettings& settings);
    // The choice as the fields show it now.
    RigSettings settings() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void createPortFields(FormBuilder& form);
    void fillModels();
    void filterModels(const QString& search);
    void selectModel(int number);
    int selectedModel() const;
    // Models the search leaves visible, in list order.
    QList<QTreeWidgetItem*> visibleModels() const;
    void modelChosen();
    void enableFields();
    void tryAccept();

    Dialogs& dialogs_;
    QRadioButton* noRig_ = nullptr;
    QRadioButton* hamlib_ = nullptr;
    QRadioButton* rigctld_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTreeWidget* models_ = nullptr;
    QComboBox* port_ = nullptr;
    QComboBox* speed_ = nullptr;
    QLineEdit* host_ = nullptr;
    QSpinBox* tcpPort_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace kvist
