// Every form shows each of its texts whole at the platform's fonts: the start-up screen, the
// game window with long player names and every status line, the three boxes with each of
// their texts.
#include "program_fixture.h"

#include "tests/platform/forms/text_fit.h"

#include <QLineEdit>
#include <gmock/gmock.h>
#include <utility>

namespace noughts::test {
namespace {

using ::testing::IsEmpty;
using textfit::layoutFaults;

// Each case runs on the fixture, where modal boxes return at once, so a box stays loaded and its
// layout can be checked right after the click that opened it.
class TextFitTest : public ProgramTest {};

TEST_F(TextFitTest, StartUpScreenShowsItsPromptWhole) {
    // Start only, with no click on the splash, so the start-up screen is still loaded when it is
    // checked.
    program.start();
    ASSERT_TRUE(program.splash.loaded());
    EXPECT_THAT(layoutFaults(*program.splash.get()), IsEmpty());
}

TEST_F(TextFitTest, GameWindowShowsNamesScoresAndStatusLinesWhole) {
    openGameWindow();
    EXPECT_THAT(layoutFaults(main()), IsEmpty()) << "at start";
    // Names too long for the score frames or the turn line show shortened inside them, up to
    // the longest the name prompt's field takes.
    const std::string longest(static_cast<std::size_t>(QLineEdit().maxLength()), 'W');
    // Each pair is played twice, once per start roll, so the turn line is checked with either name
    // in it; the last pair fills a fresh QLineEdit's maxLength, which Qt sets to 32767 by default.
    for (const auto& [one, two] : {std::pair<std::string, std::string>{"Tom & Jerry", "Ann"},
                                   {"Bartholomew Fitzgerald", "Maximiliane"},
                                   {longest, longest}}) {
        for (const float roll : {xStarts, oStarts}) { // the turn line names each
            names.answers = {one, two};
            rolls.values.push_back(roll);
            newGame(Mode::twoPlayers);
            EXPECT_THAT(layoutFaults(main()), IsEmpty())
                << one.substr(0, 40) << " and " << two.substr(0, 40);
        }
    }
    // The scores and status lines below are all checked on this one game window with two long
    // names.
    names.answers = {"Christopher", "Maximiliane"};
    rolls.values.push_back(xStarts);
    newGame(Mode::twoPlayers);
    EXPECT_THAT(layoutFaults(main()), IsEmpty()) << "two long names";
    // Every one of the six labels gets three digits at the same time, so all of them are widened
    // together.
    for (const ScoreLabel score : {ScoreLabel::total, ScoreLabel::draws, ScoreLabel::onewins,
                                   ScoreLabel::onelosses, ScoreLabel::twowins,
                                   ScoreLabel::twolosses})
        main().setScore(score, "999");
    EXPECT_THAT(layoutFaults(main()), IsEmpty()) << "three-digit scores";
    // Each status is set directly rather than reached by play, and the layout is checked after
    // each one on its own.
    for (const char* status :
         {"Ready", "Initializing players. . .", "Resetting grid. . .", "Resetting table. . .",
          "Determining player to start. . .", "Checking grid matchup. . .", "Draw detected. . .",
          "Winner detected. . .", "Game paused", "Game unpaused", "Computer is thinking. . ."}) {
        main().setProgress(status);
        EXPECT_THAT(layoutFaults(main()), IsEmpty()) << status;
    }
}

TEST_F(TextFitTest, NewGameBoxShowsItsChoicesWhole) {
    openGameWindow();
    QTest::mouseClick(main().startnewgame, Qt::LeftButton);
    ASSERT_TRUE(program.gametype.loaded());
    EXPECT_THAT(layoutFaults(*program.gametype.get()), IsEmpty());
}

TEST_F(TextFitTest, RulesBoxShowsEachOfItsTextsWhole) {
    openGameWindow();
    main().menu_rulesmenu->trigger();
    ASSERT_TRUE(program.rules.loaded());
    Rules& rules = *program.rules.get();
    EXPECT_THAT(layoutFaults(rules), IsEmpty()) << "the opening text";
    // Each double click on the text moves on to the next one, in the order the failure messages
    // name them, so these steps must stay in this order.
    rules.maintext_DblClick();
    EXPECT_THAT(layoutFaults(rules), IsEmpty()) << "the joke";
    rules.maintext_DblClick();
    EXPECT_THAT(layoutFaults(rules), IsEmpty()) << "the second text";
    // Two double clicks on the form give the centred layout of the second text.
    rules.Form_DblClick();
    rules.Form_DblClick();
    EXPECT_THAT(layoutFaults(rules), IsEmpty()) << "the second text, centred";
}

TEST_F(TextFitTest, AboutBoxShowsItsVersionAndEveryJokeWhole) {
    openGameWindow();
    main().menu_About_game->trigger();
    ASSERT_TRUE(program.about.loaded());
    About& about = *program.about.get();
    EXPECT_THAT(layoutFaults(about), IsEmpty()) << "the version";
    // Each double click should bring up the next caption in list order, so the label is compared
    // first and only then checked for fit.
    for (const QString& joke : About::jokeCaptions) {
        about.Form_DblClick();
        EXPECT_EQ(about.Label1->text(), joke);
        EXPECT_THAT(layoutFaults(about), IsEmpty()) << joke.toStdString();
    }
}

} // namespace
} // namespace noughts::test
