/*
 * Tests how game definitions are read from a games file. It covers where the cells of a matrix
 * line lie, how one game's column fills a GameDefinition, which bad lines throw which exception,
 * the message fnGamesFileFault gives for each kind of damage, loading the selected game from the
 * program folder, and which words the base-code save and restore copy. The helpers build files in
 * memory: a "[Sect1]" game list and a "[Sect2]" matrix whose lines carry a plain four-character
 * label followed by a body passed through fnScrambleText.
 */
#include "solitaire/engine/game_definition.h"

#include "program_folder.h"
#include "solitaire/engine/settings.h"
#include "solitaire/engine/utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace solitaire {
namespace {

// A stored matrix line: the plain label, then the substituted cells of games 0, 1, ...
std::string matrixLine(const std::string& label, const StringList& cells) {
    // Twelve blanks follow the label, so after the four-character label the first cell starts at
    // index 16; each cell is padded to kGameCellWidth and separated from the next by one blank.
    std::string body(12, ' ');
    for (std::size_t g = 0; g < cells.size(); ++g) {
        if (g > 0)
            body += ' ';
        body += fnPadRight(cells[g], kGameCellWidth);
    }
    return label + fnScrambleText(body);
}

StringList gamesFile(const StringList& matrix) {
    // A one-game list: "001" in characters 4 to 6 is id 1, and the '0' at character 7 marks it
    // offered.
    StringList lines{"[Sect1]", fnScrambleText("004 0010  Test"), "[Sect2]"};
    lines.insert(lines.end(), matrix.begin(), matrix.end());
    return lines;
}

TEST(GameCell, CellsStartAtColumn17InStepsOf11) {
    EXPECT_EQ(fnGameCellColumn(0), 17);
    EXPECT_EQ(fnGameCellColumn(1), 28);
    // With the label and the twelve blanks, the first cell sits at index 16 (column 17); the
    // second at index 27 means the cell width plus its separating blank is 11.
    const std::string line = matrixLine("0001", {"-32768", "32767", "7"});
    ASSERT_EQ(line.substr(16, 6), fnScrambleText("-32768"));
    ASSERT_EQ(line.substr(27, 5), fnScrambleText("32767"));
    EXPECT_EQ(fnGameCellValue(line, 0), -32768);
    EXPECT_EQ(fnGameCellValue(line, 1), 32767);
    EXPECT_EQ(fnGameCellValue(line, 2), 7);
}

TEST(GameCell, ACellReadsWithoutTheTrailingBlanksOfAShortLastCell) {
    // The last cell need not be padded to its full width.
    EXPECT_EQ(fnGameCellValue("0001" + fnScrambleText(std::string(12, ' ') + "42"), 0), 42);
}

TEST(GameColumn, SetsExactlyTheLabelledWordsOfTheGame) {
    GameDefinition definition{};
    definition[9] = 5; // not in the file: must stay as it was
    // Column 1 takes the second cell of each line: label 0000 gives word 0 the value 2, 0262 gives
    // 8 and 0345 gives -4.
    fnApplyGameColumn(gamesFile({matrixLine("0000", {"1", "2"}), matrixLine("0262", {"7", "8"}),
                                 matrixLine("0345", {"-3", "-4"})}),
                      1, definition);
    GameDefinition expected{};
    expected[0] = 2;
    expected[9] = 5;
    expected[262] = 8;
    expected[345] = -4;
    EXPECT_EQ(definition, expected);
}

TEST(GameColumn, ReadsOnlyTheMatrixSection) {
    GameDefinition definition{};
    StringList file = gamesFile({matrixLine("0003", {"1"})});
    file.push_back("[Other]");
    file.push_back(matrixLine("0004", {"9"}));
    // The "[Other]" header ends the matrix, so the 0004 line after it sets nothing.
    fnApplyGameColumn(file, 0, definition);
    EXPECT_EQ(definition[3], 1);
    EXPECT_EQ(definition[4], 0);
}

struct BadMatrix {
    const char* what;
    StringList matrix;
    // true expects ConversionError, false expects GameDataError.
    bool conversionError; // else GameDataError
};

void PrintTo(const BadMatrix& bad, std::ostream* out) {
    *out << bad.what;
}

class BadMatrixLine : public ::testing::TestWithParam<BadMatrix> {};

// Every fault is an exception; none writes outside the 346 words (the sanitizer build
// would report it).
TEST_P(BadMatrixLine, FailsTheLoad) {
    GameDefinition definition{};
    const StringList file = gamesFile(GetParam().matrix);
    if (GetParam().conversionError)
        EXPECT_THROW(fnApplyGameColumn(file, 1, definition), ConversionError);
    else
        EXPECT_THROW(fnApplyGameColumn(file, 1, definition), GameDataError);
}

// Column 1 is read. A line with one cell, a bare label, an empty line, non-numbers and blank cells
// fail conversion; labels outside words 0 to 345 and values outside -32768 to 32767 are data
// errors.
INSTANTIATE_TEST_SUITE_P(
    GameColumn, BadMatrixLine,
    ::testing::Values(BadMatrix{"LineWithoutTheGamesCell", {matrixLine("0001", {"1"})}, true},
                      BadMatrix{"LabelOnly", {"0002"}, true},
                      BadMatrix{"EmptyLine", {matrixLine("0001", {"1", "1"}), ""}, true},
                      BadMatrix{"CellNotANumber", {matrixLine("0001", {"1", "x1"})}, true},
                      BadMatrix{"BlankCell", {matrixLine("0001", {"1", ""})}, true},
                      BadMatrix{"LabelNotANumber", {matrixLine("00a1", {"1", "1"})}, true},
                      BadMatrix{"LabelAboveTheWords", {matrixLine("0346", {"1", "1"})}, false},
                      BadMatrix{"NegativeLabel", {matrixLine("-001", {"1", "1"})}, false},
                      BadMatrix{"ValueAbove16Bits", {matrixLine("0001", {"1", "32768"})}, false},
                      BadMatrix{"ValueBelow16Bits", {matrixLine("0001", {"1", "-32769"})}, false}),
    [](const ::testing::TestParamInfo<BadMatrix>& info) { return info.param.what; });

// A whole definitions file as the program needs it: two offered games (ids 0 and 1), one not
// offered (id 2, without cells), and a line for each word from 1 on.
StringList wholeGamesFile() {
    // Character 7 is '0' for ids 0 and 1 and '1' for id 2, which leaves id 2 unoffered.
    StringList lines{"[Sect1]", fnScrambleText("004 0000  First"),
                     fnScrambleText("004 0010  Second"), fnScrambleText("004 0021  Unoffered"),
                     "[Sect2]"};
    // Word w gets the value w for First and -1 for Second; word 0 has no line.
    for (int word = 1; word < kGameDefinitionWords; ++word)
        lines.push_back(matrixLine(fnIntZeroPad(word, 4), {std::to_string(word), "-1"}));
    return lines;
}

// The index of the line of a word in wholeGamesFile().
std::size_t lineOfWord(int word) {
    return static_cast<std::size_t>(4 + word);
}

TEST(GamesFileFault, AWholeFileServes) {
    EXPECT_EQ(fnGamesFileFault(wholeGamesFile()), std::nullopt);
    StringList withoutWordZero = wholeGamesFile();
    withoutWordZero.insert(withoutWordZero.begin() + 5, matrixLine("0000", {"0", "0"}));
    EXPECT_EQ(fnGamesFileFault(withoutWordZero), std::nullopt) << "word 0 may have a line";
}

struct DamagedFile {
    const char* what;
    std::function<void(StringList&)> damage;
    std::string fault;
};

void PrintTo(const DamagedFile& damaged, std::ostream* out) {
    *out << damaged.what;
}

class GamesFileFault : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(GamesFileFault, NamesWhatIsWrong) {
    StringList lines = wholeGamesFile();
    GetParam().damage(lines);
    EXPECT_EQ(fnGamesFileFault(lines), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, GamesFileFault,
    ::testing::Values(
        DamagedFile{"Empty", [](StringList& lines) { lines.clear(); }, "The file is empty."},
        DamagedFile{"NoGameListHeader", [](StringList& lines) { lines[0] = "[Sect]"; },
                    "Its game list (section [Sect1]) is missing."},
        DamagedFile{"NoMatrixHeader", [](StringList& lines) { lines[4] = "Sect2"; },
                    "Its game definitions (section [Sect2]) are missing."},
        DamagedFile{"CutBeforeTheMatrix", [](StringList& lines) { lines.resize(3); },
                    "Its game definitions (section [Sect2]) are missing."},
        DamagedFile{"NothingOffered",
                    [](StringList& lines) { lines.erase(lines.begin() + 1, lines.begin() + 3); },
                    "Its game list offers no game."},
        DamagedFile{"GameListLineWithoutAnId",
                    [](StringList& lines) { lines[2] = fnScrambleText("004 0x10  Second"); },
                    "Line 2 of its game list names no game id."},
        DamagedFile{"LabelNamingNoWord",
                    [](StringList& lines) { lines[lineOfWord(7)].replace(0, 4, "0x07"); },
                    "A line of its game definitions names no word (\"0x07\")."},
        DamagedFile{"LabelPastTheWords",
                    [](StringList& lines) { lines[lineOfWord(7)].replace(0, 4, "0346"); },
                    "A line of its game definitions names no word (\"0346\")."},
        DamagedFile{"LineMissing",
                    [](StringList& lines) { lines.erase(lines.begin() + lineOfWord(212)); },
                    "Its game definitions have no line for word 212."},
        DamagedFile{"CutInTheMatrix", [](StringList& lines) { lines.resize(lineOfWord(300)); },
                    "Its game definitions have no line for word 300."},
        DamagedFile{"CutInTheLastLine", [](StringList& lines) { lines.back().resize(25); },
                    "The line of word 345 holds no value for the game Second (id 1)."},
        DamagedFile{"LineBrokenInTwo",
                    [](StringList& lines) {
                        // The cut at 10 falls inside the twelve blanks, so word 90 keeps no cell
                        // at all and First is the game named; the rest goes on a line of its own.
                        std::string& line = lines[lineOfWord(90)];
                        const std::string rest = line.substr(10);
                        line.resize(10);
                        lines.insert(lines.begin() + lineOfWord(90) + 1, rest);
                    },
                    "The line of word 90 holds no value for the game First (id 0)."},
        DamagedFile{"CellNoNumber",
                    [](StringList& lines) {
                        // "-x" in Second's cell is no number.
                        lines[lineOfWord(40)] = matrixLine("0040", {"40", "-x"});
                    },
                    "The line of word 40 holds no value for the game Second (id 1)."},
        DamagedFile{"CellWiderThan16Bits",
                    [](StringList& lines) {
                        // 99999 in First's cell does not fit in 16 bits.
                        lines[lineOfWord(40)] = matrixLine("0040", {"99999", "-1"});
                    },
                    "The line of word 40 holds no value for the game First (id 0)."}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return info.param.what; });

class LoadGameDefinition : public testing::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        // Cleared so that no word left by an earlier test can make a check pass.
        gameDefinition.fill(0);
    }
};

TEST_F(LoadGameDefinition, LoadsTheSelectedGameFromTheProgramDirectory) {
    writeLines("GAMES.DAT", gamesFile({matrixLine("0036", {"1", "2", "3"}),
                                       matrixLine("0100", {"4", "5", "6"})}));
    // With "0002" written here, the third cell of each line is read: 3 and 6.
    fnWriteSettingsField(62, 4, "0002");
    EXPECT_TRUE(fnLoadGameDefinition());
    EXPECT_EQ(gameDefinition[36], 3);
    EXPECT_EQ(gameDefinition[100], 6);
}

TEST_F(LoadGameDefinition, MissingFileIsAGameDataError) {
    // No GAMES.DAT is written in this folder.
    fnWriteSettingsField(62, 4, "0001");
    EXPECT_THROW(fnLoadGameDefinition(), GameDataError);
}

TEST_F(LoadGameDefinition, SavesTheBaseCodesForANewDealToRestore) {
    writeLines("GAMES.DAT", gamesFile({matrixLine("0036", {"1"}), matrixLine("0051", {"2"}),
                                       matrixLine("0100", {"13"}), matrixLine("0125", {"12"})}));
    fnWriteSettingsField(62, 4, "0000");
    // Loading also saves the base codes, which the restore below brings back.
    ASSERT_TRUE(fnLoadGameDefinition());

    // The deal rewrites base codes; a new game of the same game brings them back.
    gameDefinition[36] = 9;
    gameDefinition[51] = 9;
    gameDefinition[100] = 9;
    gameDefinition[125] = 9;
    gameDefinition[35] = 9; // not a base code: kept
    fnSaveRestoreBaseCodes(true);
    EXPECT_EQ(gameDefinition[36], 1);
    EXPECT_EQ(gameDefinition[51], 2);
    EXPECT_EQ(gameDefinition[100], 13);
    EXPECT_EQ(gameDefinition[125], 12);
    EXPECT_EQ(gameDefinition[35], 9);
}

TEST(BaseCodes, SaveThenRestoreCopiesAllFortyTwoWords) {
    gameDefinition.fill(0);
    for (int word = 0; word < kGameDefinitionWords; ++word)
        gameDefinition[static_cast<std::size_t>(word)] = static_cast<std::int16_t>(word);
    // false saves the base codes; the true call below restores them.
    fnSaveRestoreBaseCodes(false);
    const GameDefinition saved = gameDefinition;
    for (std::int16_t& word : gameDefinition)
        word = -1;
    fnSaveRestoreBaseCodes(true);
    for (int word = 0; word < kGameDefinitionWords; ++word) {
        // The base codes are words 36 to 51 (16) and 100 to 125 (26), 42 in all; every other word
        // keeps the -1 written after the save.
        const bool base = (word >= 36 && word <= 51) || (word >= 100 && word <= 125);
        EXPECT_EQ(gameDefinition[static_cast<std::size_t>(word)],
                  base ? saved[static_cast<std::size_t>(word)] : -1)
            << "word " << word;
    }
}

} // namespace
} // namespace solitaire
