// The program's text fields: the one-line field of the entry row and the
// forms, and the text box of several lines whose text goes into the log.
// Both put whatever the user brings in through the one filter step of
// platform/input_filter.h.
#pragma once

#include "platform/input_filter.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

#include <functional>

namespace kvist {

// An edit field. Like the classic edit control it selects its whole text when
// the focus enters it from the keyboard or the program (not from a mouse
// click), and it can turn typed letters into capitals. Getting the focus back
// after a menu, a message box or another window had it is no entry: what was
// being typed stays as it was, caret and all.
//
// Whatever way text comes in from the user (typed, pasted with the keys, the
// menu or the middle button, dropped, composed by an input method), it obeys
// the field's rules: capitals where the field makes capitals, only the
// characters the field takes, only characters of Windows-1252 (the code page
// of the program's files), never a Tab or a line break, and no longer than
// the field holds (its input limit and its maximum length). Text the program
// sets is taken as it is.
class FieldEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit FieldEdit(QWidget* parent = nullptr);

    void setAutoSelect(bool on) { autoSelect_ = on; }
    bool autoSelect() const { return autoSelect_; }
    // Letters the user enters appear as capitals (all letters, as the edit
    // control's upper-case setting does).
    void setUpperCase(bool on) { rule_.upperCase = on; }
    bool upperCase() const { return rule_.upperCase; }
    // The character as it enters the field, or 0 when the field does not
    // take it. Control characters never enter.
    void setCharRule(std::function<char16_t(char16_t)> rule) { rule_.charRule = std::move(rule); }
    // The user never makes the text longer than this; the program may.
    void setInputLimit(int characters) { inputLimit_ = characters; }
    // A text of blanks only (the received locator's blank before anything
    // is typed) gives way to whatever the user enters, wherever the caret
    // stands in it, rather than taking room from it.
    void setBlanksGiveWay(bool on) { blanksGiveWay_ = on; }

    // Enters `text` at the caret, over the selection, as the user would.
    void enter(const QString& text);
    // Narrows the blank margins beside the text so that `sample` fits
    // without scrolling; the field's size stays as it is.
    void makeRoomFor(const QString& sample);

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    // What of `text` the field takes at the caret, in the form it takes it.
    QString admitted(const QString& text) const;
    // Selects a text of blanks only, when it is to give way.
    void makeWayForInput();
    void pasteFrom(QClipboard::Mode mode);

    bool autoSelect_ = true;
    // The focus went to a popup or another window and will come back here.
    bool focusLent_ = false;
    InputRule rule_;
    int inputLimit_ = -1;
    bool blanksGiveWay_ = false;
};

// A text box of several lines whose text goes into the log (the SOAPBOX
// lines): whatever way text comes in from the user, it keeps its line breaks
// and loses its other control characters and the characters outside
// Windows-1252.
class TextBoxEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TextBoxEdit(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    InputRule rule_;
};

// What is typed or pasted into a line edit (an editable pick list's) through
// the same filter step: no control characters, nothing outside Windows-1252.
class Cp1252Validator : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace kvist
