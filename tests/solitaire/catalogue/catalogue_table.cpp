/*
 * Reads and rewrites the engine's shared pile lists, card table and settings for the catalogue
 * tests. It lists the offered games of a games file, checks that each card in play lies on the
 * table once, works out the score the table earns, reads the undo history step by step and puts
 * the last step back, and copies the whole play state out and back in. pileLists fixes the order
 * of the four lists (MazzoPiles, DestPiles, FilaPiles, AppoggPiles), and kStepLines, the undo
 * history and EngineState::piles all follow that order, so one index means the same list
 * everywhere.
 */
#include "catalogue_table.h"

#include "solitaire/engine/automoves.h"
#include "solitaire/engine/cards.h"
#include "solitaire/engine/game_definition.h"
#include "solitaire/engine/lifecycle.h"
#include "solitaire/engine/piles.h"
#include "solitaire/engine/presentation.h"
#include "solitaire/engine/settings.h"

#include "platform/app/random.h"

#include <map>
#include <sstream>

namespace solitaire::catalogue {

namespace {

// Position and width of the shown score in the settings, where shownScore reads it and
// restoreEngineState writes it.
constexpr int kScorePosition = 122, kScoreWidth = 6;
constexpr int kScoringPosition = 120;
constexpr int kUnscoredKind = 9;

// Lines per undo step in each of the four lists, in snapshot order.
constexpr std::array<int, kPileListCount> kStepLines = {kStockGroupPiles, kFoundationPiles,
                                                        kTableauPiles, kReservePiles};

// Pointers into sharedObjects, so callers read and write the engine's live lists; index l matches
// kStepLines[l] and UndoStack[l].
std::array<StringList*, kPileListCount> pileLists() {
    return {&sharedObjects.MazzoPiles, &sharedObjects.DestPiles, &sharedObjects.FilaPiles,
            &sharedObjects.AppoggPiles};
}

// In the selection and pairing games the first foundation holds the cards chosen so far,
// which still lie on their piles.
bool firstFoundationIsSelection() {
    const int kind = gameWord(kGameKindWord);
    // Kinds 3 and 4 count even when no selection target is set.
    return gameWord(kSelectionTargetWord) != 0 || kind == 3 || kind == 4;
}

// Each card is a three-character code, so a pile of 12 characters holds 4 cards.
int cardsIn(const std::string& pile) {
    return static_cast<int>(pile.size() / 3);
}

} // namespace

std::vector<CatalogueGame> readCatalogue(const std::string& gamesFile) {
    StringList list;
    fnSectionLines(list, fnReadGamesFile(gamesFile), kGameListHeader);
    std::vector<CatalogueGame> games;
    for (const std::string& stored : list) {
        const std::string line = fnScrambleText(stored);
        // A line needs at least 11 characters, and character 7 must be '0'. For "004 0010  Test"
        // the id is "001", read as 1, and the name is "Test"; "004 0021  X" has '1' there and is
        // skipped.
        if (line.size() < 11 || line[7] != '0')
            continue; // not offered
        games.push_back({fnStrToInt(fnTrimLeft(line.substr(4, 3))), fnTrimRight(line.substr(10))});
    }
    return games;
}

std::string cardCensusFault() {
    const int inPlay = gameWord(kCardsInPlayWord);
    std::map<int, int> seen;
    const auto lists = pileLists();
    for (std::size_t l = 0; l < lists.size(); ++l)
        for (std::size_t line = 0; line < lists[l]->size(); ++line) {
            // That line holds chosen cards that still lie on their own piles, so counting it would
            // count them twice.
            if (l == kDestList && line == 0 && firstFoundationIsSelection())
                continue;
            const std::string& pile = (*lists[l])[line];
            // Code 0 is passed over, so an empty slot never counts as a card.
            for (std::size_t at = 0; at + 3 <= pile.size(); at += 3)
                if (const int code = CodeAt(pile, at); code != 0)
                    ++seen[code];
        }
    std::ostringstream fault;
    // A missing card gives "card 7 lies 0 times; " and a card on two piles gives "card 7 lies 2
    // times; ". All faults run on in one string.
    for (int card = 1; card <= inPlay; ++card)
        if (const int times = seen.contains(card) ? seen[card] : 0; times != 1)
            fault << "card " << card << " lies " << times << " times; ";
    for (const auto& [code, times] : seen)
        if (code < 1 || code > inPlay)
            fault << "code " << code << " is no card in play; ";
    return fault.str();
}

std::optional<int> scoreOfTable() {
    // There is no score for kUnscoredKind, or unless the two-character settings field at
    // kScoringPosition reads "01".
    if (gameWord(kGameKindWord) == kUnscoredKind ||
        fnReadSettingsField(kScoringPosition, 2) != "01")
        return std::nullopt;
    // Each card on the discard line and on each foundation earns 5, from a start of five times the
    // base word less the cards in play. With base 10, 52 cards, 3 discarded and 4 home: 50 - 52 +
    // 15 + 20 = 33.
    int score = 5 * gameWord(kScoreBaseWord) - gameWord(kCardsInPlayWord) +
                5 * cardsIn(sharedObjects.MazzoPiles[kDiscardLine]);
    for (int f = 0; f < fnFoundationCount(); ++f)
        score += 5 * cardsIn(sharedObjects.DestPiles[static_cast<std::size_t>(f)]);
    return score;
}

int shownScore() {
    return fnStrToInt(fnTrimLeft(fnTrimRight(fnReadSettingsField(kScorePosition, kScoreWidth))));
}

StringList recordedTable() {
    StringList table;
    fnSnapshotPiles(table);
    // The line is emptied rather than removed, so the table keeps its line count and lines up with
    // undoStep.
    if (firstFoundationIsSelection())
        table[kStockGroupPiles].clear();
    return table;
}

int undoStepCount() {
    // Each step takes kStepLines[0] = kStockGroupPiles lines of the first history list, so the
    // list's length divided by that count is the number of steps.
    return static_cast<int>(sharedObjects.UndoStack[0].size()) / kStockGroupPiles;
}

StringList undoStep(int step) {
    StringList table;
    for (std::size_t l = 0; l < kPileListCount; ++l) {
        const StringList& list = sharedObjects.UndoStack[l];
        // Step s of list l starts at line s * kStepLines[l]. Lines past the list's end read
        // "<missing>", so a short history shows up in the result instead of being read out of
        // range.
        const auto first = static_cast<std::size_t>(step * kStepLines[l]);
        for (std::size_t i = first; i < first + static_cast<std::size_t>(kStepLines[l]); ++i)
            table.push_back(i < list.size() ? list[i] : "<missing>");
    }
    return table;
}

void takeBackLastStep() {
    const int last = undoStepCount() - 1;
    if (last < 0)
        return;
    const StringList table = undoStep(last);
    const auto lists = pileLists();
    std::size_t line = 0;
    for (std::size_t l = 0; l < lists.size(); ++l)
        for (int i = 0; i < kStepLines[l]; ++i, ++line) {
            std::string pile;
            const std::string& entry = table[line];
            // History entries keep four characters per card: the code and its face flag. The live
            // pile keeps only the code, and the flag goes to the card table.
            for (std::size_t at = 0; at + 4 <= entry.size(); at += 4) {
                pile += entry.substr(at, 3);
                if (const int card = CodeAt(entry, at); card > 0)
                    SetCardFaceFlag(card, entry[at + 3]);
            }
            // The selection of the selection games is not recorded: it is given up.
            (*lists[l])[static_cast<std::size_t>(i)] = pile;
        }
    // Each history list then loses exactly the kStepLines[l] lines of the step just put back, and
    // MovedCardsLog loses its last entry, so the next call takes back the step before.
    for (std::size_t l = 0; l < kPileListCount; ++l) {
        StringList& list = sharedObjects.UndoStack[l];
        list.resize(list.size() - static_cast<std::size_t>(kStepLines[l]));
    }
    DropLastListItem(sharedObjects.MovedCardsLog);
}

EngineState captureEngineState() {
    EngineState state;
    const auto lists = pileLists();
    for (std::size_t l = 0; l < lists.size(); ++l)
        state.piles[l] = *lists[l];
    for (const std::string& line : sharedObjects.CardTable)
        state.faces += line.back();
    state.movedCardsLog = sharedObjects.MovedCardsLog;
    state.definition = gameDefinition;
    state.scalars = engineScalars;
    state.stockDeals = StockDealCount;
    state.score = fnReadSettingsField(kScorePosition, kScoreWidth);
    state.running = mainWindow.GameRunning;
    state.won = mainWindow.GameWon;
    state.finished = mainWindow.GameFinished;
    return state;
}

void restoreEngineState(const EngineState& state) {
    const auto lists = pileLists();
    for (std::size_t l = 0; l < lists.size(); ++l)
        *lists[l] = state.piles[l];
    for (std::size_t card = 0; card < state.faces.size(); ++card)
        sharedObjects.CardTable[card].back() = state.faces[card];
    sharedObjects.MovedCardsLog = state.movedCardsLog;
    for (StringList& list : sharedObjects.UndoStack)
        list.clear();
    gameDefinition = state.definition;
    engineScalars = state.scalars;
    StockDealCount = state.stockDeals;
    fnWriteSettingsField(kScorePosition, kScoreWidth, state.score);
    mainWindow.GameRunning = state.running;
    mainWindow.GameWon = state.won;
    mainWindow.GameFinished = state.finished;
    // A double click that won the game leaves its second press unmade: no press is pending
    // on a table put back.
    mainWindow.DoubleClickPending = false;
}

void dealGameNumber(int id, std::uint32_t number) {
    // The game id goes zero-padded into the four-character settings field at 62, the field
    // fnLoadGameDefinition selects the game by. The definition is cleared so no word of the last
    // game lingers, and the seed is set before the deal is made.
    fnWriteSettingsField(62, 4, fnIntZeroPad(id, 4));
    gameDefinition.fill(0);
    platform::app::setRandomSeed(number);
    fnStartNewGame(true, false, 0, true);
}

bool engineGameWon() {
    // A game the engine has stopped running also counts, whether or not it was won.
    return !mainWindow.GameRunning || fnIsGameComplete();
}

} // namespace solitaire::catalogue
