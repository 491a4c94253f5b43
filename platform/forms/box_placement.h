#pragma once
// Which window a box belongs to, where it opens and how wide it is: over the window it is opened
// from, as the system's own boxes do, and wide enough for the window manager to show its whole
// title.

class QWidget;

namespace platform::forms {

// The box belongs to the window it is opened from: its parent's window, else the window the
// user is working in (the active modal window, else the active window, else the program's first
// main window on the screen). The window manager keeps the box in front of that window and
// minimizes the two together, and once the program takes the box away (OK, Esc, the window's
// close box) that window has the keys again. Qt centres a dialog over it; any other box that has
// not been placed yet is centred over it here. Without such a window the box stands alone.
void openOverActiveWindow(QWidget& box);

// Places the window's frame in the middle of the screen, all of it on the screen where it fits.
// The frame is the window system's, known only once the window is shown: until then the frame
// the program's other windows have stands for it, and the window is placed again once its own
// frame is known.
void centreOnScreen(QWidget& window);

// Makes a message or input box (a box Qt lays out, with a row of buttons) at least as wide as
// its title needs, so the title bar shows the title whole beside its icon and buttons.
void fitTitle(QWidget& box);

} // namespace platform::forms
