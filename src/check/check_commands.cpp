#include "check/check_commands.h"

#include "check/log_check.h"
#include "check/result_window.h"
#include "check/score.h"
#include "entry/entry_row.h"
#include "platform/dialogs.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"
#include "platform/widgets.h"

namespace kvist {

namespace {

// Shows the hourglass over the log view for as long as it lives and then
// puts back whatever cursor the view had, also when the command stops early.
class WaitCursor {
  public:
    explicit WaitCursor(LogDocument& log) : log_(log) { log_.showBusy(true); }
    ~WaitCursor() { log_.showBusy(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    LogDocument& log_;
};

// The status bar's word after a check that found nothing to say.
const QString kNoFaults = QStringLiteral("Kolla Loggen: inga fel hittades");

} // namespace

CheckCommands::CheckCommands(LogDocument& log, const EntryRow& entry, PanelStatusBar& status,
                             ResultWindow& result, Dialogs& dialogs, QWidget& window)
    : QObject(&window), log_(log), entry_(entry), status_(status), result_(result),
      dialogs_(dialogs), window_(window) {
    setObjectName(QStringLiteral("checkCommands"));
    // The word holds for the log as it was checked, not after a change.
    connect(&log_, &LogDocument::changed, this, [this] {
        if (status_.panelText(1) == kNoFaults)
            status_.setPanelText(1, QString());
    });
}

void CheckCommands::checkLog() {
    EditorLines& lines = log_.lines();
    // Too short to hold a header: not even the cursor changes.
    if (lines.count() < 10)
        return;
    WaitCursor wait(log_);
    const CheckOutcome out = kvist::checkLog(lines, fromQ(entry_.ownCall()));
    // A clean log gives no box; the status bar says that the check ran.
    if (out.messages.empty())
        status_.setPanelText(1, kNoFaults);
    for (std::size_t i = 0; i <= out.messages.size(); ++i) {
        if (out.greeting && i == out.greetingAfter)
            status_.setPanelText(2, QStringLiteral("XX0Q was here!"));
        if (i == out.messages.size())
            break;
        const CheckMessage& m = out.messages[i];
        dialogs_.message(&window_,
                         m.kind == CheckMessage::Kind::Warning ? MsgIcon::Warning : MsgIcon::Error,
                         toQ(m.text));
    }
    if (out.selection) {
        log_.focus();
        lines.select(static_cast<int>(out.selection->start),
                     static_cast<int>(out.selection->length));
    }
}

void CheckCommands::showResult() {
    EditorLines& lines = log_.lines();
    const Score score = computeScore(lines);
    if (!score.found)
        return;
    result_.setReport(reportHead(score));
    result_.show();
    result_.raise();
    // The keyboard goes to the report, so that Esc closes it again.
    result_.activateWindow();
    // The log's own header carries the total. A line that reads so already
    // is left alone: the log has not changed.
    const int claimed = claimedScoreLineIndex(lines);
    const Text claimedLine = claimedScoreLine(score.total());
    if (claimed >= 0 && lines.line(claimed) != claimedLine)
        lines.replace(claimed, claimedLine);
    result_.appendReport(reportTail(score));
}

} // namespace kvist
