/*
 * Reads the engine's running game into the solver's model. wordsOfRunningGame copies the game's
 * definition words, one entry per foundation, tableau pile and reserve. tableOfRunningGame copies
 * those piles and the discard pile card by card. modelOfRunningGame joins the two into an
 * OpenGame. A rule the model does not play, or any card out of sight, leaves the whole result
 * empty, so a caller only ever gets a model of a table it can fully see.
 */
#include "tools/solitaire_solver/engine_table.h"

#include "solitaire/engine/game_words.h"
#include "solitaire/engine/piles.h"
#include "solitaire/engine/play_state.h"

namespace solitaire::solver {

namespace {

using namespace solitaire::play;

// Reserve fan value of a squared reserve, whose cards under the top one are not in sight; compared
// with kReserveFanWord below.
constexpr int kSquaredFan = 3;

// The pile's cards, or nothing when one of them is face down or an empty slot.
std::optional<std::vector<Card>> cardsOf(std::string_view pile) {
    std::vector<Card> cards;
    for (int j = 0; j < codeCount(pile); ++j) {
        const int card = codeAt(pile, j);
        // Codes below 1 are empty slots. Either that or a face-down card makes the whole pile
        // unreadable, and the caller then drops the table.
        if (card < 1 || fnIsFaceDown(card))
            return std::nullopt;
        cards.push_back(static_cast<Card>(card));
    }
    return cards;
}

} // namespace

GameWords wordsOfRunningGame() {
    GameWords words;
    words.kind = gameWord(kGameKindWord);
    words.selectionTarget = gameWord(kSelectionTargetWord);
    words.groupSize = gameWord(kGroupSizeWord);
    words.groupSequenceRule = gameWord(kGroupSequenceRuleWord);
    words.foundationCapacity = gameWord(kFoundationCapacityWord);
    words.foundationTakeBack = gameWord(kFoundationTakeBackWord);
    words.openingRestriction = gameWord(kOpeningRestrictionWord);
    words.tableauFill = gameWord(kTableauFillWord);
    words.tableauFan = gameWord(kTableauFanWord);
    // The tableau's start rank is read from the base word with no offset, the same word that the
    // first foundation's base comes from.
    words.tableauStartRank = gameWord(kFoundationBaseWord);
    // Per-pile words sit at consecutive offsets from each base word, one per pile. Foundations
    // have no on-base word, so their fourth field is 0.
    for (int f = 0; f < foundationCount(); ++f)
        words.foundations.push_back({gameWord(kFoundationBaseWord + f),
                                     gameWord(kFoundationDirectionWord + f),
                                     gameWord(kFoundationRuleWord + f), 0});
    for (int k = 0; k < tableauCount(); ++k)
        words.tableau.push_back({gameWord(kTableauBaseWord + k),
                                 gameWord(kTableauDirectionWord + k),
                                 gameWord(kTableauRuleWord + k), gameWord(kTableauOnBaseWord + k)});
    for (int r = 0; r < reserveCount(); ++r)
        words.reserveRules.push_back(gameWord(kReserveRuleWord + r));
    words.reserveRow = gameWord(kReserveVariantWord) == kReserveAsRow;
    return words;
}

std::optional<Table> tableOfRunningGame() {
    // The model has no stock or waste, so any card in either rules out a model.
    if (!stockPile().empty() || !wastePile().empty())
        return std::nullopt;
    Table table;
    // Appends the pile's cards and reports whether every one of them could be read; the first
    // failure ends the whole table.
    auto read = [](std::string_view pile, std::vector<std::vector<Card>>& into) {
        std::optional<std::vector<Card>> cards = cardsOf(pile);
        if (cards)
            into.push_back(std::move(*cards));
        return cards.has_value();
    };
    for (int f = 0; f < foundationCount(); ++f)
        if (!read(foundationPile(f), table.foundations))
            return std::nullopt;
    for (int k = 0; k < tableauCount(); ++k)
        if (!read(tableauPile(k), table.tableau))
            return std::nullopt;
    // Unless the reserves form a row, a squared reserve shows only its top card. A squared reserve
    // holding two or more cards therefore hides cards and is refused.
    const bool squared =
        gameWord(kReserveFanWord) == kSquaredFan && gameWord(kReserveVariantWord) != kReserveAsRow;
    for (int r = 0; r < reserveCount(); ++r)
        if ((squared && codeCount(reservePile(r)) > 1) || !read(reservePile(r), table.reserves))
            return std::nullopt;
    // The discard pile must be fully face up too, even when it is empty.
    std::optional<std::vector<Card>> discard = cardsOf(discardPile());
    if (!discard)
        return std::nullopt;
    table.discard = std::move(*discard);
    return table;
}

std::optional<OpenGame> modelOfRunningGame() {
    GameWords words = wordsOfRunningGame();
    // The rules are checked first, so a game the model cannot play never has its table read.
    if (OpenGame::unsupported(words))
        return std::nullopt;
    std::optional<Table> table = tableOfRunningGame();
    if (!table)
        return std::nullopt;
    return OpenGame(std::move(words), std::move(*table));
}

} // namespace solitaire::solver
