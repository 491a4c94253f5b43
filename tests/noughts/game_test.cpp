// Whole games through the game window's own handlers, each started from the new-game box.
#include "program_fixture.h"

#include "platform/app/screen.h"
#include "tests/platform/forms/text_fit.h"
#include "tests/platform/keys_when_shown.h"

#include <QDir>
#include <QImage>
#include <algorithm>
#include <functional>

namespace noughts::test {
namespace {

using Texts = std::vector<std::string>;
using Scores = std::vector<QString>;

// Before any game, the board shows an alternating design, its cells are disabled and the six score
// fields are blank. Only the new-game button is enabled.
TEST_F(ProgramTest, GameWindowOpensWithTheDesignPatternDisabled) {
    MainForm& window = openGameWindow();
    EXPECT_EQ(board(), "XOXOXOXOX");
    EXPECT_TRUE(boardDisabled());
    EXPECT_EQ(scores(), Scores(6, ""));
    EXPECT_EQ(window.progress->text(), "Ready");
    EXPECT_FALSE(window.resetgrid->isEnabled());
    EXPECT_FALSE(window.pausegame->isEnabled());
    EXPECT_TRUE(window.startnewgame->isEnabled());
    // The window's own sound is started and closed at once.
    std::vector<std::string> ownCommands;
    // Only the commands of the window's own player are compared, because other controls record
    // commands in the same list.
    for (const auto& c : mci.commands)
        if (c.control == "MMControl1")
            ownCommands.push_back(c.command);
    EXPECT_EQ(ownCommands, (Texts{"Open", "Play", "close"}));
}

// The test runs once for each winning line in lines, so every row, column and diagonal is tried
// with crosses.
class WinningLine : public ProgramTest, public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(WinningLine, CrossesWinAndTheScoreTableCountsIt) {
    const std::array<int, 3> line = GetParam();
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    EXPECT_EQ(main().playername->text(), "It is Ann's turn");
    EXPECT_EQ(main().p1status->title(), "Ann");
    EXPECT_EQ(main().p2status->title(), "Bob");
    // The cells off the line, in ascending order. Noughts take others[0] and others[1], and
    // others[2] is left free for the click after the win.
    std::vector<int> others;
    for (int cell = 0; cell < cellCount; ++cell)
        if (std::find(line.begin(), line.end(), cell) == line.end())
            others.push_back(cell);
    // Two noughts off the line cannot make a line of their own.
    play({line[0], others[0], line[1], others[1]});
    EXPECT_EQ(main().playername->text(), "It is Ann's turn");
    sounds.clear();
    // The play-again answer is queued before the winning move, because the question comes as soon
    // as the line is completed.
    thenNoMore();
    click(line[2]);

    EXPECT_EQ(shownTexts(), (Texts{"The winner is: Ann", "Play again?"}));
    EXPECT_EQ(boxes.shown().back().buttons, Buttons::YesNo);
    EXPECT_EQ(boxes.shown().back().caption, "Noughts and Crosses");
    // The score fields hold, in order, total games, draws, player one's wins and losses, and
    // player two's wins and losses. Ann's win gives 1, 0, 1, 0, 0, 1.
    EXPECT_EQ(scores(), (Scores{"1", "0", "1", "0", "0", "1"}));
    EXPECT_EQ(game().gameover, "True");
    EXPECT_FALSE(main().pausegame->isEnabled());
    EXPECT_TRUE(boardEnabled()); // "No": the finished board stays as it is
    EXPECT_EQ(main().progress->text(), "Ready");
    EXPECT_EQ(sounds.played(), (Texts{"sounds\\button.WAV", "sounds\\win.wav"}));

    // Any further click only says the game is over.
    const std::string finished = board();
    // The win already showed two boxes, so this click adds a third, which is the only thing it
    // does.
    click(others[2]);
    EXPECT_EQ(board(), finished);
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_TRUE(boxes.shown()[2].text.starts_with("One of the players has already won!"));
}

INSTANTIATE_TEST_SUITE_P(EveryLine, WinningLine, ::testing::ValuesIn(lines));

// Names are shown as typed wherever they appear: an "&" as itself, markup as its text.
TEST_F(ProgramTest, NamesShowAsTyped) {
    openGameWindow();
    const std::string tom = "Tom & Jerry", bob = "<i>Bob</i>";
    names.answers = {tom, bob};
    // Noughts start, so Bob (player two) moves first and click(4) is his nought.
    rolls.values.push_back(oStarts);
    newGame(Mode::twoPlayers);
    using textfit::shownText;
    EXPECT_EQ(shownText(*main().p1status).toStdString(), tom);
    EXPECT_EQ(shownText(*main().p2status).toStdString(), bob);
    EXPECT_EQ(shownText(*main().playername).toStdString(), "It is " + bob + "'s turn");
    click(4);
    EXPECT_EQ(shownText(*main().playername).toStdString(), "It is " + tom + "'s turn");
    EXPECT_EQ(main().windowTitle(), "Noughts and Crosses");
    thenNoMore();
    play({0, 3, 1, 5}); // the middle row for Bob
    EXPECT_EQ(shownTexts(), (Texts{"The winner is: " + bob, "Play again?"}));
}

// Noughts start. O takes 4, X takes 0, O takes 2, X takes 1 and O takes 6, completing the diagonal
// 2-4-6 for Bob. The scores then read 1, 0, 0, 1, 1, 0.
TEST_F(ProgramTest, NoughtsWinForPlayerTwo) {
    openGameWindow();
    startGame(Mode::twoPlayers, oStarts);
    EXPECT_EQ(main().playername->text(), "It is Bob's turn");
    thenNoMore();
    play({4, 0, 2, 1, 6});
    EXPECT_EQ(board(), "XXO.O.O..");
    EXPECT_EQ(shownTexts(), (Texts{"The winner is: Bob", "Play again?"}));
    EXPECT_EQ(scores(), (Scores{"1", "0", "0", "1", "1", "0"}));
}

// X ends on cell 0, holding 0, 1 and 2 as well as 0, 3 and 6. Even so, the totals and Ann's wins
// each rise by one.
TEST_F(ProgramTest, OneMoveCompletingTwoLinesCountsOnce) {
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    thenNoMore();
    play({1, 4, 2, 5, 3, 8, 6, 7, 0}); // the last cross completes the top row and left column
    EXPECT_EQ(shownTexts(), (Texts{"The winner is: Ann", "Play again?"}));
    EXPECT_EQ(game().p1wins, 1);
    EXPECT_EQ(game().totalgames, 1);
}

// Two answers are queued: Ok for the draw message and Yes for play again. The roll sets noughts to
// start the next game, so Bob moves first in it.
TEST_F(ProgramTest, DrawCountsAndPlayAgainKeepsNamesAndScores) {
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    boxes.answer(Answer::Ok);
    boxes.answer(Answer::Yes);
    rolls.values.push_back(oStarts);
    // X takes 0, 2, 3, 7 and 8, and O takes 1, 4, 5 and 6. No row, column or diagonal is held by
    // one side, so the full board is a draw.
    play({0, 1, 2, 4, 3, 5, 7, 6, 8});

    EXPECT_EQ(shownTexts(), (Texts{"It's a draw!!", "Play again?"}));
    const Texts played = sounds.played();
    EXPECT_NE(std::ranges::find(played, "sounds\\draw.WAV"), played.end());
    EXPECT_EQ(scores(), (Scores{"1", "1", "0", "0", "0", "0"}));
    // "Yes": the next game starts at once with the same names.
    EXPECT_EQ(board(), ".........");
    EXPECT_EQ(game().gameover, "False");
    EXPECT_EQ(main().playername->text(), "It is Bob's turn");
    EXPECT_EQ(main().p1status->title(), "Ann");
    EXPECT_EQ(names.shown.size(), 2u);
}

// After a draw answered No, pause stays enabled, unlike after a win, where the pause button is
// disabled.
TEST_F(ProgramTest, DrawAnsweredNoLeavesPauseEnabled) {
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    thenNoMore();
    play({0, 1, 2, 4, 3, 5, 7, 6, 8});
    EXPECT_EQ(game().gameover, "True");
    EXPECT_TRUE(main().pausegame->isEnabled());
    EXPECT_EQ(board(), "XOXXOOOXX");
}

// The ninth move, X on 8, fills the board and also completes the diagonal 0-4-8. The win must be
// counted before the full board is treated as a draw.
TEST_F(ProgramTest, ALineOnTheLastFreeCellIsAWinNotADraw) {
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    thenNoMore();
    play({0, 2, 1, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(board(), "XXOOXOXOX");
    EXPECT_EQ(shownTexts(), (Texts{"The winner is: Ann", "Play again?"}));
    EXPECT_EQ(scores(), (Scores{"1", "0", "1", "0", "0", "1"}));
}

// After Ann's win, the second game gives Bob the top row: X takes 3, 4 and 8, and O takes 0, 1 and
// 2. The counts then become 2 games and one win and one loss each.
TEST_F(ProgramTest, ResetGridKeepsNamesAndScoresNewGameClearsThem) {
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    thenNoMore();
    play({0, 3, 1, 4, 2}); // Ann wins
    // Resetting the grid rolls again for the side that starts, so a roll is queued first.
    rolls.values.push_back(xStarts);
    QTest::mouseClick(main().resetgrid, Qt::LeftButton);
    EXPECT_EQ(board(), ".........");
    EXPECT_EQ(scores(), (Scores{"1", "0", "1", "0", "0", "1"}));
    EXPECT_TRUE(main().pausegame->isEnabled());
    EXPECT_EQ(names.shown.size(), 2u);
    thenNoMore();
    play({3, 0, 4, 1, 8, 2}); // Bob wins
    EXPECT_EQ(scores(), (Scores{"2", "0", "1", "1", "1", "1"}));

    QTest::mouseClick(main().resettable, Qt::LeftButton);
    EXPECT_EQ(scores(), Scores(6, "0"));

    // A new game asks both names again, so the count goes from 2 to 4, and the score table starts
    // again from zero.
    startGame(Mode::twoPlayers, xStarts);
    EXPECT_EQ(names.shown.size(), 4u);
    EXPECT_EQ(scores(), Scores(6, "0"));
    EXPECT_EQ(board(), ".........");
}

// A click on a taken cell only shows a message. The same player, Bob, still has the move and plays
// elsewhere.
TEST_F(ProgramTest, ATakenCellIsRefusedAndTheTurnStays) {
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    click(4);
    EXPECT_EQ(main().playername->text(), "It is Bob's turn");
    click(4);
    EXPECT_EQ(shownTexts(), Texts{"That's taken!"});
    EXPECT_EQ(board(), "....X....");
    click(0);
    EXPECT_EQ(board(), "O...X....");
    EXPECT_EQ(main().playername->text(), "It is Ann's turn");
}

// Pausing disables the board and both reset controls and checks the menu item. Resuming undoes all
// of this, and the turn that was due is still Bob's.
TEST_F(ProgramTest, PauseAndResumeGoOnWithTheSameSide) {
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    click(4);
    QTest::mouseClick(main().pausegame, Qt::LeftButton);
    EXPECT_TRUE(boardDisabled());
    EXPECT_TRUE(game().paused);
    EXPECT_TRUE(main().menu_pausegame->isChecked());
    EXPECT_FALSE(main().resetgrid->isEnabled());
    EXPECT_FALSE(main().resettable->isEnabled());
    EXPECT_FALSE(main().menu_resetgrid->isEnabled());
    EXPECT_EQ(main().progress->text(), "Game paused");

    main().menu_pausegame->trigger();
    EXPECT_TRUE(boardEnabled());
    EXPECT_FALSE(game().paused);
    EXPECT_FALSE(main().menu_pausegame->isChecked());
    EXPECT_TRUE(main().resetgrid->isEnabled());
    EXPECT_TRUE(main().menu_resettable->isEnabled());
    EXPECT_EQ(main().progress->text(), "Game unpaused");
    EXPECT_EQ(shownTexts(), (Texts{"Game paused", "Game unpaused"}));

    click(0);
    EXPECT_EQ(board(), "O...X....");
}

// With no game running, resuming has no board to give back, so the cells and the reset menu item
// stay disabled.
TEST_F(ProgramTest, PauseAndResumeBeforeAnyGameKeepTheBoardDisabled) {
    openGameWindow();
    main().menu_pausegame->trigger();
    main().menu_pausegame->trigger();
    EXPECT_TRUE(boardDisabled());
    EXPECT_FALSE(main().resetgrid->isEnabled());
    EXPECT_FALSE(main().menu_resetgrid->isEnabled());
    EXPECT_EQ(shownTexts(), (Texts{"Game paused", "Game unpaused"}));
}

// Each cellRoll queues the roll that makes the easy computer answer on that cell. X on 4, 2 and
// then 6 completes the diagonal 2-4-6.
TEST_F(ProgramTest, EasyComputerAnswersEveryMove) {
    openGameWindow();
    startGame(Mode::easy, xStarts);
    EXPECT_FALSE(game().hardgame);
    EXPECT_EQ(main().p2status->title(), "Computer");
    EXPECT_EQ(names.shown.size(), 1u); // no second name against the computer
    rolls.values.push_back(cellRoll(0));
    click(4);
    EXPECT_EQ(board(), "O...X....");
    EXPECT_EQ(main().playername->text(), "It is Ann's turn");
    rolls.values.push_back(cellRoll(7));
    click(2);
    EXPECT_EQ(board(), "O.X.X..O.");
    thenNoMore();
    click(6);
    EXPECT_EQ(shownTexts(), (Texts{"The winner is: Ann", "Play again?"}));
    EXPECT_EQ(scores(), (Scores{"1", "0", "1", "0", "0", "1"}));
}

// Noughts start, so the hard computer moves first and, with no pair to block, takes the rolled
// cell 4.
TEST_F(ProgramTest, HardComputerOpensBlocksAndDraws) {
    openGameWindow();
    rolls.values = {oStarts, cellRoll(4)}; // no pair to block yet: a random cell
    names.answers = {"Ann"};
    newGame(Mode::hard);
    EXPECT_TRUE(game().hardgame);
    EXPECT_EQ(board(), "....O....");
    EXPECT_EQ(main().playername->text(), "It is Ann's turn");
    EXPECT_EQ(game().cursymbol, "X");

    rolls.values = {cellRoll(8)};
    click(0);
    EXPECT_EQ(board(), "X...O...O");
    // X holds 0 and 2, so the computer takes 1 without using a roll.
    click(2); // blocks the top row
    EXPECT_EQ(board(), "XOX.O...O");
    rolls.values = {cellRoll(3)};
    click(7); // the first pair held is the top row, already blocked: a random cell
    EXPECT_EQ(board(), "XOXOO..XO");
    rolls.values = {cellRoll(6)};
    thenNoMore();
    // The computer's last nought goes on the rolled cell 6. The full board "XOXOOXOXO" has no
    // line, so the game is a draw.
    click(5);
    EXPECT_EQ(board(), "XOXOOXOXO");
    EXPECT_EQ(shownTexts(), (Texts{"It's a draw!!", "Play again?"}));
    EXPECT_EQ(scores(), (Scores{"1", "1", "0", "0", "0", "0"}));
}

// The state is set by hand so that the computer is due to move. The click on a taken cell then
// only lets the computer play, using the roll for cell 8, and shows no box.
TEST_F(ProgramTest, AClickWhileTheComputerIsToMoveOnlyAsksItToMove) {
    openGameWindow();
    startGame(Mode::easy, xStarts);
    rolls.values = {cellRoll(4)};
    click(0);
    game().cursymbol = "O";
    game().computerturn = true;
    rolls.values = {cellRoll(8)};
    click(0); // taken, but the click only asks for the computer's move
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(board(), "X...O...O");
    EXPECT_FALSE(game().computerturn);
}

// An empty name is answered with a message and asked again. After Ann is given, the player-two
// prompt is cancelled, so no game starts and the window stays as before.
TEST_F(ProgramTest, EmptyNameIsAskedAgainAndCancelLeavesNoGame) {
    openGameWindow();
    names.answers = {"", "Ann", std::nullopt};
    newGame(Mode::twoPlayers);
    EXPECT_EQ(shownTexts(), Texts{"Enter your name Player 1!"});
    ASSERT_EQ(names.shown.size(), 3u);
    EXPECT_EQ(names.shown[0].prompt, "Enter your name player 1:");
    EXPECT_EQ(names.shown[2].prompt, "Enter your name player 2:");
    EXPECT_EQ(names.shown[2].title, "Noughts and Crosses");
    EXPECT_TRUE(boardDisabled());
    EXPECT_FALSE(main().resetgrid->isEnabled());
    EXPECT_FALSE(main().pausegame->isEnabled());
    EXPECT_EQ(main().progress->text(), "Ready");

    startGame(Mode::twoPlayers, xStarts); // a new game can still begin
    EXPECT_TRUE(boardEnabled());
    EXPECT_EQ(main().p1status->title(), "Ann");
}

// Cancelling a name prompt abandons the new game: the game, its window and its menus are as
// they were before "Start a new game", and the game that was there goes on.
TEST_F(ProgramTest, CancellingANameAbandonsTheNewGameAndTheOldOneGoesOn) {
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    play({4, 0});
    // A pause and its end leave the two reset menu items enabled.
    main().menu_pausegame->trigger();
    main().menu_pausegame->trigger();
    ASSERT_TRUE(main().menu_resetgrid->isEnabled());
    // The controls and the module state are taken after the pause has ended, so both comparisons
    // include the enabled reset menu items.
    const ControlsState controls = main().controlsState();
    const ModuleState state = game();

    for (const Mode mode : {Mode::twoPlayers, Mode::easy}) {
        // In two-player mode the second prompt is cancelled, and against the computer the only
        // prompt is cancelled.
        names.answers = {"Cid", std::nullopt}; // player 2 cancelled, or player 1 at once
        if (mode == Mode::easy)
            names.answers = {std::nullopt};
        newGame(mode);
        EXPECT_TRUE(main().controlsState() == controls);
        // The cast limits the comparison to the ModuleState part of game().
        EXPECT_TRUE(static_cast<const ModuleState&>(game()) == state);
        EXPECT_EQ(main().p1status->title(), "Ann");
        EXPECT_TRUE(main().menu_resetgrid->isEnabled());
        EXPECT_TRUE(main().menu_resettable->isEnabled());
        EXPECT_EQ(board(), "O...X....");
    }
    click(8);
    EXPECT_EQ(board(), "O...X...X");
    EXPECT_EQ(main().playername->text(), "It is Bob's turn");

    // The reset grid plays on with both old names.
    rolls.values.push_back(oStarts);
    QTest::mouseClick(main().resetgrid, Qt::LeftButton);
    EXPECT_EQ(main().playername->text(), "It is Bob's turn");
    EXPECT_EQ(game().p1name, "Ann");
    EXPECT_EQ(game().p2name, "Bob");
}

// The start-up screen and then the game window stand in the middle of the screen, frame and
// all, wherever the window manager would put a window of its own choosing.
TEST_F(ProgramTest, TheStartUpScreenAndTheGameWindowStandInTheMiddleOfTheScreen) {
    // On a 1280 by 900 screen, a frame 400 wide must start at x = (1280 - 400) / 2 = 440. The
    // frame being taller than the window shows that the frame is known.
    const platform::app::TestScreen screen(1280, 900, 24);
    const auto expectCentred = [](const QWidget& window) {
        const QRect frame = window.frameGeometry();
        EXPECT_EQ(frame.topLeft(), QPoint((1280 - frame.width()) / 2, (900 - frame.height()) / 2));
        EXPECT_GT(frame.height(), window.height()) << "the frame is known";
    };
    program.start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.splash.get()));
    expectCentred(*program.splash.get());
    expectCentred(openGameWindow());
}

// Every sound is the one play sequence on the game window's player: close, the three
// switches, the device type, the file, open, play.
TEST_F(ProgramTest, EverySoundIsThePlaySequenceOnTheGameWindowsPlayer) {
    using platform::vbforms::Value;
    using Puts = std::vector<std::pair<int, Value>>;
    // Dispid 23 carries the player's commands, Close, Open and Play, and the other entries are put
    // in between in this order.
    const auto sequence = [](const std::string& file) {
        return Puts{{23, Value(std::string("Close"))}, {24, Value(false)},
                    {25, Value(true)},                 {26, Value(false)},
                    {21, Value(std::string("WaveAudio"))}, {22, Value(file)},
                    {23, Value(std::string("Open"))},  {23, Value(std::string("Play"))}};
    };
    // Joins several sequences so that an action playing two sounds is checked as one list.
    const auto of = [](std::initializer_list<Puts> parts) {
        Puts all;
        for (const Puts& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    struct Case {
        const char* name;
        std::function<void()> action;
        Puts expected;
    };
    const Case cases[] = {
        {"board click", [&] { click(4); }, sequence("sounds\\button.WAV")},
        {"reset grid",
         [&] {
             rolls.values.push_back(xStarts);
             QTest::mouseClick(main().resetgrid, Qt::LeftButton);
         },
         sequence("sounds\\menubutton.WAV")},
        {"reset table", [&] { QTest::mouseClick(main().resettable, Qt::LeftButton); },
         sequence("sounds\\menubutton.WAV")},
        // The button's own sound, then the pause's.
        {"pause button", [&] { QTest::mouseClick(main().pausegame, Qt::LeftButton); },
         of({sequence("sounds\\menubutton.WAV"), sequence("sounds\\menubutton.WAV")})},
        {"resume from the menu", [&] { main().menu_pausegame->trigger(); },
         sequence("sounds\\menubutton.WAV")},
        {"a win",
         [&] {
             thenNoMore();
             play({0, 3, 1, 5});
             // The puts from the moves that set up the win are dropped, so only the winning
             // click's two sequences are compared.
             mci.puts.clear();
             click(2);
         },
         of({sequence("sounds\\button.WAV"), sequence("sounds\\win.wav")})},
    };
    for (const Case& c : cases) {
        // Emptied before each action, so every case sees only its own puts.
        mci.puts.clear();
        c.action();
        Puts made;
        for (const auto& put : mci.puts) {
            EXPECT_EQ(put.control, "MMControl1") << c.name;
            made.emplace_back(put.dispid, put.value);
        }
        EXPECT_EQ(made, c.expected) << c.name;
    }
}

// A new game starts unpaused, however it is begun and whenever the pause was made: the
// board, the reset buttons and the reset menu items are given back, the check mark goes, and
// the next press of "Pause the game" pauses the new game. Played from the program's event
// loop, where the box that the button opens runs its own.
TEST_F(ProgramTest, ANewGameStartsUnpaused) {
    openGameWindow();
    const auto pauseButton = [&] { QTest::mouseClick(main().pausegame, Qt::LeftButton); };
    const auto pauseMenu = [&] { main().menu_pausegame->trigger(); };
    // Two players, from the new-game box: the button's box takes the keys in its modal loop.
    const auto buttonsBox = [&] {
        // The button opens the box modally. When it is shown, the callback chooses two players,
        // and Return then finishes inside the box's own loop.
        const zvtest::KeysWhenShown<GameType> finish({Qt::Key_Return}, [](GameType& box) {
            QTest::mouseClick(box.playertwo, Qt::LeftButton);
        });
        QTest::mouseClick(main().startnewgame, Qt::LeftButton);
        EXPECT_TRUE(finish.pressed());
    };
    // The box opened from the menu is not modal, so its controls can be clicked straight after the
    // menu is triggered.
    const auto menusBox = [&] {
        main().menu_startnewgame->trigger();
        ASSERT_TRUE(program.gametype.loaded());
        QTest::mouseClick(program.gametype->playertwo, Qt::LeftButton);
        QTest::mouseClick(program.gametype->finish, Qt::LeftButton);
    };
    struct Case {
        const char* what;
        std::function<void()> before; // what is played before the pause
        std::function<void()> pause;
        std::function<void()> newGame;
    };
    const Case cases[] = {
        {"paused before the first game, the menu's box", [] {}, pauseMenu, menusBox},
        {"paused in play, the button's box", [&] { click(4); }, pauseButton, buttonsBox},
        {"paused in play, the menu's box", [&] { click(4); }, pauseMenu, menusBox},
        {"paused after a win answered No, the button's box",
         [&] {
             thenNoMore();
             play({0, 3, 1, 4, 2});
         },
         pauseMenu, buttonsBox},
    };
    // Run from the program's event loop, so that the box opened by the button can run its own
    // nested modal loop.
    underEventLoop([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            c.before();
            c.pause();
            ASSERT_TRUE(game().paused);
            ASSERT_TRUE(boardDisabled());
            // These counts are taken before the new game, so later checks look only at what this
            // case adds.
            const std::size_t namesAsked = names.shown.size();
            const std::size_t boxesShown = boxes.shown().size();
            names.answers = {"Ann", "Bob"};
            // Crosses start, so Ann has the first move of the new game.
            rolls.values.push_back(xStarts);
            c.newGame();
            deleteUnloadedForms();
            ASSERT_FALSE(program.gametype.loaded());
            EXPECT_EQ(names.shown.size(), namesAsked + 2); // the new game was begun
            EXPECT_FALSE(game().paused);
            EXPECT_FALSE(main().menu_pausegame->isChecked());
            EXPECT_EQ(board(), ".........");
            EXPECT_TRUE(boardEnabled());
            EXPECT_TRUE(main().resetgrid->isEnabled());
            EXPECT_TRUE(main().resettable->isEnabled());
            EXPECT_TRUE(main().pausegame->isEnabled());
            EXPECT_TRUE(main().menu_resetgrid->isEnabled());
            EXPECT_TRUE(main().menu_resettable->isEnabled());
            EXPECT_EQ(main().playername->text(), "It is Ann's turn");

            // Pausing and resuming once more checks that the next press of pause really pauses the
            // new game.
            pauseButton();
            EXPECT_TRUE(game().paused);
            pauseMenu();
            const Texts shown = shownTexts();
            EXPECT_EQ(Texts(shown.begin() + static_cast<std::ptrdiff_t>(boxesShown), shown.end()),
                      (Texts{"Game paused", "Game unpaused"}));
            click(0);
            EXPECT_EQ(board(), "X........");
            // Resetting the grid gives the next case a fresh board, and the reset needs its own
            // roll for the starting side.
            rolls.values.push_back(xStarts);
            QTest::mouseClick(main().resetgrid, Qt::LeftButton);
        }

        // A new game abandoned at its name prompt leaves the pause as it was.
        click(4);
        pauseButton();
        const ControlsState paused = main().controlsState();
        names.answers = {std::nullopt};
        // The only name is cancelled, so the new game is abandoned and the pause set by the button
        // stays as it was.
        menusBox();
        EXPECT_TRUE(game().paused);
        EXPECT_TRUE(main().controlsState() == paused);
        EXPECT_TRUE(boardDisabled());
    });
}

// Disabled until a pause ends; then they do what the two buttons do.
TEST_F(ProgramTest, TheTwoResetMenuItems) {
    // The reset menu items stay disabled until a pause has ended, even though the matching buttons
    // are enabled during play.
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    EXPECT_FALSE(main().menu_resetgrid->isEnabled());
    EXPECT_FALSE(main().menu_resettable->isEnabled());
    thenNoMore();
    play({0, 3, 1, 4, 2});
    ASSERT_EQ(scores(), (Scores{"1", "0", "1", "0", "0", "1"}));
    main().menu_pausegame->trigger();
    main().menu_pausegame->trigger();
    ASSERT_TRUE(main().menu_resetgrid->isEnabled());

    mci.commands.clear();
    rolls.values.push_back(oStarts);
    // Noughts are rolled to start, so the menu's reset gives Bob the first move and keeps the
    // score table. It plays the same sound as the button.
    main().menu_resetgrid->trigger();
    EXPECT_EQ(board(), ".........");
    EXPECT_EQ(game().gameover, "False");
    EXPECT_EQ(main().playername->text(), "It is Bob's turn");
    EXPECT_EQ(scores(), (Scores{"1", "0", "1", "0", "0", "1"}));
    ASSERT_FALSE(mci.commands.empty());
    EXPECT_EQ(mci.commands.back().file, "sounds\\menubutton.WAV");

    main().menu_resettable->trigger();
    EXPECT_EQ(scores(), Scores(6, "0"));
    EXPECT_EQ(main().p1status->title(), "Ann");
}

// The menu opens the box without modality. The button then shows the same box, now modal, rather
// than opening a second one.
TEST_F(ProgramTest, NewGameBoxFromTheMenuThenFromTheButton) {
    openGameWindow();
    main().menu_startnewgame->trigger();
    ASSERT_TRUE(program.gametype.loaded());
    GameType* box = program.gametype.get();
    EXPECT_FALSE(box->isModal());
    QTest::mouseClick(main().startnewgame, Qt::LeftButton);
    EXPECT_EQ(program.gametype.get(), box); // the same box, now modal
    EXPECT_TRUE(box->isModal());
    names.answers = {"Ann"};
    rolls.values = {xStarts};
    QTest::mouseClick(box->finish, Qt::LeftButton);
    deleteUnloadedForms();
    EXPECT_FALSE(program.gametype.loaded());
    EXPECT_TRUE(boardEnabled());
}

// Closing the game window unloads the open box too and ends the program. The last command sent to
// the player is Close.
TEST_F(ProgramTest, ClosingTheGameWindowWithTheNewGameBoxOpenEndsTheProgram) {
    openGameWindow();
    main().menu_startnewgame->trigger();
    main().close();
    deleteUnloadedForms();
    EXPECT_FALSE(program.main.loaded());
    EXPECT_FALSE(program.gametype.loaded());
    EXPECT_TRUE(program.ended());
    EXPECT_EQ(mci.commands.back().command, "Close");
}

// The exit button plays its sound before the program ends, while the exit menu item plays none.
TEST_F(ProgramTest, ExitButtonPlaysItsSoundAndEndsTheProgram) {
    openGameWindow();
    sounds.clear();
    QTest::mouseClick(main().exit, Qt::LeftButton);
    EXPECT_TRUE(program.ended());
    EXPECT_FALSE(program.main.loaded());
    EXPECT_EQ(sounds.played(), Texts{"sounds\\menubutton.WAV"});
}

TEST_F(ProgramTest, ExitMenuEndsTheProgramSilently) {
    openGameWindow();
    sounds.clear();
    main().menu_Exit_game->trigger();
    EXPECT_TRUE(program.ended());
    EXPECT_TRUE(sounds.played().empty());
}

// The view callback records the bar's value on every update. Two clicks, each 3 + 201 + 1 updates,
// give 410 values, which peak at the maximum of 200 and end at 0.
TEST_F(ProgramTest, ProgressBarIsEmptyAfterEverySweep) {
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    std::vector<float> values;
    main().pgbar().setView([&] { values.push_back(main().pgbar().get(ProgressBar::value)); });
    click(4);
    click(0);
    main().pgbar().setView({});
    // Each click: the minimum, 0 to 200, the minimum again.
    ASSERT_EQ(values.size(), 2u * (3 + 201 + 1));
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), 200.0f);
    EXPECT_EQ(values.back(), 0.0f);
    EXPECT_EQ(main().pgbar().get(ProgressBar::maximum), 200.0f);
}

TEST_F(ProgramTest, PictureOfAGameInProgress) {
    MainForm& window = openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    // X takes 4, 2 and 3, and O takes 0 and 6. Cell 4 holds a cross and cell 0 a nought for the
    // colour checks.
    play({4, 0, 2, 6, 3});
    const QImage picture = window.grab().toImage();
    EXPECT_EQ(picture.width(), 510);
    const QString folder = qEnvironmentVariable("ZV_TEST_OUTPUT_DIR");
    ASSERT_FALSE(folder.isEmpty());
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + "/gridlet-game.png"));
    // The cross is drawn through its cell's centre in blue; the nought is a red ring with the
    // button showing through in its middle.
    const auto at = [&](int cell, int dx) {
        QPushButton* button = window.grid[static_cast<std::size_t>(cell)];
        return QColor(
            picture.pixel(button->mapTo(&window, button->rect().center() + QPoint(dx, 0))));
    };
    EXPECT_GT(at(4, 0).blue(), at(4, 0).red() + 60);
    // 21 pixels right of the nought's centre lies on its red ring. Its exact centre shows the
    // button, where red and blue differ by less than 30.
    EXPECT_GT(at(0, 21).red(), at(0, 21).blue() + 60);
    EXPECT_LT(std::abs(at(0, 0).red() - at(0, 0).blue()), 30);
}

} // namespace
} // namespace noughts::test
