// Dialogs for tests: every answer is queued beforehand, and every dialog that
// was shown is recorded in order. A dialog shown without a queued answer is
// recorded as unexpected and answered as if cancelled.
#pragma once

#include "platform/dialogs.h"

#include <deque>
#include <vector>

namespace kvist {

class ScriptedDialogs : public Dialogs {
  public:
    enum class Kind { Message, Open, Save, Question, Font, Print };

    struct Shown {
        Kind kind = Kind::Message;
        MsgIcon icon = MsgIcon::Information; // messages
        QString text;                        // messages; the question's title
        FileDialogSetup file;                // open and save dialogs
        FontDialogSetup font;                // font dialog
        bool unexpected = false;             // shown without a queued answer
        const QWidget* parent = nullptr;     // the window it was shown over
    };

    // Queue the answers of the next dialogs of each kind.
    void answerOpen(std::optional<QString> path) { open_.push_back(std::move(path)); }
    void answerSave(std::optional<QString> path) { save_.push_back(std::move(path)); }
    void answerQuestion(SaveAnswer a) { question_.push_back(a); }
    void answerFont(std::optional<FontChoice> f) { font_.push_back(std::move(f)); }
    // Confirm the print dialog with output to this PDF file, or cancel.
    void answerPrint(std::optional<QString> pdfPath) { print_.push_back(std::move(pdfPath)); }

    const std::vector<Shown>& shown() const { return shown_; }
    // The texts of the message boxes, in order.
    QStringList messages() const;
    // Shown entries of one kind.
    std::vector<Shown> shownOf(Kind k) const;
    // Dialogs shown without a queued answer, and answers never used.
    int unexpectedCount() const;
    int unusedAnswers() const;
    void clearShown() { shown_.clear(); }
    // How many times a refusal beeped.
    int beeps() const { return beeps_; }

    void message(QWidget* parent, MsgIcon icon, const QString& text) override;
    std::optional<QString> openFile(QWidget* parent, const FileDialogSetup& setup) override;
    std::optional<QString> saveFile(QWidget* parent, const FileDialogSetup& setup) override;
    SaveAnswer askSave(QWidget* parent, const QString& title) override;
    std::optional<FontChoice> chooseFont(QWidget* parent, const FontDialogSetup& setup) override;
    bool print(QWidget* parent, QPrinter& printer) override;
    void beep() override { ++beeps_; }

  private:
    std::vector<Shown> shown_;
    int beeps_ = 0;
    std::deque<std::optional<QString>> open_, save_, print_;
    std::deque<SaveAnswer> question_;
    std::deque<std::optional<FontChoice>> font_;
};

} // namespace kvist
