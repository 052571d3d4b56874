// Everything modal or external that the windows show: message boxes, the
// file dialogs, the save question, the font dialog and the print dialog; and
// the beep of a refusal.
// The windows get one Dialogs object; the program hands them QtDialogs, the
// tests hand them dialogs answered from a script.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

namespace kvist {

enum class MsgIcon { Error, Warning, Information };

struct FileDialogSetup {
    QString title;
    // Filter pairs as the program states them: "*.log|*.log|*.*|*.*".
    QString filter;
    QString defaultSuffix;
    // Proposed file name, put into the name field before the dialog shows.
    QString fileName;
    // Ask before an existing file is replaced (save dialogs).
    bool overwritePrompt = false;
};

// Answers of the save question ("Vill Du spara loggen?").
enum class SaveAnswer { Yes, No, Cancel };

struct FontDialogSetup {
    QFont initial;
    QColor initialColor;
    bool fixedPitchOnly = true;
    int minPointSize = 8;
    int maxPointSize = 12;
    bool effects = true;
};

struct FontChoice {
    QFont font;
    QColor color;
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // A message box with one OK button; returns when it is closed.
    virtual void message(QWidget* parent, MsgIcon icon, const QString& text) = 0;
    // The chosen file's full path, or nothing when cancelled.
    virtual std::optional<QString> openFile(QWidget* parent, const FileDialogSetup& setup) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const FileDialogSetup& setup) = 0;
    // The save question window, shown modally with the title of the command
    // that asks ("Avsluta", "Öppna", "Ny logg").
    virtual SaveAnswer askSave(QWidget* parent, const QString& title) = 0;
    virtual std::optional<FontChoice> chooseFont(QWidget* parent, const FontDialogSetup& setup) = 0;
    // The print dialog for `printer`; true when the user confirms.
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
    // The system's beep, for input that was refused.
    virtual void beep() = 0;
};

// Splits "a|b|c|d" into Qt name filters ("a (b)", "c (d)").
QStringList qtNameFilters(const QString& pipeFilter);

} // namespace kvist
