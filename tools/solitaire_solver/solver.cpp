#include "tools/solitaire_solver/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <queue>
#include <unordered_map>

namespace solitaire::solver {

namespace {

// The key no table has (an empty slot).
constexpr Key kNoKey{};

Key stored(Key key) {
    if (key == kNoKey)
        key.b = 1;
    return key;
}

// How near a win the table looks: cards home; cards built in order; no card lying above a
// lower card of its suit, which must go home first; free cells free and piles empty.
int promise(const OpenGame& game) {
    const Table& table = game.table();
    if (!game.buildGame()) {
        // Pairing and discard games: cards gone, and the cards left in even piles, so that
        // more top cards stay in play.
        int score = 1000 * game.cardsHome();
        for (const std::vector<Card>& pile : table.tableau)
            score -= static_cast<int>(pile.size() * pile.size());
        return score;
    }
    int score = 100 * game.cardsHome();
    for (std::size_t k = 0; k < table.tableau.size(); ++k) {
        const std::vector<Card>& pile = table.tableau[k];
        if (pile.empty()) {
            score += 20;
            continue;
        }
        score += 5 * game.builtCards(static_cast<int>(k));
        std::array<int, 4> lowest{99, 99, 99, 99};
        for (const Card card : pile) {
            const int suit = suitOf(card);
            if (suit < 0)
                continue; // no card
            int& low = lowest[static_cast<std::size_t>(suit)];
            if (rankOf(card) > low)
                score -= 10;
            low = std::min(low, rankOf(card));
        }
    }
    if (!game.words().reserveRow)
        for (const std::vector<Card>& reserve : table.reserves)
            score -= 15 * static_cast<int>(reserve.size());
    return score;
}

// Takes back the moves, made in their order, the last first.
void takeBack(OpenGame& game, const std::vector<Move>& moves) {
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
        game.undo(*it);
}

// A depth-first search wanders: its win may pass a table from which a later table of the win
// is one move away. The win is walked again, each move going to the latest table of the win
// that one move reaches (tables alike by their keys, so the model's piles may lie in another
// order than on the first walk: the moves are chosen anew).
std::vector<Move> shortened(OpenGame& game, const std::vector<Move>& moves) {
    std::unordered_map<std::uint64_t, std::size_t> latest; // key.a -> place on the win
    std::vector<Key> keys{keyOf(game)};
    for (const Move& move : moves) {
        game.apply(move);
        keys.push_back(keyOf(game));
    }
    takeBack(game, moves);
    for (std::size_t i = 0; i < keys.size(); ++i)
        latest[keys[i].a] = i;
    std::vector<Move> walk, choices;
    for (std::size_t at = 0; at + 1 < keys.size();) {
        game.moves(choices);
        std::optional<Move> best;
        std::size_t bestPlace = at;
        for (const Move& move : choices) {
            game.apply(move);
            const Key key = keyOf(game);
            game.undo(move);
            const auto found = latest.find(key.a);
            if (found != latest.end() && found->second > bestPlace && keys[found->second] == key) {
                best = move;
                bestPlace = found->second;
            }
        }
        if (best) {
            game.apply(*best);
            walk.push_back(*best);
            at = bestPlace;
        }
        if (!best || at + 1 == keys.size()) {
            takeBack(game, walk);
            // Without a move to the next table (which the rules' symmetry rules out) the win
            // is kept as it was found.
            return best ? walk : moves;
        }
    }
    return moves;
}

} // namespace

Key keyOf(const OpenGame& game) {
    return game.won() ? kWonKey : game.key();
}

KeySet::KeySet(std::int64_t capacity) {
    const auto slots =
        std::bit_ceil(static_cast<std::uint64_t>(std::max<std::int64_t>(capacity, 16)) * 3 / 2);
    slots_.assign(slots, kNoKey);
    mask_ = slots - 1;
}

bool KeySet::insert(Key key) {
    key = stored(key);
    for (std::uint64_t i = key.a & mask_;; i = (i + 1) & mask_) {
        Key& slot = slots_[i];
        if (slot == key)
            return false;
        if (slot == kNoKey) {
            slot = key;
            ++size_;
            return true;
        }
    }
}

namespace {

// Best first: the most promising table met so far is taken up next.
Solution solveBestFirst(OpenGame& game, std::int64_t tableBudget) {
    Solution solution;
    KeySet met(tableBudget + 1);
    met.insert(game.key());
    // Each table met, by the move from the table it was met from; the open tables by promise,
    // the latest first among equals.
    struct Node {
        std::int32_t parent;
        std::int32_t depth;
        Move move;
    };
    std::vector<Node> nodes{{-1, 0, {}}};
    struct Open {
        int promise;
        std::int32_t node;
        bool operator<(const Open& other) const {
            return promise != other.promise ? promise < other.promise : node < other.node;
        }
    };
    std::priority_queue<Open> open;
    open.push({0, 0});
    // The game lies at table `at`; it is walked to another table through their nearest
    // common table.
    std::int32_t at = 0;
    std::vector<Move> down;
    auto nodeAt = [&](std::int32_t n) -> const Node& { return nodes[static_cast<std::size_t>(n)]; };
    auto walkTo = [&](std::int32_t target) {
        down.clear();
        std::int32_t from = at;
        while (nodeAt(from).depth > nodeAt(target).depth) {
            game.undo(nodeAt(from).move);
            from = nodeAt(from).parent;
        }
        while (nodeAt(target).depth > nodeAt(from).depth) {
            down.push_back(nodeAt(target).move);
            target = nodeAt(target).parent;
        }
        while (from != target) {
            game.undo(nodeAt(from).move);
            from = nodeAt(from).parent;
            down.push_back(nodeAt(target).move);
            target = nodeAt(target).parent;
        }
        for (auto it = down.rbegin(); it != down.rend(); ++it)
            game.apply(*it);
    };
    auto finish = [&](Verdict verdict, std::optional<Move> last) {
        std::vector<Move> path;
        if (last)
            path.push_back(*last);
        for (std::int32_t n = at; n > 0; n = nodeAt(n).parent)
            path.push_back(nodeAt(n).move);
        std::reverse(path.begin(), path.end());
        walkTo(0);
        solution.verdict = verdict;
        solution.tables = met.size();
        if (verdict == Verdict::Won)
            solution.moves = shortened(game, path);
        return solution;
    };
    std::vector<Move> moves;
    while (!open.empty()) {
        const std::int32_t node = open.top().node;
        open.pop();
        walkTo(node);
        at = node;
        if (game.hopeless())
            continue;
        if (const std::optional<Move> home = game.safeHomeMove())
            moves.assign(1, *home);
        else
            game.moves(moves);
        for (const Move& move : moves) {
            game.apply(move);
            if (game.won()) {
                game.undo(move);
                return finish(Verdict::Won, move);
            }
            if (met.insert(game.key())) {
                nodes.push_back({node, nodeAt(node).depth + 1, move});
                open.push({promise(game), static_cast<std::int32_t>(nodes.size() - 1)});
            }
            game.undo(move);
            if (met.size() > tableBudget)
                return finish(Verdict::Undecided, std::nullopt);
        }
    }
    return finish(Verdict::Lost, std::nullopt);
}

// Depth first: the likeliest move first, the search going on from the table it reaches.
Solution solveDepthFirst(OpenGame& game, std::int64_t tableBudget) {
    Solution solution;
    KeySet met(tableBudget + 1);
    met.insert(game.key());
    // The moves still to try at each depth; the vectors are kept for reuse.
    struct Frame {
        std::vector<Move> moves;
        std::size_t next = 0;
    };
    std::vector<Frame> frames;
    std::vector<Move>& path = solution.moves;
    std::vector<std::pair<int, Move>> scored;
    std::size_t depth = 0;
    auto expand = [&] {
        if (frames.size() <= depth)
            frames.resize(depth + 1);
        Frame& frame = frames[depth];
        frame.next = 0;
        if (game.hopeless()) {
            frame.moves.clear();
        } else if (const std::optional<Move> home = game.safeHomeMove()) {
            frame.moves.assign(1, *home);
        } else {
            game.moves(frame.moves);
            scored.clear();
            for (const Move& move : frame.moves) {
                game.apply(move);
                scored.emplace_back(promise(game), move);
                game.undo(move);
            }
            std::stable_sort(scored.begin(), scored.end(),
                             [](const auto& x, const auto& y) { return x.first > y.first; });
            for (std::size_t i = 0; i < scored.size(); ++i)
                frame.moves[i] = scored[i].second;
        }
        ++depth;
    };
    expand();
    while (depth > 0) {
        Frame& frame = frames[depth - 1];
        if (frame.next == frame.moves.size()) {
            --depth;
            if (!path.empty()) {
                game.undo(path.back());
                path.pop_back();
            }
            continue;
        }
        const Move move = frame.moves[frame.next++];
        game.apply(move);
        if (game.won()) {
            path.push_back(move);
            solution.verdict = Verdict::Won;
            solution.tables = met.size();
            // The game is left as it was given.
            takeBack(game, path);
            path = shortened(game, path);
            return solution;
        }
        if (!met.insert(game.key())) {
            game.undo(move);
            continue;
        }
        if (met.size() > tableBudget) {
            game.undo(move);
            takeBack(game, path);
            path.clear();
            solution.verdict = Verdict::Undecided;
            solution.tables = met.size();
            return solution;
        }
        path.push_back(move);
        expand();
    }
    solution.verdict = Verdict::Lost;
    solution.tables = met.size();
    return solution;
}

} // namespace

Solution solve(OpenGame& game, std::int64_t tableBudget) {
    if (game.won())
        return {Verdict::Won, {}, 0};
    // The two searches find different wins soonest: the depth-first one where a good line is
    // followed through, the best-first one where the first moves mislead. Each decides alone.
    const Solution depthFirst = solveDepthFirst(game, tableBudget / 2);
    if (depthFirst.verdict != Verdict::Undecided)
        return depthFirst;
    Solution bestFirst = solveBestFirst(game, tableBudget - tableBudget / 2);
    bestFirst.tables += depthFirst.tables;
    return bestFirst;
}

} // namespace solitaire::solver
