// The names of the main window's own controls (the log view, the status bar,
// the menus and their items), shared by the window and its tests. The entry
// row's are in entry/entry_row_controls.h.
#pragma once

#include "platform/control_name.h"

// Compile-time names that pair each Qt object name with the class of the object that bears it. The
// main window sets these strings with setObjectName while it builds its controls and menus, so a
// lookup by the same constant finds the object. Forward declarations are enough here, because the
// classes serve only as template arguments.
class QAction;
class QMenu;
class QPlainTextEdit;

namespace kvist {
class PanelStatusBar;
class SpokenNotice;
} // namespace kvist

namespace kvist::controls::mainWindow {

inline constexpr ControlName<QPlainTextEdit> logView{"logView", "Loggen"};
inline constexpr ControlName<PanelStatusBar> statusBar{"statusPanels", "Statusrad"};
// What a screen reader is told of what happened away from the focus.
inline constexpr ControlName<SpokenNotice> spokenNotice{"spokenNotice"};

// The window's own pointers end in an underscore, so they don't hide these constants in
// createMenus.
inline constexpr ControlName<QMenu> fileMenu{"fileMenu"};
inline constexpr ControlName<QAction> newLogAction{"newLogAction"};
inline constexpr ControlName<QAction> openAction{"openAction"};
inline constexpr ControlName<QAction> saveAction{"saveAction"};
inline constexpr ControlName<QAction> saveAsAction{"saveAsAction"};
inline constexpr ControlName<QAction> exportAdifAction{"exportAdifAction"};
inline constexpr ControlName<QAction> exitAction{"exitAction"};

inline constexpr ControlName<QMenu> searchMenu{"searchMenu"};
inline constexpr ControlName<QAction> findAction{"findAction"};
inline constexpr ControlName<QAction> replaceAction{"replaceAction"};

inline constexpr ControlName<QMenu> toolsMenu{"toolsMenu"};
inline constexpr ControlName<QAction> checkLogAction{"checkLogAction"};
inline constexpr ControlName<QAction> resultAction{"resultAction"};
inline constexpr ControlName<QAction> overviewAction{"overviewAction"};
inline constexpr ControlName<QAction> reviewAction{"reviewAction"};

inline constexpr ControlName<QMenu> settingsMenu{"settingsMenu"};
inline constexpr ControlName<QAction> fontAction{"fontAction"};
// A plain item without a check mark; opening the about window turns the hints on again.
inline constexpr ControlName<QAction> hintsOffAction{"hintsOffAction"};
inline constexpr ControlName<QAction> realTimeAction{"realTimeAction"};
inline constexpr ControlName<QAction> rigAction{"rigAction"};
inline constexpr ControlName<QAction> historyAction{"historyAction"};
// Checkable: its mark follows the window state that HistoryLink reports.
inline constexpr ControlName<QAction> partialWindowAction{"partialWindowAction"};
inline constexpr ControlName<QAction> keyingAction{"keyingAction"};

inline constexpr ControlName<QMenu> helpMenu{"helpMenu"};
inline constexpr ControlName<QAction> helpAction{"helpAction"};
inline constexpr ControlName<QAction> aboutAction{"aboutAction"};

} // namespace kvist::controls::mainWindow
