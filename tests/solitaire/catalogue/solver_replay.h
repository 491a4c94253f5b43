#pragma once
// The fast solver's moves on the engine: the tables one move of a player reaches there, named
// by the model's keys, and the replay of a solution through the engine's table handlers. This
// is how the model is held to the engine's rules.

#include "catalogue_player.h"

#include "tools/solitaire_solver/open_game.h"

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace solitaire::catalogue {

// The key of the model's table after the move (kWonKey when it wins).
solver::Key keyAfter(solver::OpenGame& model, const solver::Move& move);

// Every table the engine's legal actions reach from its running table in one move of the
// player (two presses in the pairing games), other than the table itself, each with the
// actions that reach it; the engine is left as it was. `words` are the game's model words.
std::map<std::pair<std::uint64_t, std::uint64_t>, std::vector<Action>>
engineMoves(const solver::GameWords& words);

// The same for the model: the keys of the tables its moves reach, other than its own.
std::vector<std::pair<std::uint64_t, std::uint64_t>> modelMoves(solver::OpenGame& model);

// Makes one of the moves engineMoves finds, drawn by `random`; false when there is none.
bool playRandomMove(std::mt19937& random);

// "" when the model's moves from the engine's running table reach the very tables the engine's
// legal actions reach; else what differs.
std::string movesDisagreement();

struct Replay {
    bool won = false;    // the engine's game is won after the last move
    int failedMove = -1; // the first move no engine action makes, or -1
};
// Makes the solution's moves on the running engine game, each by the actions that reach the
// table the model reaches.
Replay replayOnEngine(solver::OpenGame model, const std::vector<solver::Move>& moves);

} // namespace solitaire::catalogue
