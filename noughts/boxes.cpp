/*
 * Builds the three dialog boxes of the noughts game: choosing a game type, showing the rules, and
 * the about box. Each control is placed by position and size through addControl, and its clicks
 * are wired to handler methods. The new-game box writes the chosen player count and AI level into
 * the program's Game and starts it, rolling the game back if the start is abandoned. The rules and
 * about boxes play a sound when they load and swap text on double clicks. DoubleClickLabel lets
 * one label take its own double click, while each form's own handler acts only when the click
 * lands on no child control.
 */
#include "noughts/boxes.h"

#include "noughts/main_form.h"
#include "noughts/program.h"
#include "noughts/sound.h"
#include "noughts/splash.h"

#include <QMouseEvent>
#include <QPainter>

namespace noughts {

using namespace platform::vbforms;

namespace {

// Used for every control whose caption font is not given separately: the wizard's frames and
// buttons, and the OK buttons and captions of the rules and about boxes.
const Font sansSerif{"MS Sans Serif", 8.25};

// Every label made here starts at 240 and is 6255 wide, so it ends at 6495 inside the rules box's
// 6690-wide client area; only top, height and font vary.
QLabel* centredLabel(QWidget* parent, const QString& caption, int top, int height,
                     const Font& font) {
    auto* label = addControl<QLabel>(parent, caption, font, 240, top, 6255, height);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Word wrap lets long captions break within the fixed width instead of running past it.
    label->setWordWrap(true);
    return label;
}

// A double click on a label (other than one with a handler of its own) reaches its form too,
// as labels leave mouse events to their parent; the form's handler is for its own surface.
bool onOwnSurface(const QWidget& form, const QMouseEvent& event) {
    // childAt gives null only where no child control lies under the point, so a double click on
    // any label, button or frame is left unhandled by the form.
    return form.childAt(event.position().toPoint()) == nullptr;
}

} // namespace

void DoubleClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // With a handler the event is accepted and stops here, so the form's own double-click handler
    // does not also run; without one, the QLabel default lets it pass on to the parent form.
    if (onDoubleClick) {
        event->accept();
        onDoubleClick();
    } else {
        QLabel::mouseDoubleClickEvent(event);
    }
}

// ---- new-game box ----

GameType::GameType(Program& program) : Form(Kind::Box), program_(program) {
    setWindowTitle("Select game type. . .");
    setClientTwips(3615, 2085);
    // Each pair of radio buttons sits in its own group box, so Qt keeps the buttons in each box
    // mutually exclusive while the two boxes stay independent of each other.
    auto* numberplayers =
        addControl<QGroupBox>(this, "Number of players", sansSerif, 120, 120, 1575, 1335);
    playerone = addControl<QRadioButton>(numberplayers, "1 Player", sansSerif, 120, 240, 1335, 495);
    playertwo =
        addControl<QRadioButton>(numberplayers, "2 Players", sansSerif, 120, 720, 1335, 495);
    auto* ailevelframe = addControl<QGroupBox>(this, "AI Level", sansSerif, 1920, 120, 1575, 1335);
    hardlevel =
        addControl<QRadioButton>(ailevelframe, "Hard level", sansSerif, 120, 240, 1335, 375);
    easylevel =
        addControl<QRadioButton>(ailevelframe, "Easy Level", sansSerif, 120, 840, 1335, 375);
    back = addControl<QPushButton>(this, "< < Back", sansSerif, 120, 1560, 1575, 495);
    finish = addControl<QPushButton>(this, "Finish > >", sansSerif, 1920, 1560, 1575, 495);
    // Defaults are one player against the hard AI, which matches the level buttons starting out
    // enabled.
    playerone->setChecked(true);
    hardlevel->setChecked(true);
    setDefaultButton(finish);
    setCancelButton(back);

    // Only the player-count buttons have handlers; the level buttons are read only when Finish is
    // clicked.
    connect(playerone, &QRadioButton::clicked, this, [this] { playerone_Click(); });
    connect(playertwo, &QRadioButton::clicked, this, [this] { playertwo_Click(); });
    connect(finish, &QPushButton::clicked, this, [this] { finish_Click(); });
    connect(back, &QPushButton::clicked, this, [this] { back_Click(); });
}

void GameType::playerone_Click() {
    hardlevel->setEnabled(true);
    easylevel->setEnabled(true);
}

void GameType::playertwo_Click() {
    // Two players need no AI, so the levels are greyed out; the checked level stays as it is and
    // finish_Click ignores it.
    hardlevel->setEnabled(false);
    easylevel->setEnabled(false);
}

void GameType::finish_Click() {
    Game& game = program_.game();
    // Taken before any setting changes, so a cancelled start can give back the previous players,
    // scores and board.
    const Game::Snapshot before = game.snapshot();
    // In a two-player game hardgame keeps whatever value it had before.
    if (playertwo->isChecked()) {
        game.twoplayer = true;
    } else {
        game.twoplayer = false;
        game.hardgame = hardlevel->isChecked();
    }
    // The box is unloaded before startgame runs, so it is already gone when the name prompts
    // appear, whether or not they are answered.
    program_.gametype.unload();
    // A cancelled name prompt abandons the new game: what was there before goes on.
    if (!game.startgame())
        game.restore(before);
}

void GameType::back_Click() {
    // Leaves the Game untouched: nothing chosen in the box is applied.
    program_.gametype.unload();
}

// ---- rules box ----

const QString Rules::openingText =
    "Quite simple really. Click 'Start a new game' and follow the game wizard. Then, the "
    "computer will randomly pick a player to start. That player then selects a 'box' on the "
    "screen. The box then changes to a 'X' or 'O', dependant on what icon the player is. The "
    "next player has their go to pick a box and so on, and the first to get three-in-a-row wins "
    "the game!! You can then either start again, with the same names, or have another game with "
    "two different players. The players scores are shown in the table in the bottom right!";

// Shown in place of openingText once the main text has been double-clicked; it differs in wording
// and in which corner it gives for the score table.
const QString Rules::secondText =
    "Quite simple really. Click 'Start a new game' and enter the names of both of the players. "
    "Then, the computer will randomly pick a player to start. That player then selects a 'box' "
    "on the screen. The box then changes to a 'X' or 'O', dependant on what icon the player is. "
    "The next player has their go to pick a box and so on, and the first to get three-in-a-row "
    "wins the game!! You can then either start again, with the same names, or have another game "
    "with two different players. The players scores are shown in the table in the bottom left.";

// toggleText tells its two states apart only by comparing the label's text with this string.
const QString Rules::jokeText = "no cheating, the grid is watching you";

Rules::Rules(Program& program) : Form(Kind::Box), program_(program) {
    setWindowTitle("Rules of Noughts and Crosses");
    setClientTwips(6690, 5040);
    setFont(toQFont({"Arial", 8.25}));
    title = centredLabel(this, "Don't know how to play!? Well, here you go.....", 240, 1095,
                         {"Arial", 20.25});
    // A DoubleClickLabel, so double clicks on the main text reach maintext_DblClick instead of the
    // form's handler.
    maintext = new DoubleClickLabel(openingText, this);
    maintext->setFont(toQFont({"Arial", 8.25}));
    maintext->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    maintext->setWordWrap(true);
    place(maintext, 240, 1560, 6255, 1455);
    maintext->onDoubleClick = [this] { maintext_DblClick(); };
    centredLabel(this, "Look for more small games on our web page", 3120, 615,
                 {"Times New Roman", 12});
    QLabel* havefun =
        centredLabel(this, "****Have fun!!!****", 3840, 495, {"Times New Roman", 20.25});
    havefun->setStyleSheet("color: black;");
    okbutton = addControl<QPushButton>(this, "O.K.", sansSerif, 2760, 4440, 1215, 495);
    setDefaultButton(okbutton);
    setCancelButton(okbutton);
    connect(okbutton, &QPushButton::clicked, this, [this] { okbutton_Click(); });
}

void Rules::Form_Load() {
    // Plays through the main form's media control, as About::Form_Load does.
    playsound(program_.main->MMControl1(), sounds::about);
}

void Rules::okbutton_Click() {
    program_.rules.unload();
}

bool Rules::toggleText() {
    // Any text other than the joke, the opening text included, switches to the joke, and the joke
    // switches to secondText. So openingText is seen only until the first double click: opening,
    // joke, second, joke, and so on.
    const bool joke = maintext->text() != jokeText;
    maintext->setText(joke ? jokeText : secondText);
    QFont font = maintext->font();
    // The joke is shown at 20 points and the rules at 8; pointsToPixels turns these into the pixel
    // size.
    font.setPixelSize(pointsToPixels(joke ? 20 : 8));
    maintext->setFont(font);
    return joke;
}

void Rules::Form_DblClick() {
    // Leaves the alignment as it was, unlike maintext_DblClick.
    toggleText();
}

void Rules::maintext_DblClick() {
    const bool joke = toggleText();
    // The joke is centred and the rules text left-aligned; the label starts centred, so only a
    // double click on the text itself changes that.
    maintext->setAlignment((joke ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
}

void Rules::mouseDoubleClickEvent(QMouseEvent* event) {
    // Acts only on bare form surface; double clicks on the other labels also arrive here and are
    // dropped.
    if (onOwnSurface(*this, *event))
        Form_DblClick();
}

// ---- about box ----

const QString About::version = "Version 1.07";
// Cycled by Form_DblClick. The version caption is not among them, so once it is replaced, double
// clicks never bring it back.
const std::array<QString, 3> About::jokeCaptions = {"Wahey!", "Whoops!", "Stop that!"};

About::About(Program& program) : Form(Kind::Box), program_(program) {
    setWindowTitle("About Noughts and Crosses");
    setClientTwips(5970, 3735);
    Command1 = addControl<QPushButton>(this, "OK", sansSerif, 2400, 3120, 1215, 495);
    setDefaultButton(Command1);
    setCancelButton(Command1);
    QLabel* Label2 =
        addControl<QLabel>(this, "A small desktop game", sansSerif, 2400, 2520, 1215, 375);
    Label1 = addControl<QLabel>(this, version, sansSerif, 2400, 2880, 1215, 255);
    // White on a transparent background, so the backdrop painted in paintEvent shows behind both
    // captions.
    for (QLabel* label : {Label2, Label1}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setStyleSheet("color: white; background: transparent;");
    }
    growToText(*Label2, Qt::BottomEdge); // above the version line
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void About::Form_Load() {
    playsound(program_.main->MMControl1(), sounds::about);
}

void About::Command1_Click() {
    program_.about.unload();
    program_.main->showModeless();
}

void About::Form_DblClick() {
    const QString caption = Label1->text();
    // Any caption outside the list, the version text at first, goes to the first joke; after that
    // Wahey! goes to Whoops!, Whoops! to Stop that!, and Stop that! back to Wahey!.
    Label1->setText(caption == jokeCaptions[0]   ? jokeCaptions[1]
                    : caption == jokeCaptions[1] ? jokeCaptions[2]
                                                 : jokeCaptions[0]);
}

void About::mouseDoubleClickEvent(QMouseEvent* event) {
    if (onOwnSurface(*this, *event))
        Form_DblClick();
}

void About::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The backdrop is painted first so the title lands on top of it; the title is drawn rather
    // than placed as a label, across the full width from y 30 to 90.
    paintBackdrop(painter, rect());
    painter.setPen(Qt::white);
    painter.setFont(toQFont({"Times New Roman", 20.25}));
    painter.drawText(QRect(0, 30, width(), 60), Qt::AlignCenter, "Noughts and Crosses");
}

} // namespace noughts
