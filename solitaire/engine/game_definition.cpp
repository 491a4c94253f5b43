/*
 * Loads one game's column of definition words from the game definitions file into gameDefinition,
 * and checks a file's lines before they are used. Loading reads the game id from the settings,
 * collects the lines of the matrix section, and stores each line's cell for that game under the
 * word its label names. It then saves the base codes so that a later fnSaveRestoreBaseCodes(true)
 * can put them back. fnGamesFileFault parses labels and cells the same way but returns a sentence
 * for the player instead of throwing.
 */
#include "solitaire/engine/game_definition.h"

#include "platform/files/textfile.h"
#include "solitaire/engine/data_files.h"
#include "solitaire/engine/settings.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace solitaire {

namespace {

// Characters 62..65 of the settings hold the current game id.
constexpr int kGameIdPosition = 62;
constexpr int kGameIdWidth = 4;

// Tableau base codes (26 words), then foundation base codes (16 words).
constexpr int kTableauBaseCount = 26;
constexpr int kFoundationBaseCount = 16;
// Tableau codes come first, then foundation codes. The array is all zero until the first save, so
// a restore before any save writes zeros.
std::array<std::int16_t, kTableauBaseCount + kFoundationBaseCount> baseCodeBackup{};

} // namespace

StringList fnReadGamesFile(const std::string& path) {
    auto lines = platform::files::readLines(path);
    if (!lines)
        throw GameDataError("Cannot open file \"" + path + "\"");
    return std::move(*lines);
}

std::int16_t fnGameCellValue(std::string_view storedLine, int game) {
    // For game 3, fnGameCellColumn gives 3*11+17 = 50, so the cell is characters 49..58 counting
    // from 0. Cells are 10 wide on an 11-character pitch. A line shorter than 50 characters gives
    // an empty cell.
    const auto column = static_cast<std::size_t>(fnGameCellColumn(game) - 1);
    const std::string_view cell =
        column < storedLine.size() ? storedLine.substr(column, kGameCellWidth) : std::string_view{};
    // Trailing spaces are removed from the unsubstituted text, not from the stored one.
    const int value = fnStrToInt(fnTrimRight(fnScrambleText(cell)));
    // Every word is 16 bits; a wider number would silently turn into another value.
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        throw GameDataError("Game value " + std::to_string(value) + " outside 16 bits");
    return static_cast<std::int16_t>(value);
}

void fnApplyGameColumn(const StringList& gamesFile, int game, GameDefinition& definition) {
    StringList matrix;
    fnSectionLines(matrix, gamesFile, kGameMatrixHeader);
    for (const std::string& line : matrix) {
        // The label is stored as it is, without the substitution.
        const int word = fnStrToInt(std::string_view(line).substr(0, kGameLabelWidth));
        // The label indexes a fixed-size array, so it is range-checked first. When two lines carry
        // the same label, the later one wins.
        if (word < 0 || word >= kGameDefinitionWords)
            throw GameDataError("Game definitions line for word " + std::to_string(word) +
                                ": no such word (0.." + std::to_string(kGameDefinitionWords - 1) +
                                ")");
        definition[static_cast<std::size_t>(word)] = fnGameCellValue(line, game);
    }
}

bool fnLoadGameDefinition() {
    const int game = fnStrToInt(fnReadSettingsField(kGameIdPosition, kGameIdWidth));
    fnApplyGameColumn(fnReadGamesFile(fnProgramFilePath(kGamesFileName)), game, gameDefinition);
    // Saving right after the load makes a restore give back this game's own base codes.
    fnSaveRestoreBaseCodes(false);
    return true;
}

std::optional<std::string> fnGamesFileFault(const StringList& lines) {
    if (lines.empty())
        return "The file is empty.";
    // A section counts as present when any line of the file starts with its header.
    const auto hasSection = [&](std::string_view header) {
        return std::ranges::any_of(
            lines, [&](const std::string& line) { return line.starts_with(header); });
    };
    if (!hasSection(kGameListHeader))
        return "Its game list (section " + std::string(kGameListHeader) + ") is missing.";
    if (!hasSection(kGameMatrixHeader))
        return "Its game definitions (section " + std::string(kGameMatrixHeader) + ") are missing.";

    // The offered games, as the program's game list takes them: edition class "0".
    StringList list;
    fnSectionLines(list, lines, kGameListHeader);
    std::vector<std::pair<int, std::string>> offered; // id, name
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Index 7 is the edition class (character 8); only lines with "0" there are offered. Index
        // 4..6 holds the id and index 10 on holds the name.
        const std::string line = fnScrambleText(list[i]);
        if (line.size() < 8 || line[7] != '0')
            continue;
        const auto id = fnTryStrToInt(std::string_view(line).substr(4, 3));
        if (!id || *id < 0)
            return "Line " + std::to_string(i + 1) + " of its game list names no game id.";
        offered.emplace_back(*id, line.size() > 10 ? fnTrimRight(line.substr(10)) : "");
    }
    if (offered.empty())
        return "Its game list offers no game.";

    StringList matrix;
    fnSectionLines(matrix, lines, kGameMatrixHeader);
    std::vector<bool> present(kGameDefinitionWords, false);
    for (const std::string& line : matrix) {
        // Where the loader would throw on a bad label, this returns a sentence.
        const auto word = fnTryStrToInt(std::string_view(line).substr(0, kGameLabelWidth));
        if (!word || *word < 0 || *word >= kGameDefinitionWords)
            return "A line of its game definitions names no word (\"" +
                   line.substr(0, kGameLabelWidth) + "\").";
        present[static_cast<std::size_t>(*word)] = true;
        // Each offered game is tried in each line, so the reported fault names the first line and
        // first game whose cell fails.
        for (const auto& [id, name] : offered) {
            try {
                fnGameCellValue(line, id);
            } catch (const std::runtime_error&) { // no number, or one wider than 16 bits
                return "The line of word " + std::to_string(*word) +
                       " holds no value for the game " + name + " (id " + std::to_string(id) + ").";
            }
        }
    }
    // Word 0 needs no line; every word from 1 on does.
    for (int word = 1; word < kGameDefinitionWords; ++word)
        if (!present[static_cast<std::size_t>(word)])
            return "Its game definitions have no line for word " + std::to_string(word) + ".";
    return std::nullopt;
}

void fnSaveRestoreBaseCodes(bool restore) {
    const auto tableau = gameDefinition.begin() + kTableauBaseWord;
    const auto foundations = gameDefinition.begin() + kFoundationBaseWord;
    const auto backupFoundations = baseCodeBackup.begin() + kTableauBaseCount;
    if (restore) {
        std::copy_n(baseCodeBackup.begin(), kTableauBaseCount, tableau);
        std::copy_n(backupFoundations, kFoundationBaseCount, foundations);
    } else {
        std::copy_n(tableau, kTableauBaseCount, baseCodeBackup.begin());
        std::copy_n(foundations, kFoundationBaseCount, backupFoundations);
    }
}

} // namespace solitaire
