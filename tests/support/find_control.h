// A window's control by the name the window gave it. The names are the
// windows' own (their *_controls.h headers); a test that asks for a control
// the window does not have fails.
#pragma once

#include "app/help_about_controls.h"
#include "app/main_window_controls.h"
#include "check/result_window_controls.h"
#include "entry/entry_row_controls.h"
#include "entry/qso_edit_controls.h"
#include "files/save_question_controls.h"
#include "header/new_log_controls.h"
#include "history/history_controls.h"
#include "keying/keying_dialog_controls.h"
#include "overview/overview_controls.h"
#include "rig/rig_dialog_controls.h"
#include "search/find_replace_controls.h"

#include <gtest/gtest.h>

#include <QObject>

namespace kvist::testing {

// The tests name a control by its window: entryRow::workedCallField.
using namespace kvist::controls;

template <typename Control> Control* find(const QObject& owner, ControlName<Control> name) {
    auto* found = owner.findChild<Control*>(name.name());
    if (!found)
        ADD_FAILURE() << "no " << name.text << " in " << owner.objectName().toStdString();
    return found;
}

template <typename Control> Control* find(const QObject* owner, ControlName<Control> name) {
    return find(*owner, name);
}

} // namespace kvist::testing
