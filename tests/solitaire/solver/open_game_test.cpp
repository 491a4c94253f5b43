// The compact model and its search on hand-made tables.

#include "tools/solitaire_solver/open_game.h"
#include "tools/solitaire_solver/solver.h"

#include <gtest/gtest.h>

namespace solitaire::solver {
namespace {

// Tests of the compact solver model, OpenGame, and of solve on small hand-made tables. Most tables
// leave only hearts and spades from the two upwards in play, with the other suits already home.
// The parameterised suite checks each table's verdict and that the search hands the table back as
// dealt. It also replays the moves found and checks they win exactly when the verdict is Won. The
// remaining tests cover the position key (which pile and cell orders it ignores), undo after every
// generated move, safe home moves and a pairs-of-rank game.
constexpr Card card(int rank, int suit) {
    return static_cast<Card>(suit * 13 + rank);
}
// Diamonds, suit 1, is written as a bare number where it is needed.
constexpr int kHearts = 0, kClubs = 2, kSpades = 3;

// Cards of one suit from rank `from` up to `to`, both included, lowest first, and none when from >
// to; run(kSpades, 2, 12) gives the eleven codes 41 to 51.
std::vector<Card> run(int suit, int from, int to) {
    std::vector<Card> cards;
    for (int rank = from; rank <= to; ++rank)
        cards.push_back(card(rank, suit));
    return cards;
}

// Four foundations up by suit from the ace, piles down by suit taking `emptyBase` when empty
// (-1 any card, 13 a king), and `cells` free cells.
GameWords suitBuilding(int piles, int emptyBase, int cells) {
    GameWords words;
    words.tableauStartRank = 1;
    words.foundations.assign(4, {1, 1, 0, 0});
    words.tableau.assign(static_cast<std::size_t>(piles), {emptyBase, 0, 0, 0});
    words.reserveRules.assign(static_cast<std::size_t>(cells), 0);
    return words;
}

// Hearts and spades from the two on; the other suits home.
Table twoSuitsLeft(std::vector<std::vector<Card>> piles, int cells) {
    Table table;
    // Foundations in suit order: the hearts and spades foundations hold only their aces, so every
    // other heart or spade in play must come from the tableau or the cells.
    table.foundations = {run(kHearts, 1, 1), run(1, 1, 13), run(kClubs, 1, 13), run(kSpades, 1, 1)};
    table.tableau = std::move(piles);
    // One empty reserve per free cell, matching the reserve rules that suitBuilding sets up.
    table.reserves.assign(static_cast<std::size_t>(cells), {});
    return table;
}

// One table for the suite: its name, the empty-pile base and cell count passed to suitBuilding,
// the piles each listed bottom to top, and the expected verdict.
struct SmallTable {
    const char* what;
    int emptyBase;
    int cells;
    std::vector<std::vector<Card>> piles;
    Verdict verdict;
};

// Lets gtest print a failing parameter by its name.
void PrintTo(const SmallTable& table, std::ostream* out) {
    *out << table.what;
}

class SmallTables : public ::testing::TestWithParam<SmallTable> {};

TEST_P(SmallTables, AreDecided) {
    const SmallTable& t = GetParam();
    OpenGame game(suitBuilding(static_cast<int>(t.piles.size()), t.emptyBase, t.cells),
                  twoSuitsLeft(t.piles, t.cells));
    // A copy taken before the search, so the table can be checked for changes after solve returns.
    const Table dealt = game.table();
    const Solution solution = solve(game, 100000);
    EXPECT_EQ(solution.verdict, t.verdict);
    EXPECT_EQ(game.table(), dealt) << "the search leaves the table as it was";
    // The moves are replayed on the same game in order; a Lost table must not end up won.
    for (const Move& move : solution.moves)
        game.apply(move);
    EXPECT_EQ(game.won(), t.verdict == Verdict::Won) << "the moves found win the table";
}

// Trace of "a free cell frees them": the three of spades goes to the cell, baring the two of
// hearts, which goes home; then the three of hearts and two of spades follow, and the spade three
// comes home from the cell. The first two tables have no empty pile, so their base of 82 is never
// used.
INSTANTIATE_TEST_SUITE_P(
    Model, SmallTables,
    ::testing::Values(
        // The two threes cover the twos of their suits and take nothing but a two.
        SmallTable{"blocked",
                   82,
                   0,
                   {{card(2, kHearts), card(3, kSpades)}, {card(2, kSpades), card(3, kHearts)}},
                   Verdict::Lost},
        SmallTable{"a free cell frees them",
                   82,
                   1,
                   {{card(2, kHearts), card(3, kSpades)}, {card(2, kSpades), card(3, kHearts)}},
                   Verdict::Won},
        SmallTable{"an empty pile that takes any card",
                   -1,
                   0,
                   {{card(2, kHearts), card(3, kSpades)}, {card(2, kSpades), card(3, kHearts)}, {}},
                   Verdict::Won},
        SmallTable{"an empty pile that takes only kings",
                   13,
                   0,
                   {{card(2, kHearts), card(3, kSpades)}, {card(2, kSpades), card(3, kHearts)}, {}},
                   Verdict::Lost},
        // The hearts built down on the king of spades's pile must be moved card by card.
        SmallTable{"a long game",
                   -1,
                   1,
                   {{card(13, kHearts), card(12, kHearts), card(11, kHearts), card(10, kHearts),
                     card(9, kHearts), card(8, kHearts), card(7, kHearts), card(6, kHearts),
                     card(5, kHearts), card(4, kHearts), card(3, kHearts)},
                    {card(13, kSpades), card(2, kHearts)},
                    run(kSpades, 2, 12)},
                   Verdict::Won}),
    [](const ::testing::TestParamInfo<SmallTable>& info) {
        // gtest test names may hold only letters, digits and underscores, so "a long game" becomes
        // a_long_game.
        std::string name = info.param.what;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Swapping the two piles that take any card (one of them empty) and swapping the two cells must
// leave the key alone. Reversing the two spades within a pile must change it.
TEST(OpenGameKey, IgnoresTheOrderOfPilesThatPlayAlike) {
    const GameWords words = suitBuilding(3, -1, 2);
    Table table = twoSuitsLeft({{card(2, kHearts)}, {card(3, kSpades), card(2, kSpades)}, {}}, 2);
    table.reserves = {{card(3, kHearts)}, {}};
    Table swapped = table;
    std::swap(swapped.tableau[0], swapped.tableau[2]);
    std::swap(swapped.reserves[0], swapped.reserves[1]);
    Table changed = table;
    std::swap(changed.tableau[1][0], changed.tableau[1][1]);
    EXPECT_EQ(OpenGame(words, table).key(), OpenGame(words, swapped).key());
    EXPECT_NE(OpenGame(words, table).key(), OpenGame(words, changed).key());
}

// The two piles differ only in what they take when empty, so moving the two of hearts to the
// king-only pile's place must give a new key.
TEST(OpenGameKey, TellsPilesApartThatPlayDifferently) {
    GameWords words = suitBuilding(2, -1, 0);
    words.tableau[1].base = 13; // the second pile, empty, takes only a king
    const Table table = twoSuitsLeft({{card(2, kHearts)}, {}}, 0);
    Table swapped = table;
    std::swap(swapped.tableau[0], swapped.tableau[1]);
    EXPECT_NE(OpenGame(words, table).key(), OpenGame(words, swapped).key());
}

// Every move is tried from the same start, since each one is undone before the next is applied; a
// move that leaves the key unchanged also fails.
TEST(OpenGameMoves, UndoBringsBackEveryTable) {
    OpenGame game(suitBuilding(3, -1, 1),
                  twoSuitsLeft({{card(2, kHearts), card(3, kSpades)},
                                {card(2, kSpades), card(4, kHearts), card(3, kHearts)},
                                {}},
                               1));
    const Table before = game.table();
    const Key key = game.key();
    std::vector<Move> moves;
    game.moves(moves);
    ASSERT_FALSE(moves.empty());
    for (const Move& move : moves) {
        game.apply(move);
        EXPECT_NE(game.key(), key) << describe(move);
        game.undo(move);
        EXPECT_EQ(game.table(), before) << describe(move);
        EXPECT_EQ(game.key(), key) << describe(move);
    }
}

TEST(OpenGameMoves, SendHomeAtNoCostOnlyACardNothingCanBeBuiltOn) {
    GameWords words = suitBuilding(2, -1, 0);
    for (GameWords::Pile& pile : words.tableau)
        pile.rule = 3; // alternate colours
    Table table = twoSuitsLeft({{card(3, kHearts)}, {card(2, kSpades)}}, 0);
    table.foundations[0] = run(kHearts, 1, 2);
    OpenGame game(words, table);
    // The three of hearts could still carry the two of spades; the two of spades could carry
    // only a red ace, and both are home.
    std::optional<Move> home = game.safeHomeMove();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->card, card(2, kSpades));
    EXPECT_EQ(home->toPlace, Place::Foundation);
    // With the two of spades home, the three of hearts has nothing left to carry, so it becomes
    // the next safe move.
    game.apply(*home);
    home = game.safeHomeMove();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->card, card(3, kHearts));
}

// Trace of the second layout: the nines of spades and hearts lie on top and pair off, baring the
// five of hearts to pair with the five of clubs. In the first layout the five of spades covers the
// five of hearts for good.
TEST(OpenGameMoves, PairsOfRankLeaveNoCardUnderItsLastPartner) {
    GameWords words;
    words.kind = 14;
    words.selectionTarget = 2;
    words.tableau.assign(3, {82, 0, 4, 0});
    Table table;
    table.tableau = {{card(5, kHearts), card(5, kSpades)}, {card(9, kHearts)}, {card(9, kClubs)}};
    OpenGame game(words, table);
    EXPECT_TRUE(game.hopeless()) << "the fives lie in one pile";
    EXPECT_EQ(solve(game, 1000).verdict, Verdict::Lost);
    table.tableau = {{card(5, kHearts), card(9, kSpades)}, {card(9, kHearts)}, {card(5, kClubs)}};
    OpenGame open(words, table);
    EXPECT_FALSE(open.hopeless());
    const std::optional<Move> pair = open.safeHomeMove();
    ASSERT_TRUE(pair) << "the last two nines are both on top";
    EXPECT_EQ(rankOf(pair->card), 9);
    EXPECT_EQ(solve(open, 1000).verdict, Verdict::Won);
}

} // namespace
} // namespace solitaire::solver
