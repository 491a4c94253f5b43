// Card moves (their steps and waits), the winning animations, the input hooks that guard
// them, and which sounds the table plays.
#include "table_fixture.h"

#include "solitaire/app/animation.h"
#include "solitaire/app/sounds.h"

#include "platform/app/clock.h"
#include "platform/sound/sound.h"

#include <fstream>
#include <functional>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

using namespace solitaire;
using namespace solitaire::testing;
using platform::gdi::Point;
using platform::sound::Mode;

namespace {

// One straight card move: the start and target points, whether fine steps are used, and every
// point the path passes after the start. The start itself is never listed, and the last point is
// the target whenever there is any step.
struct PathCase {
    const char* name;
    Point from;
    Point to;
    bool fine;
    std::vector<Point> expected;
};

// Runs its single test once for each PathCase given to INSTANTIATE_TEST_SUITE_P below.
class CardMovePathTest : public ::testing::TestWithParam<PathCase> {};

// A widget that counts what reaches it.
class CountingWidget : public QWidget {
public:
    // Counts of key presses, mouse button presses and mouse moves that reached the widget; a count
    // left at zero shows that an input hook swallowed that kind of event.
    int keys = 0, presses = 0, moves = 0;

protected:
    // Each override only counts, so the test sees exactly how many events of that kind were
    // delivered past any hook.
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

} // namespace

// Worked through the formula: for 200, 200 / (2.56 + 4) + 0.5 = 30.99, truncated to 30; fine is
// 0.3 × 30 = 9. For 3, 3 / 4.0384 + 0.5 = 1.24 gives 1, and 0.3 truncates to 0.
TEST(CardMoveStepTest, FollowsTheStepFormula) {
    // Trunc(d / (0.0128 d + 4) + 0.5), fine steps 0.3 of that, never beyond the distance.
    const std::tuple<int, int, int> cases[] = {{200, 30, 9},   {100, 19, 5}, {300, 38, 11},
                                               {1000, 60, 18}, {3, 1, 0},    {0, 0, 0}};
    for (const auto& [distance, step, fine] : cases) {
        EXPECT_EQ(CardMoveStep(distance, false), step) << distance;
        EXPECT_EQ(CardMoveStep(distance, true), fine) << distance;
    }
}

// The path comes back as the list of points the card stops on, so a test can compare it whole with
// the expected points.
TEST_P(CardMovePathTest, StepsAlongTheLongerAxisWithTheOtherInProportion) {
    const PathCase& c = GetParam();
    EXPECT_EQ(CardMovePath(c.from.x, c.from.y, c.to.x, c.to.y, c.fine), c.expected);
}

// Cases are named by their name field, so a failure names the move. In DownRight, x leads with
// steps of 19, and y moves half as far, truncated: 9.5 gives 9 and 28.5 gives 28. FineSteps over
// 40 has a step of 9 and a fine step of 2, which makes 20 points.
INSTANTIATE_TEST_SUITE_P(
    Moves, CardMovePathTest,
    ::testing::Values(
        PathCase{"Right200",
                 {0, 0},
                 {200, 0},
                 false,
                 {{30, 0}, {60, 0}, {90, 0}, {120, 0}, {150, 0}, {180, 0}, {200, 0}}},
        PathCase{"DownRight",
                 {0, 0},
                 {100, 50},
                 false,
                 {{19, 9}, {38, 19}, {57, 28}, {76, 38}, {95, 47}, {100, 50}}},
        // Upwards and to the left: the vertical axis leads.
        PathCase{"UpLeft",
                 {50, 300},
                 {40, 100},
                 false,
                 {{49, 270}, {47, 240}, {46, 210}, {44, 180}, {43, 150}, {41, 120}, {40, 100}}},
        PathCase{"FineSteps", {0, 0}, {40, 0}, true, {{2, 0},  {4, 0},  {6, 0},  {8, 0},  {10, 0},
                                                      {12, 0}, {14, 0}, {16, 0}, {18, 0}, {20, 0},
                                                      {22, 0}, {24, 0}, {26, 0}, {28, 0}, {30, 0},
                                                      {32, 0}, {34, 0}, {36, 0}, {38, 0}, {40, 0}}},
        PathCase{"NoDistance", {10, 10}, {10, 10}, false, {}}, // no distance: no steps
        PathCase{"FineStepZero", {0, 0}, {3, 0}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); }); // a fine step of 0: no steps

// Sets up a dealt FreeCell table for the card-move tests. It then replaces the window's show hook,
// so every repaint is recorded in positions instead of being put on screen.
class CardMoveTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        loadGame(kFreeCell);
        deal();
        drawTable();
        // Each repaint of the moving card records where the image stands.
        tableWindow.show = [this](const platform::gdi::Rect&) {
            // Stores the top-left corner of the drag image at each repaint. Repaints can repeat a
            // place, so tests that count steps remove consecutive duplicates first.
            positions.push_back({mainWindow.DragTargetRect.left, mainWindow.DragTargetRect.top});
            if (duringMove)
                duringMove(static_cast<int>(positions.size()));
        };
    }
    std::vector<Point> positions;
    // Called after each recorded repaint with the number of repaints so far. Tests use it to act
    // at one chosen moment in the middle of a move.
    std::function<void(int shown)> duringMove;
};

TEST_F(CardMoveTest, TheImagePassesEveryStepWaitsBetweenThemAndLandsInTheBackBuffer) {
    // A move speed of 10 makes each wait advance the test clock by 10.
    setField(kSpeedMoveCardPosition, 2, "10");
    const int card = 7;
    platform::app::TestClock clock;
    // A move of 200 along x, with a step of 30, gives 7 steps. The test clock should therefore
    // read 70 at the end.
    fnAnimateCardMove(card, 100, 300, 300, 300, true, false, false, true);
    const std::vector<Point> steps = CardMovePath(100, 300, 300, 300, false);
    // Every step but the last is a move on the window; the last lands with the corner fix.
    // (The start shows first: the shadow there is taken away before the move.)
    std::vector<Point> shown;
    // Keeps only the first of any run of equal positions, so repeated repaints at one place count
    // as one shown point.
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (i == 0 || positions[i] != positions[i - 1])
            shown.push_back(positions[i]);
    std::vector<Point> expected{{100, 300}};
    expected.insert(expected.end(), steps.begin(), steps.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(clock.now(), 10u * steps.size()); // one wait per step, none after
    const int w = mainWindow.CardWidth, h = mainWindow.CardHeight;
    // The card's centre pixel in the back buffer must match the centre of its face image;
    // CardFaces is indexed from zero, so card 7 uses entry 6.
    EXPECT_EQ(sharedObjects.BackBuffer.pixel(300 + w / 2, 300 + h / 2),
              sharedObjects.CardFaces[card - 1].pixel(w / 2, h / 2));
}

TEST_F(CardMoveTest, FineStepsAndSpeedZeroNeverWait) {
    // Covers both ways of skipping the waits: fine steps at a nonzero speed, and speed 0 with
    // normal steps. In both the clock must stay at 0.
    for (const auto& [speed, fine] : {std::pair{"10", true}, {"0", false}}) {
        setField(kSpeedMoveCardPosition, 2, speed);
        platform::app::TestClock clock;
        fnAnimateCardMove(7, 100, 300, 200, 250, false, fine, false, true);
        EXPECT_EQ(clock.now(), 0u) << speed;
    }
}

TEST_F(CardMoveTest, AShadowedDropSettlesOntoItsPlace) {
    setField(kSpeedMoveCardPosition, 2, "5");
    platform::app::TestClock clock;
    // The target (309, 309) lies 9 pixels past (300, 300) on each axis. The expected time is that
    // of the path to (300, 300) at speed 5, which is 7 × 5 = 35, plus one final wait of 10, for 45
    // in all.
    fnAnimateCardMove(7, 100, 300, 309, 309, false, false, true, true);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), (Point{309, 309}));
    EXPECT_EQ(clock.now(), 5u * CardMovePath(100, 300, 300, 300, false).size() + 10u);
}

TEST_F(CardMoveTest, ACardForAnAbsentPileFliesOffTheUpperLeft) {
    // kAbsentPile for both target coordinates sends the card to three card sizes above and to the
    // left of the origin.
    fnAnimateCardMove(7, 100, 300, kAbsentPile, kAbsentPile, false, false, false, true);
    EXPECT_EQ(positions.back(), (Point{-3 * mainWindow.CardWidth, -3 * mainWindow.CardHeight}));
}

TEST_F(CardMoveTest, KeyAndButtonPressesDuringAMoveAreSwallowedButMovesPass) {
    CountingWidget widget;
    widget.show();
    // Input is sent only at the second repaint, while the move is still under way, so the swallow
    // hook is surely installed when it arrives.
    duringMove = [&](int shown) {
        if (shown != 2)
            return;
        QTest::keyClick(&widget, Qt::Key_A);
        QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mousePress(&widget, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseMove(&widget, QPoint(8, 8));
    };
    // The current message hook is saved before the swallow hook replaces it; RestoreSavedOnMessage
    // after the move puts the saved hook back, which the final key press checks.
    SaveOnMessage();
    presentation_.InstallInputSwallowHook();
    fnAnimateCardMove(7, 100, 300, 300, 300, true, false, false, true);
    presentation_.RestoreSavedOnMessage();
    EXPECT_EQ(widget.keys, 0);
    EXPECT_EQ(widget.presses, 0);
    EXPECT_GT(widget.moves, 0);
    QTest::keyClick(&widget, Qt::Key_A); // the saved hook is back: keys pass again
    EXPECT_EQ(widget.keys, 1);
}

// Parameterised by the winning animation style number, 1 or 2.
class WinningAnimationTest : public CardMoveTest, public ::testing::WithParamInterface<int> {};

TEST_P(WinningAnimationTest, AKeyPressStopsItWithinOneCardAndGoesNoFurther) {
    setField(kWinningAnimationPosition, 1, "Y");
    CountingWidget widget;
    widget.show();
    // The key press comes at the 40th shown card. The animation may draw at most one more card
    // after it, so between 40 and 41 cards are expected.
    constexpr int kPressAt = 40;
    int cards = 0;
    tableWindow.show = [&](const platform::gdi::Rect&) {
        if (++cards == kPressAt)
            QTest::keyClick(&widget, Qt::Key_Space);
    };
    platform::app::TestClock clock;
    SaveOnMessage();
    presentation_.InstallAnimationMessageHook();
    fnPlayWinningAnimation(GetParam());
    presentation_.RestoreSavedOnMessage();
    EXPECT_FALSE(mainWindow.WinAnimationRunning);
    EXPECT_GE(cards, kPressAt);
    EXPECT_LE(cards, kPressAt + 1);
    // The space key never reaches the widget: the animation message hook takes it to stop the
    // animation.
    EXPECT_EQ(widget.keys, 0);
}

TEST_P(WinningAnimationTest, RunsToItsEndUndisturbedAndNotAtAllWhenSwitchedOff) {
    int cards = 0;
    tableWindow.show = [&](const platform::gdi::Rect&) { ++cards; };
    platform::app::TestClock clock;
    // With the animation field set to "N", no card is drawn at all; the same call then runs fully
    // once the field is "Y".
    setField(kWinningAnimationPosition, 1, "N");
    fnPlayWinningAnimation(GetParam());
    EXPECT_EQ(cards, 0);
    setField(kWinningAnimationPosition, 1, "Y");
    fnPlayWinningAnimation(GetParam());
    // Size B: 2001 cards at random places, 1500 walking.
    EXPECT_EQ(cards, GetParam() == 1 ? 2001 : 1500);
    EXPECT_FALSE(mainWindow.WinAnimationRunning);
}

INSTANTIATE_TEST_SUITE_P(Styles, WinningAnimationTest, ::testing::Values(1, 2));

// What each style draws at each card size, and the pause after every so many cards.
struct WinningTiming {
    const char* name;
    int style;
    const char* size;
    int cards;
    int every;
    int pauseMs;
};

// Runs the timing check for each style and card size listed in WinningTiming.
class WinningTimingTest : public CardMoveTest,
                          public ::testing::WithParamInterface<WinningTiming> {};

// A style lasts its pauses: after the first card and every 15th after it of the cards at
// random places, after every 20th walking card, and 700 ms whenever a walking card has reached
// the window's right edge and the next row begins.
TEST_P(WinningTimingTest, LastsItsPauses) {
    const WinningTiming timing = GetParam();
    setCardSize(timing.size);
    setField(kWinningAnimationPosition, 1, "Y");
    std::vector<int> lefts;
    tableWindow.show = [&](const platform::gdi::Rect& card) { lefts.push_back(card.left); };
    platform::app::TestClock clock;
    fnPlayWinningAnimation(timing.style);
    ASSERT_EQ(static_cast<int>(lefts.size()), timing.cards);
    // A walking card counts as having reached the right edge when one more step of a fifth of the
    // card width (CardWidth / 5.8, truncated) would reach ClientWidth. Each such card adds a 700
    // ms pause for the next row.
    const int step = static_cast<int>(mainWindow.CardWidth / 5.8);
    const int rows =
        timing.style == 1 ? 0 : static_cast<int>(std::ranges::count_if(lefts, [&](int x) {
            return x + step >= mainWindow.ClientWidth;
        }));
    // For style 1 with 2001 cards and a pause every 15, (2000 / 15) + 1 = 134 pauses of 5 ms,
    // which is 670 ms. For style 2 with 1500 cards and a pause every 20, 1500 / 20 = 75 pauses of
    // 18 ms, plus the row pauses.
    const int pauses =
        timing.style == 1 ? (timing.cards - 1) / timing.every + 1 : timing.cards / timing.every;
    EXPECT_EQ(clock.now(), static_cast<std::uint32_t>(pauses * timing.pauseMs + rows * 700));
    if (timing.style == 2) {
        EXPECT_GT(rows, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(StylesAndSizes, WinningTimingTest,
                         ::testing::Values(WinningTiming{"RandomPlacesB", 1, "B", 2001, 15, 5},
                                           WinningTiming{"RandomPlacesM", 1, "M", 3001, 15, 7},
                                           WinningTiming{"RandomPlacesL", 1, "L", 4001, 15, 9},
                                           WinningTiming{"WalkingRowsB", 2, "B", 1500, 20, 18},
                                           WinningTiming{"WalkingRowsM", 2, "M", 2500, 20, 22},
                                           WinningTiming{"WalkingRowsL", 2, "L", 3500, 20, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sounds.

struct SoundCase {
    // master is the text written into the sounds-enabled field ("Y" or "N"); flag is the per-call
    // play flag; plays says whether any sound is expected.
    const char* name;
    const char* master;
    bool flag;
    bool plays;
};

class SoundRoutineTest : public TableFixture, public ::testing::WithParamInterface<SoundCase> {};

// Each of the four calls plays only when both its flag and the master field allow it. The expected
// paths come from fnSoundPath for the same names, including one given with its extension.
TEST_P(SoundRoutineTest, PlaysOnlyWithItsFlagAndTheMasterSwitch) {
    setField(kSoundsEnabledPosition, 1, GetParam().master);
    platform::sound::Recorder sounds;
    fnPlaySound("Tableau", GetParam().flag);
    fnPlaySoundSync("New", GetParam().flag);
    fnPlaySoundLoop("Redeal", GetParam().flag);
    fnPlaySound("About.wav", GetParam().flag);
    fnStopSound();
    std::vector<std::string> expected;
    if (GetParam().plays)
        expected = {fnSoundPath("Tableau"), fnSoundPath("New"), fnSoundPath("Redeal"),
                    fnSoundPath("About.wav")};
    EXPECT_EQ(sounds.played(), expected);
    // A stop is recorded whenever the master field is "Y", even when the flag kept every sound
    // from playing. With the master off, nothing at all is recorded.
    const bool stopped = !sounds.events().empty() &&
                         sounds.events().back().kind == platform::sound::Event::Kind::Stop;
    EXPECT_EQ(stopped, GetParam().master[0] == 'Y');
    if (GetParam().plays) {
        const auto& events = sounds.events();
        EXPECT_EQ(events[0].mode, Mode::Async);
        EXPECT_EQ(events[1].mode, Mode::Sync);
        EXPECT_EQ(events[2].mode, Mode::Loop);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(events[i].found) << events[i].path; // the shipped SOUNDS folder
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, SoundRoutineTest,
                         ::testing::Values(SoundCase{"On", "Y", true, true},
                                           SoundCase{"FlagOff", "Y", false, false},
                                           SoundCase{"MasterOff", "N", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Parameterised by the shuffle-sound field, "Y" or "N".
class DealSoundTest : public CardMoveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DealSoundTest, TheDealShufflesInALoopStoppedAtItsEnd) {
    setField(kSoundsEnabledPosition, 1, "Y");
    setField(kShuffleSoundPosition, 1, GetParam());
    fnClearGameState(false, true);
    loadGame(kKlondike);
    deal();
    fnPaintConfiguredBackground(sharedObjects.BackBuffer);
    platform::sound::Recorder sounds;
    platform::app::TestClock clock;
    fnDrawTable(Surface::Window, true);
    const auto& events = sounds.events();
    // With shuffling on, the deal records a looping Shuffle sound and then a stop. With it off,
    // only the stop is recorded.
    if (GetParam()[0] == 'Y') {
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].path, fnSoundPath("Shuffle"));
        EXPECT_EQ(events[0].mode, Mode::Loop);
    } else {
        ASSERT_EQ(events.size(), 1u);
    }
    EXPECT_EQ(events.back().kind, platform::sound::Event::Kind::Stop);
    // The dealt table in the back buffer is the table drawn without the animation.
    const platform::gdi::Bitmap dealt = sharedObjects.BackBuffer;
    // Redraws the same dealt table without animation, so the back buffer can be compared pixel for
    // pixel with the animated result in dealt.
    drawTable();
    // but for the rounded lower-right corner of the stock's thickness: the deal ends by drawing
    // the stock's top again, which rounds it.
    fnCopyCornersFromBackground(Surface::BackBuffer,
                                platform::gdi::Rect::fromSize(fnStockPileX(0), fnStockPileY(0),
                                                              mainWindow.CardWidth,
                                                              mainWindow.CardHeight),
                                kLowerRightCorner);
    // firstDifference returns an empty string when the two bitmaps match.
    EXPECT_EQ(firstDifference(dealt, sharedObjects.BackBuffer), "");
}

INSTANTIATE_TEST_SUITE_P(ShuffleFlag, DealSoundTest, ::testing::Values("Y", "N"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(TableFixture, StartupSoundFollowsThePreferences) {
    const std::string dir = makeScratchProgramDir();
    setField(kPreferencesFilePosition, kPreferencesFileWidth, "DATA\\CFG.DAT");
    struct Case {
        const char* preferences;
        const char* enabled; // field 141 afterwards
        bool splash;
    };
    // An empty preferences file leaves sounds enabled and plays the splash once. Sounds_Splash=N
    // only skips the splash, while Sounds_Enabled=N turns the sounds field off and so plays
    // nothing.
    const Case cases[] = {{"", "Y", true},
                          {"[Preference]\nSounds_Splash=N\n", "Y", false},
                          {"[Preference]\nSounds_Enabled=N\n", "N", false}};
    for (const Case& c : cases) {
        // The file is written again for each case, at the DATA path set in the preferences field
        // above.
        std::ofstream(dir + "DATA/CFG.DAT") << c.preferences;
        platform::sound::Recorder sounds;
        fnStartupSound();
        EXPECT_EQ(fnReadSettingsField(kSoundsEnabledPosition, 1), c.enabled) << c.preferences;
        EXPECT_EQ(sounds.played().size(), c.splash ? 1u : 0u) << c.preferences;
    }
}
