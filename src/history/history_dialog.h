// The "Anropshistorik" dialog: the list of call history and partial-call
// files the program reads. It only collects the choice; OK accepts it.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace kvist {

class Dialogs;

class HistoryDialog : public QDialog {
    Q_OBJECT
  public:
    HistoryDialog(Dialogs& dialogs, QWidget* parent = nullptr);

    void setFiles(const QStringList& files);
    QStringList files() const;

  private:
    void addFile();
    void removeFile();

    Dialogs& dialogs_;
    QListWidget* list_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace kvist
