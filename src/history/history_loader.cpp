/*
 * Runs each load request on its own thread and hands the result back to the loader's thread as a
 * queued call. The worker uses only its copies of the file list and the request number; the
 * counters, the thread list and result_ are touched on the loader's thread alone, so no lock is
 * needed.
 */
#include "history/history_loader.h"

#include "platform/qt_text.h"

#include <QThread>

namespace kvist {

LoadedHistory loadHistoryFiles(const QStringList& files) {
    LoadedHistory out;
    std::vector<HistoryEntry> entries;
    for (const QString& f : files) {
        HistoryRead r = readHistoryFile(f.toStdString());
        if (!r.problem.empty()) {
            out.problems << toQ(r.problem);
            continue;
        }
        ++out.filesRead;
        // Entries keep the order of the files and of their lines; a file with a problem adds none.
        entries.insert(entries.end(), std::make_move_iterator(r.entries.begin()),
                       std::make_move_iterator(r.entries.end()));
    }
    out.history = std::make_shared<const CallHistory>(std::move(entries));
    return out;
}

HistoryLoader::HistoryLoader(QObject* parent) : QObject(parent) {
    result_.history = std::make_shared<const CallHistory>();
}

HistoryLoader::~HistoryLoader() {
    // The workers use `this`, so none may outlive the loader.
    for (QThread* t : threads_) {
        t->wait();
        delete t;
    }
}

void HistoryLoader::load(const QStringList& files) {
    const quint64 generation = ++generation_;
    ++pending_;
    auto* thread = QThread::create([this, files, generation] {
        auto result = std::make_shared<LoadedHistory>(loadHistoryFiles(files));
        QMetaObject::invokeMethod(
            this,
            [this, result, generation] {
                // Counted down for outdated results too, or busy would stay true. After two quick
                // loads, result 1 meets generation_ 2 and is dropped.
                --pending_;
                if (generation != generation_)
                    return; // a newer choice is on its way
                result_ = *result;
                emit loaded();
            },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, this, [this, thread] {
        // Taken out of the list first, so that the destructor does not delete the thread a second
        // time.
        threads_.erase(std::remove(threads_.begin(), threads_.end(), thread), threads_.end());
        thread->deleteLater();
    });
    threads_.push_back(thread);
    thread->start(QThread::LowPriority);
}

} // namespace kvist
