/*
 * Answers the screen queries from Qt's primary screen when a GUI application object exists, and
 * from fixed fallback values otherwise. While a TestScreen lives, its values win over both, even
 * with Qt running. workArea takes the desktop's available geometry only from a real screen;
 * otherwise it is the whole screen from the origin.
 */
#include "platform/app/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>
#include <stdexcept>

namespace platform::app {
namespace {

struct ScreenValues {
    int width;
    int height;
    int depth;
};
// Holds a value only while a TestScreen lives; it is empty otherwise.
std::optional<ScreenValues> fixedScreen;

// Without a screen (no application object yet) the programs still get a usable desktop.
constexpr ScreenValues fallbackScreen{1024, 768, 32};

ScreenValues currentScreen() {
    if (fixedScreen)
        return *fixedScreen;
    // qobject_cast yields null both when there is no application instance and when it is a
    // QCoreApplication without a GUI, so either case falls back.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize size = screen->size();
            return {size.width(), size.height(), screen->depth()};
        }
    }
    return fallbackScreen;
}

} // namespace

int screenWidth() { return currentScreen().width; }
int screenHeight() { return currentScreen().height; }
int colorDepth() { return currentScreen().depth; }

WorkArea workArea() {
    if (!fixedScreen && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            return {area.x(), area.y(), area.width(), area.height()};
        }
    }
    // With a test screen, or without a GUI, there are no panels: the fallback gives {0, 0, 1024,
    // 768}.
    return {0, 0, screenWidth(), screenHeight()};
}

TestScreen::TestScreen(int width, int height, int colorDepth) {
    // Only one test screen at a time; a second one throws and leaves the first one's values in
    // place.
    if (fixedScreen)
        throw std::logic_error("TestScreen: a test screen is already installed");
    fixedScreen = ScreenValues{width, height, colorDepth};
}

TestScreen::~TestScreen() { fixedScreen.reset(); }

} // namespace platform::app
