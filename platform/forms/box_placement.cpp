#include "platform/forms/box_placement.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace platform::forms {
namespace {

// Title bars draw their text in a bold face about the size of the program's own font, beside
// an icon and up to three buttons, with some space round each.
constexpr int kTitleBarButtonsRoom = 120;

QWidget* owningWindow(const QWidget& box) {
    if (QWidget* parent = box.parentWidget())
        return parent->window();
    for (QWidget* candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (candidate && candidate->window() != &box && candidate->isVisible())
            return candidate->window();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &box && window->isVisible() && window->windowType() == Qt::Window)
            return window;
    return nullptr;
}

// A helper object the window holds (these helpers have no meta-object of their own for
// QObject::findChild to tell them by).
template <class Helper> Helper* helperOf(const QWidget& window) {
    for (QObject* child : window.children())
        if (auto* helper = dynamic_cast<Helper*>(child))
            return helper;
    return nullptr;
}

// Gives the keys back to the window a box belongs to when the program takes the box away while
// the box has them, or when the window system makes the box active only after it has gone: the
// window system gives them to a window of its choosing, or to none (the offscreen platform). A
// box the window system hides, minimized with its window, leaves them where they are.
class KeysBackToOwner : public QObject {
public:
    explicit KeysBackToOwner(QWidget& box) : QObject(&box), box_(box) {
        box.installEventFilter(this);
    }

    void setOwner(QWidget* owner) { owner_ = owner; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_)
            return false;
        switch (event->type()) {
        case QEvent::WindowDeactivate:
            // Hiding the active window deactivates it before the hide is done.
            leftWithTheKeys_ = box_.isHidden();
            break;
        case QEvent::Hide:
            if (!event->spontaneous() && std::exchange(leftWithTheKeys_, false))
                giveBack();
            break;
        case QEvent::WindowActivate:
            if (box_.isHidden())
                giveBack();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void giveBack() {
        if (owner_ && owner_->isVisible() && !owner_->isMinimized())
            owner_->activateWindow();
    }

    QWidget& box_;
    QPointer<QWidget> owner_;
    bool leftWithTheKeys_ = false;
};

} // namespace

void openOverActiveWindow(QWidget& box) {
    QWidget* owner = owningWindow(box);
    if (!owner)
        return;
    auto* keysBack = helperOf<KeysBackToOwner>(box);
    if (!keysBack)
        keysBack = new KeysBackToOwner(box);
    keysBack->setOwner(owner);
    // Placed before the window system window is made, so the place is the frame's.
    if (!qobject_cast<QDialog*>(&box) && !box.testAttribute(Qt::WA_Moved)) {
        const QRect over = owner->frameGeometry();
        box.move(over.center() - QPoint(box.frameGeometry().width() / 2,
                                        box.frameGeometry().height() / 2));
    }
    // A window not shown yet has no window system window to belong to.
    if (QWindow* ownerWindow = owner->windowHandle()) {
        box.winId();
        box.windowHandle()->setTransientParent(ownerWindow);
    }
}

void fitTitle(QWidget& box) {
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (!buttons || !box.layout())
        return;
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int needed =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarButtonsRoom;
    // Qt sizes the box to its contents as it shows it, and again later; its row of buttons
    // spans it, so the box is at least as wide as that row may be.
    const QMargins margins = box.layout()->contentsMargins();
    buttons->setMinimumWidth(needed - margins.left() - margins.right());
}

} // namespace platform::forms
