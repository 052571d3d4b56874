#include "platform/log_document.h"

namespace kvist {

LogDocument::LogDocument(QPlainTextEdit* view, QObject* parent)
    : QObject(parent), view_(view), lines_(view) {}

} // namespace kvist
