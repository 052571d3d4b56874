// The log: the text in the log view, reached as lines, and whether leaving
// it now would need the save question.
#pragma once

#include "platform/editor_lines.h"

#include <QObject>

class QPlainTextEdit;

namespace kvist {

class LogDocument : public QObject {
    Q_OBJECT
  public:
    // The document lives as long as `view`, which shows and edits the text.
    explicit LogDocument(QPlainTextEdit* view, QObject* parent = nullptr);

    EditorLines& lines() { return lines_; }
    QPlainTextEdit* view() const { return view_; }

    // True when giving up the log needs no question: at start, after a save
    // through a dialog; false after a logged QSO.
    bool isSaved() const { return saved_; }
    void markSaved() { saved_ = true; }
    void markUnsaved() { saved_ = false; }

  private:
    QPlainTextEdit* view_;
    EditorLines lines_;
    bool saved_ = true;
};

} // namespace kvist
