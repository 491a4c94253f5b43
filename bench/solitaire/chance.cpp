// Measures a game's chance of winning over the deals of the first game numbers (the deals the
// catalogue check draws from the seeds 1, 2, ...), playing the real rules through the engine's
// mouse handlers with Autoplay off.
//
// A game whose every card is in sight from the deal (no stock, nothing face down, no squared
// pile of more than one card) is solved by the open-game solver (tools/solitaire_solver): a
// search of the deal's tables either wins it, proves it lost by meeting every table the deal
// can reach, or leaves it undecided when it has met its budget of tables. Every win it finds
// is played through the engine to the end before it counts; a game the solver cannot model is
// searched through the engine instead. A game with hidden cards is played blind: a player that
// searches only the moves that show no new card, chooses the best table it found by what it
// sees, and then makes the move that shows a card (turning one, the stock, a gap filled from
// the stock) for good; it never goes back over a card it has seen, so its rate is a floor for
// a player.
//
//   solitaire_chance [--numbers N] [--first F] [--budget B] [--look ACTIONS] [--verbose]
//                    [--engine-search] [--check-moves STEPS] ID...
//
// --budget bounds the work on one deal: the tables the solver meets in an open game, the
// actions the blind player tries in a game with hidden cards. --look bounds the actions the
// blind player tries before each card it shows (1000 unless told). --engine-search solves an
// open game through the engine's own search (slow; a check on the solver's verdicts), and
// --check-moves compares the solver's moves with the engine's along a random game of that
// many steps.
//
// It plays the built program folder's GAMES.DAT. The counts it prints are the ones the game
// files quote (solitaire/data/games/README.md).

#include "tests/solitaire/catalogue/catalogue_player.h"
#include "tests/solitaire/catalogue/catalogue_table.h"
#include "tests/solitaire/catalogue/solver_replay.h"
#include "tests/solitaire/engine/play_settings.h"
#include "tools/solitaire_solver/engine_table.h"
#include "tools/solitaire_solver/solver.h"

#include "solitaire/engine/cards.h"
#include "solitaire/engine/game_definition.h"
#include "solitaire/engine/piles.h"
#include "solitaire/engine/play_state.h"
#include "solitaire/engine/shared_state.h"
#include "solitaire/engine/utils.h"

#include "platform/app/beep.h"
#include "platform/app/clock.h"
#include "platform/app/messagebox.h"
#include "platform/app/screen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace solitaire;
using namespace solitaire::play;
using solitaire::catalogue::Action;
using solitaire::catalogue::EngineState;

constexpr int kSquaredFan = 3;
// The blind player's turns end when it has made this many: a stock gone through without
// limit could otherwise bring it round for ever.
constexpr int kMaxTurns = 1500;
// Actions the blind player tries, unless told otherwise, to find its best table before each
// move that shows a card.
constexpr int kLookAhead = 1000;

// The engine as the program sets it up: the preferences start-up leaves (automatic face-up,
// animations and shadows off, score counted), a window large enough for every game's table
// with B cards, Autoplay off.
void setUpEngine() {
    fnCreateSharedObjects();
    fnFillCardTableAndPiles();
    testing::writePlaySettings(std::string(ZV_DIST_DIR) + "/Zevodadu/");
    testing::setPlayWindow(1280, 960);
    mainWindow.AutoPlayChecked = false;
}

// The cards a player sees: all but those in the stock, the face-down ones and those under the
// top card of a squared reserve. The waste's cards were each seen as they were turned, and a
// squared tableau pile holds only cards once seen.
std::vector<bool> visibleCards() {
    std::vector<bool> seen(kCardCount + 1, false);
    auto show = [&](std::string_view pile, bool topOnly) {
        const int count = codeCount(pile);
        for (int j = topOnly ? std::max(count - 1, 0) : 0; j < count; ++j)
            if (const int card = codeAt(pile, j); card > 0 && !fnIsFaceDown(card))
                seen[static_cast<std::size_t>(card)] = true;
    };
    show(wastePile(), false);
    show(discardPile(), false);
    for (int f = 0; f < foundationCount(); ++f)
        show(foundationPile(f), false);
    for (int k = 0; k < tableauCount(); ++k)
        show(tableauPile(k), false);
    for (int r = 0; r < reserveCount(); ++r)
        show(reservePile(r), gameWord(kReserveFanWord) == kSquaredFan);
    return seen;
}

// Cards in play a player cannot see on the dealt table.
int hiddenCards() {
    const std::vector<bool> seen = visibleCards();
    return static_cast<int>(
        std::count(seen.begin() + 1, seen.begin() + 1 + gameWord(kCardsInPlayWord), false));
}

// What a turn can gain for good: cards home, face-down cards turned, a squared reserve's
// cards shown. Going through the stock again gains nothing by itself.
int progress() {
    int gained = codeCount(discardPile());
    for (int f = 0; f < foundationCount(); ++f)
        gained += codeCount(foundationPile(f));
    const std::vector<bool> seen = visibleCards();
    for (int card = 1; card <= gameWord(kCardsInPlayWord); ++card)
        gained += seen[static_cast<std::size_t>(card)] ? 1 : 0;
    return gained - codeCount(wastePile()) - codeCount(stockPile());
}

// The cards seen now that were not seen before.
std::vector<int> newCards(const std::vector<bool>& before) {
    const std::vector<bool> after = visibleCards();
    std::vector<int> shown;
    for (std::size_t c = 1; c < after.size(); ++c)
        if (after[c] && !before[c])
            shown.push_back(static_cast<int>(c));
    return shown;
}

// The whole table with every card's face, and the counters the rules read.
std::uint64_t tableKey() {
    const EngineState state = catalogue::captureEngineState();
    std::string key;
    for (const StringList& list : state.piles)
        for (const std::string& line : list)
            key += line + '|';
    key += state.faces + '|' + std::to_string(engineScalars.PhaseCounter) + '|' +
           std::to_string(engineScalars.StockPassCount) + '|' + std::to_string(StockDealCount);
    return std::hash<std::string>{}(key);
}

enum class Outcome { Won, Lost, Undecided };

struct BlindCandidate {
    int value;
    int node;
    Action reveal;
};

// One deal played blind (see the top of the file); Undecided when the action budget ran out.
Outcome playBlind(int budget, int lookAhead, bool verbose) {
    int spent = 0;
    std::unordered_set<std::uint64_t> turnTables{tableKey()};
    int best = progress(), lastGain = 0;
    for (int turn = 0; turn < kMaxTurns; ++turn) {
        // Turns going round the stock and the tableau without a gain for longer than the stock
        // takes to go through three times: the player is stuck.
        if (const int now = progress(); now > best) {
            best = now;
            lastGain = turn;
        } else if (turn - lastGain > 3 * (codeCount(stockPile()) + codeCount(wastePile())) + 10) {
            return Outcome::Lost;
        }
        if (catalogue::engineGameWon())
            return Outcome::Won;
        // The tables the moves that show nothing new reach, best first by what is seen.
        struct Node {
            EngineState state;
            int parent;
            Action action;
        };
        std::vector<Node> nodes{{catalogue::captureEngineState(), -1, {}}};
        std::unordered_set<std::uint64_t> seen{tableKey()};
        std::priority_queue<std::pair<int, int>> open; // (promise, -node)
        open.push({catalogue::tablePromise(true), 0});
        std::vector<BlindCandidate> candidates;
        std::optional<int> winningNode;
        std::optional<Action> winningAction;
        int turnSpent = 0;
        while (!open.empty() && turnSpent < lookAhead && !winningAction) {
            const int n = -open.top().second;
            open.pop();
            catalogue::restoreEngineState(nodes[static_cast<std::size_t>(n)].state);
            const std::vector<bool> before = visibleCards();
            // The pairing games' choices are left whole: their filter knows the stock's top card.
            const std::vector<Action> actions =
                gameKind() == 3 || gameKind() == 4
                    ? catalogue::legalActions()
                    : catalogue::searchActions(catalogue::legalActions());
            for (const Action& action : actions) {
                catalogue::restoreEngineState(nodes[static_cast<std::size_t>(n)].state);
                catalogue::performOnEngine(action);
                ++turnSpent;
                if (catalogue::engineGameWon()) {
                    winningNode = n;
                    winningAction = action;
                    break;
                }
                if (const std::vector<int> shown = newCards(before); !shown.empty()) {
                    // The move is judged by the table it leaves with the cards it shows still
                    // unseen; turning a face-down card costs nothing.
                    for (const int card : shown)
                        SetCardFaceFlag(card, kFaceDown);
                    const bool turnsCard =
                        action.kind == Action::Kind::Click && action.what.starts_with("turn");
                    candidates.push_back(
                        {catalogue::tablePromise(true) + (turnsCard ? 100000 : 0), n, action});
                    continue;
                }
                if (!seen.insert(tableKey()).second)
                    continue;
                nodes.push_back({catalogue::captureEngineState(), n, action});
                open.push({catalogue::tablePromise(true), -static_cast<int>(nodes.size() - 1)});
            }
        }
        spent += turnSpent;
        // The chosen line: the moves to the node, then the final move.
        auto lineTo = [&](int n) {
            std::vector<Action> line;
            for (; n > 0; n = nodes[static_cast<std::size_t>(n)].parent)
                line.push_back(nodes[static_cast<std::size_t>(n)].action);
            std::reverse(line.begin(), line.end());
            return line;
        };
        if (winningAction) {
            catalogue::restoreEngineState(nodes[static_cast<std::size_t>(*winningNode)].state);
            catalogue::performOnEngine(*winningAction);
            return Outcome::Won;
        }
        // The best move that shows a card and leads to no table the turns met before: a line
        // going round without gain would go round for ever.
        std::stable_sort(
            candidates.begin(), candidates.end(),
            [](const BlindCandidate& a, const BlindCandidate& b) { return a.value > b.value; });
        bool moved = false;
        for (const BlindCandidate& candidate : candidates) {
            catalogue::restoreEngineState(nodes[static_cast<std::size_t>(candidate.node)].state);
            catalogue::performOnEngine(candidate.reveal);
            ++spent;
            if (catalogue::engineGameWon())
                return Outcome::Won;
            if (turnTables.insert(tableKey()).second) {
                if (verbose)
                    std::printf("    turn %d: %zu moves, then %s\n", turn,
                                lineTo(candidate.node).size(), candidate.reveal.what.c_str());
                moved = true;
                break;
            }
        }
        if (!moved)
            return Outcome::Lost; // nothing new can be shown: the player is stuck
        if (spent >= budget)
            return Outcome::Undecided;
    }
    return Outcome::Undecided;
}

// The fast solver decides the deal when its model knows the game's rules; a win it finds
// counts once the engine has played it through to the end. A game it does not model is left
// to the catalogue player's search: with its rules of thumb it finds most wins soonest, and
// what it leaves, its exhaustive search decides.
Outcome solveOpen(int number, int budget, bool engineSearch, bool verbose) {
    std::optional<solver::OpenGame> model = solver::modelOfRunningGame();
    if (model && !engineSearch) {
        const auto start = std::chrono::steady_clock::now();
        const solver::Solution solution = solver::solve(*model, budget);
        if (verbose)
            std::printf(
                "    %lld tables, %.2f s, %zu moves\n", static_cast<long long>(solution.tables),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                solution.moves.size());
        if (solution.verdict == solver::Verdict::Lost)
            return Outcome::Lost;
        if (solution.verdict == solver::Verdict::Undecided)
            return Outcome::Undecided;
        const catalogue::Replay replay = catalogue::replayOnEngine(*model, solution.moves);
        if (!replay.won) {
            std::fprintf(stderr, "game number %d: the engine %s\n", number,
                         replay.failedMove >= 0
                             ? ("refused move " + std::to_string(replay.failedMove + 1) + ", " +
                                solver::describe(
                                    solution.moves[static_cast<std::size_t>(replay.failedMove)]))
                                   .c_str()
                             : "did not end won after the solution");
            std::exit(1);
        }
        return Outcome::Won;
    }
    if (catalogue::searchForWin(budget / 4).won)
        return Outcome::Won;
    const catalogue::SearchResult result = catalogue::searchForWin(budget, true);
    return result.won ? Outcome::Won : result.exhausted ? Outcome::Lost : Outcome::Undecided;
}

// Makes `steps` random moves from the deal and compares, at each table on the way, the moves
// the model finds with those the engine takes. Returns the tables compared and those that
// differed.
std::pair<int, int> checkMoves(int steps, std::uint32_t seed, bool verbose) {
    int compared = 0, disagreements = 0;
    std::mt19937 random(seed);
    for (int step = 0; step < steps && !catalogue::engineGameWon(); ++step) {
        ++compared;
        if (const std::string fault = catalogue::movesDisagreement(); !fault.empty()) {
            ++disagreements;
            std::printf("  step %d: %s\n", step, fault.c_str());
        } else if (verbose) {
            std::printf("  step %d agrees\n", step);
        }
        if (!catalogue::playRandomMove(random))
            break;
    }
    return {compared, disagreements};
}

struct Options {
    int numbers = 200;
    int first = 1;
    int budget = 200000;
    int lookAhead = kLookAhead;
    int checkSteps = 0;
    bool engineSearch = false;
    bool verbose = false;
    std::vector<int> ids;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&] {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a number\n", arg.c_str());
                std::exit(2);
            }
            return std::atoi(argv[++i]);
        };
        if (arg == "--numbers")
            options.numbers = value();
        else if (arg == "--first")
            options.first = value();
        else if (arg == "--budget")
            options.budget = value();
        else if (arg == "--look")
            options.lookAhead = value();
        else if (arg == "--engine-search")
            options.engineSearch = true;
        else if (arg == "--check-moves")
            options.checkSteps = value();
        else if (arg == "--verbose")
            options.verbose = true;
        else if (std::atoi(arg.c_str()) > 0)
            options.ids.push_back(std::atoi(arg.c_str()));
        else {
            std::fprintf(
                stderr,
                "usage: solitaire_chance [--numbers N] [--first F] [--budget B] "
                "[--look ACTIONS] [--verbose] [--engine-search] [--check-moves STEPS] ID...\n");
            std::exit(2);
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    platform::app::TestScreen screen(1280, 1024, 32);
    platform::app::TestClock clock;
    platform::app::ScriptedMessageBoxes boxes;
    setUpEngine();
    catalogue::SilentPresentation silent;
    setPresentation(&silent);
    const std::vector<catalogue::CatalogueGame> games =
        catalogue::readCatalogue(std::string(ZV_DIST_DIR) + "/Zevodadu/GAMES.DAT");
    for (const int id : options.ids) {
        const auto game = std::ranges::find(games, id, &catalogue::CatalogueGame::id);
        if (game == games.end()) {
            std::fprintf(stderr, "no game %d is offered\n", id);
            return 1;
        }
        int won = 0, lost = 0, undecided = 0, tablesCompared = 0, disagreements = 0;
        bool open = true;
        for (int n = options.first; n < options.first + options.numbers; ++n) {
            const platform::app::BeepRecorder beeps; // refusals make no sound
            catalogue::dealGameNumber(id, static_cast<std::uint32_t>(n));
            if (n == options.first)
                open = hiddenCards() == 0;
            if (options.checkSteps > 0) {
                const auto [compared, faults] =
                    checkMoves(options.checkSteps, static_cast<std::uint32_t>(n), options.verbose);
                tablesCompared += compared;
                disagreements += faults;
                continue;
            }
            const Outcome outcome =
                open ? solveOpen(n, options.budget, options.engineSearch, options.verbose)
                     : playBlind(options.budget, options.lookAhead, options.verbose);
            (outcome == Outcome::Won ? won : outcome == Outcome::Lost ? lost : undecided)++;
            if (options.verbose)
                std::printf("  %d: %s\n", n,
                            outcome == Outcome::Won    ? "won"
                            : outcome == Outcome::Lost ? "lost"
                                                       : "undecided");
            std::fflush(stdout);
        }
        if (options.checkSteps > 0) {
            std::printf("%d %s (numbers %d..%d): %d tables compared, %d where the model's moves "
                        "differ from the engine's\n",
                        id, game->name.c_str(), options.first, options.first + options.numbers - 1,
                        tablesCompared, disagreements);
            continue;
        }
        std::printf("%d %s (%s, numbers %d..%d, budget %d): won %d, lost %d, undecided %d\n", id,
                    game->name.c_str(), open ? "open, solved" : "hidden cards, played blind",
                    options.first, options.first + options.numbers - 1, options.budget, won, lost,
                    undecided);
        std::fflush(stdout);
    }
    return 0;
}
