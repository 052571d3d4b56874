#include "platform/input_filter.h"

#include "core/text.h"

#include <QInputMethodEvent>

namespace kvist {

QString admittedText(const QString& text, const InputRule& rule, qsizetype room) {
    QString in;
    in.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (rule.lineBreaks && (u == u'\n' || u == u'\r')) {
            // CR LF, a lone CR and a lone LF are one line break each.
            if (u == u'\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            in.append(QLatin1Char('\n'));
            continue;
        }
        // Control characters, also the C1 range (a pasted line break, a tab).
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            continue;
        if (rule.upperCase)
            c = c.toUpper();
        if (rule.charRule) {
            const char16_t r = rule.charRule(c.unicode());
            if (r == 0)
                continue;
            c = QChar(r);
        }
        // What the log and profile files cannot hold never shows as if it
        // were there.
        if (!fitsCp1252(c.unicode()))
            continue;
        in.append(c);
    }
    if (room >= 0)
        in.truncate(room);
    return in;
}

void deliverAdmitted(const QInputMethodEvent& e,
                     const std::function<QString(const QString&)>& admit,
                     const std::function<void(QInputMethodEvent*)>& deliver) {
    QInputMethodEvent admitted(e.preeditString(), e.attributes());
    admitted.setCommitString(admit(e.commitString()), e.replacementStart(), e.replacementLength());
    deliver(&admitted);
}

} // namespace kvist
