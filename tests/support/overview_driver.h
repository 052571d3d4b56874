// What the window tests reach of the overview window and the ADIF export,
// beside UiDriver: the menu items, the window and what it shows.
#pragma once

#include "app/main_window.h"
#include "overview/overview_link.h"
#include "overview/overview_window.h"
#include "support/ui_driver.h"

#include <QAction>

namespace kvist::testing {

class OverviewDriver {
  public:
    explicit OverviewDriver(Windows& w) : w_(w) {}
    QAction* overviewAction() { return find(*w_, mainWindow::overviewAction); }
    QAction* exportAdifAction() { return find(*w_, mainWindow::exportAdifAction); }
    OverviewLink& link() { return w_->overviewLink(); }
    OverviewWindow& window() { return link().window(); }
    const ContestOverview& overview() { return link().overview(); }

  private:
    Windows& w_;
};

} // namespace kvist::testing
