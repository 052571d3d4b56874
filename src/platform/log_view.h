// The log view: the editable text of the log, with the keys a log needs.
#pragma once

#include <QPlainTextEdit>

namespace kvist {

// Every key typed here stays here: a key the editor has no use for (Enter at
// the end of a read-only line, Esc) does not travel on to the window, which
// would take it as typed in the entry row. Tab and Back Tab move the focus
// on as in any other control. A line break is always a real one. Ctrl+Y
// redoes, as Ctrl+Shift+Z does.
class LogView : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit LogView(QWidget* parent = nullptr);

  protected:
    bool event(QEvent* e) override;
};

} // namespace kvist
