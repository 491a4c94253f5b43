/*
 * Turns Qt's input state into the program's shift flags, mouse buttons and typed characters,
 * paints a bitmap onto a widget, and runs Dialog modally. showModal either runs a nested Qt loop
 * or, while a Dialog::Script lives, shows the dialog, takes the script's answer and hides it.
 * closeWith sets the dialog's result; a dialog closed any other way ends as Cancel. Escape goes
 * through the cancel button when there is one.
 */
#include "platform/forms/form.h"

#include "platform/forms/box_placement.h"
#include "platform/gdi/qimage.h"

#include <QPainter>

#include <stdexcept>

namespace platform::forms {
namespace detail {

// Each modifier and each held button adds its own flag: Ctrl and Shift with the left button held
// give Shift | Ctrl | LeftHeld.
ShiftState shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    ShiftState state;
    const auto add = [&](bool on, ShiftFlag flag) {
        if (on)
            state.flags |= flag;
    };
    add(modifiers & Qt::ShiftModifier, Shift);
    add(modifiers & Qt::AltModifier, Alt);
    add(modifiers & Qt::ControlModifier, Ctrl);
    add(buttons & Qt::LeftButton, LeftHeld);
    add(buttons & Qt::RightButton, RightHeld);
    add(buttons & Qt::MiddleButton, MiddleHeld);
    return state;
}

// Any other button (back, forward) returns false and leaves the button unchanged.
bool mouseButtonOf(Qt::MouseButton qtButton, MouseButton& button) {
    switch (qtButton) {
    case Qt::LeftButton:
        button = MouseButton::Left;
        return true;
    case Qt::RightButton:
        button = MouseButton::Right;
        return true;
    case Qt::MiddleButton:
        button = MouseButton::Middle;
        return true;
    default:
        return false;
    }
}

void paintFrontBuffer(QWidget& widget, const gdi::Bitmap& frontBuffer, const QRect& area) {
    QPainter painter(&widget);
    // The painter works in the program's pixels; on a high-density screen Qt magnifies them.
    painter.drawImage(area, gdi::qImage(frontBuffer), area);
}

char typedCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    // Only one character within Latin-1 passes, as its byte; composed text, several characters or
    // a character above 0xFF give 0.
    if (text.size() != 1 || text[0].unicode() > 0xFF)
        return 0;
    return static_cast<char>(text[0].unicode());
}

} // namespace detail

namespace {
Dialog::Script* dialogScript = nullptr;
}

ModalResult Dialog::showModal() {
    // Cleared so that a result from an earlier showing does not count.
    result_ = ModalResult::None;
    app::hideStayOnTopWindows();
    if (centredOnScreen_)
        centreOnScreen(*this);
    // openOverActiveWindow leaves a QDialog's position alone, so a centred dialog stays centred
    // and is only tied to its owner window.
    openOverActiveWindow(*this);
    if (dialogScript) {
        show();
        ++dialogScript->shown_;
        // The script alone decides the answer; result_ is not consulted on this path.
        const ModalResult answer = dialogScript->answer_(*this);
        hide();
        return answer;
    }
    {
        const app::NestedLoop loop;
        exec();
    }
    // A dialog closed without closeWith, by its close box say, still has None and so returns
    // Cancel.
    return result_ == ModalResult::None ? ModalResult::Cancel : result_;
}

void Dialog::closeWith(ModalResult result) {
    result_ = result;
    done(result == ModalResult::Cancel ? QDialog::Rejected : QDialog::Accepted);
}

void Dialog::reject() {
    // Without a cancel button, close ends exec with result_ still None, which showModal reports as
    // Cancel.
    if (!cancelButton_) {
        close();
        return;
    }
    // A hidden or disabled cancel button makes Escape do nothing.
    if (cancelButton_->isVisible() && cancelButton_->isEnabled())
        cancelButton_->click();
}

Dialog::Script::Script(std::function<ModalResult(Dialog&)> answer) : answer_(std::move(answer)) {
    // One script at a time; a second one throws and leaves the first in place.
    if (dialogScript)
        throw std::logic_error("Dialog::Script: a script is already installed");
    dialogScript = this;
}

Dialog::Script::~Script() { dialogScript = nullptr; }

} // namespace platform::forms
