/*
 * Decides where a card may be placed and which runs may be lifted. Piles are strings of
 * three-character card codes, and an empty pile's top reads as a card with rank -1. CanBuildOn is
 * the central test: rule codes with their own logic are settled there, and the rest pass to
 * generalPath. generalPath uses emptyPileTakes on an empty pile and BuildsOnCard's suit, colour
 * and direction test on a card. The fnCanDropOn functions read each pile's rule, base and
 * direction words and call CanBuildOn. fnCheckGroupSize also records the dragged run's last card
 * in engineScalars.DraggedGroupTop, which fnCanDropOnTableau uses to refuse the pile the run came
 * from.
 */
#include "solitaire/engine/rules.h"

#include "solitaire/engine/cards.h"
#include "solitaire/engine/game_words.h"
#include "solitaire/engine/piles.h"
#include "solitaire/engine/presentation.h"
#include "solitaire/engine/shared_state.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace solitaire {

namespace {

constexpr int kAce = 1;
constexpr int kJack = 11;
constexpr int kQueen = 12;
constexpr int kKing = 13;

// An empty pile's top (-1, or 0 at the deal) has a rank below 1, suit hearts and is red.
int rankOf(int card) {
    return card < 1 ? -1 : CardRank(card);
}
int suitOf(int card) {
    return card < 1 ? 0 : CardSuit(card);
}

// The pile `index` of a list when the game has it; nullptr otherwise, so that a rule never
// reads a pile outside its group.
const std::string* pileOf(const StringList& list, int index, int count) {
    // Refuses an index outside the game's pile count or the list's size: tableau(-1) is always
    // nullptr, and with 8 tableaus so is tableau(8).
    return index >= 0 && index < count && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}
const std::string* foundation(int index) {
    return pileOf(sharedObjects.DestPiles, index, fnFoundationCount());
}
const std::string* tableau(int index) {
    return pileOf(sharedObjects.FilaPiles, index, fnTableauCount());
}
const std::string* reserve(int index) {
    return pileOf(sharedObjects.AppoggPiles, index, fnReserveCount());
}

int cardsIn(const std::string& pile) {
    return static_cast<int>(pile.size() / 3);
}
// The top is the last code and the bottom the first; an empty pile gives kEmptyPileTop.
int topOf(const std::string& pile) {
    return pile.size() < 3 ? kEmptyPileTop : CodeAt(pile, pile.size() - 3);
}
int bottomOf(const std::string& pile) {
    return pile.size() < 3 ? kEmptyPileTop : CodeAt(pile, 0);
}

int stockCards() {
    return cardsIn(sharedObjects.MazzoPiles.at(kStockLine));
}
const std::string& waste() {
    return sharedObjects.MazzoPiles.at(kWasteLine);
}

// A drag one card tall carries a single card; a run widens DragHeight.
bool singleCardDragged() {
    return mainWindow.DragHeight == mainWindow.CardHeight;
}

bool isNeighbourRank(int a, int b) {
    return std::abs(a - b) == 1;
}

// Where the moving card comes from.
struct Origin {
    // A location from fnLocateCard: 1 to kTableauPiles for tableaus, -1 down to -kFoundationPiles
    // for foundations, the kReservePiles values just below kReserveLocationBase for reserves, and
    // one code each for stock and waste.
    int location;
    bool tableau() const { return location >= 1 && location <= kTableauPiles; }
    bool foundation() const { return location <= -1 && location >= -kFoundationPiles; }
    bool reserve() const {
        return location <= kReserveLocationBase - 1 &&
               location >= kReserveLocationBase - kReservePiles;
    }
    bool stockOrWaste() const { return location == kStockLocation || location == kWasteLocation; }
};

// What an empty pile takes by its base code when the rule has no test of its own.
bool emptyPileTakes(int moving, int baseCode, int startRank) {
    // A start rank of -1 lets an empty pile take any card, whatever the base code.
    if (startRank == -1)
        return true;
    const int rank = rankOf(moving);
    switch (baseCode) {
    // Base codes 81, 84 and 85 test the new card against the starting cards of all foundations
    // with the same code.
    case 81:
    case 84:
    case 85:
        return CheckFoundationBases(baseCode, moving);
    // Code 86 takes any single card but no run; code 87 takes only a card from the stock or waste.
    case 86:
        return singleCardDragged();
    case 87:
        return Origin{fnLocateCard(moving)}.stockOrWaste();
    // Code 92 requires the card's rank to match the bottom card of every started foundation, so
    // all foundations begin with one rank.
    case 92:
        for (int i = 0; i < fnFoundationCount(); ++i) {
            const std::string& pile = sharedObjects.DestPiles[static_cast<std::size_t>(i)];
            if (!pile.empty() && rankOf(bottomOf(pile)) != rank)
                return false;
        }
        return true;
    case -1:
        return true;
    default:
        // A base code from 1 to 13 names the rank an empty pile takes; any other code refuses.
        return baseCode >= kAce && baseCode <= kKing && rank == baseCode;
    }
}

// The rules without a test of their own: the base code on an empty pile, else the rule on a
// card.
bool generalPath(int under, int moving, int baseCode, bool mayBuildOnBase, bool isFoundation,
                 int ruleCode, int direction, int startRank) {
    if (rankOf(under) < 1)
        return emptyPileTakes(moving, baseCode, startRank);
    return BuildsOnCard(under, moving, baseCode, mayBuildOnBase, isFoundation, ruleCode, direction,
                        startRank);
}

} // namespace

// Applies the rule code's suit or colour test first and then the direction's rank step.
bool BuildsOnCard(int under, int moving, int baseCode, bool mayBuildOnBase, bool isFoundation,
                  int ruleCode, int direction, int startRank) {
    const int rU = rankOf(under);
    const int rM = rankOf(moving);
    switch (ruleCode) {
    // Rules 0 and 11 ask for the same suit, 1 for the same colour and 3 for alternate colours;
    // other codes have no suit test here.
    case 0:
    case 11:
        if (suitOf(under) != suitOf(moving))
            return false;
        break;
    case 1:
        if (IsRedCard(under) != IsRedCard(moving))
            return false;
        break;
    case 3:
        if (IsRedCard(under) == IsRedCard(moving))
            return false;
        break;
    case 6:
        return false; // builds only on empty piles
    default:
        break;
    }
    // Building up on a foundation, a king takes an ace only when the base is not an ace, so a
    // foundation started at 5 runs on past the king to an ace.
    if (direction == kBuildUp || direction == kBuildEither) {
        if (isFoundation) {
            if (rU == kKing)
                return rM == kAce && baseCode != kAce;
            if (rM == rU + 1)
                return true;
        } else {
            // On a non-foundation pile, a card of the start rank refuses further cards unless
            // mayBuildOnBase is set.
            if (rU == startRank && !mayBuildOnBase)
                return false;
            if (rU == kKing && rM == kAce)
                return true;
            if (rM == rU + 1)
                return true;
        }
    }
    // With kBuildEither, a card that fails the upward step is tried downward.
    if (direction == kBuildDown || direction == kBuildEither) {
        if (isFoundation) {
            if (rU == kAce)
                return rM == kKing && baseCode != kKing;
            return rU == rM + 1;
        }
        // With a start code from 81 to 83, an ace counts as the base card as well.
        const bool aceIsBase = rU == kAce && startRank >= 81 && startRank <= 83;
        if ((rU == startRank || aceIsBase) && !mayBuildOnBase)
            return false;
        // Downward, an ace takes a king. For example, under rule 3 a red 8 takes a black 7 and
        // refuses a red 7.
        if (rU == kAce)
            return rM == kKing;
        return rU == rM + 1;
    }
    return false;
}

// Rules with their own logic return here. Codes that break out of the switch go on to generalPath,
// so their test here is only a first filter.
bool CanBuildOn(int under, int moving, int baseCode, bool isDrop, int pileIndex,
                bool mayBuildOnBase, bool isFoundation, int ruleCode, int direction,
                int startRank) {
    if (under == moving)
        return false;
    const int rU = rankOf(under);
    const int rM = rankOf(moving);
    const int sU = suitOf(under);
    const int sM = suitOf(moving);
    const bool empty = rU < 1;
    const Origin from{fnLocateCard(moving)};
    // The pile built on, for the rules that count its cards; a pile the game does not have
    // refuses.
    const std::string* target = isFoundation ? foundation(pileIndex) : tableau(pileIndex);
    // targetCards is -1 when the game has no such pile.
    const int targetCards = target ? cardsIn(*target) : -1;
    const int wasteCards = cardsIn(waste());

    switch (ruleCode) {
    case 4:
    case 5:
        return false;
    case 7:
        // Rule 7 lets a drop land only on an empty pile once the stock is spent; a non-drop check
        // goes on to the general test.
        if (isDrop)
            return empty && stockCards() == 0;
        break;
    case 11:
        // Rule 11 refuses a queen on a king or jack before its same-suit test.
        if ((rU == kKing || rU == kJack) && rM == kQueen)
            return false;
        break;
    case 12:
        return true;
    case 14:
    case 15:
    // Rules 14 to 16 step up by 2, 3 or 4 ranks and wrap past the king. Under rule 15 a queen
    // takes a 2 (15 % 13), and an empty pile (rank -1) also takes a 2.
    case 16: {
        const int step = ruleCode - 12;
        return rM == rU + step || rM == (rU + step) % 13;
    }
    // Rules 17 to 19 and 33 only check where the card comes from. Rule 17 refuses tableau cards;
    // 18 lets a tableau card onto an empty pile only; 19 refuses tableau and reserve cards; 33
    // refuses tableau cards and needs a pile of fewer than 2 cards.
    case 17:
        return !from.tableau();
    case 18:
        return !(from.tableau() && !empty);
    case 19:
        return !from.tableau() && !from.reserve();
    case 33:
        return !from.tableau() && target && targetCards < 2;
    case 20:
        // Rule 20 builds one rank up, putting an ace on an empty pile or on a king.
        return rM == rU + 1 || (empty && rM == kAce) || (rU == kKing && rM == kAce);
    case 21:
        // Rule 21 refuses the same suit on a card and then uses the general test.
        if (!empty && sU == sM)
            return false;
        break;
    case 23:
        // Rule 23 works only while the waste is empty, and only on a card.
        if (wasteCards > 0 || empty)
            return false;
        return sM == sU && rM == rU + 1;
    case 24:
        // Rule 24 needs the same suit and never puts a queen and a king on each other; then the
        // general test follows.
        if ((rM == kQueen && rU == kKing) || (rM == kKing && rU == kQueen) || sU != sM)
            return false;
        break;
    case 25:
        if (empty)
            return true;
        // Rule 25 moves two ranks in the pile's direction: going up, a 5 takes a 7; otherwise a 5
        // takes a 3.
        return sM == sU && rM == (direction == kBuildUp ? rU + 2 : rU - 2);
    case 26:
        // Rule 26 lets a pile of one or two cards take a neighbouring rank of any suit.
        if (empty || !target || targetCards >= 3)
            return false;
        return isNeighbourRank(rM, rU);
    case 27:
        if (from.foundation() || from.reserve())
            return false;
        ruleCode = 3; // otherwise built as alternate colours
        break;
    case 28:
        // Under rule 28, empty piles take anything, and a card takes the same suit one rank either
        // way.
        if (empty)
            return true;
        return sM == sU && isNeighbourRank(rM, rU);
    case 29:
        // Rule 29 builds by count: one rank up while the pile holds up to 12 cards, only a king at
        // 13, and one rank down after that.
        if (empty)
            return CheckFoundationBases(baseCode, moving);
        if (sM != sU || !target)
            return false;
        if (targetCards <= 12)
            return rM == rU + 1;
        if (targetCards == 13)
            return rM == kKing;
        return rU == rM + 1;
    case 30: {
        if (empty || (rM == kAce && rU == kKing) || (rM == kKing && rU == kAce) || sU != sM ||
            !target)
            return false;
        if (targetCards >= 2) {
            // Keep the way the pile already goes.
            const int belowTop = CodeAt(*target, target->size() - 6);
            // With a 6 on a 5 the pile takes a 7; with a 5 on a 6 it takes a 4. A single card
            // takes either neighbour.
            if (rU < rankOf(belowTop))
                return rU == rM + 1;
            return rM == rU + 1;
        }
        return isNeighbourRank(rM, rU);
    }
    case 31:
        // Rules 31 and 32 keep the same suit: 31 goes down without wrapping past the ace, 32 goes
        // up without wrapping past the king.
        return rU != kAce && sM == sU && rU == rM + 1;
    case 32:
        return rU != kKing && sM == sU && rM == rU + 1;
    case 34:
        // Rule 34 builds down in alternate colours; an empty pile uses the general test.
        if (!empty)
            return IsRedCard(under) != IsRedCard(moving) && rU == rM + 1;
        break;
    case 35:
        // Rule 35 takes any suit one rank either way, with king and ace counting as neighbours.
        if (!empty)
            return isNeighbourRank(rM, rU) || (rM == kAce && rU == kKing) ||
                   (rM == kKing && rU == kAce);
        break;
    case 36:
        // Under rule 36, empty piles must start with the start rank, and each foundation after the
        // first opens only once the one before holds a card.
        if (empty) {
            if (rM != startRank)
                return false;
            if (pileIndex == 0)
                return true;
            const std::string* before = foundation(pileIndex - 1);
            return before && !before->empty();
        }
        return rU == rM + 1 || (rM == kKing && rU == kAce);
    case 37:
        if (!empty) {
            // Rule 37 doubles the rank, counted round 13: a 4 takes an 8, a 6 a queen and a 7 an
            // ace. A king lands otherwise only once the first foundation holds more than 47 cards.
            if (rM == (2 * rU) % 13)
                return true;
            const std::string* first = foundation(0);
            return rM == kKing && first && cardsIn(*first) > 47;
        }
        break;
    case 38:
        // Rule 38 needs an empty waste. An empty pile takes a king, and a lone king takes any card
        // except a queen or a king.
        if (wasteCards > 0)
            return false;
        if (empty)
            return rM == kKing;
        return targetCards == 1 && rU == kKing && rM != kQueen && rM != kKing;
    case 39:
        // Rule 39 builds up from an ace and never takes a queen or a king.
        if (empty)
            return rM == kAce;
        return rM == rU + 1 && rM != kQueen && rM != kKing;
    case 40: {
        // Under rule 40 the last card of stock and waste goes anywhere. Otherwise the rank must
        // equal the deal count modulo 13, with a king for 0: after 14 deals an ace, after 26 a
        // king.
        if (stockCards() + wasteCards == 1)
            return true;
        const int dealt = static_cast<int>(StockDealCount % 13);
        return rM == dealt || (dealt == 0 && rM == kKing);
    }
    case 41:
        // Rule 41 starts an empty pile with the base code's rank, in a suit not yet on top of
        // foundations 0 to 3 (or 4 to 7 for pile indexes above 3). On a card it takes the same
        // suit two up, so a queen takes an ace.
        if (empty) {
            if (rM != baseCode)
                return false;
            static constexpr int kLow[4] = {0, 1, 2, 3};
            static constexpr int kHigh[4] = {4, 5, 6, 7};
            return DistinctSuitsOfFive(pileIndex > 3 ? kHigh : kLow, moving);
        }
        return sM == sU && (rM == rU + 2 || rM == (rU + 2) % 13);
    case 42: {
        // Rule 42 takes the same suit one up, and a king only when the foundation six places
        // further already shows a king.
        if (sM != sU || rM != rU + 1)
            return false;
        if (rM != kKing)
            return true;
        const std::string* further = foundation(pileIndex + 6);
        return further && rankOf(topOf(*further)) == kKing;
    }
    case 43:
        // Rule 43 takes the same suit two up, with no wrap.
        return sM == sU && rM == rU + 2;
    case 44:
        // Rule 44 starts with an ace, builds up, and never takes a king.
        if (empty)
            return rM == kAce;
        return rM == rU + 1 && rM != kKing;
    case 45:
        // Rule 45 needs an empty waste. An empty pile takes a king; a one-card pile takes any card
        // but a king; a longer pile takes the next rank down.
        if (wasteCards > 0)
            return false;
        if (empty)
            return rM == kKing;
        if (rM == kKing || !target)
            return false;
        return targetCards == 1 || rU == rM + 1;
    case 46:
    case 49:
    // Rules 46, 49 and 51 build up without queen or king and start empty piles with the base rank.
    // Rule 49 also needs the tableau with the same index to hold cards, and 51 needs that
    // tableau's bottom card to be in the moving suit.
    case 51: {
        if (!empty)
            return rM == rU + 1 && rM != kQueen && rM != kKing;
        if (rM != baseCode)
            return false;
        if (ruleCode == 46)
            return true;
        const std::string* beside = tableau(pileIndex);
        return beside && !beside->empty() && (ruleCode == 49 || suitOf(bottomOf(*beside)) == sM);
    }
    case 47:
    case 50:
    case 52: {
        // Rules 47, 50 and 52 build down, put a king on an ace and never take a queen. On empty
        // piles, 50 and 52 look at the tableau eight places back.
        if (!empty)
            return (rU == rM + 1 || (rM == kKing && rU == kAce)) && rM != kQueen;
        if (rM != baseCode)
            return false;
        if (ruleCode == 47)
            return true;
        // The low foundations have no pile eight places back: refused.
        const std::string* beside = tableau(pileIndex - 8);
        return beside && !beside->empty() && (ruleCode == 50 || suitOf(bottomOf(*beside)) == sM);
    }
    case 48:
        // Rule 48 needs an empty waste. An empty pile takes a queen, and a lone queen takes any
        // card but another queen.
        if (wasteCards > 0)
            return false;
        if (empty)
            return rM == kQueen;
        return targetCards == 1 && rU == kQueen && rM != kQueen;
    case 53:
        // Rule 53 opens each foundation only after the one before holds 13 cards.
        if (pileIndex > 0) {
            const std::string* before = foundation(pileIndex - 1);
            if (!before || cardsIn(*before) != 13)
                return false;
        }
        if (empty)
            return rM == baseCode;
        return rM == rU + 1 || (rM == kAce && rU == kKing);
    case 54:
        // Rule 54 refuses reserve cards; it puts a king on an ace only where this pile's tableau
        // word is 1.
        if (from.reserve())
            return false;
        if (empty)
            return rM == baseCode || baseCode == -1;
        return rU == rM + 1 ||
               (pileIndex >= 0 && pileIndex < kTableauPiles &&
                gameWord(kTableauOnBaseWord + pileIndex) == 1 && rM == kKing && rU == kAce);
    case 55: {
        // Rule 55 takes the base rank on an empty pile, or one up in the same colour on a card.
        // The waste must then hold at most one card, and if it holds one, that card must be the
        // one moving.
        const bool fits = empty ? rM == baseCode || baseCode == -1
                                : rM == rU + 1 && IsRedCard(moving) == IsRedCard(under);
        if (!fits || wasteCards >= 2)
            return false;
        return wasteCards == 0 || moving == topOf(waste());
    }
    case 56:
        // Rule 56 takes the same rank on a card and never fills an empty pile.
        return !empty && rM == rU;
    default:
        break;
    }
    return generalPath(under, moving, baseCode, mayBuildOnBase, isFoundation, ruleCode, direction,
                       startRank);
}

// Checks a starting ace (codes 81 and 85) or king (code 84) against the foundations that share
// that code. Counting their started piles and the new card, red and black each fill at most half
// of those piles.
bool CheckFoundationBases(int code, int moving) {
    const int rank = rankOf(moving);
    if (code == 81 || code == 85) {
        if (rank != kAce)
            return false;
    } else if (code == 84) {
        if (rank != kKing)
            return false;
    } else {
        return false;
    }
    std::vector<const std::string*> started;
    int sameCode = 0;
    for (int i = 0; i < fnFoundationCount(); ++i) {
        if (gameWord(kFoundationBaseWord + i) != code)
            continue;
        ++sameCode;
        const std::string& pile = sharedObjects.DestPiles[static_cast<std::size_t>(i)];
        if (!pile.empty())
            started.push_back(&pile);
    }
    // When no foundation of this code has started, any card of the right rank starts one.
    if (started.empty())
        return true;
    // As many red as black starting cards, and for 84 and 85 each suit once.
    const int limit = sameCode / 2;
    // With 8 foundations of code 81 the limit is 4, so a fifth red ace is refused.
    int red = 0;
    int black = 0;
    std::array<bool, 4> suitSeen{};
    const auto count = [&](int card) {
        const int suit = CardSuit(card);
        if (suit < 0 || suit > 3) {
            fnInfoMessage("Error suit - 1");
            return false;
        }
        ++(IsRedCard(card) ? red : black);
        if (red > limit || black > limit)
            return false;
        // std::exchange marks the suit as seen and returns whether it had been seen already.
        if (code != 81 && std::exchange(suitSeen[static_cast<std::size_t>(suit)], true))
            return false;
        return true;
    };
    // The moving card is counted first, then the bottom card of each started pile.
    if (!count(moving))
        return false;
    return std::ranges::all_of(started,
                               [&](const std::string* pile) { return count(bottomOf(*pile)); });
}

// True when the moving card's suit differs from the top card of each listed non-empty foundation;
// a suit below 0 always passes.
bool DistinctSuitsOfFive(const int (&foundations)[4], int moving) {
    std::array<bool, 4> seen{};
    const auto fresh = [&](int card) {
        const int suit = CardSuit(card);
        return suit < 0 || !std::exchange(seen[static_cast<std::size_t>(suit)], true);
    };
    if (!fresh(moving))
        return false;
    for (const int index : foundations) {
        const std::string* pile = pileOf(sharedObjects.DestPiles, index, kFoundationPiles);
        if (pile && !pile->empty() && !fresh(topOf(*pile)))
            return false;
    }
    return true;
}

bool fnCanDropOnFoundation(int index, int card) {
    const std::string* pile = foundation(index);
    // Foundations take single cards only.
    if (!pile || !singleCardDragged())
        return false;
    const int rule = gameWord(kFoundationRuleWord + index);
    const int under = topOf(*pile);
    // Rule 10 takes a queen, and only on an empty foundation.
    if (rule == 10)
        return pile->empty() && rankOf(card) == kQueen;
    // Rule 22 always takes an ace; any other card goes only while some tableau top of its suit is
    // higher or is an ace.
    if (rule == 22) {
        if (rankOf(card) == kAce)
            return true;
        for (int p = 0; p < fnTableauCount(); ++p) {
            const int top = topOf(sharedObjects.FilaPiles[static_cast<std::size_t>(p)]);
            if (top > 0 && suitOf(top) == suitOf(card) &&
                (rankOf(top) > rankOf(card) || rankOf(top) == kAce))
                return true;
        }
        return false;
    }
    const int held = cardsIn(*pile);
    // Every rule except 20 and 29 caps the foundation at the capacity word. Rule 20 stops at 52
    // cards instead, checked after the build test.
    if (rule != 20 && rule != 29 && held >= gameWord(kFoundationCapacityWord))
        return false;
    const int base = gameWord(kFoundationBaseWord + index);
    // The foundation's base word serves as both the base code and the start rank.
    if (!CanBuildOn(under, card, base, true, index, true, true, rule,
                    gameWord(kFoundationDirectionWord + index), base))
        return false;
    return rule != 20 || held < 52;
}

bool fnCanDropOnTableau(int index, int card) {
    const std::string* pile = tableau(index);
    if (!pile)
        return false;
    const int under = topOf(*pile);
    // A face-down top card blocks the pile.
    if (fnIsFaceDown(under))
        return false;
    const int rule = gameWord(kTableauRuleWord + index);
    // The start rank comes from the first foundation's base word, whichever tableau is the target.
    bool accepted =
        CanBuildOn(under, card, gameWord(kTableauBaseWord + index), true, index,
                   gameWord(kTableauOnBaseWord + index) > 0, false, rule,
                   gameWord(kTableauDirectionWord + index), gameWord(kFoundationBaseWord));
    // Rule 34 takes runs only on an empty pile.
    if (rule == 34 && !pile->empty() && !singleCardDragged())
        accepted = false;
    // A group going to an empty pile must fit the empty-pile formula as well as the base code.
    if (gameWord(kGroupSizeWord) == -5 && !singleCardDragged() && pile->empty())
        accepted = accepted && fnCheckGroupSize(card, true);
    // A group is never dropped back on the pile it came from.
    if (under == engineScalars.DraggedGroupTop)
        return false;
    return accepted;
}

bool fnCanDropOnReserve(int index, int card) {
    const std::string* pile = reserve(index);
    if (!pile)
        return false;
    const int rule = gameWord(kReserveRuleWord + index);
    // Rules 8 and 13 count the first reserve, whichever is the target.
    const int firstReserveCards = cardsIn(sharedObjects.AppoggPiles.at(0));
    // Rule 4 refuses everything. Rule 8 takes a king while the first reserve holds fewer than 3
    // cards, and rule 13 any card while it holds fewer than 5. Other rules take one card on an
    // empty reserve, rule 9 only from jack up.
    switch (rule) {
    case 4:
        return false;
    case 8:
        return singleCardDragged() && rankOf(card) == kKing && firstReserveCards < 3;
    case 13:
        return singleCardDragged() && firstReserveCards < 5;
    default:
        return singleCardDragged() && pile->empty() && (rule != 9 || rankOf(card) >= kJack);
    }
}

bool fnCanDropOnPile(int card, std::string_view pileName) {
    // The pile's list decides which test runs; a name found in none of the three lists is refused.
    const auto pile = PileLineForName(pileName);
    if (!pile)
        return false;
    if (pile->list == &sharedObjects.DestPiles)
        return fnCanDropOnFoundation(pile->line, card);
    if (pile->list == &sharedObjects.FilaPiles)
        return fnCanDropOnTableau(pile->line, card);
    if (pile->list == &sharedObjects.AppoggPiles)
        return fnCanDropOnReserve(pile->line, card);
    return false;
}

bool fnCheckSequenceRule(int card, int tableauIndex) {
    const int sequence = gameWord(kGroupSequenceRuleWord);
    // Only sequence words 1 and 10 check the run; any other value lets any run lift.
    if (sequence != 1 && sequence != 10)
        return true;
    if (!tableau(tableauIndex))
        return false;
    StringList group;
    fnListRunFromCard(group, card);
    // Word 10 tests each pair of cards by rule 0 (same suit), and word 1 by the pile's own rule.
    const int rule = sequence == 10 ? 0 : gameWord(kTableauRuleWord + tableauIndex);
    for (std::size_t i = 1; i < group.size(); ++i) {
        // Each card must build on the one before it in the run. The test is made as a non-drop, so
        // rule 7 falls to its general test.
        if (!CanBuildOn(CodeAt(group[i - 1], 0), CodeAt(group[i], 0),
                        gameWord(kTableauBaseWord + tableauIndex), false, tableauIndex,
                        gameWord(kTableauOnBaseWord + tableauIndex) > 0, false, rule,
                        gameWord(kTableauDirectionWord + tableauIndex),
                        gameWord(kFoundationBaseWord)))
            return false;
    }
    return true;
}

bool fnCheckGroupSize(int card, bool toEmptyPile) {
    StringList group;
    fnListRunFromCard(group, card);
    // Records the run's last card as DraggedGroupTop before any size rule applies, even under rule
    // -1; fnCanDropOnTableau compares it with a target's top card.
    engineScalars.DraggedGroupTop =
        static_cast<std::int16_t>(group.empty() ? 0 : CodeAt(group.back(), 0));
    const int rule = gameWord(kGroupSizeWord);
    const int cards = static_cast<int>(group.size());
    if (rule == -1)
        return true;
    // Rule -12 requires a run to start with a king unless it is a single card.
    if (rule == -12)
        return !group.empty() && (rankOf(CodeAt(group.front(), 0)) == kKing || cards == 1);
    int limit = rule;
    if (rule < 0) {
        const auto emptyPiles = [](const StringList& list, int count) {
            return static_cast<int>(std::count_if(list.begin(), list.begin() + count,
                                                  [](const std::string& p) { return p.empty(); }));
        };
        const int emptyTableaus = emptyPiles(sharedObjects.FilaPiles, fnTableauCount());
        const int emptyReserves = emptyPiles(sharedObjects.AppoggPiles, fnReserveCount());
        // Rule -5 with 2 empty reserves and 1 empty tableau allows 4 cards, or 3 into an empty
        // pile, and allows 3 when no tableau is empty. Rule -6 allows empty reserves + 1 with no
        // empty tableau, and otherwise empty reserves plus empty tableaus. Other negative rules
        // allow as many cards as there are empty tableaus, and at least 1.
        if (rule == -5)
            limit = emptyTableaus == 0 ? emptyReserves + 1
                    : toEmptyPile      ? emptyReserves + emptyTableaus
                                       : emptyReserves + emptyTableaus + 1;
        else if (rule == -6)
            limit = emptyTableaus == 0 ? emptyReserves + 1 : emptyReserves + emptyTableaus;
        else
            limit = std::max(emptyTableaus, 1);
    }
    return limit >= cards;
}

} // namespace solitaire
