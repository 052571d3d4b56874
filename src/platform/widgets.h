// The helpers the windows share for fonts, colours, hints and keys, and the
// status bar of panels. The text fields are in platform/field_edit.h.
#pragma once

#include "platform/field_edit.h"

#include <QColor>
#include <QLabel>
#include <QStatusBar>

#include <vector>

class QComboBox;

namespace kvist {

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
    // Empties the panel when it still shows `text`: a note taken back once
    // it no longer holds, unless another note has taken its place.
    void takeBack(int panel, const QString& text);
    QLabel* panel(int i) const { return panels_.at(static_cast<std::size_t>(i)); }
    // The first panel: how many lines the log has ("Rader=12").
    void showLineCount(int count);

  private:
    std::vector<QLabel*> panels_;
    std::vector<bool> shrinks_;
};

} // namespace kvist
