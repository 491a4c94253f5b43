// The new-game, rules and about boxes, driven through their own handlers.
#include "program_fixture.h"
#include "tests/platform/keys_when_shown.h"

#include <QDir>
#include <QImage>

namespace noughts::test {
namespace {

using Texts = std::vector<std::string>;

// With nothing changed, the box offers one player at the hard level, so pressing finish starts a
// game against the hard computer. Only one name is queued because player two is always called
// "Computer".
TEST_F(ProgramTest, NewGameBoxFinishAtOnceStartsAGameAgainstTheHardPlayer) {
    openGameWindow();
    QTest::mouseClick(main().startnewgame, Qt::LeftButton);
    // The click on the button has left the box open and loaded, so the reference stays good until
    // deleteUnloadedForms removes the unloaded forms.
    GameType& box = *program.gametype.get();
    EXPECT_EQ(box.windowTitle(), "Select game type. . .");
    EXPECT_TRUE(box.playerone->isChecked());
    EXPECT_TRUE(box.hardlevel->isChecked());
    // The name and the roll for the starting side are queued before finish, because finishing asks
    // player one's name and rolls for who starts straight away.
    names.answers = {"Ann"};
    rolls.values = {xStarts};
    QTest::mouseClick(box.finish, Qt::LeftButton);
    // An unloaded box still exists until this call removes it, so loaded() is only checked after
    // it.
    deleteUnloadedForms();
    EXPECT_FALSE(program.gametype.loaded());
    EXPECT_FALSE(game().twoplayer);
    EXPECT_TRUE(game().hardgame);
    EXPECT_EQ(game().p2name, "Computer");
}

// Choosing two players disables both levels but keeps their check marks. Choosing one player
// enables them again and, as a radio choice, clears two players.
TEST_F(ProgramTest, TwoPlayersDisablesTheLevelsAndOnePlayerGivesThemBack) {
    openGameWindow();
    main().menu_startnewgame->trigger();
    GameType& box = *program.gametype.get();
    // Easy is picked first, so the check that has to survive the disabling is not the default one.
    QTest::mouseClick(box.easylevel, Qt::LeftButton);
    QTest::mouseClick(box.playertwo, Qt::LeftButton);
    EXPECT_FALSE(box.hardlevel->isEnabled());
    EXPECT_FALSE(box.easylevel->isEnabled());
    EXPECT_TRUE(box.easylevel->isChecked());
    QTest::mouseClick(box.playerone, Qt::LeftButton);
    EXPECT_TRUE(box.hardlevel->isEnabled());
    EXPECT_TRUE(box.easylevel->isChecked());
    EXPECT_FALSE(box.playertwo->isChecked());
}

// The second game is begun with two players, so no level is picked in it, and hardgame keeps the
// false that the easy game set.
TEST_F(ProgramTest, TwoPlayersKeepsTheLevelOfTheLastGame) {
    openGameWindow();
    startGame(Mode::easy, xStarts);
    startGame(Mode::twoPlayers, xStarts);
    EXPECT_TRUE(game().twoplayer);
    EXPECT_FALSE(game().hardgame);
}

// Neither way out of the box starts a game. The two names asked by startGame stay the only
// prompts, and the board keeps the two moves.
TEST_F(ProgramTest, BackAndTheCloseBoxLeaveTheRunningGameAlone) {
    openGameWindow();
    startGame(Mode::twoPlayers, xStarts);
    // Crosses start, so X takes cell 4 and O takes cell 0, giving "O...X....".
    play({4, 0});
    QTest::mouseClick(main().startnewgame, Qt::LeftButton);
    QTest::mouseClick(program.gametype->back, Qt::LeftButton);
    deleteUnloadedForms();
    EXPECT_FALSE(program.gametype.loaded());
    main().menu_startnewgame->trigger();
    // This is the box opened from the menu, closed through its window rather than a button.
    program.gametype->close();
    deleteUnloadedForms();
    EXPECT_FALSE(program.gametype.loaded());
    EXPECT_EQ(board(), "O...X....");
    EXPECT_EQ(names.shown.size(), 2u);
    EXPECT_FALSE(program.ended());
}

// Keys reach a box through its window, as the window system delivers them: Enter answers as
// the box's main button, Esc as the button that leaves it.
TEST_F(ProgramTest, EnterAndEscAnswerTheBoxesAsTheirButtons) {
    openGameWindow();
    // Keys sent to a window that is not active would not reach the box, so the lambda first waits
    // for the box to be active. An ASSERT failure here only leaves the lambda.
    const auto press = [](QWidget* box, Qt::Key key) {
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box->windowHandle(), key);
        deleteUnloadedForms();
    };
    QTest::mouseClick(main().startnewgame, Qt::LeftButton);
    press(program.gametype.get(), Qt::Key_Escape);
    EXPECT_FALSE(program.gametype.loaded()) << "Esc goes back";
    EXPECT_TRUE(names.shown.empty()) << "and starts no game";

    names.answers = {"Ann"};
    rolls.values = {xStarts};
    QTest::mouseClick(main().startnewgame, Qt::LeftButton);
    // Return acts as finish with the default one-player game, so exactly one name is asked and
    // player two is the computer.
    press(program.gametype.get(), Qt::Key_Return);
    EXPECT_FALSE(program.gametype.loaded());
    EXPECT_EQ(names.shown.size(), 1u) << "Enter finishes: the game asks the name";
    EXPECT_EQ(game().p2name, "Computer");

    // The rules and about boxes each close on either key. Each pass reopens both boxes from the
    // game window's menus.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        main().menu_rulesmenu->trigger();
        press(program.rules.get(), key);
        EXPECT_FALSE(program.rules.loaded()) << key;
        main().menu_About_game->trigger();
        press(program.about.get(), key);
        EXPECT_FALSE(program.about.loaded()) << key;
        EXPECT_TRUE(main().isActiveWindow()) << "the game window is in front again";
    }
}

// Each box belongs to the game window, in its own modal loop as in the program, and however
// it ends (its button, Esc, its window's close box) the game window has the keys again: Alt+H
// opens the Help menu. The new-game box opened from the menu, without modality, too.
TEST_F(ProgramTest, BoxesBelongToTheGameWindowAndGiveItTheKeysBack) {
    openGameWindow();
    // With this switched off, a modal show runs until the box ends. The box must therefore be
    // ended from inside the KeysWhenShown callback while the box's own loop is running.
    platform::vbforms::testing::setModalShowsReturnAtOnce(false);
    using Button = std::function<QPushButton*(Form&)>;
    // Each entry holds a label for the trace, how to open the box, and the button that leaves it.
    const std::tuple<const char*, std::function<void()>, Button> boxes[] = {
        {"new-game box", [this] { QTest::mouseClick(main().startnewgame, Qt::LeftButton); },
         [](Form& box) -> QPushButton* { return dynamic_cast<GameType&>(box).back; }},
        {"rules box", [this] { main().menu_rulesmenu->trigger(); },
         [](Form& box) -> QPushButton* { return dynamic_cast<Rules&>(box).okbutton; }},
        {"about box", [this] { main().menu_About_game->trigger(); },
         [](Form& box) -> QPushButton* { return dynamic_cast<About&>(box).Command1; }},
    };
    enum class End { button, esc, closeBox };
    for (const auto& [what, open, button] : boxes) {
        for (const End end : {End::button, End::esc, End::closeBox}) {
            SCOPED_TRACE(std::string(what) + " ended by its " +
                         (end == End::button ? "button"
                          : end == End::esc  ? "Esc"
                                             : "close box"));
            {
                // Esc is sent only in the Esc case. The callback runs once the box is shown and
                // ends it by its button or its close box. This object goes out of scope before the
                // forms are deleted.
                const zvtest::KeysWhenShown<Form> shown(
                    end == End::esc ? std::vector{Qt::Key_Escape} : std::vector<Qt::Key>{},
                    [&](Form& box) {
                        zvtest::expectBelongsTo(box, main());
                        if (end == End::button)
                            QTest::mouseClick(button(box), Qt::LeftButton);
                        else if (end == End::closeBox)
                            box.windowHandle()->close();
                    });
                // With modal shows running their loop, open() returns only after the box has
                // ended.
                open();
                // This confirms that the box was really shown and that the callback ran.
                EXPECT_TRUE(shown.pressed());
            }
            deleteUnloadedForms();
            zvtest::expectKeysBack(main(), Qt::Key_H);
        }
    }

    // Opened from the menu, the box is not modal, but it must still belong to the game window and
    // hand the keys back when it closes.
    main().menu_startnewgame->trigger();
    ASSERT_TRUE(program.gametype.loaded());
    EXPECT_FALSE(program.gametype->isModal());
    zvtest::expectBelongsTo(*program.gametype.get(), main());
    program.gametype->windowHandle()->close();
    deleteUnloadedForms();
    EXPECT_FALSE(program.gametype.loaded());
    zvtest::expectKeysBack(main(), Qt::Key_H);
}

// Each double-click swaps the text between the joke and the second text, and the font size goes
// with it. Only a double-click on the text itself changes the horizontal alignment.
TEST_F(ProgramTest, RulesBoxDoubleClicksToggleTheText) {
    openGameWindow();
    // The recorders are emptied so that the only sound checked is the one the rules box plays on
    // opening.
    sounds.clear();
    mci.commands.clear();
    main().menu_rulesmenu->trigger();
    ASSERT_TRUE(program.rules.loaded());
    Rules& rules = *program.rules.get();
    EXPECT_EQ(sounds.played(), Texts{"sounds\\about.WAV"});
    EXPECT_EQ(mci.commands.front().control, "MMControl1");
    EXPECT_EQ(rules.maintext->text(), Rules::openingText);

    struct Step {
        QWidget* target;
        const QString& text;
        int pixels;
        Qt::Alignment horizontal;
    };
    // Trace: the text's double-click centres the joke, and the next one sets the second text to
    // the left. The surface double-clicks keep whatever alignment the text's last double-click
    // left.
    const Step steps[] = {
        {rules.maintext, Rules::jokeText, pointsToPixels(20), Qt::AlignHCenter},
        {rules.maintext, Rules::secondText, pointsToPixels(8), Qt::AlignLeft},
        // A double-click on the surface keeps the alignment the text's double-click set.
        {&rules, Rules::jokeText, pointsToPixels(20), Qt::AlignLeft},
        {rules.maintext, Rules::secondText, pointsToPixels(8), Qt::AlignLeft},
        {rules.maintext, Rules::jokeText, pointsToPixels(20), Qt::AlignHCenter},
        {&rules, Rules::secondText, pointsToPixels(8), Qt::AlignHCenter},
    };
    for (const Step& step : steps) {
        // A point 5 pixels inside the widget makes sure the double-click lands on the widget
        // itself.
        QTest::mouseDClick(step.target, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(rules.maintext->text(), step.text);
        EXPECT_EQ(rules.maintext->font().pixelSize(), step.pixels);
        EXPECT_EQ(rules.maintext->alignment() & Qt::AlignHorizontal_Mask, step.horizontal);
    }
    EXPECT_TRUE(Rules::secondText.endsWith("bottom left."));

    QTest::mouseClick(rules.okbutton, Qt::LeftButton);
    deleteUnloadedForms();
    EXPECT_FALSE(program.rules.loaded());
    main().menu_rulesmenu->trigger();
    // A fresh box starts from the opening text again, whatever it showed when it was closed.
    EXPECT_EQ(program.rules->maintext->text(), Rules::openingText); // nothing is kept
}

// Only the box's own surface and the rules text answer a double click: the other labels keep
// it to themselves.
TEST_F(ProgramTest, DoubleClicksOnTheBoxesOtherLabelsChangeNothing) {
    // The counts of 4 and 2 labels pin the layouts, so a label added later would have to be
    // checked here too.
    openGameWindow();
    main().menu_rulesmenu->trigger();
    Rules& rules = *program.rules.get();
    const QList<QLabel*> rulesLabels = rules.findChildren<QLabel*>();
    ASSERT_EQ(rulesLabels.size(), 4);
    for (QLabel* label : rulesLabels)
        if (label != rules.maintext)
            QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(rules.maintext->text(), Rules::openingText);
    QTest::mouseDClick(&rules, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(rules.maintext->text(), Rules::jokeText);

    main().menu_About_game->trigger();
    About& about = *program.about.get();
    const QList<QLabel*> aboutLabels = about.findChildren<QLabel*>();
    ASSERT_EQ(aboutLabels.size(), 2);
    for (QLabel* label : aboutLabels)
        QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(about.Label1->text(), "Version 1.07");
    QTest::mouseDClick(&about, Qt::LeftButton, {}, QPoint(5, 5));
    // A double-click on the about surface moves to the first joke caption, while double-clicks on
    // its labels leave "Version 1.07" as it was.
    EXPECT_EQ(about.Label1->text(), About::jokeCaptions[0]);
}

// The about box has three joke captions that cycle and wrap back to the first. Once cycling has
// started, the version caption never comes back; only a reopened box shows it again.
TEST_F(ProgramTest, AboutBoxCyclesItsCaptionsAndOkBringsTheGameWindowBack) {
    openGameWindow();
    main().menu_About_game->trigger();
    ASSERT_TRUE(program.about.loaded());
    About& about = *program.about.get();
    EXPECT_EQ(about.Label1->text(), "Version 1.07");
    const QString expected[] = {About::jokeCaptions[0], About::jokeCaptions[1],
                                About::jokeCaptions[2], About::jokeCaptions[0]};
    for (const QString& caption : expected) {
        QTest::mouseDClick(&about, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(about.Label1->text(), caption);
        EXPECT_NE(caption, "Version 1.07");
    }
    QTest::mouseClick(about.Command1, Qt::LeftButton);
    deleteUnloadedForms();
    EXPECT_FALSE(program.about.loaded());
    EXPECT_TRUE(main().isVisible());
    main().menu_About_game->trigger();
    EXPECT_EQ(program.about->Label1->text(), "Version 1.07");
}

// ZV_TEST_OUTPUT_DIR must name a folder. Each grab must be exactly the form's client size, so a
// change in layout fails here before the picture is written.
TEST_F(ProgramTest, PicturesOfTheStartUpScreenAndTheBoxes) {
    const QString folder = qEnvironmentVariable("ZV_TEST_OUTPUT_DIR");
    ASSERT_FALSE(folder.isEmpty());
    QDir().mkpath(folder);
    const auto save = [&](QWidget* form, QSize clientSize, const char* name) {
        const QImage picture = form->grab().toImage();
        EXPECT_EQ(picture.size(), clientSize) << name;
        EXPECT_TRUE(picture.save(folder + "/" + name)) << name;
    };
    program.start();
    save(program.splash.get(), QSize(399, 248), "gridlet-startup.png");
    // Clicking the start-up screen leads on to the game window, whose menus then open each box in
    // turn.
    QTest::mouseClick(program.splash.get(), Qt::LeftButton);
    main().menu_startnewgame->trigger();
    save(program.gametype.get(), QSize(241, 139), "gridlet-newgame.png");
    main().menu_rulesmenu->trigger();
    save(program.rules.get(), QSize(446, 336), "gridlet-rules.png");
    main().menu_About_game->trigger();
    save(program.about.get(), QSize(398, 249), "gridlet-about.png");
}

} // namespace
} // namespace noughts::test
