/*
 * Finds program files under the directory stored in the settings, and ends the program with a
 * message box when a required file is missing or unusable. Also reads game parameters from the
 * games file's matrix section, reads keys from one ini section, and upgrades the statistics file.
 * The upgrade checks the file's version, writes a converted temporary copy, deletes the old file,
 * renames the copy into its place, then rewrites old preference switches.
 */
#include "solitaire/engine/data_files.h"

#include "platform/app/messagebox.h"
#include "platform/files/ini.h"
#include "platform/files/paths.h"
#include "platform/files/textfile.h"
#include "solitaire/engine/game_definition.h"
#include "solitaire/engine/settings.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace solitaire {

namespace {

constexpr const char* kLineBreak = "\n";
constexpr std::string_view kStatisticsFolder = "DATA\\";
constexpr std::string_view kStatisticsFile = "DATA\\STAT_SCR.DAT";
constexpr std::string_view kStatisticsVersion = "0300";
constexpr int kStatisticsRowWidth = 89; // old rows are widened to this, then " x"

std::string preferencesFilePath() {
    return fnProgramFilePath(fnReadSettingsField(kPreferencesFilePosition, kPreferencesFileWidth));
}

[[noreturn]] void endWithFileError(const std::string& text) {
    platform::app::messageBox(text, "Error", platform::app::Buttons::Ok,
                              platform::app::Icon::Error);
    // The program stops here with exit code 0 once the message is closed, which is what the
    // [[noreturn]] callers rely on.
    std::exit(0);
}

[[noreturn]] void endWithMissingFile(const std::string& firstLine, const std::string& path,
                                     const std::string& consequence) {
    std::string text = firstLine + kLineBreak + path + kLineBreak;
    text += consequence;
    text += "Copy the file into the directory that above is specified";
    text += kLineBreak;
    text += "or reinstall the program.";
    endWithFileError(text);
}

[[noreturn]] void endWithUnusableFile(const std::string& path, const std::string& fault) {
    endWithFileError(std::string("Cannot use file:") + kLineBreak + path + kLineBreak + fault +
                     kLineBreak + "Replace it with an undamaged copy or reinstall the program.");
}

// The statistics file in the current form, written to a temporary file that then takes the
// old file's place. True when the file was converted.
bool convertStatisticsFile(const std::string& path) {
    StringList version;
    ReadIniSection(path, "Version", {"Version"}, version, {"0000"});
    // Four-digit versions compare as strings, so "0200" is older than "0300". A file with no
    // Version section keeps the default "0000" and is converted.
    if (version.front() >= kStatisticsVersion)
        return false;

    std::string temporary;
    if (!fnTempFileName(fnProgramFilePath(kStatisticsFolder), "rpl", temporary)) {
        fnInfoMessage("Error creating temp file.");
        return false;
    }
    // Only a complete copy may replace the old file: deleting it first would lose the scores.
    const auto old = platform::files::readLines(path);
    if (!old) {
        platform::files::deleteFile(temporary);
        fnInfoMessage("Error reading file: " + path);
        return false;
    }
    // The new file starts with its own Version section; the old Version lines are skipped below so
    // they are not repeated.
    StringList converted{"[Version]", "Version=" + std::string(kStatisticsVersion), ""};
    for (const std::string& line : *old) {
        if (line.starts_with("[Version]") || line.starts_with("Version="))
            continue;
        // Rows starting with '0' are padded, then get " x": a 60-character row gains 29 spaces and
        // becomes 91 characters.
        if (line.starts_with('0'))
            converted.push_back(fnPadRight(line, kStatisticsRowWidth) + " x");
        else
            converted.push_back(line);
    }
    if (!platform::files::writeLines(temporary, converted)) {
        platform::files::deleteFile(temporary);
        fnInfoMessage("Error writing file: " + temporary);
        return false;
    }

    if (!platform::files::deleteFile(path)) {
        fnInfoMessage("Error deleting file: " + path);
        return false;
    }
    if (!platform::files::renameFile(temporary, path)) {
        fnInfoMessage("Error renaming file: " + temporary + kLineBreak + "with: " + path);
        return false;
    }
    return true;
}

// Older versions stored these two switches as "S"; the program now tests for "Y".
void rewriteOldPreferenceSwitches() {
    platform::files::IniFile preferences(preferencesFilePath());
    // Only an exact "S" is changed; a missing key reads as "" and is left alone.
    for (const char* key : {"Cards_Animate", "ConfirmQuit"})
        if (preferences.readString("Preference", key, "") == "S")
            preferences.writeString("Preference", key, "Y");
}

// What is wrong with the lines read from a game definitions file; nothing when they serve.
std::optional<std::string> gamesFileFault(const std::optional<StringList>& lines) {
    if (!lines)
        return "It cannot be read.";
    return fnGamesFileFault(*lines);
}

} // namespace

std::string fnProgramFilePath(std::string_view relative) {
    return fnReadSettingsField(kProgramDirectoryPosition, kProgramDirectoryWidth) +
           std::string(relative);
}

GameParameters fnReadGameParameters(int game, const GameParameters& rows) {
    // Asks for one game as a list of one and returns its single result.
    return fnReadGameParameters(std::vector<int>{game}, rows).front();
}

std::vector<GameParameters> fnReadGameParameters(const std::vector<int>& games,
                                                 const GameParameters& rows) {
    // Every slot starts as kNoGameParameter, and slots whose row is below 1 keep it. Row 0 throws,
    // and when no row is positive the games file is never read.
    GameParameters none;
    none.fill(kNoGameParameter);
    std::vector<GameParameters> values(games.size(), none);
    if (std::ranges::find(rows, 0) != rows.end())
        throw std::invalid_argument("fnReadGameParameters: row 0 does not exist");
    if (std::ranges::none_of(rows, [](int row) { return row > 0; }))
        return values;

    StringList matrix;
    fnSectionLines(matrix, fnReadGamesFile(fnProgramFilePath(kGamesFileName)), kGameMatrixHeader);
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        const int row = rows[slot];
        if (row < 1)
            continue;
        if (static_cast<std::size_t>(row) > matrix.size())
            throw GameDataError("Game definitions hold no row " + std::to_string(row));
        for (std::size_t i = 0; i < games.size(); ++i)
            values[i][slot] = fnGameCellValue(matrix[static_cast<std::size_t>(row) - 1], games[i]);
    }
    return values;
}

bool fnRequireImageFile(const std::string& path) {
    if (platform::files::fileExists(path))
        return true;
    // endWithMissingFile never returns, so no value is needed after it.
    endWithMissingFile("Cannot find images file:", path,
                       std::string("Some program components cannot be shown correctly.") +
                           kLineBreak);
}

bool fnRequireFile(const std::string& path) {
    if (platform::files::fileExists(path))
        return true;
    endWithMissingFile("Cannot find file:", path, "");
}

StringList fnRequireGamesFile(const std::string& path) {
    fnRequireFile(path);
    auto lines = platform::files::readLines(path);
    // An unreadable file yields a fault here, so lines is known to hold a value when it is moved
    // out below.
    if (const auto fault = gamesFileFault(lines))
        endWithUnusableFile(path, *fault);
    return std::move(*lines);
}

void fnEndWithUnusableGamesFile(const std::string& readerError) {
    const std::string path = fnProgramFilePath(kGamesFileName);
    fnRequireFile(path);
    // A fault found by reading the file again is shown in preference; readerError appears only
    // when the file itself passes the check.
    endWithUnusableFile(path,
                        gamesFileFault(platform::files::readLines(path)).value_or(readerError));
}

std::string fnExpandProgramTokens(std::string_view text) {
    std::string result(text);
    // Only the first occurrence of each token is replaced.
    for (const auto& [token, name] : {std::pair{std::string_view("[Program]"), "Brindlewood"},
                                      std::pair{std::string_view("[Program_sw]"), "Pellmoor 2000"}})
        if (const auto at = result.find(token); at != std::string::npos)
            result.replace(at, token.size(), name);
    return result;
}

bool ReadIniSection(const std::string& file, const std::string& section, const StringList& keys,
                    StringList& values, const StringList& defaults) {
    // Values start as the defaults, cut or padded with empty strings to the number of keys, so any
    // key not found keeps its default.
    values = defaults;
    values.resize(keys.size());
    const auto lines = platform::files::readLines(file);
    if (!lines)
        return false;

    const std::string header = "[" + section + "]";
    std::vector<bool> found(keys.size(), false);
    bool inSection = false;
    for (const std::string& line : *lines) {
        if (!inSection) {
            if (!line.starts_with(header))
                continue;
            inSection = true;
        } else if (line.starts_with('[')) {
            break;
        }
        for (std::size_t k = 0; k < keys.size(); ++k) {
            // Keys match by prefix and the first matching key wins: key "Run" also takes a line
            // "Run_Exe=5".
            if (!line.starts_with(keys[k]))
                continue;
            const auto equals = line.find('=');
            // A line without '=' still counts as found, with an empty value.
            values[k] = equals == std::string::npos ? std::string() : line.substr(equals + 1);
            found[k] = true;
            break;
        }
        // True only once every key has been seen. Reaching the next section or the end gives
        // false, even though values found so far are kept.
        if (std::ranges::all_of(found, [](bool f) { return f; }))
            return true;
    }
    return false;
}

bool fnUpgradeStatisticsFile() {
    const std::string path = fnProgramFilePath(kStatisticsFile);
    if (!platform::files::fileExists(path))
        return false;
    const bool converted = convertStatisticsFile(path);
    // Preferences are rewritten whenever the statistics file exists, whether or not it needed
    // converting.
    rewriteOldPreferenceSwitches();
    return converted;
}

int fnReadRunCount() {
    // 0 when the preferences hold no run count.
    return platform::files::IniFile(preferencesFilePath()).readInteger("Parameters", "Run_Exe", 0);
}

} // namespace solitaire
