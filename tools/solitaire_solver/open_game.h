#pragma once
// A compact model of an open patience game (every card in sight, no stock): the table as small
// arrays of card codes and the game's rules as read from its definition words, with the moves
// a player can make, their undoing, and the table's canonical key. It follows the engine's build
// rules (solitaire/engine/rules.cpp) for the words it knows and says which it does not, so that
// a game it cannot model exactly is never solved by it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace solitaire::solver {

using Card = std::uint8_t; // the engine's card code 1..104; 0 for no card

// The definition words the model reads, as the game has them once dealt (the deal may set the
// foundations' base ranks).
struct GameWords {
    int kind = 0;            // game kind
    int selectionTarget = 0; // selection games: the pairs of equal ranks (2) only
    int groupSize = 1;
    int groupSequenceRule = 0;
    int foundationCapacity = 13;
    int foundationTakeBack = 0;
    int openingRestriction = 0;
    int tableauFill = 0;
    int tableauFan = 1;
    int tableauStartRank = 0; // the first foundation's base code, which tableau rules compare
    struct Pile {
        int base = 0;
        int direction = 0;
        int rule = 0;
        int onBase = 0;
    };
    std::vector<Pile> foundations;
    std::vector<Pile> tableau;
    std::vector<int> reserveRules;
    bool reserveRow = false; // every card of a reserve may be taken, not only its top
};

// The table: each pile bottom card first.
struct Table {
    std::vector<std::vector<Card>> foundations;
    std::vector<std::vector<Card>> tableau;
    std::vector<std::vector<Card>> reserves;
    std::vector<Card> discard;
    bool operator==(const Table&) const = default;
};

enum class Place : std::uint8_t { Foundation, Tableau, Reserve, Discard };

// One move. A build moves `count` cards (the group from `card` up) from one pile to another; a
// discard game's move puts the tableau pile `from`'s top card on the discard pile; a pairing
// game's move discards the top cards `card` of pile `from` and `second` of pile `to`.
struct Move {
    Place fromPlace = Place::Tableau;
    std::uint8_t from = 0;
    Place toPlace = Place::Tableau;
    std::uint8_t to = 0;
    std::uint8_t count = 1;
    Card card = 0;
    Card second = 0;
    bool operator==(const Move&) const = default;
};
std::string describe(const Move& move);

// 128 bits that name a table up to what cannot matter: piles of equal standing in any order,
// a free cell's card wherever it lies, the two decks' like cards alike.
struct Key {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool operator==(const Key&) const = default;
};

class OpenGame {
public:
    // Why the words cannot be modelled, or nothing when they can.
    static std::optional<std::string> unsupported(const GameWords& words);

    OpenGame(GameWords words, Table table);

    const Table& table() const { return table_; }
    const GameWords& words() const { return words_; }

    // Every move the rules allow now.
    void moves(std::vector<Move>& out) const;
    void apply(const Move& move);
    // Takes back the last move applied (moves are undone in reverse order).
    void undo(const Move& move);
    bool won() const;
    Key key() const;

    // A move that can cost nothing, so that making it keeps every win the table has. In a
    // building game a card to a foundation: no card in play could ever be built on it in the
    // tableau, no like card could take its place there, and it sets no base for the others.
    // In a pairing game a pair of two ranks whose every card left lies on top.
    std::optional<Move> safeHomeMove() const;
    // Whether the table can be seen to be lost: in a pairing game, a card that can meet its
    // last partners only under itself.
    bool hopeless() const;
    // Cards on the foundations and the discard pile.
    int cardsHome() const;
    // Cards at the top of tableau pile k lying on the card they are built on by its rules.
    int builtCards(int k) const;
    bool buildGame() const { return words_.kind == 0; }

private:
    bool foundationTakes(int f, Card card) const;
    bool tableauTakes(int k, Card card, int count) const;
    bool reserveTakes(int r, Card card) const;
    bool buildsOn(Card under, Card moving, const GameWords::Pile& pile, bool foundation,
                  int targetCount, int pileCount) const;
    bool emptyPileTakes(Card moving, int base, int startRank, int count) const;
    bool foundationBasesAllow(int code, Card moving) const;
    bool groupMoves(int count, Card front, bool toEmptyPile) const;
    int groupLimit(bool toEmptyPile) const;
    int orderedRun(int k) const;
    bool fitsDiscard(Card card) const;
    int partnerRank(int rank) const;
    std::optional<Move> safePair() const;
    void addBuildMoves(std::vector<Move>& out) const;
    void addDiscardMoves(std::vector<Move>& out) const;
    void addPairMoves(std::vector<Move>& out) const;
    std::vector<Card>& pile(Place place, int index);
    void applyCards(const Move& move);
    void undoCards(const Move& move);
    void syncMoved(const Move& move, bool applied);
    // Brings tableau pile k's values up to its cards.
    void syncValues(int k);

    GameWords words_;
    Table table_;
    // Classes of equal standing, for the canonical key.
    std::vector<int> tableauClass_;
    std::vector<int> foundationClass_;
    std::vector<int> reserveClass_;
    // Whether a card may lie on another (neither 0) by the rules of each tableau class (table
    // c for the class whose first pile is c), each foundation (table tableau count + f) and
    // the group sequence rule: looked up, not worked out, while the search runs.
    static constexpr int kCodes = 105;
    bool built(int rules, Card under, Card moving) const {
        return buildTable_[(static_cast<std::size_t>(rules) * kCodes + under) * kCodes + moving] !=
               0;
    }
    int foundationRules(int f) const { return static_cast<int>(table_.tableau.size()) + f; }
    int sequenceRules() const {
        return static_cast<int>(table_.tableau.size() + table_.foundations.size());
    }
    std::vector<std::uint8_t> buildTable_;
    // Per card, the cards the tableau's rules build on it.
    std::vector<std::vector<Card>> buildersOf_;
    std::array<bool, kCodes> inPlay_{}; // the cards in the tableau and the reserves
    // Per tableau pile the value of each of its bottom parts (element h: its first h cards),
    // kept as cards come and go on top, so that a key costs a look-up per pile.
    std::vector<std::vector<Key>> tableauValues_;
};

// Rank 1..13, suit 0..3 (hearts, diamonds, clubs, spades) and colour of a card code.
inline int rankOf(int card) {
    const int c = card > 52 ? card - 52 : card;
    return c < 1 || c > 52 ? -1 : (c - 1) % 13 + 1;
}
inline int suitOf(int card) {
    const int c = card > 52 ? card - 52 : card;
    return c < 1 || c > 52 ? -1 : (c - 1) / 13;
}
inline bool isRed(int card) {
    return card <= 26 || (card >= 53 && card <= 78);
}

} // namespace solitaire::solver
