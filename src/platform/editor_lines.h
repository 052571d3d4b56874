// The log view's text as lines, for the core. Changes go through the
// document's cursor, so appending a line lays out only that line.
#pragma once

#include "core/log_lines.h"

class QPlainTextEdit;

namespace kvist {

class EditorLines : public LogLines {
  public:
    explicit EditorLines(QPlainTextEdit* editor) : editor_(editor) {}

    int count() const override;
    Text line(int i) const override;
    void replace(int i, const Text& text) override;
    void remove(int i) override;
    void insert(int i, const Text& text) override;
    void append(const Text& text) override;
    void clear() override;
    Text text() const override;
    void setText(const Text& text) override;

    // Selection in positions of text(): start and length.
    int selStart() const;
    int selLength() const;
    void select(int start, int length);

  protected:
    QPlainTextEdit* editor() const { return editor_; }

  private:
    QPlainTextEdit* editor_;
};

} // namespace kvist
