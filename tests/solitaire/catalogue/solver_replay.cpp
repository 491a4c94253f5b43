/*
 * Holds the solver's model to the engine's rules by comparing the tables each side reaches in one
 * move, named by the model's keys. engineMoves snapshots the engine with captureEngineState, makes
 * each legal action through performOnEngine, and restores the snapshot before the next one,
 * because every try changes the shared engine state. The model side instead steps with apply and
 * undo. movesDisagreement compares the two sets, playRandomMove makes one engine move, and
 * replayOnEngine plays a solver solution by finding, move by move, the actions that reach the
 * model's next key.
 */
#include "solver_replay.h"

#include "catalogue_table.h"

#include "tools/solitaire_solver/engine_table.h"
#include "tools/solitaire_solver/solver.h"

#include "solitaire/engine/play_state.h"

#include <algorithm>

namespace solitaire::catalogue {

namespace {

using KeyPair = std::pair<std::uint64_t, std::uint64_t>;

KeyPair pairOf(solver::Key key) {
    return {key.a, key.b};
}

// The engine's table by the model's key; nothing when it is not the model's kind of table.
std::optional<solver::Key> engineKey(const solver::GameWords& words) {
    // Every winning action maps to kWonKey, so all wins count as one reached table.
    if (engineGameWon())
        return solver::kWonKey;
    std::optional<solver::Table> table = solver::tableOfRunningGame();
    if (!table)
        return std::nullopt;
    return solver::OpenGame(words, std::move(*table)).key();
}

bool pairChosen() {
    // In kinds 3 and 14, a card already selected waits for a second press to complete the pair.
    return !play::selection().empty() && (play::gameKind() == 3 || play::gameKind() == 14);
}

} // namespace

solver::Key keyAfter(solver::OpenGame& model, const solver::Move& move) {
    model.apply(move);
    const solver::Key key = solver::keyOf(model);
    // The model is back on its own table afterwards, so callers can keep using it.
    model.undo(move);
    return key;
}

std::map<KeyPair, std::vector<Action>> engineMoves(const solver::GameWords& words) {
    std::map<KeyPair, std::vector<Action>> reached;
    const EngineState start = captureEngineState();
    const std::optional<solver::Key> own = engineKey(words);
    for (const Action& first : legalActions()) {
        // Each action starts from the same captured table; without this, one action's result would
        // become the next action's start.
        restoreEngineState(start);
        performOnEngine(first);
        if (pairChosen()) {
            // A pair is chosen by a second press.
            const EngineState chosen = captureEngineState();
            for (const Action& second : legalActions()) {
                restoreEngineState(chosen);
                performOnEngine(second);
                // A second press counts only when it changes the table and leaves no half-chosen
                // pair; both presses are kept as the move.
                if (const std::optional<solver::Key> key = engineKey(words);
                    key && key != own && !pairChosen())
                    reached.try_emplace(pairOf(*key), std::vector<Action>{first, second});
            }
            // A first press that starts a pair is never recorded on its own.
            continue;
        }
        // try_emplace keeps the first actions found for a key, so two actions that reach one table
        // give one entry.
        if (const std::optional<solver::Key> key = engineKey(words); key && key != own)
            reached.try_emplace(pairOf(*key), std::vector<Action>{first});
    }
    // Puts the engine back after the last try.
    restoreEngineState(start);
    return reached;
}

std::vector<KeyPair> modelMoves(solver::OpenGame& model) {
    std::vector<solver::Move> moves;
    model.moves(moves);
    const solver::Key own = model.key();
    std::vector<KeyPair> keys;
    for (const solver::Move& move : moves)
        if (const solver::Key key = keyAfter(model, move); key != own)
            keys.push_back(pairOf(key));
    // Sorted and deduplicated, so the list equals the ordered, unique keys of engineMoves' map
    // whenever both sides reach the same tables.
    std::ranges::sort(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

bool playRandomMove(std::mt19937& random) {
    const std::optional<solver::OpenGame> model = solver::modelOfRunningGame();
    if (!model)
        return false;
    const auto reached = engineMoves(model->words());
    if (reached.empty())
        return false;
    auto chosen = reached.begin();
    // The index is drawn modulo the number of reached tables, and the map iterator is advanced
    // that far.
    std::advance(chosen, static_cast<long>(random() % reached.size()));
    for (const Action& action : chosen->second)
        performOnEngine(action);
    return true;
}

std::string movesDisagreement() {
    std::optional<solver::OpenGame> model = solver::modelOfRunningGame();
    if (!model)
        return "the running game is not modelled";
    const auto engine = engineMoves(model->words());
    std::vector<KeyPair> engineKeys;
    for (const auto& [key, actions] : engine)
        engineKeys.push_back(key);
    const std::vector<KeyPair> modelKeys = modelMoves(*model);
    if (engineKeys == modelKeys)
        return "";
    std::string report;
    // Keys the engine reaches but the model does not; binary_search relies on modelKeys being
    // sorted.
    for (const auto& [key, actions] : engine)
        if (!std::ranges::binary_search(modelKeys, key))
            report += "the model misses " + actions.front().what + "; ";
    std::vector<solver::Move> moves;
    model->moves(moves);
    // Model moves that change the table yet reach no table the engine reaches.
    for (const solver::Move& move : moves)
        if (const KeyPair key = pairOf(keyAfter(*model, move));
            key != pairOf(model->key()) && !engine.contains(key))
            report += "the engine refuses " + solver::describe(move) + "; ";
    return report;
}

// The action of a single press or drag of the move's card that reaches the wanted table.
std::optional<Action> actionOfCard(const solver::GameWords& words, int card, solver::Key wanted) {
    const EngineState start = captureEngineState();
    for (const Action& action : legalActions()) {
        // Undo is skipped, so taking back a step never stands in for the move.
        if (action.card != card || action.kind == Action::Kind::Undo)
            continue;
        performOnEngine(action);
        const std::optional<solver::Key> key = engineKey(words);
        // The engine is restored after every try, including the one that matches.
        restoreEngineState(start);
        if (key == wanted)
            return action;
    }
    return std::nullopt;
}

Replay replayOnEngine(solver::OpenGame model, const std::vector<solver::Move>& moves) {
    Replay replay;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const solver::Key wanted = keyAfter(model, moves[i]);
        std::vector<Action> actions;
        // Only moves whose second is 0 try the card's own actions first; all others go straight to
        // the full search.
        if (moves[i].second == 0) {
            if (std::optional<Action> action = actionOfCard(model.words(), moves[i].card, wanted))
                actions.push_back(*action);
        }
        if (actions.empty()) {
            // A pair, or a move the card's own actions do not make: every move of the table.
            const auto reached = engineMoves(model.words());
            if (const auto found = reached.find(pairOf(wanted)); found != reached.end())
                actions = found->second;
        }
        if (actions.empty()) {
            // The index of the first move no action reproduces; the engine keeps the moves already
            // made, and won stays false.
            replay.failedMove = static_cast<int>(i);
            return replay;
        }
        for (const Action& action : actions)
            performOnEngine(action);
        // The model moves only after the engine does, so the next wanted key starts from the same
        // table on both sides.
        model.apply(moves[i]);
    }
    replay.won = engineGameWon();
    return replay;
}

} // namespace solitaire::catalogue
