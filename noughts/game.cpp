/*
 * Runs a noughts-and-crosses game on the main form. startgame resets the board and scores, asks
 * for names and picks who starts; each move then goes through checkbuttons, which looks for three
 * in a row of the current symbol, then a full board, or else passes the turn. "X" always belongs
 * to player 1 and "O" to player 2 or the computer, whose moves come from ai (a random empty cell)
 * or hardai (blocking a pair of X, otherwise random). Score counters are kept in the Game's state
 * and written to the form's labels as text after each result; pausing disables the board and the
 * reset controls until endPause gives them back.
 */
#include "noughts/game.h"

#include "noughts/sound.h"

#include <limits>

namespace noughts {

using platform::vbforms::Answer;
using platform::vbforms::Buttons;
using platform::vbforms::MsgBox;

namespace {

// The counters are 16-bit; they stop at their largest value instead of overflowing.
void count(std::int16_t& counter) {
    // At 32767 the count stays put, and its score label keeps showing 32767.
    if (counter < std::numeric_limits<std::int16_t>::max())
        ++counter;
}

void message(const std::string& text) {
    MsgBox(text, Buttons::Ok, appTitle);
}

} // namespace

void Game::setGrid(bool enabled) {
    for (int i = 0; i < cellCount; ++i)
        main_.setGridEnabled(i, enabled);
}

void Game::showTurn(const std::string& name) {
    main_.setPlayername("It is " + name + "'s turn");
}

// An empty caption marks a free cell; a taken cell holds "X" or "O".
bool Game::hasEmptyCell() const {
    for (int i = 0; i < cellCount; ++i)
        if (main_.gridCaption(i).empty())
            return true;
    return false;
}

void Game::restore(const Snapshot& snapshot) {
    // Assigning through the ModuleState base replaces only that part of the object; the form's
    // controls are then set back to the snapshot as well.
    static_cast<ModuleState&>(*this) = snapshot.state;
    main_.restoreControls(snapshot.controls);
}

bool Game::startgame() {
    // reset also ends any pause, and resettable zeroes all six counters, so a game started from
    // the wizard always begins with zero scores.
    reset();
    resettable();
    main_.setButtonEnabled(Button::resettable, true);
    main_.setButtonEnabled(Button::resetgrid, true);
    main_.setProgress("Initializing players. . .");
    for (int i = 0; i < cellCount; ++i)
        main_.setGridCaption(i, "");
    setGrid(true);
    gameover = "False";

    // Returning here leaves the board cleared and the scores zeroed; GameType::finish_Click undoes
    // this with its snapshot.
    if (!askName("Enter your name player 1:", "Enter your name Player 1!", p1name))
        return false;
    if (twoplayer) {
        if (!askName("Enter your name player 2:", "Enter your name Player 2!", p2name))
            return false;
    } else {
        p2name = "Computer";
    }
    main_.setPlayerStatus(1, p1name);
    main_.setPlayerStatus(2, p2name);
    // playerchoose may make the computer's first move before it returns.
    playerchoose();
    return true;
}

// Asks until a name is given; false when the prompt is cancelled or closed.
bool Game::askName(const std::string& prompt, const std::string& refusal, std::string& name) {
    for (;;) {
        const auto answer = platform::vbforms::InputBox(prompt, appTitle, "");
        // An empty optional means Cancel or close. An empty string is a refused answer: the
        // refusal is shown and the prompt repeats.
        if (!answer)
            return false;
        if (!answer->empty()) {
            name = *answer;
            return true;
        }
        message(refusal);
    }
}

void Game::reset() {
    main_.setProgress("Resetting grid. . .");
    for (int i = 0; i < cellCount; ++i)
        main_.setGridCaption(i, "");
    setGrid(true);
    gameover = "False";
    // endPause runs only when the game is paused, but the pause check mark is cleared in either
    // case.
    if (paused)
        endPause(); // a new game starts unpaused
    main_.setPauseChecked(false);
    main_.setButtonEnabled(Button::pausegame, true);
}

void Game::resettable() {
    main_.setProgress("Resetting table. . .");
    for (ScoreLabel label : {ScoreLabel::total, ScoreLabel::onewins, ScoreLabel::onelosses,
                             ScoreLabel::twowins, ScoreLabel::twolosses, ScoreLabel::draws})
        main_.setScore(label, "0");
    p1losses = p2losses = p1wins = p2wins = totalgames = drawgames = 0;
    main_.setProgress("Ready");
}

void Game::playerchoose() {
    main_.setProgress("Determining player to start. . .");
    platform::vbforms::Randomize();
    // Rnd times 101, truncated, gives 0 to 100. Rolls of 50 and above (51 values) give X and
    // player 1, and 0 to 49 give O; e.g. 0.62 gives 62, so X starts.
    startroll = static_cast<std::int16_t>(static_cast<double>(platform::vbforms::Rnd()) * 101);
    if (startroll >= 50) {
        cursymbol = "X";
        showTurn(p1name);
        // In a one-player game, an O start hands the first move to the computer at once; an X
        // start just waits for the human.
        if (!twoplayer)
            computerturn = false;
    } else {
        cursymbol = "O";
        showTurn(p2name);
        if (!twoplayer)
            computermove();
    }
    main_.setProgress("Ready");
}

void Game::checkbuttons() {
    main_.setProgress("Checking grid matchup. . .");
    // Once the game is over, moves are not judged again; only the progress text is reset.
    if (!isOver()) {
        bool won = false;
        // Only the symbol just played is checked, since only it can have completed a line.
        for (const auto& line : lines) {
            won = main_.gridCaption(line[0]) == cursymbol &&
                  main_.gridCaption(line[1]) == cursymbol &&
                  main_.gridCaption(line[2]) == cursymbol;
            if (won)
                break;
        }
        // A win is tested before a full board, so a last move that completes a line counts as a
        // win, not a draw.
        if (won)
            winner();
        else if (!hasEmptyCell())
            draw();
        else if (twoplayer)
            changeturn();
        else
            changeturnvscomputer();
    }
    main_.setProgress("Ready");
}

void Game::draw() {
    main_.setProgress("Draw detected. . .");
    playsound(main_.MMControl1(), sounds::draw);
    message("It's a draw!!");
    count(totalgames);
    main_.setScore(ScoreLabel::total, std::to_string(totalgames));
    count(drawgames);
    main_.setScore(ScoreLabel::draws, std::to_string(drawgames));
    gameover = "True";
    playAgain();
}

void Game::winner() {
    playsound(main_.MMControl1(), sounds::win);
    main_.setProgress("Winner detected. . .");
    // X always belongs to player 1, so an X win adds to p1wins and p2losses, and an O win adds to
    // p2wins and p1losses.
    const bool crosses = cursymbol == "X";
    message("The winner is: " + (crosses ? p1name : p2name));
    count(totalgames);
    count(crosses ? p1wins : p2wins);
    count(crosses ? p2losses : p1losses);
    gameover = "True";
    computerturn = false;
    main_.setButtonEnabled(Button::pausegame, false);
    main_.setScore(ScoreLabel::total, std::to_string(totalgames));
    main_.setScore(ScoreLabel::onewins, std::to_string(p1wins));
    main_.setScore(ScoreLabel::twowins, std::to_string(p2wins));
    main_.setScore(ScoreLabel::twolosses, std::to_string(p2losses));
    main_.setScore(ScoreLabel::onelosses, std::to_string(p1losses));
    playAgain();
}

// Yes starts the next game at once with the same names and scores; No leaves the finished
// board as it is.
void Game::playAgain() {
    if (MsgBox("Play again?", Buttons::YesNo, appTitle) == Answer::Yes) {
        reset();
        playerchoose();
    }
}

void Game::changeturn() {
    if (cursymbol == "O") {
        cursymbol = "X";
        showTurn(p1name);
    } else {
        cursymbol = "O";
        showTurn(p2name);
    }
}

void Game::changeturnvscomputer() {
    // After the computer's O, the turn simply passes back to X.
    if (cursymbol == "O") {
        cursymbol = "X";
        showTurn(p1name);
        return;
    }
    cursymbol = "O";
    showTurn(p2name);
    // computermove ends in checkbuttons, which calls back here with O current and so hands the
    // turn back to X.
    computermove();
}

void Game::pausegame() {
    playsound(main_.MMControl1(), sounds::menubutton);
    if (paused) {
        endPause();
        message("Game unpaused");
        main_.setProgress("Game unpaused");
    } else {
        // The pause disables the board and both reset paths, buttons and menu items alike.
        setGrid(false);
        main_.setPauseChecked(true);
        paused = true;
        main_.setButtonEnabled(Button::resetgrid, false);
        main_.setButtonEnabled(Button::resettable, false);
        main_.setMenuEnabled(MenuItem::resettable, false);
        main_.setMenuEnabled(MenuItem::resetgrid, false);
        message("Game paused");
        main_.setProgress("Game paused");
    }
}

// Gives back what the pause took: the board, the reset buttons and the reset menu items.
void Game::endPause() {
    // Before any game the board and the reset controls have nothing to resume.
    if (begun()) {
        setGrid(true);
        main_.setButtonEnabled(Button::resetgrid, true);
        main_.setButtonEnabled(Button::resettable, true);
        main_.setMenuEnabled(MenuItem::resettable, true);
        main_.setMenuEnabled(MenuItem::resetgrid, true);
    }
    paused = false;
    main_.setPauseChecked(false);
}

void Game::computermove() {
    // hardgame is set by the new-game box and is only used in one-player games.
    if (hardgame)
        hardai();
    else
        ai();
}

void Game::ai() {
    // A full board has no cell to find; the search would never end.
    if (isOver() || !hasEmptyCell())
        return;
    main_.setProgress("Computer is thinking. . .");
    int cell = 0;
    do {
        platform::vbforms::Randomize();
        // Rnd times 1001 gives 0 to 1000. Rolls 0 to 100 pick cell 0, and 101 to 900 pick
        // (n-1)/100, e.g. 101 gives 1, 250 gives 2 and 900 gives 8; cell 0 thus covers 101 values
        // and each other cell 100.
        ainumber = static_cast<std::int16_t>(static_cast<double>(platform::vbforms::Rnd()) * 1001);
        // Rolls of 901 and above fall in no band and keep the cell of the previous draw.
        if (ainumber <= 100)
            cell = 0;
        else if (ainumber <= 900)
            cell = (ainumber - 1) / 100;
    } while (!main_.gridCaption(cell).empty());
    // cursymbol is "O" whenever the computer moves, since both callers set it to "O" first.
    main_.setGridCaption(cell, cursymbol);
    computerturn = false;
    // checkbuttons judges the move and, if the game goes on, passes the turn back to the human.
    checkbuttons();
}

void Game::hardai() {
    for (const BlockingPair& pair : blockingPairs) {
        // A pair counts only when both of its cells hold X, the human's symbol; hardai blocks but
        // never looks for the computer's own winning line.
        if (main_.gridCaption(pair.first) != "X" || main_.gridCaption(pair.second) != "X")
            continue;
        // Only the first pair held by "X" counts, even when its target is already taken.
        if (!main_.gridCaption(pair.target).empty())
            break;
        // O takes the pair's target cell, ahead of any random move.
        main_.setGridCaption(pair.target, "O");
        computerturn = false;
        checkbuttons();
        return;
    }
    // Reached when no pair is held by X, or when the first such pair's target is already taken:
    // the move is then a random one.
    ai();
}

} // namespace noughts
