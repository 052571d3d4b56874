// Small widgets that behave as the program's fields always have, and the
// helpers the windows share for fonts, colours, hints and keys.
#pragma once

#include <QClipboard>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QValidator>

#include <functional>
#include <vector>

class QComboBox;

namespace kvist {

// An edit field. Like the classic edit control it selects its whole text when
// the focus enters it from the keyboard or the program (not from a mouse
// click), and it can turn typed letters into capitals. Getting the focus back
// after a menu, a message box or another window had it is no entry: what was
// being typed stays as it was, caret and all.
//
// Whatever way text comes in from the user (typed, pasted with the keys, the
// menu or the middle button, dropped, composed from a dead key), it obeys the
// field's rules: capitals where the field makes capitals, only the characters
// the field takes, only characters of Windows-1252 (the code page of the
// program's files), and no longer than the input limit. Text the program
// sets is taken as it is.
class FieldEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit FieldEdit(QWidget* parent = nullptr);

    void setAutoSelect(bool on) { autoSelect_ = on; }
    bool autoSelect() const { return autoSelect_; }
    // Letters the user enters appear as capitals (all letters, as the edit
    // control's upper-case setting does).
    void setUpperCase(bool on) { upperCase_ = on; }
    bool upperCase() const { return upperCase_; }
    // The character as it enters the field, or 0 when the field does not
    // take it. Control characters never enter.
    void setCharRule(std::function<char16_t(char16_t)> rule) { charRule_ = std::move(rule); }
    // The user never makes the text longer than this; the program may.
    void setInputLimit(int characters) { inputLimit_ = characters; }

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
    // What of `text` the field takes, in the form it takes it.
    QString admitted(const QString& text) const;
    void pasteFrom(QClipboard::Mode mode);

    bool autoSelect_ = true;
    // The focus went to a popup or another window and will come back here.
    bool focusLent_ = false;
    bool upperCase_ = false;
    std::function<char16_t(char16_t)> charRule_;
    int inputLimit_ = -1;
};

// A text box of several lines whose text goes into the log (the SOAPBOX
// lines): whatever way text comes in from the user, characters outside
// Windows-1252 do not enter it.
class TextBoxEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TextBoxEdit(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
};

// The characters outside Windows-1252 taken out of what is typed or pasted
// into a line edit (an editable pick list's).
class Cp1252Validator : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// `text` without the characters Windows-1252 cannot hold.
QString withinCp1252(const QString& text);

// A pick list changes on the mouse wheel only while it has the focus, and the
// wheel never gives it the focus: turning the wheel over a closed list while
// typing elsewhere changes nothing.
void wheelOnlyWhenFocused(QComboBox* list);
// The same for another control that the wheel changes (a number box), which
// keeps the focus policy it has.
void wheelOnlyWhenFocused(QWidget* control);

// Background colour of an edit field or pick list, as the program paints it.
void setFieldColor(QWidget* w, const QColor& c);
QColor fieldColor(const QWidget* w);

// The widget keeps the font and the text colour it has now when its window's
// font or colour changes.
void keepOwnFont(QWidget* w);
void keepOwnTextColor(QWidget* w);
// One colour of the widget's palette.
void setPaletteColor(QWidget* w, QPalette::ColorRole role, const QColor& c);

// The key goes to `control` and no further: a key the control has no use for
// (Enter or Esc in a line edit, a pick list or the log view) does not travel
// on to its window, which would otherwise take it as typed in the entry row.
void deliverKeyOnlyTo(QObject* control, QKeyEvent* event);

// The widget's hint shows also when the window's hints are turned off.
void showHintAlways(QWidget* w);
bool showsHintAlways(const QWidget* w);

inline const QColor kWhite{255, 255, 255};
inline const QColor kRed{255, 0, 0};
inline const QColor kPink{255, 208, 247};

// A status bar of text panels of fixed widths.
// A status bar of text panels, each as wide as it is designed. The panels
// given as shrinking give way (down to a few characters, the text cut where
// it is given to be) when the window has no room for all, so that panels
// added to the bar never make the window wider than it is designed.
class PanelStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    struct Shrinking {
        int panel;
        // Where a text that does not fit is cut: a file's name at its left,
        // so that the name shows.
        Qt::TextElideMode cut;
    };
    PanelStatusBar(const std::vector<int>& widths, const std::vector<Shrinking>& shrinking = {},
                   QWidget* parent = nullptr);
    // The whole text of a shrinking panel set here is its hint too.
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    QLabel* panel(int i) const { return panels_.at(static_cast<std::size_t>(i)); }
    // The first panel: how many lines the log has ("Rader=12").
    void showLineCount(int count);

  private:
    std::vector<QLabel*> panels_;
    std::vector<bool> shrinks_;
};

} // namespace kvist
