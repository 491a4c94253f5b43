#pragma once
// Context-sensitive help: F1 in a window that has a help context, or a click on its help
// button, hands the context to the program's help handler, which shows the topic.

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace platform::forms {

// The program's help: shows the topic of a context number. Without one F1 does nothing.
void setHelpHandler(std::function<void(int context)> handler);

// F1 in the window, or in any of its controls that leaves the key alone, asks for the topic
// of that context; so does a click on the window's help button when it has one. A window
// with a help button gets F1 with the button, so the two cannot part.
void setHelpContext(QWidget& window, int context, QAbstractButton* helpButton = nullptr);

} // namespace platform::forms
