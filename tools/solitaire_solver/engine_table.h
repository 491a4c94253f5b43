#pragma once
// The running game of the engine as the compact model sees it: its definition words and its
// table, when every card of it is in sight.

#include "tools/solitaire_solver/open_game.h"

#include <optional>

namespace solitaire::solver {

// The words of the game the engine has dealt (after the deal's own changes to them).
GameWords wordsOfRunningGame();

// The engine's table, or nothing while a card lies in the stock or the waste, face down, or
// under the top card of a squared reserve.
std::optional<Table> tableOfRunningGame();

// The running game as a model, or nothing when its table hides a card or its rules are not
// modelled.
std::optional<OpenGame> modelOfRunningGame();

} // namespace solitaire::solver
