// Conversions between the core's text and Qt's.
#pragma once

#include "core/text.h"

#include <QString>

namespace kvist {

inline QString toQ(TextView t) {
    return QString(reinterpret_cast<const QChar*>(t.data()), static_cast<qsizetype>(t.size()));
}
inline Text fromQ(const QString& s) {
    return s.toStdU16String();
}

} // namespace kvist
