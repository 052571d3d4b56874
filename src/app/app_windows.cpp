/*
 * Builds the main window and the five windows that depend on it, and owns them all through
 * AppWindows. Form1 is made first because the others are constructed with a reference to it; it
 * then gets plain pointers to them, and the destructor takes them down in the opposite order.
 */
#include "app/app_windows.h"

#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "check/result_window.h"
#include "files/exit_question.h"
#include "header/new_log_dialog.h"

namespace kvist {

// Defaulted here and not in the header, where the form classes are only declared: unique_ptr needs
// the full class to delete its object.
AppWindows::AppWindows() = default;
AppWindows::AppWindows(AppWindows&&) noexcept = default;
AppWindows& AppWindows::operator=(AppWindows&&) noexcept = default;

AppWindows::~AppWindows() {
    // The secondary windows go first; they refer to the main window.
    Form6.reset();
    Form5.reset();
    Form4.reset();
    Form3.reset();
    Form2.reset();
    Form1.reset();
}

AppWindows createAppWindows(Dialogs& dialogs, const Clock& clock, const AppPaths& paths) {
    AppWindows f;
    f.Form1 = std::make_unique<TForm1>(dialogs, clock, paths);
    f.Form2 = std::make_unique<TForm2>(*f.Form1);
    f.Form3 = std::make_unique<TForm3>(*f.Form1);
    f.Form4 = std::make_unique<TForm4>(*f.Form1);
    f.Form5 = std::make_unique<TForm5>(*f.Form1);
    f.Form6 = std::make_unique<TForm6>(*f.Form1);
    // These pointers outlast a move of the struct, since the windows stay where they are on the
    // heap.
    f.Form1->setForms(f.Form2.get(), f.Form3.get(), f.Form4.get(), f.Form5.get(), f.Form6.get());
    // Closing the main window ends the program, whatever else is open.
    for (QWidget* w : {static_cast<QWidget*>(f.Form2.get()), static_cast<QWidget*>(f.Form3.get()),
                       static_cast<QWidget*>(f.Form4.get()), static_cast<QWidget*>(f.Form5.get()),
                       static_cast<QWidget*>(f.Form6.get())})
        w->setAttribute(Qt::WA_QuitOnClose, false);
    return f;
}

} // namespace kvist
