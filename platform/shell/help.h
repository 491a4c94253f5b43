#pragma once
// The programs' help viewer: one window showing HTML help pages, whose links are followed in
// the window itself, with Back and Forward through the pages it has shown. The window takes
// the title of the page it shows. Pages are files (`\` separators and any letter case
// accepted); a page that cannot be read says so in the window.

#include <string>

namespace platform::shell {

// Shows the page in the help window: a new window opens beside the window that asked for it,
// one already open shows the page and comes forward. The window does not keep the program
// running: it closes when the program quits.
void showHelpPage(const std::string& path);
// The file the help window shows (resolved); empty while no help window is open.
std::string shownHelpPage();
void closeHelpWindow();

} // namespace platform::shell
