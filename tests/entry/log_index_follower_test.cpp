// The log's call index as it follows the log view: random edits of the text,
// several at a time before the index is asked again, always give the index
// of the text as it is.
#include "entry/is_worked.h"
#include "entry/log_index_follower.h"
#include "platform/log_document.h"
#include "platform/log_view.h"
#include "platform/qt_text.h"
#include "support/sample_qso.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <random>

namespace kvist {
namespace {

TEST(LogIndexFollower, TakesInEveryRunOfEditsWhenAsked) {
    LogView view;
    LogDocument log(&view);
    log.lines().setText(u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K");
    LogIndexFollower follower(log, nullptr);
    std::mt19937 rng(26);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const QString pieces[] = {QStringLiteral("\n"), QStringLiteral("SM5ABC"), QStringLiteral(" "),
                              QStringLiteral("\nQSO:  3500 CW"),
                              toQ(testing::cwLine(testing::sampleQso())) + QLatin1Char('\n')};
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        for (int edits = 1 + pick(4); edits > 0; --edits) {
            QTextCursor c(view.document());
            const int end = view.document()->characterCount() - 1;
            c.setPosition(pick(end + 1));
            switch (pick(4)) {
            case 0: // text taken away
                c.setPosition(std::min(end, c.position() + pick(120)), QTextCursor::KeepAnchor);
                c.removeSelectedText();
                break;
            case 1: // lines of the program's
                log.lines().append(testing::cwLine(testing::sampleQso()));
                break;
            default:
                c.insertText(pieces[pick(5)]);
                break;
            }
        }
        // Now and then the event loop turns before the index is asked.
        if (pick(3) == 0)
            QCoreApplication::processEvents();
        const LogCallIndex& index = follower.index();
        ASSERT_EQ(index.text(), log.lines().text());
        const Text text = log.lines().text();
        for (const char16_t* call : {u"SM5ABC", u"XX0ZZQ", u"XZ9K"})
            EXPECT_EQ(index.isWorked(call, u"3500"), isWorked(call, text, u"3500"));
    }
    // A new text altogether.
    log.lines().setText(u"START-OF-LOG: 2.0");
    EXPECT_EQ(follower.index().text(), u"START-OF-LOG: 2.0");
}

} // namespace
} // namespace kvist
