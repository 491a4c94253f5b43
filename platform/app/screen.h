#pragma once
// Size and colour depth of the primary screen, fixed by tests through TestScreen.

namespace platform::app {

int screenWidth();
int screenHeight();

// The part of the primary screen that windows may take: the screen less the desktop's panels
// (a test screen has none).
struct WorkArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
WorkArea workArea();
// Bits per pixel of the primary screen.
int colorDepth();

// While alive, the screen queries answer these values. Not nestable.
class TestScreen {
public:
    TestScreen(int width, int height, int colorDepth);
    ~TestScreen();
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;
};

} // namespace platform::app
