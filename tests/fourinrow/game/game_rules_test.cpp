// The game object's rules, settings, level progression and files.

#include "fourinrow/game/game.h"

#include "tests/fourinrow/game/test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fourinrow {
namespace {

// Fixture shared by most tests: each test gets its own scratch directory, and the game reads a
// settings file there that does not exist yet, so it starts from the built-in record.
class GameTest : public ::testing::Test {
protected:
    testing::ScratchDir dir;
    gameClass game{dir.file(gameClass::kSettingsFile), 1};

    // Each character is a column digit, and red drops first. ASSERT_TRUE inside a void helper only
    // returns from the helper, so a refused drop stops the rest of the string and the calling test
    // goes on to its own checks.
    void Play(std::string_view columns) {
        for (const char digit : columns)
            ASSERT_TRUE(game.DropPiece(digit - '0')) << columns;
    }
    void Load(const GameStateRecord& record) { testing::LoadRecord(game, record, dir); }
};

// TakeFirstRunFlag reports the flag and clears it, so the record's firstRun reads 0 right after
// the first call returns true.
TEST_F(GameTest, StartsWithTheBuiltInRecordWithoutASettingsFile) {
    EXPECT_EQ(game.Record(), DefaultRecord());
    EXPECT_TRUE(game.TakeFirstRunFlag());
    EXPECT_EQ(game.Record().firstRun, 0);
}

// Trace of "443": red in column 4 (row 1), yellow on top of it (row 2), red in column 3 (row 1).
// Column 4 is two discs high before the third drop, and yellow moves next.
TEST_F(GameTest, DropPieceStacksDiscsAndAlternatesColours) {
    Play("443");
    EXPECT_EQ(game.GetCell(4, 1), kRed);
    EXPECT_EQ(game.GetCell(4, 2), kYellow);
    EXPECT_EQ(game.GetCell(3, 1), kRed);
    EXPECT_EQ(game.GetCell(4, 3), kEmpty);
    EXPECT_EQ(game.GetColumnHeight(4), 3);
    EXPECT_EQ(game.GetMoveCount(), 3);
    EXPECT_EQ(game.GetLastColumn(), 3);
    EXPECT_EQ(game.GetLastMover(), kRed);
    EXPECT_EQ(game.Record().toMove, kYellow);
}

// Six drops fill column 1. A seventh disc and columns 0, 8 and -1 must all be refused without
// touching any part of the record.
TEST_F(GameTest, RefusesASeventhDiscAndColumnsOutsideTheBoard) {
    Play("111111");
    const GameStateRecord before = game.Record();
    for (const int column : {1, 0, 8, -1})
        EXPECT_FALSE(game.DropPiece(column)) << column;
    EXPECT_EQ(game.Record(), before);
}

// states[k] is the record after k moves, so each undo of move k must give back states[k - 1]. The
// final extra undo at zero moves must leave an empty board.
TEST_F(GameTest, UndoRestoresTheBoardMoveByMove) {
    std::vector<GameStateRecord> states = {game.Record()};
    const std::string moves = "4433221765";
    for (const char digit : moves) {
        ASSERT_TRUE(game.DropPiece(digit - '0'));
        states.push_back(game.Record());
    }
    for (std::size_t k = moves.size(); k > 0; --k) {
        game.UndoMove();
        GameStateRecord expected = states[k - 1];
        expected.history = game.Record().history; // entries past the count are stale
        EXPECT_EQ(game.Record(), expected) << "after undoing move " << k;
    }
    game.UndoMove();
    EXPECT_EQ(game.GetMoveCount(), 0);
    EXPECT_EQ(game.Record().board, DefaultRecord().board);
}

// The moves are column digits played alternately from red. The last digit is red's, so everything
// before it must not yet hold a four.
struct FourCase {
    const char* direction;
    const char* moves; // red's last move completes a four
};

class HasFourTest : public GameTest, public ::testing::WithParamInterface<FourCase> {};

TEST_P(HasFourTest, DetectsTheLastMoversFour) {
    const std::string moves = GetParam().moves;
    Play(moves.substr(0, moves.size() - 1));
    EXPECT_FALSE(game.HasFour());
    Play(moves.substr(moves.size() - 1));
    EXPECT_TRUE(game.HasFour());
    EXPECT_EQ(game.Record().fourFlag, 1);
    EXPECT_EQ(game.GetLastMover(), kRed);
    // The opponent byte is only borrowed.
    EXPECT_EQ(game.GetOpponentIndex(), 1);
}

// "up_at_the_top" fills column 7 to its sixth row, so the check reaches the board's top edge.
// "rising" and "falling" mirror each other across the board.
INSTANTIATE_TEST_SUITE_P(
    Directions, HasFourTest,
    ::testing::Values(FourCase{"across", "4455667"}, FourCase{"across_at_the_left_edge", "1122334"},
                      FourCase{"up", "1213141"}, FourCase{"up_at_the_top", "71611716121"},
                      FourCase{"rising", "12233744344"}, FourCase{"falling", "76655144544"}),
    [](const auto& info) { return std::string(info.param.direction); });

// Each group of three columns is filled in order, so each column's colours alternate and no row or
// diagonal holds four. After all 42 cells are filled, every column refuses a drop.
TEST_F(GameTest, AFullBoardWithoutFourIsDetectedByTheMoveCount) {
    // Columns filled in pairs so that no colour ever gets four.
    Play("123123123123123123"
         "456456456456456456"
         "777777");
    EXPECT_EQ(game.GetMoveCount(), 42);
    EXPECT_FALSE(game.HasFour());
    for (int c = 1; c <= 7; ++c)
        EXPECT_FALSE(game.DropPiece(c));
}

// One game ends after yellow's move and one after red's. NewGame must still give red, the first
// mover, the first move, and it must clear the board, the heights and the four.
TEST_F(GameTest, NewGameLetsTheColourThatBeganBeginAgain) {
    for (const char* moves : {"4455664", "44556644"}) {
        game.NewGame();
        game.SetFirstMover(kRed);
        Play(moves);
        game.NewGame();
        EXPECT_EQ(game.Record().toMove, kRed) << moves;
        EXPECT_EQ(game.Record().lastMover, kYellow) << moves;
        EXPECT_EQ(game.GetMoveCount(), 0);
        EXPECT_EQ(game.Record().board, DefaultRecord().board);
        EXPECT_EQ(game.Record().heights, DefaultRecord().heights);
        EXPECT_FALSE(game.HasFour());
    }
}

// Choosing yellow to begin also makes red the last mover. Once a disc is down the call is ignored,
// so after yellow's drop red moves next.
TEST_F(GameTest, SetFirstMoverOnlyBeforeTheFirstMove) {
    game.SetFirstMover(kYellow);
    EXPECT_EQ(game.Record().toMove, kYellow);
    EXPECT_EQ(game.Record().lastMover, kRed);
    Play("4");
    game.SetFirstMover(kYellow);
    EXPECT_EQ(game.Record().toMove, kRed);
}

// The cases bear out these bounds: y from 28 to 303 counts and 27 or 304 gives 0. On x, 6 to 54 is
// column 1, 56 starts column 2 and 354 is still column 7, while 5, 55, 355, 361 and -1 give 0.
TEST(GameColumnAt, MapsWindowPointsToColumns) {
    struct Case {
        int x, y, column;
    };
    for (const Case c :
         {Case{30, 27, 0}, Case{30, 304, 0}, Case{30, 28, 1}, Case{55, 100, 0}, Case{354, 303, 7},
          Case{5, 100, 0}, Case{6, 100, 1}, Case{54, 100, 1}, Case{56, 100, 2}, Case{355, 100, 0},
          Case{361, 100, 0}, Case{-1, 100, 0}, Case{200, 150, 4}})
        EXPECT_EQ(gameClass::ColumnAt(c.x, c.y), c.column) << c.x << "," << c.y;
}

// A level-1 game is started at level + 3, as the other level tests do. The wanted values are where
// AdvanceChallenge leaves the opponent and level after the win.
struct ProgressionCase {
    int opponent, level;
    int wantOpponent, wantLevel;
};

class ProgressionTest : public GameTest, public ::testing::WithParamInterface<ProgressionCase> {};

// The best level grows to one above the won level only below level 7. At 7 it stays at the
// built-in value for that opponent.
TEST_P(ProgressionTest, AWinAdvancesLevelOrOpponent) {
    const ProgressionCase& c = GetParam();
    game.SelectOpponent(c.opponent);
    game.SetGameTypeAndLevel(1, c.level + 3);
    game.RecordWinLevel();
    if (c.level < 7)
        EXPECT_EQ(game.GetBestLevel(c.opponent), c.level + 1);
    else
        EXPECT_EQ(game.GetBestLevel(c.opponent), DefaultRecord().bestLevel[c.opponent - 1]);
    game.AdvanceChallenge();
    EXPECT_EQ(game.GetOpponentIndex(), c.wantOpponent);
    EXPECT_EQ(game.GetLevel(), c.wantLevel);
}

// Opponent 3 moves on to opponent 4 at level 1 after a win at level 5 or 7, and otherwise goes up
// one level. Opponents 6 and 7 only go up in level and stop at 7.
INSTANTIATE_TEST_SUITE_P(Wins, ProgressionTest,
                         ::testing::Values(ProgressionCase{3, 1, 3, 2}, ProgressionCase{3, 4, 3, 5},
                                           ProgressionCase{3, 5, 4, 1}, ProgressionCase{3, 6, 3, 7},
                                           ProgressionCase{3, 7, 4, 1}, ProgressionCase{6, 5, 6, 6},
                                           ProgressionCase{6, 7, 6, 7}, ProgressionCase{7, 5, 7, 6},
                                           ProgressionCase{7, 7, 7, 7}));

// A win at level 5 sets the best to 6. A later win at level 2 would give 3, which is lower, so 6
// stays.
TEST_F(GameTest, BestLevelOnlyGrowsFromTheLevelReached) {
    game.SelectOpponent(2);
    game.SetGameTypeAndLevel(1, 3 + 5);
    game.RecordWinLevel();
    EXPECT_EQ(game.GetBestLevel(2), 6);
    game.SetGameTypeAndLevel(1, 3 + 2);
    game.RecordWinLevel();
    EXPECT_EQ(game.GetBestLevel(2), 6);
}

// With random level on, a win neither raises the best level (still 1) nor moves the challenge on.
TEST_F(GameTest, NoProgressionWithRandomLevel) {
    game.SetRandomLevel(true);
    game.SelectOpponent(3);
    game.SetGameTypeAndLevel(1, 3 + 5);
    game.RecordWinLevel();
    game.AdvanceChallenge();
    EXPECT_EQ(game.GetBestLevel(3), 1);
    EXPECT_EQ(game.GetOpponentIndex(), 3);
    EXPECT_EQ(game.GetLevel(), 5);
}

// Over these steps the level never leaves 1 to 7. Passing 0 or -1 as the type keeps two-player
// play in place.
TEST_F(GameTest, SetGameTypeAndLevelChangesTheLevelWithinItsRange) {
    game.SetGameTypeAndLevel(0, 9);
    EXPECT_TRUE(game.IsTwoPlayer());
    EXPECT_EQ(game.GetLevel(), 6);
    game.SetGameTypeAndLevel(-1, 1);
    EXPECT_EQ(game.GetLevel(), 7);
    game.SetGameTypeAndLevel(-1, 1); // past level 7: nothing
    EXPECT_EQ(game.GetLevel(), 7);
    game.SetGameTypeAndLevel(-1, -6);
    EXPECT_EQ(game.GetLevel(), 1);
    game.SetGameTypeAndLevel(-1, -1);
    EXPECT_EQ(game.GetLevel(), 1);
    game.SetGameTypeAndLevel(-1, 3);
    game.SetGameTypeAndLevel(-1, 0);
    EXPECT_EQ(game.GetLevel(), 1);
    game.SetGameTypeAndLevel(1, 0); // no level: refused rather than a search without end
    EXPECT_EQ(game.GetLevel(), 1);
    EXPECT_TRUE(game.IsTwoPlayer());
}

// The name is cut to ten characters. The fourth offensive weight is not one the editor sets, so it
// keeps 500. The built-in settings stay apart from the edited ones.
TEST_F(GameTest, OpponentsAreEditedWithinTheEditorsRange) {
    const OpponentSettings edited{{3, 30, 0}, {7, 8, 9}, 2, "Twelve chars"};
    game.SetOpponent(4, edited);
    OpponentSettings expected = edited;
    expected.name = "Twelve cha";
    EXPECT_EQ(game.GetOpponent(4), expected);
    EXPECT_EQ(game.GetOpponentName(4), "Twelve cha");
    EXPECT_EQ(game.Record().opponents[3].offensive[3], 500); // win weights stay
    EXPECT_EQ(gameClass::GetDefaultOpponent(4).name, "Cool Yorn");
    EXPECT_EQ(game.GetOpponentName(7), "Random");

    // Offensive weights are clamped into 0 to 30 and a strategy of 9 becomes 5. Opponent 7 and
    // index 0 take no edit at all.
    game.SetOpponent(1, OpponentSettings{{-5, 99, 2'000'000'000}, {1, 2, 3}, 9, "X"});
    EXPECT_EQ(game.GetOpponent(1).offensive, (std::array<std::int32_t, 3>{0, 30, 30}));
    EXPECT_EQ(game.GetOpponent(1).strategy, 5);
    const GameStateRecord before = game.Record();
    game.SetOpponent(7, edited);
    game.SetOpponent(0, edited);
    EXPECT_EQ(game.Record(), before);
}

// An opponent always has a name: the status texts and both opponent lists show it.
TEST_F(GameTest, ABlankOpponentNameKeepsTheNameItHad) {
    game.SetOpponent(3, OpponentSettings{{1, 1, 1}, {2, 2, 2}, 1, "Irva"});
    // Pairs of typed name and name expected afterwards. Blank and whitespace-only names keep the
    // previous name, and outer spaces are trimmed while the inner space of "Bo b" stays.
    const std::pair<const char*, const char*> names[] = {
        {"", "Irva"}, {"   ", "Irva"}, {" \t ", "Irva"}, {"  Bo b ", "Bo b"}, {"", "Bo b"}};
    for (const auto& [typed, kept] : names) {
        game.SetOpponent(3, OpponentSettings{{4, 5, 6}, {7, 8, 9}, 2, typed});
        EXPECT_EQ(game.GetOpponentName(3), kept) << '"' << typed << '"';
        EXPECT_EQ(game.GetOpponent(3).name, kept) << '"' << typed << '"';
        // The weights and the strategy are stored all the same.
        EXPECT_EQ(game.GetOpponent(3).defensive, (std::array<std::int32_t, 3>{7, 8, 9}));
        EXPECT_EQ(game.GetOpponent(3).strategy, 2);
    }
}

// A file may hold a blank name: written when the editor still took one, or damaged. The
// file is taken as it is, and the opponent shows its built-in name.
TEST(GameStartUp, ABlankOpponentNameInTheFileShowsTheBuiltInName) {
    // The record is taken exactly as written, blank names included. Only the names shown fall back
    // to the built-in ones, while edited weights such as defensive[0] stay in force.
    testing::ScratchDir dir;
    GameStateRecord saved = testing::RecordAfterMoves("3");
    saved.firstRun = 0;
    saved.opponents[0].name.assign("");
    saved.opponents[0].defensive[0] = 30;
    saved.opponents[4].name.assign("  ");
    ASSERT_TRUE(WriteRecordFile(dir.file("kolvan32.dat"), saved));
    gameClass game(dir.file("kolvan32.dat"), 1);
    EXPECT_EQ(game.Record(), saved);
    EXPECT_EQ(game.GetOpponentName(1), "Stupid Hux");
    EXPECT_EQ(game.GetOpponent(1).name, "Stupid Hux");
    EXPECT_EQ(game.GetOpponent(1).defensive[0], 30);
    EXPECT_EQ(game.GetOpponentName(5), "Smart Quna");

    // LoadGame falls back to the built-in names in the same way as start-up does.
    gameClass opened(dir.file("none.dat"), 1);
    opened.LoadGame(dir.file("kolvan32.dat"));
    EXPECT_EQ(opened.GetOpponentName(1), "Stupid Hux");
}

// A name longer than ten characters keeps its first ten.
TEST_F(GameTest, PlayerNameIsCutToTenCharacters) {
    EXPECT_EQ(game.GetPlayerName(), "Anonymous");
    game.SetPlayerName("Twelve chars");
    EXPECT_EQ(game.GetPlayerName(), "Twelve cha");
}

// SaveGame clears a pending break request. A second game that loads the file and saves it again
// must write the same kRecordSize bytes.
TEST_F(GameTest, SaveThenLoadGivesTheSameRecordByteForByte) {
    Play("4453");
    game.SetOpponent(2, OpponentSettings{{1, 2, 3}, {4, 5, 6}, 3, "Edited"});
    game.SelectOpponent(2);
    game.SetPlayerName("Zed");
    game.RequestBreak();
    const std::string first = dir.file("first.klv");
    game.SaveGame(first);
    EXPECT_EQ(game.Record().breakRequested, 0);

    gameClass other(dir.file("none.dat"), 2);
    other.LoadGame(first);
    EXPECT_EQ(other.Record(), game.Record());
    const std::string second = dir.file("second.klv");
    other.SaveGame(second);
    std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
    const std::string bytesA{std::istreambuf_iterator<char>(a), {}};
    const std::string bytesB{std::istreambuf_iterator<char>(b), {}};
    EXPECT_EQ(bytesA.size(), kRecordSize);
    EXPECT_EQ(bytesA, bytesB);
}

// The loaded record asks for both flags on, but the game keeps the flags it already had: false and
// true.
TEST_F(GameTest, LoadGameKeepsTheSystemFlags) {
    GameStateRecord saved = testing::RecordAfterMoves("44");
    saved.autoMinimize = 1;
    saved.showProgress = 1;
    game.SetSystemFlags(false, true);
    Load(saved);
    EXPECT_EQ(game.GetMoveCount(), 2);
    EXPECT_FALSE(game.GetSystemFlags().autoMinimize);
    EXPECT_TRUE(game.GetSystemFlags().showProgress);
}

// A file cut short, a record whose column 7 height disagrees with its three discs, and a missing
// file must all leave the game as it was.
TEST_F(GameTest, LoadingAShortOrBadGameChangesNothing) {
    Play("45");
    const GameStateRecord before = game.Record();
    const RecordBytes bytes = EncodeRecord(testing::RecordAfterMoves("777"));
    std::ofstream(dir.file("short.klv"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), 443);
    game.LoadGame(dir.file("short.klv"));
    EXPECT_EQ(game.Record(), before);

    GameStateRecord bad = testing::RecordAfterMoves("777");
    bad.heights[6] = 2;
    WriteRecordFile(dir.file("bad.klv"), bad);
    game.LoadGame(dir.file("bad.klv"));
    game.LoadGame(dir.file("missing.klv"));
    EXPECT_EQ(game.Record(), before);
}

// With firstRun 0 in the file the first-run flag is not raised, and the saved board is in play.
TEST(GameStartUp, ReadsTheSettingsFile) {
    testing::ScratchDir dir;
    GameStateRecord saved = testing::RecordAfterMoves("3");
    saved.firstRun = 0;
    saved.autoMinimize = 1;
    ASSERT_TRUE(WriteRecordFile(dir.file("kolvan32.dat"), saved));
    gameClass game(dir.file("kolvan32.dat"), 1);
    EXPECT_EQ(game.Record(), saved);
    EXPECT_FALSE(game.TakeFirstRunFlag());
    EXPECT_EQ(game.GetCell(3, 1), kRed);
}

// A cut-short file and a record with a win weight set to 0 are both rejected in favour of the
// built-in record.
TEST(GameStartUp, AShortOrBadSettingsFileGivesTheBuiltInRecord) {
    testing::ScratchDir dir;
    const RecordBytes bytes = EncodeRecord(testing::RecordAfterMoves("3"));
    std::ofstream(dir.file("short.dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), 443);
    EXPECT_EQ(gameClass(dir.file("short.dat"), 1).Record(), DefaultRecord());

    GameStateRecord bad = testing::RecordAfterMoves("3");
    bad.firstRun = 0;
    bad.opponents[0].offensive[3] = 0;
    WriteRecordFile(dir.file("bad.dat"), bad);
    gameClass game(dir.file("bad.dat"), 1);
    EXPECT_EQ(game.Record(), DefaultRecord());
    // The file exists, but the defaults say it is the first run.
    EXPECT_TRUE(game.TakeFirstRunFlag());
}

} // namespace
} // namespace fourinrow
