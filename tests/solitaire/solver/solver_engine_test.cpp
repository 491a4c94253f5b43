// The fast solver held to the engine on the shipped games: on tables reached by random play
// the model's moves reach exactly the tables the engine's legal actions reach, and the wins
// it finds the engine plays through to a won game.

#include "tests/solitaire/catalogue/catalogue_player.h"
#include "tests/solitaire/catalogue/catalogue_table.h"
#include "tests/solitaire/catalogue/solver_replay.h"
#include "tests/solitaire/engine/play_settings.h"

#include "tools/solitaire_solver/engine_table.h"
#include "tools/solitaire_solver/solver.h"

#include "solitaire/engine/play_state.h"

#include "platform/app/beep.h"
#include "platform/app/clock.h"
#include "platform/app/messagebox.h"
#include "platform/app/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace solitaire::solver {
namespace {

// The engine as the chance measurement sets it up: Autoplay off, a window every table fits.
class SolverOnEngine : public ::testing::Test {
protected:
    void SetUp() override {
        fnCreateSharedObjects();
        fnFillCardTableAndPiles();
        const char* dist = std::getenv("ZV_DIST_DIR");
        ASSERT_NE(dist, nullptr);
        programFolder_ = std::string(dist) + "/Zevodadu/";
        testing::writePlaySettings(programFolder_);
        testing::setPlayWindow(1280, 960);
        mainWindow.AutoPlayChecked = false;
        setPresentation(&silent_);
    }
    void TearDown() override { fnFreeSharedObjects(); }

    std::string programFolder_;
    platform::app::TestScreen screen_{1280, 1024, 32};
    platform::app::TestClock clock_;
    platform::app::ScriptedMessageBoxes boxes_;
    platform::app::BeepRecorder beeps_;
    catalogue::SilentPresentation silent_;
};

TEST_F(SolverOnEngine, ModelMovesAreTheEnginesOnEveryOpenGame) {
    int modelled = 0;
    std::mt19937 random(7);
    for (const catalogue::CatalogueGame& game :
         catalogue::readCatalogue(programFolder_ + "GAMES.DAT")) {
        catalogue::dealGameNumber(game.id, 1);
        if (!modelOfRunningGame())
            continue;
        ++modelled;
        for (int step = 0; step < 12 && !catalogue::engineGameWon(); ++step) {
            EXPECT_EQ(catalogue::movesDisagreement(), "")
                << game.id << " " << game.name << ", step " << step;
            if (!catalogue::playRandomMove(random))
                break;
        }
    }
    EXPECT_GE(modelled, 30) << "the open games of the catalogue";
}

struct KnownDeal {
    int id;
    std::uint32_t number;
    Verdict verdict;
};
void PrintTo(const KnownDeal& deal, std::ostream* out) {
    *out << "game " << deal.id << ", number " << deal.number;
}

class KnownDeals : public SolverOnEngine, public ::testing::WithParamInterface<KnownDeal> {};

TEST_P(KnownDeals, AreDecidedAndTheirWinsPlayOnTheEngine) {
    catalogue::dealGameNumber(GetParam().id, GetParam().number);
    std::optional<OpenGame> model = modelOfRunningGame();
    ASSERT_TRUE(model);
    const Solution solution = solve(*model, 200000);
    ASSERT_EQ(solution.verdict, GetParam().verdict);
    if (solution.verdict != Verdict::Won)
        return;
    const catalogue::Replay replay = catalogue::replayOnEngine(*model, solution.moves);
    EXPECT_EQ(replay.failedMove, -1);
    EXPECT_TRUE(replay.won);
}

// Deals of the games whose rules the model reads in different ways, with what the search
// decides.
INSTANTIATE_TEST_SUITE_P(
    Games, KnownDeals,
    ::testing::Values(KnownDeal{1, 6, Verdict::Won},     // FreeCell: free cells
                      KnownDeal{30, 2, Verdict::Lost},   // Baker's Game: groups by free cells
                      KnownDeal{30, 5, Verdict::Won},    //
                      KnownDeal{33, 3, Verdict::Won},    // Double FreeCell: two decks
                      KnownDeal{15, 1, Verdict::Won},    // King Albert: a reserve giving cards
                      KnownDeal{262, 3, Verdict::Won},   // Flower Garden: a row of free cards
                      KnownDeal{214, 1, Verdict::Lost},  // Chessboard: the first card sets bases
                      KnownDeal{214, 2, Verdict::Won},   //
                      KnownDeal{215, 1, Verdict::Won},   // Bastion: up or down by suit
                      KnownDeal{203, 1, Verdict::Won},   // All in a Row: the discard pile
                      KnownDeal{243, 1, Verdict::Won},   // Nestor: pairs of a rank
                      KnownDeal{241, 1, Verdict::Won},   // Fourteen Out: pairs adding to 14
                      KnownDeal{222, 26, Verdict::Won}), // Free Fan: a long fan over the next
    [](const ::testing::TestParamInfo<KnownDeal>& info) {
        return "id_" + std::to_string(info.param.id) + "_number_" +
               std::to_string(info.param.number);
    });

// A deal the model proves lost is lost for the engine too: its own exhaustive search, which
// knows nothing of the model, meets every table without a win. (Deals whose tables are few
// enough for the engine's slower search.)
class LostDeals : public SolverOnEngine, public ::testing::WithParamInterface<KnownDeal> {};

TEST_P(LostDeals, AreLostForTheEnginesOwnSearchToo) {
    catalogue::dealGameNumber(GetParam().id, GetParam().number);
    std::optional<OpenGame> model = modelOfRunningGame();
    ASSERT_TRUE(model);
    ASSERT_EQ(solve(*model, 200000).verdict, Verdict::Lost);
    const catalogue::SearchResult engine = catalogue::searchForWin(400000, true);
    EXPECT_FALSE(engine.won);
    EXPECT_TRUE(engine.exhausted) << "the engine's search met " << engine.nodes << " actions";
}

INSTANTIATE_TEST_SUITE_P(Games, LostDeals,
                         ::testing::Values(KnownDeal{210, 1, Verdict::Lost},  // Beleaguered Castle
                                           KnownDeal{210, 3, Verdict::Lost},  //
                                           KnownDeal{214, 1, Verdict::Lost},  // Chessboard
                                           KnownDeal{202, 2, Verdict::Lost}), // Black Hole
                         [](const ::testing::TestParamInfo<KnownDeal>& info) {
                             return "id_" + std::to_string(info.param.id) + "_number_" +
                                    std::to_string(info.param.number);
                         });

} // namespace
} // namespace solitaire::solver
