#pragma once
// For tests of dialogs that run their own modal loop: waits for a modal window of type D to
// come up and be active, lets `work` prepare it, then sends the keys to its window as the
// window system delivers them. A window the keys left open is reported and closed, so the
// loop ends. With the checks that a box belongs to the window it is opened from and that this
// window has the keys back once the box has gone.

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace zvtest {

// Waits until the window has the keys. (QTest's own wait takes a window for active while a box
// that belongs to it has them.)
inline bool waitUntilActive(const QWidget& window, int ms = 5000) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == window.window(); }, ms);
}

template <class D> class KeysWhenShown {
public:
    explicit KeysWhenShown(std::vector<Qt::Key> keys, std::function<void(D&)> work = {})
        : keys_(std::move(keys)), work_(std::move(work)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    KeysWhenShown(const KeysWhenShown&) = delete;
    KeysWhenShown& operator=(const KeysWhenShown&) = delete;

    bool pressed() const { return pressed_; }

private:
    void look() {
        auto* window = dynamic_cast<D*>(QApplication::activeModalWidget());
        if (!window)
            return;
        timer_.stop();
        // Reported, but the keys go all the same: a box left open would hold its loop forever.
        EXPECT_TRUE(waitUntilActive(*window)) << "the window has not the keys";
        if (work_)
            work_(*window);
        const QPointer<D> alive(window);
        for (const Qt::Key key : keys_)
            if (alive)
                QTest::keyClick(alive->windowHandle(), key);
        pressed_ = true;
        if (alive && alive->isVisible()) {
            ADD_FAILURE() << "the keys left the window open";
            alive->close();
        }
    }

    std::vector<Qt::Key> keys_;
    std::function<void(D&)> work_;
    QTimer timer_;
    bool pressed_ = false;
};

// The box belongs to `owner`: a dialog without minimize and maximize buttons of its own, which
// the window manager keeps in front of that window and minimizes with it.
inline void expectBelongsTo(const QWidget& box, const QWidget& owner) {
    EXPECT_EQ(box.windowType(), Qt::Dialog);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);
    ASSERT_NE(box.windowHandle(), nullptr);
    ASSERT_NE(owner.windowHandle(), nullptr);
    EXPECT_EQ(box.windowHandle()->transientParent(), owner.windowHandle());
}

// Once a box has gone, the window it belonged to has the keys again: Alt with the letter of one
// of its menus opens that menu (which is closed again).
inline void expectKeysBack(QWidget& window, Qt::Key menuLetter) {
    ASSERT_TRUE(waitUntilActive(window, 1000)) << "the window has not the keys";
    QTest::keyClick(window.windowHandle(), menuLetter, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_NE(menu, nullptr) << "Alt opens no menu";
    if (menu)
        menu->close();
}

} // namespace zvtest
