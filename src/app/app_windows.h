// The program's six windows, created in their fixed order.
#pragma once

#include <memory>

namespace kvist {

class Clock;
class Dialogs;
struct AppPaths;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

struct AppWindows {
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm6> Form6;

    AppWindows();
    AppWindows(AppWindows&&) noexcept;
    AppWindows& operator=(AppWindows&&) noexcept;
    ~AppWindows();
};

// Form1 (the main window) first, then Form2 to Form6; none but Form1 is shown.
AppWindows createAppWindows(Dialogs& dialogs, const Clock& clock, const AppPaths& paths);

} // namespace kvist
