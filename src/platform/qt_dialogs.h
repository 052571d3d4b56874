// Dialogs with Qt's own dialogs and the program's question window.
#pragma once

#include "platform/dialogs.h"

#include <functional>

namespace kvist {

class QtDialogs : public Dialogs {
  public:
    // How to ask the save question (the program's own window shows it).
    void setSaveQuestion(std::function<SaveAnswer(QWidget*, const QString&)> ask) {
        ask_ = std::move(ask);
    }

    void message(QWidget* parent, MsgIcon icon, const QString& text) override;
    std::optional<QString> openFile(QWidget* parent, const FileDialogSetup& setup) override;
    std::optional<QString> saveFile(QWidget* parent, const FileDialogSetup& setup) override;
    SaveAnswer askSave(QWidget* parent, const QString& title) override;
    std::optional<FontChoice> chooseFont(QWidget* parent, const FontDialogSetup& setup) override;
    bool print(QWidget* parent, QPrinter& printer) override;
    void beep() override;

  private:
    std::function<SaveAnswer(QWidget*, const QString&)> ask_;
};

} // namespace kvist
