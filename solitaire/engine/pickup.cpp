/*
 * Handles a mouse press on the card table. fnTableMouseDown hit-tests the point and routes the
 * press by pile name ("Fila", "Dest", "Appogg", "Mazzo", "Mazzo_Vis") and by the game's kind. A
 * left press does one of three things: it lifts a card or run through startDrag, which stores the
 * grabbed card in engineScalars and the drag geometry in mainWindow; it plays a move at once
 * (discard plays, stock deals, redeals); or it toggles a card in a pair or selection set. A right
 * press peeks at a covered face-up card. In selection games a press only edits the selection
 * string, which judgeSelection checks after each added card; once complete it is moved away by
 * "Selezionate_Dest".
 */
#include "solitaire/engine/pickup.h"

#include "solitaire/engine/automoves.h"
#include "solitaire/engine/coordinates.h"
#include "solitaire/engine/geometry.h"
#include "solitaire/engine/lifecycle.h"
#include "solitaire/engine/moves.h"
#include "solitaire/engine/play_state.h"
#include "solitaire/engine/rules.h"
#include "solitaire/engine/undo.h"

#include <algorithm>
#include <vector>

namespace solitaire {

using namespace play;

namespace {

// Value of the tableau fan word for which tableauPress lifts any covered card by itself, skipping
// the sequence and group-size checks.
constexpr int kNoCardsFan = 8;

platform::gdi::Rect toRect(const ClosedRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// Looks up the name's list and line and returns that pile's string by reference, here only for its
// card count and reserve test.
std::string& pileOf(const std::string& name) {
    const std::optional<PileLine> line = PileLineForName(name);
    return line->list->at(static_cast<std::size_t>(line->line));
}

// Turns a pile name into a zero-based index by parsing what follows the prefix: "Fila3" with
// prefix length 4 gives 3 - 1 = 2, and "Appogg2" with 6 gives 1.
int indexOf(const std::string& name, std::size_t prefixLength) {
    return fnStrToInt(name.substr(prefixLength)) - 1;
}

// Lifts the card (with the run above it when DragHeight is taller than a card) into the
// drag image at the press point. A card taken out of a reserve laid out as a row is shown
// at its place at once.
void startDrag(int card, const ClosedRect& rect, int x, int y, bool fromReserveRow = false) {
    MainWindowState& w = mainWindow;
    // LastDragX/Y keep the point where the first card of a drag was pressed; lifting a card while
    // another is already dragged leaves them as they are.
    if (engineScalars.DraggedCard == 0) {
        w.LastDragX = x;
        w.LastDragY = y;
    }
    engineScalars.DraggedCard = static_cast<std::int16_t>(card);
    // The grab offset is the press point relative to the card's corner, so the image follows the
    // pointer without jumping.
    w.GrabX = x - rect.left;
    w.GrabY = y - rect.top;
    w.DragTargetRect = {rect.left, rect.top, rect.left + w.CardWidth, rect.top + w.DragHeight};
    presentation().fnSetDragRects(rect.left, rect.top, rect.left + w.CardWidth,
                                  rect.top + w.DragHeight);
    presentation().fnBuildDragImage();
    // The second argument is true only for a one-card drag, since tableauPress widens DragHeight
    // before lifting a run.
    LiftCard(card, w.DragHeight == w.CardHeight);
    if (switchNotOff(kCardsShadowedField)) {
        // With shadows the image is raised up and left by ShadowOffset - 2 pixels, and the grab
        // offset grows by the same amount so the pointer keeps its spot on the card: with
        // ShadowOffset 6 the image moves 4 pixels and GrabX gains 4.
        const int raise = w.ShadowOffset - 2;
        presentation().fnMoveDragImage(rect.left - raise, rect.top - raise, false, false);
        w.GrabX += raise;
        w.GrabY += raise;
        presentation().fnPlaySound("card_up.wav", switchIsOn(kCardUpSoundField));
    } else if (fromReserveRow || switchNotOff(kUntidyPilesField)) {
        // Without shadows the image is moved only for a reserve row or untidy piles, so it is
        // drawn at the card's place straight away.
        presentation().fnMoveDragImage(rect.left, rect.top, false, false);
    }
}

// The kinds where a tableau card goes straight to the discard pile.
bool playsToDiscard(int kind) {
    return kind == 2 || kind == 12 || kind == 15;
}

// Whether the tableau card may go on the discard pile: one rank above or below its top card.
// Kind 12 asks for that neighbour without the build rule, so its empty pile takes no card;
// kinds 2 and 15 ask the rule, which takes any card on an empty pile.
bool fitsDiscard(int card, int kind) {
    const int top = topCard(discardPile());
    auto builds = [](int under, int moving) {
        return CanBuildOn(under, moving, -1, true, 0, false, false, 2, kBuildUp, -1);
    };
    // An empty discard pile: builds(0, card) reads 0 as an empty top, and rule 2 with start rank
    // -1 takes any card there.
    if (top == 0)
        return kind != 12 && builds(0, card);
    const int a = CardRank(top);
    const int b = CardRank(card);
    // King and ace count as neighbours only for kinds 12 and 15: with a 13 on top, kind 15 takes
    // an ace and kind 2 refuses it.
    const bool wraps = (a == 13 && b == 1) || (a == 1 && b == 13);
    if (kind == 12)
        return wraps || a - b == 1 || b - a == 1;
    if (wraps)
        return kind == 15;
    // Rule 2 builds up with no suit test, so trying both orders takes a card one rank either way:
    // with a 7 on top, builds(7, 8) accepts an 8 and builds(6, 7) accepts a 6.
    return builds(top, card) || builds(card, top);
}

// Sends a card that startDrag has just lifted to the waste. The animation starts from
// DragTargetRect, and the drag state is cleared here because no drop follows.
void playToDiscard(int card) {
    const platform::gdi::Rect& r = mainWindow.DragTargetRect;
    presentation().fnAnimateCardMove(card, r.left, r.top, fnStockPileX(2), fnStockPileY(2), false,
                                     true, false, false);
    fnMakeMove(card, "Waste");
    engineScalars.DraggedCard = 0;
    engineScalars.DraggedGroupTop = 0;
    if (mainWindow.GameWon)
        fnEndGame();
}

// Draws a covered card over the table in the window only and records where it was drawn.
void peek(int card, const ClosedRect& rect, int pileIndex) {
    presentation().fnDrawCard(card, rect.left, rect.top, false, Surface::Window, pileIndex);
    mainWindow.PeekX = rect.left;
    mainWindow.PeekY = rect.top;
}

// ---- Selection games ----

std::vector<int> selectedCards() {
    // The selection string holds one code per chosen card, in the order chosen.
    std::vector<int> cards;
    for (int j = 0; j < codeCount(selection()); ++j)
        cards.push_back(codeAt(selection(), j));
    return cards;
}

// Counts over a set of cards split at a rank threshold. Low cards are those below highFrom, and
// only the high ranks are listed, for the same-rank and distinct-rank tests.
struct SelectionTally {
    int count = 0;
    int sum = 0;          // ranks
    int sumTensFaces = 0; // jacks, queens and kings counting 10
    int high = 0;         // cards of rank highFrom and above
    int low = 0;
    int lowSum = 0;
    bool aces = false;
    std::vector<int> highRanks;
};

// With highFrom 10, the cards 3, 7 and Q give count 3, sum 22, sumTensFaces 20, high 1 with
// highRanks {12}, and low 2 with lowSum 10.
SelectionTally tally(const std::vector<int>& cards, int highFrom) {
    SelectionTally t;
    for (const int card : cards) {
        const int rank = CardRank(card);
        ++t.count;
        t.sum += rank;
        t.sumTensFaces += std::min(rank, 10);
        t.aces = t.aces || rank == 1;
        if (rank >= highFrom) {
            ++t.high;
            t.highRanks.push_back(rank);
        } else {
            ++t.low;
            t.lowSum += rank;
        }
    }
    return t;
}

// Takes its copy by value because it sorts it; an empty or one-card list counts as distinct.
bool allDistinct(std::vector<int> ranks) {
    std::ranges::sort(ranks);
    return std::ranges::adjacent_find(ranks) == ranks.end();
}

// Also true for an empty list.
bool allEqual(const std::vector<int>& ranks) {
    return std::ranges::adjacent_find(ranks, std::ranges::not_equal_to{}) == ranks.end();
}

// The high cards (from highFrom on) are chosen apart from the low ones, each high rank once
// (or, sameRank, all of one rank); at most maxLow low cards.
bool highLowJoin(int rank, const SelectionTally& others, int highFrom, bool sameRank, int maxLow) {
    // A high card is refused once any low card is chosen, and a low card once any high card is.
    if (rank >= highFrom) {
        if (others.low > 0)
            return false;
        const bool rankTaken = std::ranges::find(others.highRanks, rank) != others.highRanks.end();
        // With sameRank, a high card joins when no high card is chosen yet or its rank is already
        // there; without it, its rank must not be chosen yet.
        return sameRank ? others.high == 0 || rankTaken : !rankTaken;
    }
    // With maxLow 2 and one low card chosen, a second low card joins and a third is refused.
    return others.high == 0 && others.low + 1 <= maxLow;
}

// mayJoin false refuses only the new card; complete sends the whole selection away.
struct Verdict {
    bool mayJoin;
    bool complete;
    bool hopeless = false; // the chosen cards can never complete: the selection is cleared
};

// Kinds 21 and 22 play a line of cards (a tableau pile; empty slots are no cards): one card,
// or two side by side, lying between two cards of one suit or one rank leave the line.
Verdict judgeBetweenMatches(const std::vector<int>& chosen, int kind) {
    // The line is the first tableau pile holding the first chosen card, with empty slots (code 0)
    // dropped, so cards on either side of a gap count as neighbours.
    std::vector<int> line;
    for (int q = 0; q < tableauCount() && line.empty(); ++q)
        if (positionInPile(tableauPile(q), chosen.front()) >= 0)
            for (int j = 0; j < codeCount(tableauPile(q)); ++j)
                if (const int c = codeAt(tableauPile(q), j); c != 0)
                    line.push_back(c);
    std::vector<int> places;
    for (const int c : chosen)
        if (const auto at = std::ranges::find(line, c); at != line.end())
            places.push_back(static_cast<int>(at - line.begin()));
    std::ranges::sort(places);
    const int n = static_cast<int>(line.size());
    auto removable = [&](int first, int last) {
        // A removable stretch has a card on each side and spans one or two places.
        if (first < 1 || last + 1 >= n || last - first > 1)
            return false;
        for (int j = first; j <= last; ++j)
            if (kind == 22 && (line[j] == 12 || line[j] == 13))
                return false;
        const int before = line[first - 1], after = line[last + 1];
        return CardSuit(before) == CardSuit(after) || CardRank(before) == CardRank(after);
    };
    // A chosen card that is not in this line can never complete.
    if (places.size() != chosen.size())
        return {true, false, true};
    const int first = places.front(), last = places.back();
    // The chosen places must be side by side: places 3 and 4 pass, places 3 and 5 do not.
    if (last - first + 1 == static_cast<int>(places.size()) && removable(first, last))
        return {true, true};
    // One card still completes with a neighbour; two that do not complete never will.
    const bool hope =
        places.size() == 1 && (removable(first - 1, first) || removable(first, first + 1));
    // For one card at place 2 that fails alone, hope tries it together with place 1 or with place
    // 3.
    return {true, false, !hope};
}

Verdict judgeSelection(int card, int kind) {
    // Kinds 17, 18 and 26 set the jacks, queens and kings apart, the others the tens too.
    const int highFrom = kind == 17 || kind == 18 || kind == 26 ? 11 : 10;
    const std::vector<int> cards = selectedCards();
    const SelectionTally all = tally(cards, highFrom);
    // toggleSelectedCard has already appended the new card, so erase takes it out here to give the
    // others.
    std::vector<int> rest = cards;
    rest.erase(std::ranges::find(rest, card));
    const SelectionTally others = tally(rest, highFrom);
    const int rank = CardRank(card);
    // In the default case the target word is the sum to reach; for kind 1 it chooses between sums
    // 10 and 15.
    const int target = gameWord(kSelectionTargetWord);
    std::vector<int> ranks;
    for (const int c : cards)
        ranks.push_back(CardRank(c));
    switch (kind) {
    // Kind 1 completes with four cards of one rank from 10 up, or with low cards only: any number
    // summing to 15 when the target is 15, or exactly two summing to 10 when it is 10.
    case 1: {
        const bool join = highLowJoin(rank, others, 10, true, target == 10 ? 2 : kCardCount);
        const bool fourOfRank = all.count == 4 && all.high == 4 && allEqual(ranks);
        const bool lowSum = all.high == 0 && ((target == 15 && all.lowSum == 15) ||
                                              (target == 10 && all.low == 2 && all.lowSum == 10));
        return {join, fourOfRank || lowSum};
    }
    // Kinds 14 and 16 take a pair of equal ranks, each from the top of a pile.
    case 14:
    case 16:
        return {IsTopCardOfPile(card) && all.count <= 2 && allEqual(ranks),
                all.count == 2 && allEqual(ranks)};
    // Kinds 17 and 26 complete with two low cards summing to 11, or with one jack, one queen and
    // one king.
    case 17:
    case 26: {
        const bool join = highLowJoin(rank, others, 11, false, 2);
        return {join, (all.low == 2 && all.high == 0 && all.lowSum == 11) ||
                          (all.high == 3 && all.low == 0 && allDistinct(all.highRanks))};
    }
    case 18: {
        // Kind 18 completes with an ace alone, or with one face card and three lower cards summing
        // to 18; tens count as low here.
        const bool aceAlone = !all.aces || all.count == 1;
        // The low cards must still be able to make up 18 with the one face card.
        const bool join = all.count <= 4 && all.high <= 1 && all.low <= 3 && aceAlone &&
                          (all.lowSum <= 18 || all.aces);
        const bool complete =
            (all.count == 1 && all.aces) || (all.count == 4 && all.high == 1 && all.lowSum == 18);
        return {join, complete};
    }
    // Kind 20 lets any card join. Two or more cards complete when their values total 10, 20 or 30,
    // with faces counting 10: for example 4, 6 and K make 20.
    case 20:
        return {true, all.count >= 2 && (all.sumTensFaces == 10 || all.sumTensFaces == 20 ||
                                         all.sumTensFaces == 30)};
    case 21:
    case 22:
        // Kind 22 refuses the card codes 12 and 13 outright, the same codes that removable skips.
        if (all.count > 2 || (kind == 22 && (card == 12 || card == 13)))
            return {false, false};
        return judgeBetweenMatches(cards, kind);
    // Kind 24 completes with two low cards summing to 9, or with 10, J, Q and K once each.
    case 24: {
        const bool join = highLowJoin(rank, others, 10, false, 2);
        return {join, (all.low == 2 && all.high == 0 && all.lowSum == 9) ||
                          (all.high == 4 && all.low == 0 && allDistinct(all.highRanks))};
    }
    // Kind 25 takes two cards of equal rank from anywhere.
    case 25:
        return {all.count <= 2 && allEqual(ranks), all.count == 2 && allEqual(ranks)};
    // By default the ranks add up to the target without passing it. With target 13, a 6 then a 7
    // completes, while a 6 then an 8 is refused. Kind 7 also allows at most two cards.
    default:
        return {(kind != 7 || all.count <= 2) && all.sum <= target, all.sum == target};
    }
}

// Flips the highlight both in the window and in the back buffer, so a second call on the same rect
// removes it.
void invertHighlight(const ClosedRect& rect) {
    presentation().fnInvertCardRect(Surface::Window, true, toRect(rect));
    presentation().fnInvertCardRect(Surface::BackBuffer, false, toRect(rect));
}

void toggleSelectedCard(int card, const ClosedRect& rect, int pileIndex, int kind) {
    // In kinds 25 and 26 a face-down card is never selected: a top one is turned up, and any other
    // is ignored.
    const bool turnsFaceDown = kind == 25 || kind == 26;
    if (turnsFaceDown && fnIsFaceDown(card)) {
        if (IsTopCardOfPile(card))
            TurnCardFaceUp(card, rect.left, rect.top, pileIndex);
        return;
    }
    std::string& chosen = selection();
    // A card that is already chosen is cut out of the selection (three characters per code) and
    // its highlight is undone.
    for (int j = 0; j < codeCount(chosen); ++j)
        if (codeAt(chosen, j) == card) {
            chosen.erase(static_cast<std::size_t>(3 * j), 3);
            invertHighlight(rect);
            return;
        }
    // The card is appended before judging because judgeSelection looks for it among the selected
    // cards; the resizes below take it off again.
    AppendCardToPile(sharedObjects.DestPiles, 0, card);
    const Verdict verdict = judgeSelection(card, kind);
    if (!verdict.mayJoin) {
        chosen.resize(chosen.size() - 3);
        fnBeep();
        return;
    }
    if (verdict.hopeless) {
        // The cards chosen before lose their highlight; the new one never got it.
        chosen.resize(chosen.size() - 3);
        for (const int other : selectedCards())
            if (const std::optional<ClosedRect> place = fnCardRect(other))
                invertHighlight(*place);
        chosen.clear();
        fnBeep();
        return;
    }
    invertHighlight(rect);
    if (!verdict.complete)
        return;
    // Both moves run between InstallInputSwallowHook and RestoreSavedOnMessage. The tableau move
    // is skipped when a close is pending or in kind 8.
    presentation().InstallInputSwallowHook();
    fnMakeMove(0, "Selezionate_Dest");
    if (engineScalars.ClosePending == 0 && kind != 8)
        fnMakeMove(0, "Selezionate_Fila");
    if (mainWindow.GameWon)
        fnEndGame();
    presentation().RestoreSavedOnMessage();
}

void selectionPress(const TableHit& hit, int kind) {
    // Only tableau cards and the stock respond. The stock deals for kind 8 and for kinds 20 to 23,
    // and does nothing for other kinds.
    if (hit.pileName.starts_with("Fila") && hit.card != 0) {
        toggleSelectedCard(hit.card, hit.rect, indexOf(hit.pileName, 4), kind);
        return;
    }
    if (hit.pileName != "Mazzo")
        return;
    if (kind == 8)
        fnMakeMove(0, "Stock_To_Pile_Monte_Carlo");
    else if (kind >= 20 && kind <= 23)
        fnMakeMove(0, "Add_Tableaus");
    if (mainWindow.GameWon)
        fnEndGame();
}

// ---- Stock ----

bool anyTableauEmpty() {
    for (int i = 0; i < tableauCount(); ++i)
        if (tableauPile(i).empty())
            return true;
    return false;
}

// The deal flag of the first or the last pile of a group.
bool groupFlagIs(int firstWord, int count, int value) {
    // Checks the word of the first pile and of the last one: with first word W and 8 piles, these
    // are W and W + 7; with a zero count only W is checked.
    return gameWord(firstWord) == value || (count > 0 && gameWord(firstWord - 1 + count) == value);
}

void dealToReservesByTurns() {
    if (stockPile().empty())
        return;
    // Odd deal counts feed Add_Reserve_1 and even ones Add_Reserve_2, so the first deal uses 1 and
    // the second uses 2.
    ++StockDealCount;
    const std::string move = std::string("Add_Reserve_") + (StockDealCount % 2 == 1 ? '1' : '2');
    int made = 0;
    // Makes up to three moves while the stock lasts. After three moves, fnDropUndoSteps is given
    // 2, one fewer than the moves made.
    for (int i = 0; i < 3 && !stockPile().empty(); ++i)
        if (fnMakeMove(0, move))
            ++made;
    if (made > 1)
        fnDropUndoSteps(true, made - 1);
}

void stockPress(const TableHit& hit, int kind) {
    const int top = topCard(stockPile());
    // In kind 4, while cards are chosen, the stock's top card becomes a pair candidate instead of
    // being dealt.
    if (kind == 4 && top != 0 && !selection().empty()) {
        TogglePairSelection(top, toRect(hit.rect));
        return;
    }
    // A stock-click word of 1 only turns the stock to Mazzo_Vis: always under condition 0, only on
    // an empty waste under condition 1. It never reaches the deals below.
    if (gameWord(kStockClickWord) == 1) {
        if (gameWord(kStockClickConditionWord) == 0 ||
            (gameWord(kStockClickConditionWord) == 1 && wastePile().empty()))
            fnMakeMove(top, "Mazzo_Vis");
        return;
    }
    // An empty stock redeals when the game allows it, before any deal flag is read.
    if (stockPile().empty() && gameWord(kRedealModeWord) > 0) {
        fnMakeMove(0, "Mazzo_Redeal");
        return;
    }
    if (groupFlagIs(kTableauStockDealWord, tableauCount(), 1)) {
        fnMakeMove(0, "Add_Tableaus");
    } else if (groupFlagIs(kTableauStockDealWord, tableauCount(), 2)) {
        // Flag 2 refuses to deal while any tableau pile is empty.
        if (anyTableauEmpty())
            fnInfoMessage("Before deal, fill any gaps in the tableau");
        else
            fnMakeMove(0, "Add_Tableaus");
    } else if (groupFlagIs(kReserveStockDealWord, reserveCount(), 1)) {
        fnMakeMove(0, "Add_Reserves");
    } else if (groupFlagIs(kReserveStockDealWord, reserveCount(), 3)) {
        // Flag 3 deals to the tableaus when exactly 8 cards are left, and otherwise deals twice to
        // the reserves.
        if (codeCount(stockPile()) == 8) {
            fnMakeMove(0, "Add_Tableaus_Last");
        } else {
            fnMakeMove(0, "Add_Reserves");
            fnMakeMove(0, "Add_Reserves");
        }
    } else if (groupFlagIs(kReserveStockDealWord, reserveCount(), 4)) {
        dealToReservesByTurns();
    } else if (gameWord(kDiscardLayoutWord) != 0) {
        fnMakeMove(0, "Mazzo_Waste");
    }
}

// ---- Tableau ----

// Returns whether the press peeked at a card.
bool tableauPress(MouseButton button, const TableHit& hit, int x, int y, int kind) {
    const int card = hit.card;
    const int index = indexOf(hit.pileName, 4);
    const bool left = button == MouseButton::Left;
    const bool top = IsTopCardOfPile(card);
    // Discard games play the card at once: startDrag sets DragTargetRect, from which playToDiscard
    // animates the card.
    if (left && playsToDiscard(kind)) {
        // Only a face-up top card is in play.
        if (!top || fnIsFaceDown(card) || !fitsDiscard(card, kind)) {
            fnBeep();
            return false;
        }
        startDrag(card, hit.rect, x, y);
        playToDiscard(card);
        return false;
    }
    if (left && (kind == 3 || kind == 4)) {
        // Kind 3 pairs only top cards; kind 4 pairs any card that IsRowCardFree allows.
        const bool free = kind == 3 ? top : IsRowCardFree(card);
        if (!free || card < 1) {
            fnBeep();
            return false;
        }
        TogglePairSelection(card, toRect(hit.rect));
        return false;
    }
    if (top) {
        // A right press on a top card shows nothing, so the caller beeps.
        if (!left)
            return false;
        // A face-down top card is turned up rather than lifted. A face-up one lifts only when
        // fnCheckGroupSize allows it, and that call also records DraggedGroupTop for the drop
        // test.
        if (fnIsFaceDown(card))
            TurnCardFaceUp(card, hit.rect.left, hit.rect.top, index);
        else if (fnCheckGroupSize(card, false))
            startDrag(card, hit.rect, x, y);
        return false;
    }
    // A right press on a covered face-up card peeks at it.
    if (!left) {
        if (fnIsFaceDown(card))
            return false;
        peek(card, hit.rect, index);
        return true;
    }
    if (gameWord(kTableauFanWord) == kNoCardsFan) {
        // Cards laid in lines cover no other card: any of them is taken, and alone.
        startDrag(card, hit.rect, x, y);
    } else if (fnCheckSequenceRule(card, index) && fnCheckGroupSize(card, false) &&
               !fnIsFaceDown(card)) {
        // DragHeight spans from this card's top to the pile's bottom, so startDrag lifts the whole
        // run lying over it.
        mainWindow.DragHeight = fnPileBottom(hit.pileName) - hit.rect.top;
        startDrag(card, hit.rect, x, y);
    }
    return false;
}

void otherPress(const TableHit& hit, int x, int y, int kind) {
    const int card = hit.card;
    if (hit.pileName.starts_with("Dest")) {
        const int count = codeCount(pileOf(hit.pileName));
        // Word 1 allows any card back off a foundation; word 2 allows it only while the pile keeps
        // another card behind.
        if (card != 0 && (gameWord(kFoundationTakeBackWord) == 1 ||
                          (gameWord(kFoundationTakeBackWord) == 2 && count > 1)))
            startDrag(card, hit.rect, x, y);
    } else if (hit.pileName.starts_with("Appogg")) {
        // A reserve card lifts when reserveOffersCard allows it. In the reserve-as-row variant the
        // image is shown at the card's place.
        if (reserveOffersCard(pileOf(hit.pileName), card))
            startDrag(card, hit.rect, x, y, gameWord(kReserveVariantWord) == kReserveAsRow);
    } else if (hit.pileName == "Mazzo_Vis") {
        if (card != 0) {
            if (kind == 4)
                TogglePairSelection(card, toRect(hit.rect));
            else
                startDrag(card, hit.rect, x, y);
        } else if (gameWord(kRedealModeWord) > 0 && stockPile().empty() && wastePile().empty()) {
            // An empty waste spot redeals only when both stock and waste are empty and redeals are
            // allowed.
            fnMakeMove(0, "Mazzo_Redeal");
        }
    } else if (hit.pileName == "Mazzo") {
        stockPress(hit, kind);
    }
}

bool reservePeek(const TableHit& hit) {
    if (!hit.pileName.starts_with("Appogg") || hit.card == 0 || fnIsFaceDown(hit.card))
        return false;
    // Only reserves fanned with word 1 or 2 show their covered cards.
    if (gameWord(kReserveFanWord) != 1 && gameWord(kReserveFanWord) != 2)
        return false;
    peek(hit.card, hit.rect, indexOf(hit.pileName, 6));
    return true;
}

} // namespace

bool fnFitsDiscardPile(int card) {
    const int kind = gameKind();
    // False for every kind that does not play tableau cards to the discard pile.
    return playsToDiscard(kind) && fitsDiscard(card, kind);
}

void fnTableMouseDown(MouseButton button, bool /*shift*/, int x, int y) {
    presentation().HidePileSizeHint();
    // No press works until a game runs, and the first press after a double-click is dropped.
    if (!mainWindow.GameRunning)
        return;
    if (mainWindow.DoubleClickPending) {
        mainWindow.DoubleClickPending = false;
        return;
    }
    fnClockTick();
    engineScalars.LastMouseX = static_cast<std::int16_t>(x);
    engineScalars.LastMouseY = static_cast<std::int16_t>(y);
    const TableHit hit = fnHitTestTable(x, y);
    // Every press starts from a one-card drag height; tableauPress widens it for a run.
    mainWindow.DragHeight = mainWindow.CardHeight;
    const int kind = gameKind();

    // Selection games use only the left button, and only through selectionPress.
    if (gameWord(kSelectionTargetWord) != 0) {
        if (button == MouseButton::Left)
            selectionPress(hit, kind);
        return;
    }
    const bool onTableauCard = hit.pileName.starts_with("Fila") && hit.card != 0;
    // A right press only peeks, at a tableau card or a fanned reserve card, and beeps otherwise.
    if (button == MouseButton::Right) {
        const bool peeked =
            onTableauCard ? tableauPress(button, hit, x, y, kind) : reservePeek(hit);
        if (!peeked)
            fnBeep();
        return;
    }
    if (onTableauCard)
        tableauPress(button, hit, x, y, kind);
    else
        otherPress(hit, x, y, kind);
}

} // namespace solitaire
