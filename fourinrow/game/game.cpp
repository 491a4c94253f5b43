/*
 * Holds the non-inline members of gameClass: loading and saving the record, starting games, level
 * and opponent bookkeeping, and range-checked accessors. All game state lives in record_. The disc
 * bit sets in discs_ are derived from it and must be rebuilt whenever the whole record is
 * replaced, which ReplaceRecord does for the constructor and LoadGame.
 */
#include "fourinrow/game/game.h"

#include "fourinrow/game/line_scan.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace fourinrow {
namespace {

// Only the low 32 bits of the clock count are kept; that is enough to vary the seed between runs.
std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// Only opponents in this range have an editable profile; the random opponent lies above it.
bool IsProfiled(int opponent) {
    return opponent >= 1 && opponent <= kOpponentProfiles;
}

// The name without blanks around it; empty for a name of blanks only.
std::string_view TrimBlanks(std::string_view name) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const std::size_t first = name.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // Example: "  Bob " gives first 2 and last non-blank 4, so substr(2, 3) is "Bob".
    return name.substr(first, name.find_last_not_of(blanks) - first + 1);
}

OpponentSettings SettingsOf(const OpponentProfile& profile) {
    OpponentSettings settings;
    // Only the three run weights of each kind are copied; the win weights are not part of the
    // editor's settings.
    std::copy_n(profile.offensive.begin(), 3, settings.offensive.begin());
    std::copy_n(profile.defensive.begin(), 3, settings.defensive.begin());
    settings.strategy = profile.strategy;
    settings.name = profile.name.text();
    return settings;
}

} // namespace

gameClass::gameClass() : gameClass(kSettingsFile, ClockSeed()) {}

gameClass::gameClass(std::string settingsFile, std::uint32_t seed)
    : settingsFile_(std::move(settingsFile)), random_(seed) {
    // A missing or invalid file falls back to the built-in record, and either way discs_ is
    // rebuilt from it.
    ReplaceRecord(ReadRecordFile(settingsFile_).value_or(DefaultRecord()));
}

void gameClass::ReplaceRecord(const GameStateRecord& record) {
    record_ = record;
    discs_ = {};
    // A height is the next free row, so rows 1 to height-1 are filled: height 1 means an empty
    // column, height 3 means rows 1 and 2. Each filled cell holds colour 0 or 1, which picks the
    // bit set to mark.
    for (int c = 1; c <= kColumns; ++c)
        for (int r = 1; r < record_.heights[c - 1]; ++r)
            discs_[record_.cell(c, r)] |= line_scan::CellBit(c, r);
}

bool gameClass::TakeFirstRunFlag() {
    std::error_code error;
    // The error_code overload does not throw; if existence cannot be checked, it counts as a first
    // run.
    const bool firstRun = !std::filesystem::exists(settingsFile_, error) || record_.firstRun != 0;
    record_.firstRun = 0;
    return firstRun;
}

void gameClass::LoadGame(const std::string& fileName) {
    std::optional<GameStateRecord> loaded = ReadRecordFile(fileName);
    if (!loaded)
        return;
    // The two system flags are settings of this machine, so a loaded game keeps the current ones
    // instead of the file's.
    loaded->autoMinimize = record_.autoMinimize;
    loaded->showProgress = record_.showProgress;
    ReplaceRecord(*loaded);
}

void gameClass::SaveGame(const std::string& fileName) {
    // The break byte is cleared in the live record as well, not only in the copy written out.
    record_.breakRequested = 0;
    GameStateRecord snapshot = record_;
    if (snapshot.thinking) {
        // Closing the window while the computer thinks saves from inside the search: leave
        // its trial discs out, or the file would hold a position nobody played.
        while (snapshot.moveCount > searchStartMoveCount_) {
            // Each pass undoes the latest trial disc. Example: a search that started at 10 moves
            // and is now at 13 removes three discs. displayHeights needs no change, because
            // DropPiece leaves it alone while thinking.
            const int column = snapshot.history[snapshot.moveCount - 1];
            snapshot.cell(column, --snapshot.heights[column - 1]) = kEmpty;
            --snapshot.moveCount;
            std::swap(snapshot.toMove, snapshot.lastMover);
        }
        snapshot.thinking = 0;
    }
    WriteRecordFile(fileName, snapshot);
}

void gameClass::NewGame() {
    // After an odd number of moves the starter made the last move. Handing the turn back to it
    // means the next game opens with the same colour as the last one. Example: red (0) starts and
    // 7 moves are played, so toMove becomes 0 and lastMover becomes 1.
    if (record_.moveCount % 2 == 1) {
        record_.toMove = record_.lastMover;
        record_.lastMover = 1 - record_.toMove;
    }
    record_.moveCount = 0;
    // Height 1 marks an empty column for both the search heights and the displayed heights.
    record_.heights.fill(1);
    record_.displayHeights.fill(1);
    record_.board.fill(kEmpty);
    discs_ = {};
}

void gameClass::SetFirstMover(int colour) {
    // The starting colour can change only before the first disc and only to one of the two
    // colours.
    if (record_.moveCount != 0 || (colour != kRed && colour != kYellow))
        return;
    record_.toMove = static_cast<std::uint8_t>(colour);
    record_.lastMover = static_cast<std::uint8_t>(1 - colour);
}

int gameClass::ColumnAt(int x, int y) {
    // Column i covers x strictly between 50i-45 and 50i+5. Example: x=60 is column 2, while x=55
    // lies on the border between columns 1 and 2 and gives 0.
    if (y < 28 || y > 303 || x < 0 || x > 360)
        return 0;
    for (int i = 1; i <= kColumns; ++i)
        if (50 * i - 45 < x && x < 50 * i + 5)
            return i;
    return 0;
}

void gameClass::RecordWinLevel() {
    if (record_.randomLevel)
        return;
    // A win at a level unlocks the next one, so the best level rises to at most kMaxLevel. Wins at
    // a random level never count.
    const int level = GetLevel();
    std::uint8_t& best = record_.bestLevel[record_.opponent - 1];
    if (level >= best && level < kMaxLevel)
        best = static_cast<std::uint8_t>(level + 1);
}

void gameClass::AdvanceChallenge() {
    if (record_.randomLevel)
        return;
    const int level = GetLevel();
    // Reaching level 5 or the top level moves the challenge to the next profiled opponent at the
    // lowest depth. Otherwise the depth rises by one until the top level.
    if (record_.opponent < kOpponentProfiles && (level == 5 || level == kMaxLevel)) {
        record_.depth = kMinDepth;
        ++record_.opponent;
    } else if (level < kMaxLevel) {
        ++record_.depth;
    }
}

void gameClass::SetGameTypeAndLevel(int gameType, int depth) {
    const auto isDepth = [](int d) { return d >= kMinDepth && d <= kMaxDepth; };
    // A relative change applies only when the new depth stays within range; an out-of-range step
    // is ignored, and the game type is left unchanged.
    if (gameType == -1) {
        if (depth == 0)
            record_.depth = kMinDepth;
        else if (isDepth(record_.depth + depth))
            record_.depth = static_cast<std::uint8_t>(record_.depth + depth);
        return;
    }
    // A depth outside the levels would make the search run past the end of the board.
    if ((gameType != 0 && gameType != 1) || !isDepth(depth))
        return;
    record_.depth = static_cast<std::uint8_t>(depth);
    record_.gameType = static_cast<std::uint8_t>(gameType);
}

void gameClass::SelectOpponent(int opponent) {
    if (opponent >= 1 && opponent <= kRandomOpponent)
        record_.opponent = static_cast<std::uint8_t>(opponent);
}

void gameClass::SetOpponent(int opponent, const OpponentSettings& settings) {
    if (!IsProfiled(opponent))
        return;
    OpponentProfile& profile = record_.opponents[opponent - 1];
    for (int run = 0; run < 3; ++run) {
        // Weights are clamped to 0..kMaxRunWeight and the strategy to kMaxStrategy, so a stored
        // profile always stays in the editor's range.
        profile.offensive[run] = std::clamp(settings.offensive[run], 0, kMaxRunWeight);
        profile.defensive[run] = std::clamp(settings.defensive[run], 0, kMaxRunWeight);
    }
    profile.strategy = std::min<std::uint8_t>(settings.strategy, kMaxStrategy);
    // An opponent always has a name: a blank one keeps the name it had.
    if (const std::string_view name = TrimBlanks(settings.name); !name.empty())
        profile.name.assign(name);
}

OpponentSettings gameClass::GetOpponent(int opponent) const {
    if (!IsProfiled(opponent))
        return {};
    OpponentSettings settings = SettingsOf(record_.opponents[opponent - 1]);
    // The name goes through GetOpponentName, so a blank stored name comes back as the built-in
    // one.
    settings.name = GetOpponentName(opponent);
    return settings;
}

OpponentSettings gameClass::GetDefaultOpponent(int opponent) {
    return IsProfiled(opponent) ? SettingsOf(DefaultRecord().opponents[opponent - 1])
                                : OpponentSettings{};
}

std::string gameClass::GetOpponentName(int opponent) const {
    if (opponent == kRandomOpponent)
        return "Random";
    if (!IsProfiled(opponent))
        return {};
    // A file may hold a blank name (damaged, or saved when the editor still took one): the
    // opponent shows its built-in name, and the record keeps its bytes until it is edited.
    const std::string name = record_.opponents[opponent - 1].name.text();
    return TrimBlanks(name).empty() ? DefaultRecord().opponents[opponent - 1].name.text() : name;
}

void gameClass::SetPlayerName(std::string_view name) {
    record_.playerName.assign(name);
}
std::string gameClass::GetPlayerName() const {
    return record_.playerName.text();
}

void gameClass::SetSystemFlags(bool autoMinimize, bool showProgress) {
    record_.autoMinimize = autoMinimize ? 1 : 0;
    record_.showProgress = showProgress ? 1 : 0;
}

SystemFlags gameClass::GetSystemFlags() const {
    return {record_.autoMinimize != 0, record_.showProgress != 0};
}

void gameClass::SetRandomLevel(bool on) {
    record_.randomLevel = on ? 1 : 0;
}
bool gameClass::GetRandomLevel() const {
    return record_.randomLevel != 0;
}

int gameClass::GetBestLevel(int opponent) const {
    return (opponent >= 1 && opponent <= kRandomOpponent) ? record_.bestLevel[opponent - 1] : 0;
}

int gameClass::GetLevel() const {
    // Level is depth minus 3, so depth 4 is level 1.
    return record_.depth - 3;
}
int gameClass::GetOpponentIndex() const {
    return record_.opponent;
}
bool gameClass::IsTwoPlayer() const {
    return record_.gameType == 0;
}
int gameClass::GetLastMover() const {
    return record_.lastMover;
}
int gameClass::GetMoveCount() const {
    return record_.moveCount;
}

int gameClass::GetLastColumn() const {
    // Gives 0 when no move has been played.
    return record_.moveCount > 0 ? record_.history[record_.moveCount - 1] : 0;
}

int gameClass::GetColumnHeight(int column) const {
    return IsColumnNumber(column) ? record_.displayHeights[column - 1] : 0;
}

int gameClass::GetCell(int column, int row) const {
    // Rows are checked against the display height, so trial discs placed by the search read as
    // empty.
    if (!IsColumnNumber(column) || row < 1 || row >= record_.displayHeights[column - 1])
        return kEmpty;
    return record_.cell(column, row);
}

bool gameClass::IsThinking() const {
    return record_.thinking != 0;
}
void gameClass::RequestBreak() {
    record_.breakRequested = 1;
}

} // namespace fourinrow
