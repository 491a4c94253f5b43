#include "platform/forms/box_placement.h"

#include "platform/app/screen.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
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

bool frameKnown(const QWidget& window) {
    return window.frameGeometry().size() != window.size();
}

// The window's frame once the window system has framed it. The window manager frames a
// program's windows alike, so another framed window of the program tells it before that; one
// maximized or minimized may have lost its borders.
QSize expectedFrameSize(const QWidget& window) {
    if (frameKnown(window))
        return window.frameGeometry().size();
    constexpr Qt::WindowStates kReframed =
        Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && !(other->windowState() & kReframed) &&
            frameKnown(*other))
            return window.size() + other->frameGeometry().size() - other->size();
    return window.size();
}

// Places a window once more when the window system has framed it, where it was placed by a
// guess of its frame before.
class PlaceWhenFramed : public QObject {
public:
    PlaceWhenFramed(QWidget& window, std::function<void()> place)
        : QObject(&window), window_(window), place_(std::move(place)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched != &window_ ||
            (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) ||
            !frameKnown(window_))
            return false;
        window_.removeEventFilter(this);
        const std::function<void()> place = std::move(place_);
        setParent(nullptr); // no longer the window's
        deleteLater();
        place();
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> place_;
};

// Moves the window's frame to where `at` puts a frame of its size. (A window the window system
// has not framed yet is placed by its frame only while it has no window system window: the
// window is created after it is placed.)
void placeFrame(QWidget& window, const std::function<QPoint(QSize frame)>& at) {
    delete helperOf<PlaceWhenFramed>(window);
    const bool guessed = !frameKnown(window);
    window.move(at(expectedFrameSize(window)));
    if (guessed)
        new PlaceWhenFramed(window,
                            [&window, at] { window.move(at(window.frameGeometry().size())); });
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
    // To the owner, unless another box has come up meanwhile and is waiting for an answer: the
    // keys are that box's.
    void giveBack() {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* target =
            modal && modal != &box_ && modal->isVisible() ? modal->window() : owner_.data();
        if (target && target->isVisible() && !target->isMinimized())
            target->activateWindow();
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
    if (!qobject_cast<QDialog*>(&box) && !box.testAttribute(Qt::WA_Moved)) {
        const QPointer<QWidget> over(owner);
        placeFrame(box, [over, &box](QSize frame) {
            if (!over)
                return box.pos();
            const QRect area = over->frameGeometry();
            return QPoint(area.x() + (area.width() - frame.width()) / 2,
                          area.y() + (area.height() - frame.height()) / 2);
        });
    }
    // A window not shown yet has no window system window to belong to.
    if (QWindow* ownerWindow = owner->windowHandle()) {
        box.winId();
        box.windowHandle()->setTransientParent(ownerWindow);
    }
}

void centreOnScreen(QWidget& window) {
    placeFrame(window, [](QSize frame) {
        return QPoint(std::max(0, (app::screenWidth() - frame.width()) / 2),
                      std::max(0, (app::screenHeight() - frame.height()) / 2));
    });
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
