// The real program for the benchmarks that time what the window does: the
// main window with all its parts, shown on the offscreen platform, with
// scripted dialogs, a set clock and a temporary current folder of its own,
// and its controls reached by their forms' names.
#pragma once

#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "entry/entry_row.h"
#include "entry/entry_row_controls.h"
#include "history/history_controls.h"
#include "overview/overview_controls.h"
#include "platform/app_paths.h"
#include "platform/log_document.h"
#include "platform/widgets.h"
#include "search/find_replace_controls.h"
#include "support/fixed_clock.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>

#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace kvist::bench {

struct BenchProgram {
    BenchProgram() {
        QDir::setCurrent(dir.path());
        paths.programFolder = dir.path() + QLatin1Char('/');
        paths.dataFolder = dir.path() + QStringLiteral("/userdata/");
        paths.settingsFile = dir.path() + QStringLiteral("/Kvistlogg.conf");
        window = std::make_unique<MainWindow>(dialogs, clock, paths);
        window->show();
        QCoreApplication::processEvents();
    }
    ~BenchProgram() {
        window->logDocument().markSaved(); // ends without the question
    }

    // A control of the main window or of a window it owns; aborts when
    // there is none, since the figures would then mean nothing.
    template <typename Control> Control* find(ControlName<Control> name) {
        auto* found = window->findChild<Control*>(name.name());
        if (!found)
            qFatal("no control %s", name.text);
        return found;
    }
    // The log text, as if just opened, and the events that follow it done.
    void setLog(const Text& text) {
        window->logDocument().lines().setText(text);
        window->logDocument().markSaved();
        QCoreApplication::processEvents();
    }
    // XZ9K at KO18RR on 3500 CW on the contest's first date, number 10 next.
    void prepareRow() {
        using namespace controls::entryRow;
        // As opening a log sets it: the log view's marks judge its QSO
        // lines again, by the call they were logged with.
        window->entryRow().setOwnCall(QStringLiteral("XZ9K"));
        find(bandList)->setCurrentIndex(1);
        find(dateList)->setCurrentIndex(0);
        find(timeField)->setText(QStringLiteral("1408"));
        find(ownLocatorField)->setText(QStringLiteral("KO18RR"));
        find(sentNumberField)->setText(QStringLiteral("10"));
    }
    // A key pressed and released as the window system delivers it.
    static void press(QWidget* w, int key, const QString& text = {}) {
        QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &p);
    }
    static void release(QWidget* w, int key, const QString& text = {}) {
        QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &r);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FixedClock clock{{2026, 12, 16, 14, 8, 0}};
    AppPaths paths;
    std::unique_ptr<MainWindow> window;
};

// The median of `samples` (sorted in place); 0 for none.
inline double median(std::vector<double>& samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace kvist::bench
