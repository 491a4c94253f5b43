#pragma once
// Solves an open game: a search over the moves of the compact model, each table met once (by
// its canonical key), a move that can cost nothing (a card home, a pair whose ranks lie all on
// top) made before any other, a table seen to be lost taken no further, the likeliest moves
// tried first: depth first with half the budget, then best first with the other half. A
// search that runs out of tables has seen every table the deal can reach, so a deal it does
// not win is lost.

#include "tools/solitaire_solver/open_game.h"

#include <cstdint>
#include <vector>

namespace solitaire::solver {

enum class Verdict { Won, Lost, Undecided };

struct Solution {
    Verdict verdict = Verdict::Undecided;
    std::vector<Move> moves; // from the dealt table to the win
    std::int64_t tables = 0; // distinct tables met
};

// The key a won table gets, whatever it holds.
inline constexpr Key kWonKey{~0ULL, ~0ULL};
// The table's key, or kWonKey when the game is won.
Key keyOf(const OpenGame& game);

// Searches until the game is won, every reachable table was met, or `tableBudget` tables were
// met. The game is left as it was given; a win's moves are as short as a second walk over
// them makes them.
Solution solve(OpenGame& game, std::int64_t tableBudget);

// The tables met so far, by their keys: an open-addressing set of a fixed number of slots.
class KeySet {
public:
    explicit KeySet(std::int64_t capacity);
    // True when the key was not in the set yet.
    bool insert(Key key);
    std::int64_t size() const { return size_; }

private:
    std::vector<Key> slots_;
    std::uint64_t mask_ = 0;
    std::int64_t size_ = 0;
};

} // namespace solitaire::solver
