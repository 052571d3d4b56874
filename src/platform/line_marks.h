// The marks of faulty lines in the log view: which field of a line is wrong
// and why, judged by a judge the program hands in, and judged lazily: a line
// is judged when the view first paints it, the pointer hovers over it or the
// caret stands in it, and again only once it changed (its text or its place)
// or the judge's grounds changed. So a key in a long log judges the line it
// changed, and the lines on screen, never the whole log.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QTextBlock;

namespace kvist {

// A line's fault: the faulty field's characters (0-based column, length; a
// length of 0 marks the end of a line that stops short of the field) and
// why, in Swedish.
struct LineMark {
    int column = 0;
    int length = 0;
    QString reason;

    bool operator==(const LineMark&) const = default;
    // Whether the caret or the pointer at `column` stands on the field.
    bool covers(int at) const { return at >= column && at <= column + length; }
};

// Judges one line (its text and its 0-based number): a mark, or nothing.
using LineJudge = std::function<std::optional<LineMark>(const QString& line, int number)>;

class LineMarks {
  public:
    // Every line is judged anew by `judge`; without one nothing is marked.
    void setJudge(LineJudge judge);
    // The judge's grounds changed (the own call, the log's contest): each
    // line is judged again when it is next asked for.
    void rejudge();
    // The mark of `block`, judged now unless it was judged as it stands.
    std::optional<LineMark> markOf(const QTextBlock& block);
    // How many lines were judged so far: what a key costs, for the tests.
    long long judged() const { return judged_; }

  private:
    LineJudge judge_;
    unsigned generation_ = 1;
    long long judged_ = 0;
};

} // namespace kvist
