/*
 * Models an open solitaire game for a search. OpenGame keeps the game words and a table of card
 * vectors, lists the legal moves of the game's kind, and applies and undoes them in place. Undo
 * takes cards back from the top of the target pile, so moves must be undone in the reverse order
 * they were applied. The constructor fills a build table for each pair of cards, per pile rule,
 * together with the cards each card can take and a hash value for each prefix of each tableau
 * pile; apply and undo keep those values and inPlay_ in step with the cards. Piles with equal
 * words share a class, which prunes equal moves to empty piles and lets key() ignore the order of
 * such piles.
 */
#include "tools/solitaire_solver/open_game.h"

#include "solitaire/engine/rules.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace solitaire::solver {

namespace {

constexpr int kAce = 1;
constexpr int kJack = 11;
constexpr int kKing = 13;
// Tableau fan word of a tableau laid in lines, which unsupported() refuses.
constexpr int kNoCardsFan = 8;

// Game kinds the model plays besides building: tableau cards to the discard pile, pairs of top
// cards adding up to 14, and the selection game of pairs of one rank.
constexpr int kBuildKind = 0;
// The three discard kinds differ only in fitsDiscard. kDiscardNeighbours refuses a king–ace wrap,
// kDiscardNeighboursNoEmpty refuses a card onto an empty discard pile, and
// kDiscardNeighboursAround allows both.
constexpr int kDiscardNeighbours = 2;
constexpr int kDiscardNeighboursNoEmpty = 12;
constexpr int kDiscardNeighboursAround = 15;
constexpr int kPairsOfFourteen = 3;
constexpr int kPairsOfRank = 14;

bool discardKind(int kind) {
    return kind == kDiscardNeighbours || kind == kDiscardNeighboursNoEmpty ||
           kind == kDiscardNeighboursAround;
}

// Codes above 52 belong to the second deck; subtracting 52 gives the like card of the first deck,
// e.g. 53 becomes 1, so the two share a hash value.
Card reduced(Card card) {
    return card > 52 ? static_cast<Card>(card - 52) : card;
}

// The class of each pile: piles with equal words get equal numbers.
template <typename T> std::vector<int> classesOf(const std::vector<T>& words) {
    // Each pile gets the index of the first earlier pile with equal words, or else its own index;
    // e.g. words {A, B, A} give {0, 1, 0}. A class number is thus always the index of its first
    // member, which the constructor and key() test with classes[c] == c.
    std::vector<int> classes;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto same = std::find(words.begin(), words.begin() + static_cast<long>(i), words[i]);
        classes.push_back(same == words.begin() + static_cast<long>(i)
                              ? static_cast<int>(i)
                              : classes[static_cast<std::size_t>(same - words.begin())]);
    }
    return classes;
}

// All four words as one tuple, so that classesOf can compare piles whole.
auto pileTuple(const GameWords::Pile& p) {
    return std::tuple(p.base, p.direction, p.rule, p.onBase);
}

// A 64-bit mixer of xor-shifts and multiplications, so that neighbouring inputs give unrelated
// outputs.
std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 31;
    x *= 0x7fb5d329728ea185ULL;
    x ^= x >> 27;
    x *= 0x81dadef4bc2dd44dULL;
    x ^= x >> 33;
    return x;
}

// A random-looking value for each card (its like card of the other deck the same) and lane.
Key cardValue(Card card) {
    // Two lanes from different multipliers and offsets, so that a collision needs both 64-bit
    // values to agree.
    const std::uint64_t c = reduced(card);
    return {mix(c * 0x9e3779b97f4a7c15ULL + 1), mix(c * 0xc2b2ae3d27d4eb4fULL + 2)};
}

// Ordered: the value of a pile whose cards are `before` and then `card`.
Key extended(Key before, Card card) {
    // The cards' order matters, so a tableau pile's value is chained card by card from kEmptyPile.
    const Key value = cardValue(card);
    return {mix(before.a ^ value.a) + 0x632be59bd9b4e019ULL,
            mix(before.b + value.b) ^ 0x85157af5c96b5d3bULL};
}

// The value of an empty pile; every pile's chain starts from it.
constexpr Key kEmptyPile{0x510e527fade682d1ULL, 0x9b05688c2b3e6c1fULL};

// Folds one part into a running sum. The result depends on the order of the parts, which is why
// key() sorts each class's members first.
Key combined(Key sum, Key part) {
    return {mix(sum.a + part.a), mix(sum.b ^ (part.b * 0xbf58476d1ce4e5b9ULL + 7))};
}

} // namespace

// Readable text for a move, with piles numbered from 1. Names are indexed by Place's numeric
// value. A pair move prints only its two cards. E.g. three cards led by card 5, going from tableau
// 0 to tableau 2, read "card 5 with 2 more from pile 1 onto pile 3".
std::string describe(const Move& move) {
    auto place = [](Place p, int index) {
        const char* names[] = {"foundation ", "pile ", "reserve ", "discard"};
        return std::string(names[static_cast<int>(p)]) +
               (p == Place::Discard ? "" : std::to_string(index + 1));
    };
    if (move.second != 0)
        return "pair " + std::to_string(move.card) + " and " + std::to_string(move.second);
    return "card " + std::to_string(move.card) +
           (move.count > 1 ? " with " + std::to_string(move.count - 1) + " more" : "") + " from " +
           place(move.fromPlace, move.from) + " onto " + place(move.toPlace, move.to);
}

// Returns the reason the model cannot play these words, or nothing when it can. The only selection
// game let through is pairs of one rank (kind 14 with target 2). Any kind other than building, the
// three discard kinds and the two pair kinds is refused. After that, each pile's rule must lie in
// the set that buildsOn handles.
std::optional<std::string> OpenGame::unsupported(const GameWords& words) {
    const int kind = words.kind;
    const bool pairsOfRank = kind == kPairsOfRank && words.selectionTarget == 2;
    if (words.selectionTarget != 0 && !pairsOfRank)
        return "a selection game other than pairs of one rank";
    if (kind != kBuildKind && !discardKind(kind) && kind != kPairsOfFourteen && !pairsOfRank)
        return "game kind " + std::to_string(kind);
    if (words.foundationTakeBack != 0)
        return "foundation cards taken back";
    if (words.openingRestriction != 0)
        return "an opening restriction";
    if (words.tableauFill != 0)
        return "empty piles filled by the program";
    if (words.tableauFan == kNoCardsFan)
        return "a tableau laid in lines";
    if (kind == kBuildKind && words.groupSize == 0)
        return "group size 0";
    for (const GameWords::Pile& f : words.foundations)
        if (f.rule < 0 || f.rule > 3)
            return "foundation rule " + std::to_string(f.rule);
    for (const GameWords::Pile& t : words.tableau)
        if (!(t.rule >= 0 && t.rule <= 6) && t.rule != 26 && t.rule != 28)
            return "tableau rule " + std::to_string(t.rule);
    for (const int rule : words.reserveRules)
        if (rule == 8 || rule == 13)
            return "reserve rule " + std::to_string(rule);
    return std::nullopt;
}

OpenGame::OpenGame(GameWords words, Table table)
    : words_(std::move(words)), table_(std::move(table)) {
    // Pile words become tuples so that classesOf can compare them.
    std::vector<std::tuple<int, int, int, int>> tableauWords, foundationWords;
    for (const GameWords::Pile& p : words_.tableau)
        tableauWords.push_back(pileTuple(p));
    for (const GameWords::Pile& p : words_.foundations)
        foundationWords.push_back(pileTuple(p));
    tableauClass_ = classesOf(tableauWords);
    foundationClass_ = classesOf(foundationWords);
    reserveClass_ = classesOf(words_.reserveRules);
    const std::size_t tableaus = table_.tableau.size(), foundations = table_.foundations.size();
    // One block of kCodes × kCodes entries for each tableau pile, each foundation, and the
    // sequence rule last, indexed [(block·kCodes + under)·kCodes + moving]. Of the tableau blocks,
    // only those of a class's first pile are filled.
    buildTable_.assign((tableaus + foundations + 1) * kCodes * kCodes, 0);
    buildersOf_.assign(kCodes, {});
    // Groups are checked by the first tableau pile's words. For sequence rule 10, the rule word of
    // that copy is set to 0.
    GameWords::Pile sequence = tableaus > 0 ? words_.tableau[0] : GameWords::Pile{};
    if (words_.groupSequenceRule == 10)
        sequence.rule = 0;
    // Card 0 is no card, and a card never builds on itself, so those entries stay 0.
    for (int under = 1; under < kCodes; ++under)
        for (int moving = 1; moving < kCodes; ++moving) {
            if (under == moving)
                continue;
            const auto u = static_cast<Card>(under), m = static_cast<Card>(moving);
            auto at = [&](std::size_t rules) -> std::uint8_t& {
                return buildTable_[(rules * kCodes + u) * kCodes + m];
            };
            // buildersOf_[u] collects each distinct card that may build on u under any tableau
            // class. safeHomeMove uses it to see whether u is still needed to hold another card.
            for (std::size_t k = 0; k < tableaus; ++k)
                if (tableauClass_[k] == static_cast<int>(k) &&
                    (at(k) = buildsOn(u, m, words_.tableau[k], false, 0, 1)) != 0 &&
                    std::ranges::find(buildersOf_[u], m) == buildersOf_[u].end())
                    buildersOf_[u].push_back(m);
            for (std::size_t f = 0; f < foundations; ++f)
                at(tableaus + f) = buildsOn(u, m, words_.foundations[f], true, 0, 1);
            at(tableaus + foundations) = buildsOn(u, m, sequence, false, 0, 1);
        }
    // Only tableau and reserve cards start in play; cards already on foundations or in the discard
    // pile are out of play.
    for (const auto* piles : {&table_.tableau, &table_.reserves})
        for (const std::vector<Card>& pile : *piles)
            for (const Card card : pile)
                inPlay_[card] = true;
    // Each tableau pile keeps one value per prefix: values[i] is the value of its first i cards,
    // so back() is the whole pile's. Reserving 64 slots keeps later pushes from reallocating.
    tableauValues_.assign(table_.tableau.size(), {kEmptyPile});
    for (std::size_t k = 0; k < table_.tableau.size(); ++k) {
        tableauValues_[k].reserve(64);
        syncValues(static_cast<int>(k));
    }
}

// Discard is a single pile, so its index is ignored.
std::vector<Card>& OpenGame::pile(Place place, int index) {
    switch (place) {
    case Place::Foundation:
        return table_.foundations[static_cast<std::size_t>(index)];
    case Place::Tableau:
        return table_.tableau[static_cast<std::size_t>(index)];
    case Place::Reserve:
        return table_.reserves[static_cast<std::size_t>(index)];
    case Place::Discard:
        break;
    }
    return table_.discard;
}

// CheckFoundationBases: aces (81, 85) or kings (84) start the foundations of that code with as
// many red as black cards, 84 and 85 each suit once.
bool OpenGame::foundationBasesAllow(int code, Card moving) const {
    // Only an ace (codes 81 and 85) or a king (84) may start such a foundation; any other code
    // refuses every card.
    const int rank = rankOf(moving);
    if ((code == 81 || code == 85) ? rank != kAce : code == 84 ? rank != kKing : true)
        return false;
    // The moving card joins the cards already starting foundations of this code. With sameCode
    // such foundations, at most half may start red and at most half black. E.g. four of code 85
    // started by two red aces: limit 2, a third red ace makes red 3 and is refused.
    std::vector<Card> starts{moving};
    int sameCode = 0;
    for (std::size_t i = 0; i < table_.foundations.size(); ++i) {
        if (words_.foundations[i].base != code)
            continue;
        ++sameCode;
        if (!table_.foundations[i].empty())
            starts.push_back(table_.foundations[i].front());
    }
    // No other foundation of this code has started, so the card cannot break the balance.
    if (starts.size() == 1)
        return true;
    const int limit = sameCode / 2;
    int red = 0, black = 0;
    std::array<bool, 4> suitSeen{};
    for (const Card card : starts) {
        ++(isRed(card) ? red : black);
        if (red > limit || black > limit)
            return false;
        const int suit = suitOf(card);
        // Except under code 81, each suit may also start only one of them.
        if (code != 81 && suit >= 0 &&
            std::exchange(suitSeen[static_cast<std::size_t>(suit)], true))
            return false;
    }
    return true;
}

bool OpenGame::emptyPileTakes(Card moving, int base, int startRank, int count) const {
    // A start rank of -1 lets any card fill an empty pile.
    if (startRank == -1)
        return true;
    const int rank = rankOf(moving);
    switch (base) {
    case 81:
    case 84:
    case 85:
        return foundationBasesAllow(base, moving);
    case 86:
        // Base 86 takes a single card only, never a group.
        return count == 1;
    case 87:
        return false; // only from the stock or the waste, which an open game has not
    case 92:
        // Base 92: the card's rank must match the bottom card of every foundation already started,
        // so all of them share one base rank.
        return std::ranges::all_of(table_.foundations, [&](const std::vector<Card>& f) {
            return f.empty() || rankOf(f.front()) == rank;
        });
    case -1:
        return true;
    default:
        // Any other base from ace to king takes exactly that rank; codes outside that range take
        // nothing.
        return base >= kAce && base <= kKing && rank == base;
    }
}

// CanBuildOn for the rules the model knows (unsupported() refuses the others).
bool OpenGame::buildsOn(Card under, Card moving, const GameWords::Pile& pile, bool foundation,
                        int targetCount, int count) const {
    // Under 0 stands for an empty target, which has no suit.
    const int rU = rankOf(under), rM = rankOf(moving);
    const int sU = under == 0 ? 0 : suitOf(under), sM = suitOf(moving);
    const bool empty = rU < 1;
    const int base = pile.base;
    // A foundation starts at its own base; tableau piles use the game's start-rank word.
    const int startRank = foundation ? base : words_.tableauStartRank;
    const bool mayBuildOnBase = foundation || pile.onBase > 0;
    // Rules 4 and 5 never take a card. Rule 26 takes a card one rank away onto a non-empty target
    // holding fewer than three cards. Rule 28 takes any card onto an empty target, else a card of
    // the same suit one rank away. Every other rule goes to BuildsOnCard, or to emptyPileTakes
    // when the target is empty.
    switch (pile.rule) {
    case 4:
    case 5:
        return false;
    case 26:
        return !empty && targetCount < 3 && std::abs(rM - rU) == 1;
    case 28:
        return empty || (sM == sU && std::abs(rM - rU) == 1);
    default:
        break;
    }
    if (empty)
        return emptyPileTakes(moving, base, startRank, count);
    return BuildsOnCard(under, moving, base, mayBuildOnBase, foundation, pile.rule, pile.direction,
                        startRank);
}

bool OpenGame::foundationTakes(int f, Card card) const {
    const std::vector<Card>& pile = table_.foundations[static_cast<std::size_t>(f)];
    // Capacity caps each foundation's size. An empty foundation asks buildsOn with under 0, while
    // a started one checks its top card under its own rules.
    if (static_cast<int>(pile.size()) >= words_.foundationCapacity)
        return false;
    if (!pile.empty())
        return built(foundationRules(f), pile.back(), card);
    return buildsOn(0, card, words_.foundations[static_cast<std::size_t>(f)], true, 0, 1);
}

bool OpenGame::tableauTakes(int k, Card card, int count) const {
    const std::vector<Card>& pile = table_.tableau[static_cast<std::size_t>(k)];
    const GameWords::Pile& rules = words_.tableau[static_cast<std::size_t>(k)];
    // A started pile checks its top card under its class's rules, and rule 26 also caps it below
    // three cards. An empty pile asks buildsOn with the group's count. Under group size -5, a
    // group of two or more must also pass groupMoves with toEmptyPile set, which allows one card
    // less when empty tableau piles exist.
    if (!pile.empty())
        return built(tableauClass_[static_cast<std::size_t>(k)], pile.back(), card) &&
               (rules.rule != 26 || pile.size() < 3);
    if (!buildsOn(0, card, rules, false, 0, count))
        return false;
    // A group going to an empty pile must fit the empty-pile formula too.
    return !(words_.groupSize == -5 && count > 1 && pile.empty()) || groupMoves(count, card, true);
}

bool OpenGame::reserveTakes(int r, Card card) const {
    const int rule = words_.reserveRules[static_cast<std::size_t>(r)];
    // Rule 4 takes nothing. Other reserves take one card, only when empty; rule 9 takes a jack or
    // higher only.
    if (rule == 4)
        return false;
    return table_.reserves[static_cast<std::size_t>(r)].empty() &&
           (rule != 9 || rankOf(card) >= kJack);
}

// fnCheckGroupSize: whether `count` cards from `front` up may move together.
bool OpenGame::groupMoves(int count, Card front, bool toEmptyPile) const {
    // -1 lets any count move, and -12 allows single cards or a group led by a king. Other words
    // compare the count with groupLimit.
    if (words_.groupSize == -1)
        return true;
    if (words_.groupSize == -12)
        return count == 1 || rankOf(front) == kKing;
    return count <= groupLimit(toEmptyPile);
}

int OpenGame::groupLimit(bool toEmptyPile) const {
    const int rule = words_.groupSize;
    // Non-negative words are fixed limits.
    if (rule >= 0)
        return rule;
    const auto empties = [](const std::vector<std::vector<Card>>& piles) {
        return static_cast<int>(std::ranges::count_if(piles, &std::vector<Card>::empty));
    };
    const int emptyTableaus = empties(table_.tableau);
    const int emptyReserves = empties(table_.reserves);
    // E.g. with two empty reserves and one empty tableau pile, -5 allows 4 cards onto a started
    // pile and 3 into an empty one, and -6 allows 3. Any other negative word allows as many cards
    // as there are empty tableau piles, at least one.
    if (rule == -5)
        return emptyTableaus == 0 ? emptyReserves + 1
               : toEmptyPile      ? emptyReserves + emptyTableaus
                                  : emptyReserves + emptyTableaus + 1;
    if (rule == -6)
        return emptyTableaus == 0 ? emptyReserves + 1 : emptyReserves + emptyTableaus;
    return std::max(emptyTableaus, 1);
}

// The cards at the top of the pile that may be picked up as a group by the sequence rule.
int OpenGame::orderedRun(int k) const {
    const std::vector<Card>& cards = table_.tableau[static_cast<std::size_t>(k)];
    const int sequence = words_.groupSequenceRule;
    // Sequence rules other than 1 and 10 let any number of top cards move, up to the whole pile.
    // Otherwise the run counts down from the top while each card builds on the one beneath it.
    if (sequence != 1 && sequence != 10)
        return static_cast<int>(cards.size());
    // The sequence rule 10 builds by suit on the piles' other words (the first pile's: the
    // model takes a game whose piles differ in them for one it does not know).
    const int rules = sequence == 10 ? sequenceRules() : tableauClass_[static_cast<std::size_t>(k)];
    const bool counted = sequence == 1 && words_.tableau[static_cast<std::size_t>(k)].rule == 26;
    // An empty pile gives 0. Otherwise the top card alone is a run of 1, grown until the first
    // card that does not build.
    int run = cards.empty() ? 0 : 1;
    for (std::size_t j = cards.size() - 1; j > 0; --j) {
        if (!built(rules, cards[j - 1], cards[j]) || (counted && cards.size() >= 3))
            break;
        ++run;
    }
    return run;
}

// Lists single-card moves from each tableau top and each offered reserve card to foundations,
// tableau and reserves, then groups from two cards up to orderedRun's length onto other tableau
// piles. Empty piles of one class give the same table, so only the first empty pile of a class is
// tried. A pile's only card, or whole pile, never moves into an empty pile of its own class, since
// the table would not change.
void OpenGame::addBuildMoves(std::vector<Move>& out) const {
    const int tableaus = static_cast<int>(table_.tableau.size());
    const int foundations = static_cast<int>(table_.foundations.size());
    const int reserves = static_cast<int>(table_.reserves.size());
    // Piles that play alike and are empty take one try between them: the tables are the same.
    auto firstEmptyOfClass = [](const std::vector<std::vector<Card>>& piles,
                                const std::vector<int>& classes, int index) {
        for (int i = 0; i < index; ++i)
            if (classes[static_cast<std::size_t>(i)] == classes[static_cast<std::size_t>(index)] &&
                piles[static_cast<std::size_t>(i)].empty())
                return false;
        return true;
    };
    auto addSingle = [&](Place fromPlace, int from, Card card) {
        for (int f = 0; f < foundations; ++f)
            if (foundationTakes(f, card))
                out.push_back({fromPlace, static_cast<std::uint8_t>(from), Place::Foundation,
                               static_cast<std::uint8_t>(f), 1, card, 0});
        // Moving the pile's only card leaves its own pile empty.
        const bool alone = fromPlace == Place::Tableau &&
                           table_.tableau[static_cast<std::size_t>(from)].size() == 1;
        for (int t = 0; t < tableaus; ++t) {
            if (fromPlace == Place::Tableau && t == from)
                continue;
            if (table_.tableau[static_cast<std::size_t>(t)].empty() &&
                (!firstEmptyOfClass(table_.tableau, tableauClass_, t) ||
                 (alone && tableauClass_[static_cast<std::size_t>(t)] ==
                               tableauClass_[static_cast<std::size_t>(from)])))
                continue;
            if (tableauTakes(t, card, 1))
                out.push_back({fromPlace, static_cast<std::uint8_t>(from), Place::Tableau,
                               static_cast<std::uint8_t>(t), 1, card, 0});
        }
        // A reserve card never moves to a reserve of its own class, its own included.
        for (int r = 0; r < reserves; ++r) {
            if (fromPlace == Place::Reserve &&
                (r == from || reserveClass_[static_cast<std::size_t>(r)] ==
                                  reserveClass_[static_cast<std::size_t>(from)]))
                continue;
            if (table_.reserves[static_cast<std::size_t>(r)].empty() &&
                !firstEmptyOfClass(table_.reserves, reserveClass_, r))
                continue;
            if (reserveTakes(r, card))
                out.push_back({fromPlace, static_cast<std::uint8_t>(from), Place::Reserve,
                               static_cast<std::uint8_t>(r), 1, card, 0});
        }
    };
    for (int k = 0; k < tableaus; ++k) {
        const std::vector<Card>& cards = table_.tableau[static_cast<std::size_t>(k)];
        if (cards.empty())
            continue;
        addSingle(Place::Tableau, k, cards.back());
        const int longest = orderedRun(k);
        for (int count = 2; count <= longest; ++count) {
            // A group of count cards is led by the card count−1 below the top; e.g. for count 2,
            // the second card from the top.
            const Card card = cards[cards.size() - static_cast<std::size_t>(count)];
            if (!groupMoves(count, card, false))
                continue;
            const bool wholePile = count == static_cast<int>(cards.size());
            for (int t = 0; t < tableaus; ++t) {
                if (t == k)
                    continue;
                if (table_.tableau[static_cast<std::size_t>(t)].empty() &&
                    (!firstEmptyOfClass(table_.tableau, tableauClass_, t) ||
                     (wholePile && tableauClass_[static_cast<std::size_t>(t)] ==
                                       tableauClass_[static_cast<std::size_t>(k)])))
                    continue;
                if (tableauTakes(t, card, count))
                    out.push_back({Place::Tableau, static_cast<std::uint8_t>(k), Place::Tableau,
                                   static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(count),
                                   card, 0});
            }
        }
    }
    for (int r = 0; r < reserves; ++r) {
        const std::vector<Card>& cards = table_.reserves[static_cast<std::size_t>(r)];
        // A reserve row offers every card it holds, any other reserve only its top card.
        if (words_.reserveRow) {
            for (const Card card : cards)
                addSingle(Place::Reserve, r, card);
        } else if (!cards.empty()) {
            addSingle(Place::Reserve, r, cards.back());
        }
    }
}

// The card must be one rank from the discard's top, e.g. a top 5 takes a 4 or a 6. King–ace wraps
// pass except for kDiscardNeighbours. An empty discard takes any card except for
// kDiscardNeighboursNoEmpty.
bool OpenGame::fitsDiscard(Card card) const {
    const int kind = words_.kind;
    if (table_.discard.empty())
        return kind != kDiscardNeighboursNoEmpty;
    const int a = rankOf(table_.discard.back()), b = rankOf(card);
    const bool wraps = (a == kKing && b == kAce) || (a == kAce && b == kKing);
    if (wraps)
        return kind != kDiscardNeighbours;
    return std::abs(a - b) == 1;
}

// Only tableau tops go to the discard, each as a single card.
void OpenGame::addDiscardMoves(std::vector<Move>& out) const {
    for (std::size_t k = 0; k < table_.tableau.size(); ++k)
        if (const std::vector<Card>& cards = table_.tableau[k];
            !cards.empty() && fitsDiscard(cards.back()))
            out.push_back({Place::Tableau, static_cast<std::uint8_t>(k), Place::Discard, 0, 1,
                           cards.back(), 0});
}

// Each unordered pair of started tableau piles a < b is tried once. A move carries count 2, with
// card from a and second from b. E.g. ranks 6 and 8 pair under kPairsOfFourteen, and two 6s pair
// under pairs of one rank.
void OpenGame::addPairMoves(std::vector<Move>& out) const {
    const auto& piles = table_.tableau;
    for (std::size_t a = 0; a < piles.size(); ++a)
        for (std::size_t b = a + 1; b < piles.size(); ++b) {
            if (piles[a].empty() || piles[b].empty())
                continue;
            const int ra = rankOf(piles[a].back()), rb = rankOf(piles[b].back());
            if (words_.kind == kPairsOfFourteen ? ra + rb == 14 : ra == rb)
                out.push_back({Place::Tableau, static_cast<std::uint8_t>(a), Place::Tableau,
                               static_cast<std::uint8_t>(b), 2, piles[a].back(), piles[b].back()});
        }
}

void OpenGame::moves(std::vector<Move>& out) const {
    // Cleared first, so one vector can be reused across calls. unsupported() keeps out other
    // kinds, so the last branch serves both pair kinds.
    out.clear();
    if (discardKind(words_.kind))
        addDiscardMoves(out);
    else if (words_.kind == kBuildKind)
        addBuildMoves(out);
    else
        addPairMoves(out);
}

void OpenGame::apply(const Move& move) {
    // Cards move first, then inPlay_ and the prefix values follow the new piles; undo keeps the
    // same order.
    applyCards(move);
    syncMoved(move, true);
}

void OpenGame::undo(const Move& move) {
    undoCards(move);
    syncMoved(move, false);
}

void OpenGame::syncMoved(const Move& move, bool applied) {
    // Cards leave play only for the foundations and the discard pile, one at a time or as a
    // pair.
    if (move.toPlace == Place::Foundation || move.toPlace == Place::Discard || move.second != 0) {
        inPlay_[move.card] = !applied;
        inPlay_[move.second] = !applied && move.second != 0;
    }
    // Only tableau piles carry prefix values; syncValues trims or extends them to the pile's new
    // length.
    if (move.fromPlace == Place::Tableau)
        syncValues(move.from);
    if (move.toPlace == Place::Tableau)
        syncValues(move.to);
}

void OpenGame::applyCards(const Move& move) {
    // A pair takes both tops to the discard, card first then second, which undoCards relies on
    // when it drops the last two.
    if (move.second != 0) {
        table_.tableau[move.from].pop_back();
        table_.tableau[move.to].pop_back();
        table_.discard.push_back(move.card);
        table_.discard.push_back(move.second);
        return;
    }
    std::vector<Card>& from = pile(move.fromPlace, move.from);
    std::vector<Card>& to = pile(move.toPlace, move.to);
    // A reserve row gives up the chosen card wherever it lies in the row.
    if (move.fromPlace == Place::Reserve && words_.reserveRow) {
        from.erase(std::ranges::find(from, move.card));
        to.push_back(move.card);
        return;
    }
    // Otherwise the top count cards move as one block and keep their order.
    to.insert(to.end(), from.end() - move.count, from.end());
    from.resize(from.size() - move.count);
}

void OpenGame::undoCards(const Move& move) {
    // A pair is reversed by dropping the discard's last two cards and returning each to its pile.
    if (move.second != 0) {
        table_.discard.resize(table_.discard.size() - 2);
        table_.tableau[move.from].push_back(move.card);
        table_.tableau[move.to].push_back(move.second);
        return;
    }
    std::vector<Card>& from = pile(move.fromPlace, move.from);
    std::vector<Card>& to = pile(move.toPlace, move.to);
    // Other moves take the top count cards of the target back onto the source, in their order.
    from.insert(from.end(), to.end() - move.count, to.end());
    to.resize(to.size() - move.count);
}

bool OpenGame::won() const {
    // The game is won once no card remains in the tableau or the reserves; foundations and the
    // discard pile are not checked.
    return std::ranges::all_of(table_.tableau, &std::vector<Card>::empty) &&
           std::ranges::all_of(table_.reserves, &std::vector<Card>::empty);
}

// Counts built pairs from the top down, under the pile's class rules. E.g. a pile whose top three
// cards each build on the one beneath, but whose fourth card breaks the run, gives 2. An empty
// pile or a single card gives 0.
int OpenGame::builtCards(int k) const {
    const std::vector<Card>& cards = table_.tableau[static_cast<std::size_t>(k)];
    const int rules = tableauClass_[static_cast<std::size_t>(k)];
    int count = 0;
    for (std::size_t j = cards.size(); j > 1; --j, ++count)
        if (!built(rules, cards[j - 2], cards[j - 1]))
            break;
    return count;
}

int OpenGame::cardsHome() const {
    // Cards that have left play: the discard pile plus every foundation.
    int home = static_cast<int>(table_.discard.size());
    for (const std::vector<Card>& f : table_.foundations)
        home += static_cast<int>(f.size());
    return home;
}

// Hashes the table for the search. Each class's pile values are sorted and then combined, and each
// class is closed by a marker of its index. Swapping piles within a class keeps the key, while
// piles of different classes stay apart.
Key OpenGame::key() const {
    Key sum{};
    // Each class's piles in the order of their values, so that piles that play alike may lie
    // in any order.
    auto addClasses = [&](std::size_t piles, const std::vector<int>& classes, auto&& valueOf) {
        for (std::size_t c = 0; c < piles; ++c) {
            if (classes[c] != static_cast<int>(c))
                continue;
            std::array<Key, 32> members;
            std::size_t count = 0;
            for (std::size_t i = c; i < piles && count < members.size(); ++i)
                if (classes[i] == static_cast<int>(c))
                    members[count++] = valueOf(i);
            std::sort(
                members.begin(), members.begin() + static_cast<long>(count),
                [](const Key& x, const Key& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
            for (std::size_t m = 0; m < count; ++m)
                sum = combined(sum, members[m]);
            // The class marker keeps piles from running into the next class's piles.
            sum = combined(sum, {c + 1, c + 1});
        }
    };
    addClasses(table_.tableau.size(), tableauClass_,
               [this](std::size_t k) { return tableauValues_[k].back(); });
    addClasses(table_.reserves.size(), reserveClass_, [this](std::size_t r) {
        // A row sums its card values, which ignores their order; a stacked reserve chains them in
        // order.
        Key value = kEmptyPile;
        for (const Card card : table_.reserves[r]) {
            if (words_.reserveRow) { // a row's cards in any order
                const Key v = cardValue(card);
                value = {value.a + v.a, value.b + v.b};
            } else {
                value = extended(value, card);
            }
        }
        return value;
    });
    // A foundation is read by its count, its bottom card and its top card.
    addClasses(table_.foundations.size(), foundationClass_, [this](std::size_t f) {
        const std::vector<Card>& cards = table_.foundations[f];
        if (cards.empty())
            return kEmptyPile;
        // Seeded by the count in both lanes, then the bottom card, then the top card; foundations
        // that agree on all three hash alike.
        return extended(extended(Key{cards.size(), cards.size()}, cards.front()), cards.back());
    });
    // Discard kinds depend on the discard's top card, so it joins the key; the other kinds ignore
    // the discard.
    if (discardKind(words_.kind) && !table_.discard.empty())
        sum = combined(sum, cardValue(table_.discard.back()));
    return sum;
}

void OpenGame::syncValues(int k) {
    // Drops values beyond the pile's length + 1, then chains on from the last one kept. A move of
    // n cards onto a pile therefore computes only n values. values[0], the empty pile's value, is
    // never dropped.
    const std::vector<Card>& cards = table_.tableau[static_cast<std::size_t>(k)];
    std::vector<Key>& values = tableauValues_[static_cast<std::size_t>(k)];
    values.resize(std::min(values.size(), cards.size() + 1));
    while (values.size() < cards.size() + 1)
        values.push_back(extended(values.back(), cards[values.size() - 1]));
}

// Pairs of one rank, or of two ranks adding up to 14: the rank a card pairs with.
int OpenGame::partnerRank(int rank) const {
    // E.g. under kPairsOfFourteen a 6 pairs with an 8, and a 7 with a 7; under pairs of one rank
    // each rank pairs with itself.
    return words_.kind == kPairsOfFourteen ? 14 - rank : rank;
}

// Finds a pair move that cannot cost a win. Each remaining card of some rank, and of its partner
// rank, must lie on a pile top, so all of them go however they pair. The first pair move holding
// that rank is returned.
std::optional<Move> OpenGame::safePair() const {
    // Indexed by rank 1 to 13; slot 0 stays unused.
    std::array<int, 14> inPlay{}, onTop{};
    for (const std::vector<Card>& pile : table_.tableau) {
        for (const Card card : pile)
            ++inPlay[static_cast<std::size_t>(rankOf(card))];
        if (!pile.empty())
            ++onTop[static_cast<std::size_t>(rankOf(pile.back()))];
    }
    // Every card left of the two ranks lies on top: however they pair, they all go.
    for (int rank = 1; rank <= 13; ++rank) {
        const auto r = static_cast<std::size_t>(rank),
                   p = static_cast<std::size_t>(partnerRank(rank));
        if (inPlay[r] == 0 || onTop[r] != inPlay[r] || onTop[p] != inPlay[p])
            continue;
        std::vector<Move> pairs;
        addPairMoves(pairs);
        for (const Move& move : pairs)
            if (rankOf(move.card) == rank || rankOf(move.second) == rank)
                return move;
    }
    return std::nullopt;
}

// Only the pair kinds can be proved hopeless here; other kinds always return false.
bool OpenGame::hopeless() const {
    if (words_.kind != kPairsOfFourteen && words_.kind != kPairsOfRank)
        return false;
    std::array<int, 14> inPlay{};
    for (const std::vector<Card>& pile : table_.tableau)
        for (const Card card : pile)
            ++inPlay[static_cast<std::size_t>(rankOf(card))];
    for (const std::vector<Card>& pile : table_.tableau) {
        std::array<int, 14> here{};
        for (const Card card : pile)
            ++here[static_cast<std::size_t>(rankOf(card))];
        for (int rank = 1; rank <= 13; ++rank) {
            const auto r = static_cast<std::size_t>(rank),
                       p = static_cast<std::size_t>(partnerRank(rank));
            // Cards that pair among themselves: more than half of them in one pile leave one
            // there that can meet its partner only under itself.
            if (r == p && 2 * here[r] > inPlay[r])
                return true;
            // The last card of a rank and its last partner in one pile: one covers the other.
            if (r != p && inPlay[r] == 1 && here[r] == 1 && here[p] == 1)
                return true;
        }
    }
    return false;
}

// Returns a move that a search may take without branching. Pair kinds defer to safePair. For
// building, it gives the first tableau top, then reserve card, that a foundation takes at no cost;
// other kinds get nothing.
std::optional<Move> OpenGame::safeHomeMove() const {
    if (words_.kind == kPairsOfFourteen || words_.kind == kPairsOfRank)
        return safePair();
    if (words_.kind != kBuildKind)
        return std::nullopt;
    // A foundation whose base is 81 or 84 is never free, and one with base 92 is not free while
    // every foundation is empty. The move is refused when another foundation that plays
    // differently could also take the card.
    auto costsNothing = [&](Card card, int f) {
        const int base = words_.foundations[static_cast<std::size_t>(f)].base;
        if (base == 81 || base == 84)
            return false;
        if (base == 92 && std::ranges::all_of(table_.foundations, &std::vector<Card>::empty))
            return false;
        // Every foundation that takes it is empty and plays alike, or only this one takes it.
        for (int g = 0; g < static_cast<int>(table_.foundations.size()); ++g)
            if (g != f && foundationTakes(g, card) &&
                !(table_.foundations[static_cast<std::size_t>(g)].empty() &&
                  table_.foundations[static_cast<std::size_t>(f)].empty() &&
                  foundationClass_[static_cast<std::size_t>(g)] ==
                      foundationClass_[static_cast<std::size_t>(f)]))
                return false;
        // A like card of the other deck could take its place on the foundation.
        const int twin = card > 52 ? card - 52 : card + 52;
        if (twin < kCodes && inPlay_[static_cast<std::size_t>(twin)])
            return false;
        // The card must also not be needed under another card still in play that could build on
        // it.
        return std::ranges::none_of(
            buildersOf_[card], [&](Card builder) { return builder != card && inPlay_[builder]; });
    };
    auto tryCard = [&](Place place, int index, Card card) -> std::optional<Move> {
        for (int f = 0; f < static_cast<int>(table_.foundations.size()); ++f)
            if (foundationTakes(f, card) && costsNothing(card, f))
                return Move{place,
                            static_cast<std::uint8_t>(index),
                            Place::Foundation,
                            static_cast<std::uint8_t>(f),
                            1,
                            card,
                            0};
        return std::nullopt;
    };
    // Tableau tops are tried before reserve cards, and the first free move found is returned.
    for (std::size_t k = 0; k < table_.tableau.size(); ++k)
        if (!table_.tableau[k].empty())
            if (auto move = tryCard(Place::Tableau, static_cast<int>(k), table_.tableau[k].back()))
                return move;
    for (std::size_t r = 0; r < table_.reserves.size(); ++r) {
        const std::vector<Card>& cards = table_.reserves[r];
        if (words_.reserveRow) {
            for (const Card card : cards)
                if (auto move = tryCard(Place::Reserve, static_cast<int>(r), card))
                    return move;
        } else if (!cards.empty()) {
            if (auto move = tryCard(Place::Reserve, static_cast<int>(r), cards.back()))
                return move;
        }
    }
    return std::nullopt;
}

} // namespace solitaire::solver
