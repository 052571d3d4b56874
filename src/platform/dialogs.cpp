/*
 * Turns a pipe-separated filter into Qt's name filters by walking its parts in pairs.
 */
#include "platform/dialogs.h"

namespace kvist {

QStringList qtNameFilters(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    // A last part without a partner is dropped: "a|b|c" gives only "a (b)".
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return out;
}

} // namespace kvist
