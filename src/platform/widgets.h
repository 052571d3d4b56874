// Small widgets that behave as the program's fields always have, and the
// helpers the windows share for fonts, colours, hints and keys.
#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include <vector>

namespace kvist {

// An edit field. Like the classic edit control it selects its whole text when
// the focus enters it from the keyboard or the program (not from a mouse
// click), and it can turn typed letters into capitals. Getting the focus back
// after a menu, a message box or another window had it is no entry: what was
// being typed stays as it was, caret and all.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FieldEdit(QWidget* parent = nullptr);

    void setAutoSelect(bool on) { autoSelect_ = on; }
    bool autoSelect() const { return autoSelect_; }
    // Typed letters appear as capitals (all letters, as the edit control's
    // upper-case setting does).
    void setUpperCase(bool on) { upperCase_ = on; }
    bool upperCase() const { return upperCase_; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool autoSelect_ = true;
    // The focus went to a popup or another window and will come back here.
    bool focusLent_ = false;
    bool upperCase_ = false;
};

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
class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    PanelStatusBar(const std::vector<int>& widths, QWidget* parent = nullptr);
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    QLabel* panel(int i) const { return panels_.at(static_cast<std::size_t>(i)); }

private:
    std::vector<QLabel*> panels_;
};

} // namespace kvist

namespace kvist {

// The program's windows name the classic Windows faces. Where a face is not
// installed, its metric-compatible Liberation face stands in for it.
void installFontSubstitutes();

} // namespace kvist
