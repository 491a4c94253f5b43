// Screen, cursor, beep and string table.
#include "platform/app/beep.h"
#include "platform/app/cursor.h"
#include "platform/app/cursor_registry.h"
#include "platform/app/locale.h"
#include "platform/app/screen.h"
#include "platform/app/strings.h"

#include <QCursor>
#include <QPixmap>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace platform::app;

// The real size and depth are read first, so the test can check that they come back once the
// TestScreen goes out of scope.
TEST(ScreenTest, TestScreenFixesSizeAndDepthUntilItEnds) {
    const int width = screenWidth(), height = screenHeight(), depth = colorDepth();
    EXPECT_GT(width, 0);
    EXPECT_GT(depth, 0);
    {
        TestScreen screen(640, 480, 8);
        EXPECT_EQ(screenWidth(), 640);
        EXPECT_EQ(screenHeight(), 480);
        EXPECT_EQ(colorDepth(), 8);
        const WorkArea area = workArea(); // a test screen has no panels
        EXPECT_EQ(area.left, 0);
        EXPECT_EQ(area.top, 0);
        EXPECT_EQ(area.width, 640);
        EXPECT_EQ(area.height, 480);
    }
    const WorkArea area = workArea();
    // Outside the test screen, the real work area may be smaller than the screen but must fit
    // inside it.
    EXPECT_LE(area.left + area.width, width);
    EXPECT_LE(area.top + area.height, height);
    EXPECT_EQ(screenWidth(), width);
    EXPECT_EQ(screenHeight(), height);
    EXPECT_EQ(colorDepth(), depth);
}

// timeSeparatorOf reads a named locale. TestTimeSeparator fixes timeSeparator() only while it
// lives, then the system's value is back.
TEST(LocaleTest, TimeSeparatorIsTheLocalesAndTestsCanFixIt) {
    EXPECT_EQ(timeSeparatorOf("en_US"), ':');
    EXPECT_EQ(timeSeparatorOf("de_DE"), ':');
    EXPECT_EQ(timeSeparatorOf("fi_FI"), '.');
    EXPECT_EQ(timeSeparatorOf("da_DK"), '.');
    const char system = timeSeparator();
    {
        TestTimeSeparator fixed('-');
        EXPECT_EQ(timeSeparator(), '-');
    }
    EXPECT_EQ(timeSeparator(), system);
}

TEST(CursorTest, ScreenCursorIsOneOverrideForTheWholeProgram) {
    ASSERT_EQ(screenCursor(), Cursor(CursorShape::Default));
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Setting a second shape replaces the first in one override rather than stacking on it, so
    // only HandPoint shows.
    setScreenCursor(CursorShape::Wait);
    setScreenCursor(CursorShape::HandPoint);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    setScreenCursor(CursorShape::Default);
    // One restore ends the override however often the cursor changed.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// ScopedScreenCursor keeps the cursor that was current and sets it again when it leaves scope.
TEST(CursorTest, ScopedCursorPutsThePreviousOneBack) {
    setScreenCursor(Cursor::custom("CUR_ARROW1A"));
    {
        ScopedScreenCursor hourglass(CursorShape::Wait);
        EXPECT_EQ(screenCursor(), Cursor(CursorShape::Wait));
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(screenCursor(), Cursor::custom("CUR_ARROW1A"));
    // Never registered: shown as the arrow.
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    // Going back to Default removes the override, so the next test starts with none, as the first
    // cursor test asserts.
    setScreenCursor(CursorShape::Default);
}

TEST(CursorTest, RegisteredCustomCursorIsShownByName) {
    QPixmap picture(32, 32);
    picture.fill(Qt::red);
    // The hot spot given at registration, (15, 16), is the one the override cursor carries.
    registerQtCursor("CUR_CROSS1A", QCursor(picture, 15, 16));
    setScreenCursor(Cursor::custom("CUR_CROSS1A"));
    const QCursor* shown = QGuiApplication::overrideCursor();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown->hotSpot(), QPoint(15, 16));
    setScreenCursor(CursorShape::Default);
}

TEST(BeepTest, RecorderKeepsBeepsInOrder) {
    // The recorder collects beeps while it lives. A beep with no argument is recorded as
    // BeepKind::Default.
    BeepRecorder recorder;
    beep();
    beep(BeepKind::Error);
    EXPECT_EQ(recorder.beeps(), (std::vector<BeepKind>{BeepKind::Default, BeepKind::Error}));
}

TEST(StringTableTest, RegisteredEntriesAreFoundByNumber) {
    // A later registration of the same number replaces the earlier text. A number never
    // registered, such as 9001, gives an empty string.
    registerStrings({{29001, "Quit this game?"}, {5, "five"}});
    registerStrings({{5, "FIVE"}});
    EXPECT_EQ(loadString(29001), "Quit this game?");
    EXPECT_EQ(loadString(5), "FIVE");
    EXPECT_EQ(loadString(9001), "");
}
