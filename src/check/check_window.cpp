// The main window's check and score commands.
#include "app/main_window.h"

#include "check/log_check.h"
#include "check/result_window.h"
#include "check/score.h"
#include "platform/dialogs.h"
#include "platform/editor_lines.h"
#include "platform/qt_text.h"

namespace kvist {

namespace {

// Shows the hourglass over a widget for as long as it lives and then puts
// back whatever cursor the widget had, also when the command stops early.
class WaitCursor {
  public:
    explicit WaitCursor(QWidget* w) : widget_(w), saved_(w->cursor()) {
        widget_->setCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { widget_->setCursor(saved_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    QWidget* widget_;
    QCursor saved_;
};

} // namespace

void TForm1::wireCheck() {
    bind(Check1, &TForm1::Check1Click);
    bind(Resultat1, &TForm1::Resultat1Click);
}

void TForm1::Check1Click() {
    // Too short to hold a header: not even the cursor changes.
    if (lines().count() < 10)
        return;
    WaitCursor wait(Memo1->viewport());
    const CheckOutcome out = CheckLog(lines(), fromQ(Mycallsign->text()));
    for (std::size_t i = 0; i <= out.messages.size(); ++i) {
        if (out.greeting && i == out.greetingAfter)
            StatusBar1->setPanelText(2, QStringLiteral("XX0Q was here!"));
        if (i == out.messages.size())
            break;
        const CheckMessage& m = out.messages[i];
        dialogs().message(this,
                          m.kind == CheckMessage::Kind::Warning ? MsgIcon::Warning : MsgIcon::Error,
                          toQ(m.text));
    }
    if (out.selection) {
        Memo1->setFocus();
        lines().select(static_cast<int>(out.selection->start),
                       static_cast<int>(out.selection->length));
    }
}

void TForm1::Resultat1Click() {
    const Score score = ComputeScore(lines());
    if (!score.found)
        return;
    Form6->setReport(ReportHead(score));
    Form6->show();
    Form6->raise();
    // The log's own header carries the total; this is no new QSO, so the
    // log's saved state stays as it is.
    const int claimed = ClaimedScoreLineIndex(lines());
    if (claimed >= 0)
        lines().replace(claimed, ClaimedScoreLine(score.total()));
    Form6->appendReport(ReportTail(score));
}

} // namespace kvist
