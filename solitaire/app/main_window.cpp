/*
 * Builds the game's main window: a menu bar, a large and a small tool bar with separators, time
 * and score panels, a status bar with hints, and a hidden scroll bar and pile-size panel. Menu
 * items run TfrmMain commands through runGuarded, and each tool button triggers its menu item, so
 * both paths run the same command. Start-up is ordered: the constructor builds the widgets and
 * connects the engine's table window to the front buffer, FormCreate loads the resource library
 * and calls InitFromPreferences, and the first activation after StartupFinished offers the
 * newsletter and opens the game chooser. The engine and the window share mainWindow and
 * engineScalars; ShowWindowState copies that state into the widgets, and mouse events go to the
 * engine's table functions. FitWindowToTable enlarges the window for games whose rules page asks
 * for more room and remembers the player's own size for saving.
 */
#include "solitaire/app/main_window.h"

#include "solitaire/app/animation.h"
#include "solitaire/app/background.h"
#include "solitaire/app/boxes.h"
#include "solitaire/app/card_pictures.h"
#include "solitaire/app/game_chooser.h"
#include "solitaire/app/links.h"
#include "solitaire/app/preferences.h"
#include "solitaire/app/table_drawing.h"
#include "solitaire/app/table_window.h"
#include "solitaire/app/widgets.h"
#include "solitaire/engine/automoves.h"
#include "solitaire/engine/coordinates.h"
#include "solitaire/engine/data_files.h"
#include "solitaire/engine/drop.h"
#include "solitaire/engine/game_words.h"
#include "solitaire/engine/geometry.h"
#include "solitaire/engine/lifecycle.h"
#include "solitaire/engine/pickup.h"
#include "solitaire/engine/piles.h"
#include "solitaire/engine/presentation.h"
#include "solitaire/engine/settings.h"
#include "solitaire/engine/setup.h"
#include "solitaire/engine/shared_state.h"
#include "solitaire/engine/undo.h"
#include "solitaire/engine/utils.h"

#include "platform/app/clock.h"
#include "platform/app/cursor.h"
#include "platform/app/messagebox.h"
#include "platform/app/random.h"
#include "platform/app/screen.h"
#include "platform/files/paths.h"
#include "platform/forms/help_context.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QScopedValueRollback>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace solitaire {
namespace {

using platform::fromQString;
using platform::toQString;

// Indexes into largeButtons and smallButtons; the order must match the buttons table in
// buildToolBars, which fills both arrays in this order.
enum ToolButton { kNewButton, kOpenButton, kAutoPlayButton, kRulesButton, kExitButton };

// The large buttons' glyphs leave room below them for the caption in the 42-pixel buttons.
constexpr int kLargeGlyphSize = 20;
// The small width is fixed; the large width is a minimum that toolButton raises to fit the
// caption.
constexpr int kLargeButtonWidth = 44, kSmallButtonWidth = 23;
constexpr int kUpdatePageHelpContext = 4021; // the web submenu and its Update item share it
// Shown with kAdviceText2, joined by a carriage return, when the display reports 256 colours or
// fewer.
const char* const kAdviceText =
    "At this time your display driver supports 256 colors or less. This program takes advantage "
    "of 65,536 colors (16 bit) or 16.8 million colors (24 bit) palettes or higher resolutions. ";
const char* const kAdviceText2 =
    "If your video driver allows High or True color mode settings (16 bit or 24 bit), modify "
    "your screen resolution using Properties for Display in Control Panel.";

// The cursors of the resource library by slot: the table cursor shows slot field 172, a drag
// slot field 172 + 10.
std::map<int, platform::app::Cursor> cursorSlots;

// Used only to show the resource library's path in lower case in the load failure message.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Reads a one-character settings field, so a value longer than one character never matches.
bool fieldIs(int position, const char* value) {
    return fnReadSettingsField(position, 1) == value;
}

// The object name identifies the action; an empty shortcut leaves the item without one.
QAction* menuItem(QMenu* menu, const char* name, const char* caption, QKeySequence shortcut = {}) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    return item;
}

// Placed at top 2 with a left of 0; layOutToolBar moves it to its place later.
QFrame* separator(QWidget* bar, const std::string& name, int left, int width, int height) {
    auto* bevel = place<QFrame>(bar, name.c_str(), left, 2, width, height);
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    return bevel;
}

// The bold caption, a space, and the value right-aligned in room for the widest of
// `widestValues` at the platform's font.
QFrame* statusPanel(QWidget* parent, const char* name, const char* caption, QLabel*& captionLabel,
                    QLabel*& valueLabel, const char* captionName, const char* valueName,
                    const std::string& value, std::initializer_list<std::string> widestValues) {
    // The panel starts zero wide and is sized at the end to hold the caption, a space and the
    // value column.
    constexpr int kMargin = 4, kLabelHeight = 16;
    auto* panel = place<QFrame>(parent, name, 0, 0, 0, 24);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    captionLabel = place<QLabel>(panel, captionName, kMargin, kMargin, 0, kLabelHeight);
    captionLabel->setText(caption);
    QFont bold = captionLabel->font();
    bold.setBold(true);
    captionLabel->setFont(bold);
    captionLabel->resize(captionLabel->sizeHint().width(), kLabelHeight);
    valueLabel = place<QLabel>(panel, valueName, 0, kMargin, 0, kLabelHeight);
    valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each candidate text is set in turn and measured, and the widest sets the column, so a
    // growing score or clock does not change the panel's width; the score panel takes the wider of
    // "-99999" and "999999".
    int valueWidth = 0;
    for (const std::string& widest : widestValues) {
        valueLabel->setText(toQString(widest));
        valueWidth = std::max(valueWidth, valueLabel->sizeHint().width());
    }
    valueLabel->setText(toQString(value));
    // The value column begins one pixel past the caption's right edge plus the width of one space.
    valueLabel->setGeometry(captionLabel->geometry().right() + 1 +
                                valueLabel->fontMetrics().horizontalAdvance(' '),
                            kMargin, valueWidth, kLabelHeight);
    panel->resize(valueLabel->geometry().right() + 1 + kMargin, panel->height());
    // A custom context menu lets buildPanels attach the Hide popup to this panel.
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    return panel;
}

// The buttons of a group sit side by side; the 2-pixel separator after a group lies 3 pixels
// on, and the next group begins 3 pixels after it. The third group (undo and redo, which this
// program does not offer) has no buttons: its separator lies on the one before.
void layOutToolBar(const std::array<QToolButton*, 5>& buttons,
                   const std::array<QFrame*, 4>& separators) {
    // Five groups and four separators: separator i follows group i, and the last group has none.
    // Trace: New and Open start at 5 and end at 5 plus both widths; separator 0 lies 3 past that,
    // and Autoplay starts 2 + 3 later.
    const std::vector<std::vector<ToolButton>> groups = {
        {kNewButton, kOpenButton}, {kAutoPlayButton}, {}, {kRulesButton}, {kExitButton}};
    constexpr int kGap = 3, kSeparatorWidth = 2;
    int left = 5, separatorLeft = 0;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        for (const ToolButton index : groups[group]) {
            QToolButton* button = buttons[static_cast<std::size_t>(index)];
            button->move(left, button->y());
            left += button->width();
        }
        if (group + 1 == groups.size())
            break;
        // An empty group moves neither the separator position nor the next button, so its
        // separator is placed on the previous one.
        if (!groups[group].empty()) {
            separatorLeft = left + kGap;
            left = separatorLeft + kSeparatorWidth + kGap;
        }
        separators[group]->move(separatorLeft, separators[group]->y());
    }
}

// The table answers the left and the right button only; the middle one does nothing there.
std::optional<MouseButton> tableButton(platform::forms::MouseButton button) {
    switch (button) {
    case platform::forms::MouseButton::Left:
        return MouseButton::Left;
    case platform::forms::MouseButton::Right:
        return MouseButton::Right;
    // The middle button and any other button map to nothing, so onMouseDown and onMouseUp both
    // ignore them.
    default:
        return std::nullopt;
    }
}

} // namespace

// An unreadable field falls back to 11, the same default the preferences use for "Cursor".
int tableCursorIndex() {
    return fnTryStrToInt(fnReadSettingsField(kTableCursorPosition, kTableCursorWidth)).value_or(11);
}

// A slot that InstallCursors did not fill gives a default-constructed cursor.
platform::app::Cursor CursorSlot(int slot) {
    const auto found = cursorSlots.find(slot);
    return found == cursorSlots.end() ? platform::app::Cursor() : found->second;
}

// buildMenu must run before buildToolBars, because each tool button is given its menu action as
// its command.
TfrmMain::TfrmMain() {
    setObjectName("frmMain");
    resize(669, 415);
    buildMenu();
    buildToolBars();
    buildPanels();
    // Ticks every second to refresh the clock through Timer1Timer, which does nothing while the
    // clock is stopped.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    QObject::connect(Timer1, &QTimer::timeout, this,
                     [this] { platform::app::runGuarded([this] { Timer1Timer(); }); });
    Timer1->start();
    // Mouse tracking delivers move events without a pressed button, so eventFilter can hide the
    // pile-size panel and reset the cursor over the small bar.
    for (QWidget* hintArea : {static_cast<QWidget*>(pnlPilesSize), pnlTB1}) {
        hintArea->setMouseTracking(true);
        hintArea->installEventFilter(this);
    }
    // The engine's table window draws into the front buffer and shows an area through present();
    // takeFocus brings this window forward.
    tableWindow.canvas = &frontBuffer();
    tableWindow.show = [this](const platform::gdi::Rect& area) { present(area); };
    tableWindow.takeFocus = [this] {
        activateWindow();
        setFocus();
    };
    setPresentation(this);
}

// Unregisters the activation handler and the presentation, and replaces tableWindow so that its
// lambdas, which capture this, cannot be called after destruction.
TfrmMain::~TfrmMain() {
    platform::app::setActivationHandler(nullptr);
    setPresentation(nullptr);
    tableWindow = TableWindow{};
}

void TfrmMain::buildMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    QMenu* file = mnuFile = MainMenu1->addMenu("&File");
    mnuNew = menuItem(file, "mnuNew", "&New game", Qt::Key_F2);
    mnuOpen = menuItem(file, "mnuOpen", "&Open a game", QKeySequence(Qt::CTRL | Qt::Key_F12));
    file->addSeparator();
    mnuExit = menuItem(file, "mnuExit", "E&xit");
    QMenu* game = MainMenu1->addMenu("&Game");
    mnuAutoPlay = menuItem(game, "mnuAutoPlay", "Au&toplay", Qt::Key_F7);
    mnuAutoPlay->setCheckable(true);
    QMenu* tools = MainMenu1->addMenu("&Tools");
    mnuCustomize = menuItem(tools, "mnuCustomize", "C&ustomize...", QKeySequence(Qt::CTRL | Qt::Key_U));
    QMenu* help = MainMenu1->addMenu("&?");
    mnuRules = menuItem(help, "mnuRules", "&Rules", Qt::Key_F1);
    mnuContents = menuItem(help, "mnuContents", "&Contents");
    help->addSeparator();
    // The "[Program]" token in this title and in the Update item is expanded by
    // fnExpandProgramTokens in InitFromPreferences.
    mnuPellmoorontheWeb = help->addMenu("[Program] on the &Web...");
    mnuPellmoorontheWeb->setObjectName("mnuPellmoorontheWeb");
    mnuWeb = menuItem(mnuPellmoorontheWeb, "mnuWeb", "[Program] &Update...");
    mnuPellmoorontheWeb->addSeparator();
    mnuNewsletter = menuItem(mnuPellmoorontheWeb, "mnuNewsletter", "&Newsletter...");
    help->addSeparator();
    mnuAbout = menuItem(help, "mnuAbout", "A&bout...");
    // F1 on a highlighted item opens its help topic.
    const std::pair<QAction*, int> helpContexts[] = {
        {mnuNew, 4014},     {mnuOpen, 4015},     {mnuExit, 4004},
        {mnuAutoPlay, 4007}, {mnuCustomize, 1019}, {mnuRules, 4013},
        {mnuContents, 4012}, {mnuPellmoorontheWeb->menuAction(), kUpdatePageHelpContext},
        {mnuWeb, kUpdatePageHelpContext}, {mnuNewsletter, 4017}, {mnuAbout, 4011}};
    // The help context is stored in each action's data, where eventFilter reads it when F1 is
    // pressed over a highlighted item.
    for (const auto& [item, context] : helpContexts)
        item->setData(context);
    // F1 goes to the open menu, so each menu, the web submenu included, needs the filter.
    for (QMenu* menu : {file, game, tools, help, mnuPellmoorontheWeb})
        menu->installEventFilter(this);
    // Menu shortcuts must work while the menu bar is a child widget.
    for (QAction* item : {mnuNew, mnuOpen, mnuAutoPlay, mnuCustomize, mnuRules})
        addAction(item);

    // Each item is paired with the TfrmMain member it runs; runGuarded wraps every command.
    const std::pair<QAction*, void (TfrmMain::*)()> commands[] = {
        {mnuNew, &TfrmMain::NewGame},         {mnuOpen, &TfrmMain::OpenGame},
        {mnuExit, &TfrmMain::ExitProgram},    {mnuAutoPlay, &TfrmMain::AutoPlay},
        {mnuCustomize, &TfrmMain::Customize}, {mnuRules, &TfrmMain::Rules},
        {mnuContents, &TfrmMain::HelpContents}, {mnuWeb, &TfrmMain::UpdatePage},
        {mnuNewsletter, &TfrmMain::Newsletter}, {mnuAbout, &TfrmMain::About}};
    // command = command: clang 14 (the fuzz build) cannot capture a structured binding.
    for (const auto& [item, command] : commands)
        QObject::connect(item, &QAction::triggered, this, [this, command = command] {
            platform::app::runGuarded([this, command] { (this->*command)(); });
        });
}

// Builds one tool button whose icon is loaded later by LoadToolbarGlyphs from its "glyph"
// property, since the resource library is loaded only after the window is built.
QToolButton* TfrmMain::toolButton(QWidget* bar, const char* name, const char* hint,
                                  const char* glyph, bool large, QAction* command) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    // Keeps the hint text so that SetToolbarFlat can restore the tooltip after clearing it.
    button->setProperty("hint", QString(hint));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The large bar's glyph name gets a "_LARGE" suffix: "NEW" becomes "TB_NEW_LARGE" there and
    // "TB_NEW" on the small bar.
    const std::string glyphName = std::string("TB_") + glyph + (large ? "_LARGE" : "");
    button->setIconSize(large ? QSize(kLargeGlyphSize, kLargeGlyphSize) : QSize(16, 16));
    button->setProperty("glyph", toQString(glyphName));
    if (large) {
        button->setText(hint);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // As wide as its caption needs at the platform's font, at least the form's width.
        button->resize(std::max(kLargeButtonWidth, button->sizeHint().width()), 42);
    } else {
        button->resize(kSmallButtonWidth, 22);
    }
    // Triggering the action runs the command connected in buildMenu, so the button and the menu
    // item share one command.
    QObject::connect(button, &QToolButton::clicked, this, [this, command] {
        repaint(); // the table is whole before the command runs
        command->trigger();
    });
    return button;
}

void TfrmMain::buildToolBars() {
    // Both bars start at the window's top; LayoutStatusPanels moves them below the menu bar. The
    // large bar is shown by default and the small one is hidden.
    pnlTB = place<QWidget>(this, "pnlTB", 0, 0, width(), 46);
    pnlTB1 = place<QWidget>(this, "pnlTB1", 0, 0, width(), 24);
    for (QWidget* bar : {pnlTB, pnlTB1}) {
        bar->setAutoFillBackground(true);
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    pnlTB1->hide();
    struct Button {
        const char* name;
        const char* hint;
        const char* glyph;
        QAction* command;
    };
    const Button buttons[] = {{"tbNew", "New", "NEW", mnuNew},
                              {"tbOpen", "Open", "OPEN", mnuOpen},
                              {"tbAutoPlay", "Autoplay", "AUTOPLAY", mnuAutoPlay},
                              {"tbRules", "Rules", "RULES", mnuRules},
                              {"tbExit", "Exit", "EXIT", mnuExit}};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const Button& b = buttons[i];
        // The small bar's object names get a "1" suffix, keeping them distinct from the large
        // bar's names.
        largeButtons[i] = toolButton(pnlTB, b.name, b.hint, b.glyph, true, b.command);
        smallButtons[i] =
            toolButton(pnlTB1, (std::string(b.name) + "1").c_str(), b.hint, b.glyph, false, b.command);
        // Sets the top of 2; layOutToolBar then sets only the left edge and keeps this top.
        for (QToolButton* button : {largeButtons[i], smallButtons[i]})
            button->move(0, 2);
    }
    // Both autoplay buttons are checkable so that ShowWindowState can show whether autoplay is on.
    for (QToolButton* autoplay : {largeButtons[kAutoPlayButton], smallButtons[kAutoPlayButton]})
        autoplay->setCheckable(true);
    for (int i = 0; i < 4; ++i) {
        const int separatorWidth = i == 1 ? 0 : 2; // the second group has no buttons left
        largeSeparators[static_cast<std::size_t>(i)] =
            separator(pnlTB, "sep_tb_large_" + std::to_string(i + 1), 0, separatorWidth, 42);
        smallSeparators[static_cast<std::size_t>(i)] =
            separator(pnlTB1, "sep_tb_small_" + std::to_string(i + 1), 0, separatorWidth, 20);
    }
    layOutToolBar(largeButtons, largeSeparators);
    layOutToolBar(smallButtons, smallSeparators);

    // One popup serves both bars; SetToolbarLarge and SetToolbarFlat check one item of each pair
    // and uncheck the other.
    popTB = new QMenu(this);
    popTB->setObjectName("popTB");
    popLargeIcons = menuItem(popTB, "popLargeIcons", "Large icons");
    popSmallIcons = menuItem(popTB, "popSmallIcons", "Small icons");
    popTB->addSeparator();
    popFlatButton = menuItem(popTB, "popFlatButton", "Flat button");
    popNoFlatButton = menuItem(popTB, "popNoFlatButton", "No flat button");
    popTB->addSeparator();
    popShowTime = menuItem(popTB, "popShowTime", "Show time");
    popShowScore = menuItem(popTB, "popShowScore", "Show score");
    for (QAction* check : {popLargeIcons, popSmallIcons, popFlatButton, popNoFlatButton})
        check->setCheckable(true);
    popLargeIcons->setChecked(true);
    popFlatButton->setChecked(true);
    // The show items stay disabled while their panel is shown; SetShowTime and SetShowScore enable
    // them once it is hidden.
    popShowTime->setEnabled(false);
    popShowScore->setEnabled(false);
    // The popup passes save as true, so a choice made here is written to the preferences;
    // InitFromPreferences passes false.
    const std::pair<QAction*, std::function<void()>> popCommands[] = {
        {popLargeIcons, [this] { SetToolbarLarge(true, true); }},
        {popSmallIcons, [this] { SetToolbarLarge(false, true); }},
        {popFlatButton, [this] { SetToolbarFlat(true, true); }},
        {popNoFlatButton, [this] { SetToolbarFlat(false, true); }},
        {popShowTime, [this] { SetShowTime(true, true); }},
        {popShowScore, [this] { SetShowScore(true, true); }}};
    for (const auto& [item, command] : popCommands)
        QObject::connect(item, &QAction::triggered, this,
                         [command = command] { platform::app::runGuarded(command); });
    // The popup opens at the click point, mapped from the bar's coordinates to the screen.
    for (QWidget* bar : {pnlTB, pnlTB1})
        QObject::connect(bar, &QWidget::customContextMenuRequested, this,
                         [this, bar](const QPoint& at) { popTB->popup(bar->mapToGlobal(at)); });
}

void TfrmMain::buildPanels() {
    // The clock runs on past nine hours; the score is kept in six characters.
    pnlTempo = statusPanel(this, "pnlTempo", "Time:", lblTempo2, lblTempo, "lblTempo2", "lblTempo",
                           fnClockText(0), {fnClockText(99 * 3600 + 59 * 60 + 59)});
    pnlScore = statusPanel(this, "pnlScore", "Score:", lblScore2, lblScore, "lblScore2", "lblScore",
                           "0", {"-99999", "999999"});
    popTime = new QMenu(this);
    popTime->setObjectName("popTime");
    // Hiding from this popup also stores the choice in the settings and the preferences.
    QObject::connect(menuItem(popTime, "popTimeHide", "&Hide"), &QAction::triggered, this,
                     [this] { platform::app::runGuarded([this] { SetShowTime(false, true); }); });
    popScore = new QMenu(this);
    popScore->setObjectName("popScore");
    QObject::connect(menuItem(popScore, "popScoreHide", "Hide"), &QAction::triggered, this,
                     [this] { platform::app::runGuarded([this] { SetShowScore(false, true); }); });
    QObject::connect(pnlTempo, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) { popTime->popup(pnlTempo->mapToGlobal(at)); });
    QObject::connect(pnlScore, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) { popScore->popup(pnlScore->mapToGlobal(at)); });

    // Two one-pixel lines, gray then black, that LayoutStatusPanels places under the visible tool
    // bar.
    pnlLineaGrigia = place<QWidget>(this, "pnlLineaGrigia", 0, 0, width(), 1);
    pnlLineaNera = place<QWidget>(this, "pnlLineaNera", 0, 1, width(), 1);
    pnlLineaGrigia->setStyleSheet("background: gray;");
    pnlLineaNera->setStyleSheet("background: black;");
    // Starts 20 high at the bottom; LayoutStatusBar recomputes the height from the hint text.
    pnlStatusBar = place<QWidget>(this, "pnlStatusBar", 0, height() - 20, width(), 20);
    pnlStatusBar->setAutoFillBackground(true);
    place<QLabel>(pnlStatusBar, "pnl_sb_giocatori", 2, 2, 200, 16);
    place<QLabel>(pnlStatusBar, "pnl_sb_livello", 206, 2, 200, 16);
    // Both hint labels lie in the same place; UpdateNoGameHint clears one before filling the
    // other.
    lblNoGameHint = place<QLabel>(pnlStatusBar, "lblNoGameHint", 2, 2, width() - 4, 16);
    lblTableSizeHint = place<QLabel>(pnlStatusBar, "lblTableSizeHint", 2, 2, width() - 4, 16);
    for (QLabel* hint : {lblNoGameHint, lblTableSizeHint})
        hint->setWordWrap(true); // a narrow window shows a hint over more lines
    // Kept hidden; a mouse move over it, a key press or HidePileSizeHint hides it again.
    pnlPilesSize = place<QLabel>(this, "pnlPilesSize", 0, 0, 110, 20);
    pnlPilesSize->setText("Pile cards: 104");
    pnlPilesSize->setStyleSheet("background: #ffffe1; border: 1px solid black;");
    pnlPilesSize->hide();
    // Hidden at start; MainFormResized resizes the back buffers only while it is hidden.
    scrBarMain = place<QScrollBar>(this, "scrBarMain", width() - 16, 0, 16, height());
    scrBarMain->setPageStep(50);
    scrBarMain->setSingleStep(2);
    scrBarMain->hide();
}

// A library handle below 32 counts as a failed load: the path is shown and the process exits at
// once, without saving anything.
void TfrmMain::FormCreate() {
    const std::string programDirectory =
        fnReadSettingsField(kProgramDirectoryPosition, kProgramDirectoryWidth);
    const std::string libraryPath = programDirectory + "ZUV.RGF";
    ResourceLibraryHandle = platform::resources::loadLibrary(libraryPath);
    if (ResourceLibraryHandle < 32) {
        platform::app::messageBox("Can't find/load " + lowerCase(libraryPath), "",
                                  platform::app::Buttons::Ok);
        std::exit(0);
    }
    // Decks and backgrounds are both looked for in the program's Images folder.
    DecksFolder = programDirectory + "Images";
    BackgroundsFolder = programDirectory + "Images";
    lblTempo->setText(toQString(fnClockText(0)));
    InitFromPreferences();
}

// Loads an "A" and a "B" cursor for each name: index 1 "CUR_ARROW2" fills slot 11 from
// "CUR_ARROW2A" and slot 21 from "CUR_ARROW2B", which are the default table cursor and its drag
// cursor.
void TfrmMain::InstallCursors() {
    const char* const names[] = {"CUR_ARROW1",  "CUR_ARROW2",     "CUR_RIGHT_HAND1",
                                 "CUR_RIGHT_HAND2", "CUR_CROSS1", "CUR_LEFT_HAND1",
                                 "CUR_LEFT_HAND2"};
    for (int i = 0; i < 7; ++i) {
        cursorSlots[10 + i] =
            platform::resources::loadCursor(ResourceLibraryHandle, std::string(names[i]) + "A");
        cursorSlots[20 + i] =
            platform::resources::loadCursor(ResourceLibraryHandle, std::string(names[i]) + "B");
    }
}

// Needs the resource library, so InitFromPreferences calls it after FormCreate has loaded the
// library.
void TfrmMain::LoadToolbarGlyphs() {
    for (auto* buttons : {&largeButtons, &smallButtons})
        for (QToolButton* button : *buttons)
            button->setIcon(glyphIcon(fromQString(button->property("glyph").toString())));
    // Records the small autoplay glyph in use, so ShowWindowState reloads it only when the engine
    // asks for a different one.
    shownAutoPlayGlyph_ = fromQString(smallButtons[kAutoPlayButton]->property("glyph").toString());
    // The menu's pictures by their place in the image list, and the place each item shows.
    const std::map<int, const char*> imgListMenu = {
        {0, "TB_OPEN"}, {1, "TB_AUTOPLAY"}, {2, "TB_EXIT"}, {3, "TB_NEW"}, {6, "TB_RULES"}};
    const std::pair<QAction*, int> imageIndexes[] = {
        {mnuNew, 3}, {mnuOpen, 0}, {mnuExit, 2}, {mnuAutoPlay, 1}, {mnuRules, 6}};
    // at() would throw on an index missing from imgListMenu; each of the five indexes used here
    // has an entry.
    for (const auto& [item, index] : imageIndexes)
        item->setIcon(glyphIcon(imgListMenu.at(index)));
}

// Loads the named bitmap from the resources and converts it into a glyph pixmap for the icon.
QIcon TfrmMain::glyphIcon(const std::string& name) {
    platform::gdi::Bitmap glyph;
    fnLoadResourceBitmap(glyph, name);
    return QIcon(toGlyphPixmap(glyph));
}

// Steps depend on one another: the settings fields are loaded before the panels read them, the
// card size is applied before ApplyMinimumSize reads CardHeight, and activations are answered only
// after StartupFinished.
void TfrmMain::InitFromPreferences() {
    mnuWeb->setText(toQString(fnExpandProgramTokens(fromQString(mnuWeb->text()))));
    mnuPellmoorontheWeb->setTitle(
        toQString(fnExpandProgramTokens(fromQString(mnuPellmoorontheWeb->title()))));
    platform::app::setApplicationTitle(kProgramTitle);
    InstallCursors();
    LoadToolbarGlyphs();
    SaveOnMessage();
    mainWindow = MainWindowState{};
    engineScalars.DraggedCard = 0;
    engineScalars.DraggedGroupTop = 0;
    FirstActivation = true;
    LastMouseMoveTick = -1;
    // The program's own help window is targeted before the help handler is installed, so F1 topics
    // go there.
    HelpFile = fnProgramFilePath("pellmoor.hlp>proc");
    platform::forms::setHelpHandler([](int context) { ShowHelpTopic(context); });
    if (!platform::files::dirExists(fnProgramFilePath("DATA")))
        platform::files::createDir(fnProgramFilePath("DATA"));

    platform::files::IniFile ini = PreferencesFile();
    // Written before SetToolbarFlat, which reads this field to decide whether the buttons get
    // tooltips.
    fnWriteSettingsField(kShowToolTipsPosition, 1, ini.readString(kPreferenceSection, "Show_ToolTips", "Y"));
    SetToolbarLarge(ini.readString(kPreferenceSection, "ToolBar_Large", "N") == "Y", false);
    SetToolbarFlat(ini.readString(kPreferenceSection, "ToolBar_Flat", "Y") == "Y", false);
    if (fnColorCount() <= 256)
        ShowAdvice(this, std::string(kAdviceText) + "\r" + kAdviceText2, "Screen_Under_256_Colors", 0);
    LoadPreferenceFields(ini);

    // The cursor slot comes from the preferences with a default of 11 and is copied into the
    // settings field that tableCursorIndex reads.
    const int cursor = ini.readInteger(kPreferenceSection, "Cursor", 11);
    setWindowCursor(CursorSlot(cursor));
    fnWriteSettingsField(kTableCursorPosition, kTableCursorWidth, std::to_string(cursor));
    fnWriteSettingsField(120, 2, "01"); // scoring on
    RepairPreferenceFields();
    SetShowTime(fieldIs(kShowTimePosition, "Y"), false);
    SetShowScore(fieldIs(kShowScorePosition, "Y"), false);
    EnsureDefaultPlayers(ini);
    CountRun(ini);
    engineScalars.CardSetFallback = 2;
    // AutoPlay toggles mainWindow.AutoPlayChecked, and it is called only when the stored value is
    // "Y".
    if (ini.readString(kPreferenceSection, "AutoPlay", "Y") == "Y")
        AutoPlay();
    fnResetNumberFields();
    // Any value but "N" keeps the status bar on.
    statusBarOn_ = !fieldIs(kStatusBarPosition, "N");
    if (!statusBarOn_)
        pnlStatusBar->hide();
    mainWindow.ShadowOffset = fieldIs(kCardsShadowedPosition, "N") ? 0 : 9;
    fnFillCardTableAndPiles();
    fnLoadGameList();
    // A stored game that is no longer in the game list clears the selected game and its name.
    if (const auto game = fnTryStrToInt(fnReadSettingsField(kSelectedGamePosition, kSelectedGameWidth));
        game && *game >= 0) {
        std::string name;
        fnGameNameById(*game, name);
        if (name.empty()) { // not in the list: the chooser asks
            fnWriteSettingsField(kSelectedGamePosition, kSelectedGameWidth, fnIntZeroPad(-1, 4));
            fnWriteSettingsField(kGameNamePosition, kGameNameWidth, "");
        }
    }
    fnApplyCardSize();
    ApplyMinimumSize();
    // Registered now, but m_AppActivate does nothing until StartupFinished sets
    // answersActivations_.
    platform::app::setActivationHandler([this] { m_AppActivate(); });
    platform::app::randomize();
    KeepRegistryKey();
    WriteVersionMarker();
    DeleteObsoleteFiles();
    engineScalars.LowResolutionShown = 0;
    engineScalars.PileSizeHintRaised = 0;
}

void TfrmMain::RestoreWindowState() {
    const WindowPlacement placement = ReadWindowPlacement(PreferencesFile());
    setFrameGeometry(placement.left, placement.top, placement.width, placement.height);
    setWindowState(placement.maximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

void TfrmMain::CreateGameChooser() {
    frmOpenGame_ = std::make_unique<TfrmOpenGame>(this);
}

// On the first showing the whole table is drawn here, because MainFormResized skips redrawing
// until the first activation has run.
void TfrmMain::showEvent(QShowEvent* event) {
    Window::showEvent(event);
    if (FirstActivation) {
        RedrawWholeTable();
        repaint();
    }
}

// If the application is already active, its activation may have arrived before this call; a zero
// timer runs m_AppActivate once the current event has been handled.
void TfrmMain::StartupFinished() {
    answersActivations_ = true;
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        QTimer::singleShot(0, this, [this] { platform::app::runGuarded([this] { m_AppActivate(); }); });
}

void TfrmMain::m_AppActivate() {
    if (!answersActivations_)
        return;
    if (FirstActivation) {
        fnUpdateCaption();
        repaint();
        FirstActivationSequence();
    }
    // With 256 colours or fewer and these settings fields set, the window's layout is redone
    // through MainFormResized.
    if (fnColorCount() <= 256 && fieldIs(135, "Y") &&
        (fieldIs(27, "Y") || fnReadSettingsField(43, 4) == "0"))
        MainFormResized();
}

void TfrmMain::FirstActivationSequence() {
    // Cleared first, so an activation that arrives while the modal boxes below are open does not
    // start the sequence again.
    FirstActivation = false;
    fnUpgradeStatisticsFile();
    platform::files::IniFile ini = PreferencesFile();
    // The newsletter offer waits until the program has run at least five times and is skipped once
    // the player has declined it.
    if (fnReadRunCount() >= 5 && ini.readString(kPreferenceSection, "News_Question", "Y") != "N") {
        TfrmNews news(this);
        if (ini.readString(kPreferenceSection, "News_First_Display", "Y") == "Y")
            news.chkNotDisplay->hide(); // the first invitation cannot be switched off
        news.showModal();
        if (news.chkNotDisplay->isChecked())
            ini.writeString(kPreferenceSection, "News_Question", "N");
        // After the first showing the "do not display" box is offered on later showings.
        ini.writeString(kPreferenceSection, "News_First_Display", "N");
        repaint();
    }
    // A tip of the day at start-up (Tips_StartUp) is not offered by this program.
    if (!platform::app::closePending()) // closed from the newsletter boxes
        OpenGame();
}

bool TfrmMain::onCloseQuery() {
    platform::files::IniFile ini = PreferencesFile();
    const bool confirmQuit = ini.readString(kPreferenceSection, "ConfirmQuit", "N") != "N";
    // The placement is saved before any question is asked, so a close that is cancelled still
    // stores it.
    WindowPlacement placement;
    placement.maximized = isMaximized();
    placement.left = frameLeft();
    placement.top = frameTop();
    placement.width = SizeToSave().width();
    placement.height = SizeToSave().height();
    SaveWindowPlacement(ini, placement);
    // While the win animation runs, the close is refused for now and left for the end of the game
    // to carry out.
    if (mainWindow.WinAnimationRunning) {
        LeaveTheCloseToTheEndOfTheGame();
        return false;
    }
    bool canClose = true;
    if (confirmQuit)
        canClose = platform::app::messageBox("Exit Brindlewood?", "", platform::app::Buttons::OkCancel,
                                             platform::app::Icon::Question) ==
                   platform::app::Answer::Ok;
    // A cancelled confirmation also clears any close left pending for the end of the game.
    if (!canClose)
        engineScalars.ClosePending = 0;
    return canClose;
}

void TfrmMain::onCloseDeferred() {
    LeaveTheCloseToTheEndOfTheGame();
}

// A game ending now closes the window instead of celebrating or opening the chooser.
void TfrmMain::LeaveTheCloseToTheEndOfTheGame() {
    if (StopAnimation())
        RestoreSavedOnMessage();
    engineScalars.ClosePending = 1;
}

// Ends the game and hides the window before saving and freeing shared objects, then frees the
// library and resets its handle to 0.
void TfrmMain::onClose() {
    fnEndGame();
    hide();
    repaint();
    PreferencesFile().writeString(kPreferenceSection, "AutoPlay",
                                  mnuAutoPlay->isChecked() ? "Y" : "N");
    fnFreeSharedObjects();
    platform::resources::freeLibrary(ResourceLibraryHandle);
    ResourceLibraryHandle = 0;
    resizeHandlerAttached_ = false;
    answersActivations_ = false; // what the first activation would use is gone
}

// Copies the back buffer to the window's front buffer.
void TfrmMain::onPaint() {
    solitaire::fnFlipBackBuffer(frontBuffer());
}

void TfrmMain::onMouseDown(platform::forms::MouseButton button, platform::forms::ShiftState shift,
                           int x, int y) {
    // Only the Shift key's state is passed to the engine.
    if (const auto pressed = tableButton(button))
        fnTableMouseDown(*pressed, shift.has(platform::forms::Shift), x, y);
}

void TfrmMain::onMouseMove(platform::forms::ShiftState, int x, int y) {
    // The tick stays at -1 unless the game-running branch below records a move.
    LastMouseMoveTick = -1;
    if (engineScalars.DraggedCard != 0) {
        engineScalars.MovedWhileDragging = 1;
        // The drag cursor sits 10 slots after the table cursor, so table cursor 11 drags with slot
        // 21.
        platform::app::setScreenCursor(CursorSlot(tableCursorIndex() + 10));
        // The drag image is drawn at the pointer less the grab offset, so the card keeps the point
        // where it was taken.
        fnMoveDragImage(x - mainWindow.GrabX, y - mainWindow.GrabY, false, false);
        MouseX = x;
        MouseY = y;
        return;
    }
    if (engineScalars.StockHintShown != 0) {
        // The hint stays while the pointer is inside the stock card, or the waste card, edges
        // included; leaving it hides the hint.
        const int place = gameWord(kStockDisplayWord) == 1 ? 0 : 1; // the stock, else the waste
        const int left = fnStockPileX(place), top = fnStockPileY(place);
        if (x < left || x > left + mainWindow.CardWidth || y < top ||
            y > top + mainWindow.CardHeight) {
            fnHideStockHint();
            engineScalars.StockHintShown = 0;
        }
        return;
    }
    if (mainWindow.GameRunning) {
        LastMouseMoveTick = platform::app::tickCount();
        // The pile-size hint is hidden only when the pointer has really moved, not on a repeated
        // event at the same point.
        if (x != engineScalars.LastMouseX || y != engineScalars.LastMouseY)
            HidePileSizeHint();
        engineScalars.LastMouseX = static_cast<std::int16_t>(x);
        engineScalars.LastMouseY = static_cast<std::int16_t>(y);
    }
}

void TfrmMain::onMouseUp(platform::forms::MouseButton button, platform::forms::ShiftState, int,
                         int) {
    if (!tableButton(button))
        return; // its press did nothing either
    // Restores the table cursor that a drag replaced.
    platform::app::setScreenCursor(CursorSlot(tableCursorIndex()));
    fnTableMouseUp();
}

void TfrmMain::onDoubleClick() {
    fnDoubleClickMove(true, true);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // F1 over a highlighted menu item with a positive help context opens that topic and consumes
    // the key; every other event goes on to the base filter.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && menu->activeAction()) {
            if (const int context = menu->activeAction()->data().toInt(); context > 0) {
                platform::app::runGuarded([context] { ShowHelpTopic(context); });
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseMove) {
        if (watched == pnlPilesSize) {
            pnlPilesSize->hide();
            pnlPilesSize->repaint();
        } else if (watched == pnlTB1) {
            // The pointer over the small tool bar goes back to the default shape instead of the
            // table's cursor.
            platform::app::setScreenCursor(platform::app::CursorShape::Default);
        }
    }
    return Window::eventFilter(watched, event);
}

void TfrmMain::onResize() {
    // Ignored until resizeHandlerAttached_ is set; onClose clears it again.
    if (resizeHandlerAttached_)
        MainFormResized();
}

void TfrmMain::onKeyPress(char) {
    if (pnlPilesSize->isVisible())
        pnlPilesSize->hide();
}

void TfrmMain::RedrawWholeTable() {
    RedrawTable();
}

void TfrmMain::MainFormResized() {
    LayoutStatusPanels();
    if (!scrBarMain->isVisible()) {
        // The back buffers are sized to the screen plus 30 pixels each way, not to the window, so
        // a later resize within the screen needs no new buffers.
        const int w = platform::app::screenWidth() + 30, h = platform::app::screenHeight() + 30;
        sharedObjects.BackBuffer.resize(w, h);
        sharedObjects.BackgroundCopy.resize(w, h);
    }
    // The engine reads the window and client sizes from mainWindow.
    mainWindow.Width = frameWidth();
    mainWindow.Height = frameHeight();
    mainWindow.ClientWidth = clientWidth();
    mainWindow.ClientHeight = clientHeight();
    if (!FirstActivation)
        RedrawWholeTable();
    // With a game running, the size hint is rebuilt, which also lays out the status bar; otherwise
    // the bar is laid out only if it is showing.
    if (mainWindow.GameRunning)
        UpdateTableSizeHint(); // the table is laid out for the new size
    else if (pnlStatusBar->isVisible())
        LayoutStatusBar();
}

// The status bar across the bottom of the window, as high as its hint needs.
void TfrmMain::LayoutStatusBar() {
    // If heightForWidth returns 32 for a two-line hint, the bar is 36 high and its top lies at
    // height() - 36; an empty hint keeps the single-line height of 16.
    constexpr int kMargin = 2, kLineHeight = 16;
    const int hintWidth = width() - 2 * kMargin;
    int hintHeight = kLineHeight;
    for (QLabel* hint : {lblNoGameHint, lblTableSizeHint})
        if (!hint->text().isEmpty())
            hintHeight = std::max(hintHeight, hint->heightForWidth(hintWidth));
    for (QLabel* hint : {lblNoGameHint, lblTableSizeHint})
        hint->setGeometry(kMargin, kMargin, hintWidth, hintHeight);
    const int barHeight = hintHeight + 2 * kMargin;
    pnlStatusBar->setGeometry(0, height() - barHeight, width(), barHeight);
    // Raised so the bar lies above the table's other widgets.
    pnlStatusBar->raise();
}

// The window never gets too small for its menu bar, for the tool bar with both status panels
// beside its buttons, for a table of one row of cards (the smallest any game has) and for the
// status bar with a hint over two lines.
void TfrmMain::ApplyMinimumSize() {
    // With the large bar, a card height of 96 gives a table row of 10 + 15 + 96 + 10 = 131 pixels
    // under the menu, the bar and the two separator lines.
    const QToolButton* exit = largeButtons[kExitButton];
    const int panelsWidth = exit->x() + exit->width() + 4 + pnlScore->width() + 5 +
                            pnlTempo->width() + 15; // as LayoutStatusPanels places them
    const int tableTop = MainMenu1->sizeHint().height() + pnlTB->height() + 2;
    const int oneRowOfCards = 10 + 15 + mainWindow.CardHeight + 10; // the first row's margins
    const int statusBarHeight = 2 * lblNoGameHint->fontMetrics().lineSpacing() + 4;
    setMinimumSize(std::max(panelsWidth, MainMenu1->sizeHint().width()),
                   tableTop + oneRowOfCards + statusBarHeight);
}

// A game whose rules page asks for a larger window than the player's gets one, as far as the
// screen allows; the next game that fits the player's own size gives it back. A maximized
// window stays as it is.
void TfrmMain::FitWindowToTable() {
    // The stated size is stored before the maximized test, so UpdateTableSizeHint can quote it in
    // any window state.
    const int game =
        fnTryStrToInt(fnReadSettingsField(kSelectedGamePosition, kSelectedGameWidth)).value_or(-1);
    statedTableSize_ = GameTableSize(game);
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QSize current(frameWidth(), frameHeight());
    // A window whose size is no longer the one the program grew it to has been resized by the
    // player, so that size becomes the player's own.
    if (playersSize_ && current != grownSize_)
        playersSize_.reset(); // the player has sized the window since
    const QSize own = playersSize_.value_or(current);
    const platform::app::WorkArea area = platform::app::workArea();
    QSize wanted = own;
    // The stated size is cut to the work area and only ever enlarges the window. Trace: own 800 x
    // 600, stated 1024 x 768 and a large enough screen give 1024 x 768, remembered as grownSize_
    // with 800 x 600 as the player's size.
    if (statedTableSize_)
        wanted = own.expandedTo(QSize(statedTableSize_->width, statedTableSize_->height)
                                    .boundedTo(QSize(area.width, area.height)));
    playersSize_.reset();
    if (wanted != own) {
        playersSize_ = own;
        grownSize_ = wanted;
    }
    // The next game without a stated size finds the window at grownSize_, takes 800 x 600 as its
    // own size, and shrinks the window back to it.
    if (wanted == current)
        return;
    // On the screen: moved left and up as far as it would reach beyond its edges.
    const int left =
        std::max(area.left, std::min(frameLeft(), area.left + area.width - wanted.width()));
    const int top =
        std::max(area.top, std::min(frameTop(), area.top + area.height - wanted.height()));
    setFrameGeometry(left, top, wanted.width(), wanted.height());
}

// The size kept in the preferences is the player's: a window that the program made larger
// for a game's table is kept at the size the player gave it.
QSize TfrmMain::SizeToSave() const {
    const QSize current(frameWidth(), frameHeight());
    return playersSize_ && current == grownSize_ ? *playersSize_ : current;
}

// While the window cuts off a part of the running game's table, the status bar says how
// large a window the table needs (it shows for the purpose when the preferences hide it).
void TfrmMain::UpdateTableSizeHint() {
    const std::optional<ClosedRect> table = fnTableExtent();
    // The extent's right and bottom are inclusive, so a value equal to the client size already
    // counts as cut off; so does any part above TableAreaTop.
    const bool cutOff = table && (table->left < 0 || table->top < mainWindow.TableAreaTop ||
                                  table->right >= clientWidth() || table->bottom >= clientHeight());
    QString hint;
    if (mainWindow.GameRunning && cutOff) {
        // A page that states no size falls back to TableSize's 800 x 600.
        const TableSize needed = statedTableSize_.value_or(TableSize{});
        const platform::app::WorkArea area = platform::app::workArea();
        const bool screenHoldsIt = area.width >= needed.width && area.height >= needed.height;
        hint = QString("%1 needs a window of at least %2 x %3 pixels")
                   .arg(toQString(fnReadSettingsField(kGameNamePosition, kGameNameWidth)))
                   .arg(needed.width)
                   .arg(needed.height) +
               (screenHoldsIt ? ": make the window larger to see the whole table."
                              : ", more than the screen has: part of the table lies outside the "
                                "window.");
    }
    lblTableSizeHint->setText(hint);
    // An empty hint leaves the bar shown only when the preferences have it on.
    pnlStatusBar->setVisible(statusBarOn_ || !hint.isEmpty());
    LayoutStatusBar();
}

// With no game running the table is empty (the chooser was cancelled, or a won game ended
// and no other was chosen): the status bar says how to start one, and shows for the purpose
// when the preferences hide it.
void TfrmMain::UpdateNoGameHint() {
    if (mainWindow.GameRunning) {
        lblNoGameHint->clear();
        UpdateTableSizeHint();
        return;
    }
    lblTableSizeHint->clear();
    // The commands as their menu shows them, "File > Open a game".
    auto command = [this](const QAction* item) {
        // Ampersands are removed, so "&File" and "&Open a game" read "File > Open a game".
        return QString(mnuFile->title() + " > " + item->text()).remove('&');
    };
    const bool gameChosen =
        fnTryStrToInt(fnReadSettingsField(kSelectedGamePosition, kSelectedGameWidth))
            .value_or(-1) >= 0;
    lblNoGameHint->setText(
        gameChosen
            ? QString("No game is being played: choose %1 to deal %2, or %3 to pick "
                      "another game.")
                  .arg(command(mnuNew),
                       toQString(fnReadSettingsField(kGameNamePosition, kGameNameWidth)),
                       command(mnuOpen))
            : QString("No game is being played: choose %1 to pick one.").arg(command(mnuOpen)));
    pnlStatusBar->show();
    LayoutStatusBar();
}

void TfrmMain::SetToolbarLarge(bool large, bool save) {
    pnlTB->setVisible(large);
    pnlTB1->setVisible(!large);
    popLargeIcons->setChecked(large);
    popSmallIcons->setChecked(!large);
    // The large bar's panels are 24 high with labels at top 4; the small bar's are 20 high with
    // labels at top 3.
    const int panelHeight = large ? 24 : 20, labelTop = large ? 4 : 3;
    for (QFrame* panel : {pnlTempo, pnlScore})
        panel->resize(panel->width(), panelHeight);
    for (QLabel* label : {lblTempo, lblTempo2, lblScore, lblScore2})
        label->move(label->x(), labelTop);
    LayoutToolbarButtons();
    LayoutStatusPanels();
    repaint();
    // The table's top edge depends on the bar's height, so the whole window is laid out again.
    MainFormResized();
    if (save)
        PreferencesFile().writeString(kPreferenceSection, "ToolBar_Large", large ? "Y" : "N");
}

void TfrmMain::SetToolbarFlat(bool flat, bool save) {
    for (auto* buttons : {&largeButtons, &smallButtons})
        for (QToolButton* button : *buttons)
            button->setAutoRaise(flat);
    popNoFlatButton->setChecked(!flat);
    popFlatButton->setChecked(flat);
    LayoutToolbarButtons();
    const bool hints = fieldIs(kShowToolTipsPosition, "Y");
    // Tooltips come from each button's "hint" property when the ShowToolTips field is "Y", and are
    // cleared otherwise.
    for (auto* buttons : {&largeButtons, &smallButtons})
        for (QToolButton* button : *buttons)
            button->setToolTip(hints ? button->property("hint").toString() : QString());
    LayoutStatusPanels();
    if (save)
        PreferencesFile().writeString(kPreferenceSection, "ToolBar_Flat", flat ? "Y" : "N");
}

void TfrmMain::LayoutToolbarButtons() {
    // Raised buttons get bars one pixel different in height and small buttons one pixel taller;
    // separators show only with flat buttons.
    const bool flat = popFlatButton->isChecked();
    const int smallButtonHeight = flat ? 22 : 23;
    pnlTB1->resize(pnlTB1->width(), flat ? 24 : 25);
    pnlTB->resize(pnlTB->width(), flat ? 46 : 45);
    for (auto* separators : {&largeSeparators, &smallSeparators})
        for (QFrame* bevel : *separators)
            bevel->setVisible(flat);
    // isHidden reflects only an explicit hide(), so this works before the window itself has been
    // shown; buttons sit at top 1 when only the small bar is showing.
    const int top = !pnlTB1->isHidden() && pnlTB->isHidden() ? 1 : 2;
    for (QToolButton* button : largeButtons)
        button->move(button->x(), top);
    for (QToolButton* button : smallButtons)
        button->setGeometry(button->x(), top, button->width(), smallButtonHeight);
}

void TfrmMain::LayoutStatusPanels() {
    const int barTop = MainMenu1->sizeHint().height();
    for (QWidget* bar : {pnlTB, pnlTB1}) {
        bar->move(0, barTop);
        bar->resize(width(), bar->height());
    }
    MainMenu1->setGeometry(0, 0, width(), barTop);
    // Both panels are hidden before being moved and are shown again only where they clear the
    // buttons.
    pnlTempo->hide();
    pnlScore->hide();
    // The clock ends 15 pixels from the right; the score sits 5 pixels left of it, or takes the
    // clock's place when the time is hidden. At width 669 a clock 80 wide starts at 574.
    const int clockLeft = width() - pnlTempo->width() - 15;
    const int scoreLeft = !fieldIs(kShowTimePosition, "Y") ? width() - pnlScore->width() - 15
                                                           : clockLeft - pnlScore->width() - 5;
    QWidget* bar = !pnlTB->isHidden() ? pnlTB : pnlTB1;
    const std::array<QToolButton*, 5>& buttons = bar == pnlTB ? largeButtons : smallButtons;
    const int panelTop = bar->y() + (bar->height() - pnlTempo->height()) / 2 + 2;
    pnlTempo->move(clockLeft, panelTop);
    pnlScore->move(scoreLeft, panelTop);
    const int exitRight = buttons[kExitButton]->x() + buttons[kExitButton]->width();
    pnlLineaGrigia->setGeometry(0, bar->y() + bar->height(), bar->width(), 1);
    pnlLineaNera->setGeometry(0, bar->y() + bar->height() + 1, bar->width(), 1);
    // The table starts below the bar and its two one-pixel lines.
    mainWindow.TableAreaTop = bar->y() + bar->height() + 2;
    // A panel shows only if its left edge is more than 3 pixels past the exit button's right edge
    // and its field is "Y".
    pnlScore->setVisible(scoreLeft > exitRight + 3 && fieldIs(kShowScorePosition, "Y"));
    pnlTempo->setVisible(clockLeft > exitRight + 3 && fieldIs(kShowTimePosition, "Y"));
    for (QWidget* panel : {pnlTempo, pnlScore})
        panel->raise();
}

void TfrmMain::SetShowTime(bool show, bool persist) {
    // The popup's show item is enabled only while the panel is hidden, so the popup offers what
    // can still be done.
    popShowTime->setEnabled(!show);
    // persist writes the settings field and the preferences; InitFromPreferences passes false,
    // since the field has just been loaded.
    if (persist) {
        fnWriteSettingsField(kShowTimePosition, 1, show ? "Y" : "N");
        PreferencesFile().writeString(kPreferenceSection, "Show_Time", show ? "Y" : "N");
    }
    LayoutStatusPanels();
}

void TfrmMain::SetShowScore(bool show, bool persist) {
    popShowScore->setEnabled(!show);
    if (persist) {
        fnWriteSettingsField(kShowScorePosition, 1, show ? "Y" : "N");
        PreferencesFile().writeString(kPreferenceSection, "Show_Score", show ? "Y" : "N");
    }
    LayoutStatusPanels();
}

void TfrmMain::EnableGameCommands(bool enabled) {
    // Only New and Rules are switched here; autoplay and undo go through the engine, and
    // ShowWindowState then mirrors autoplay's state.
    for (QAction* item : {mnuNew, mnuRules})
        item->setEnabled(enabled);
    for (ToolButton button : {kNewButton, kRulesButton}) {
        largeButtons[button]->setEnabled(enabled);
        smallButtons[button]->setEnabled(enabled);
    }
    fnEnableAutoPlay(enabled);
    fnEnableUndoRedo(enabled);
    ShowWindowState();
}

void TfrmMain::fnUpdateCaption() {
    const QString caption = toQString(CaptionText());
    // The title is set only when it differs from the current one.
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void TfrmMain::Timer1Timer() {
    if (!mainWindow.ClockRunning)
        return;
    // Milliseconds since the game began are divided down to whole seconds: 125400 ms elapsed gives
    // 125 s.
    mainWindow.ClockLabel = fnClockText((platform::app::tickCount() - gameClock.StartTicks) / 1000);
    lblTempo->setText(toQString(mainWindow.ClockLabel));
}

void TfrmMain::ShowWindowState() {
    // An empty score shows as "0"; an empty clock label leaves the shown time as it was.
    lblScore->setText(toQString(mainWindow.ScoreLabel.empty() ? "0" : mainWindow.ScoreLabel));
    if (!mainWindow.ClockLabel.empty())
        lblTempo->setText(toQString(mainWindow.ClockLabel));
    mnuAutoPlay->setChecked(mainWindow.AutoPlayChecked);
    mnuAutoPlay->setEnabled(mainWindow.AutoPlayEnabled);
    for (QToolButton* autoplay : {largeButtons[kAutoPlayButton], smallButtons[kAutoPlayButton]}) {
        autoplay->setChecked(mainWindow.AutoPlayChecked);
        autoplay->setEnabled(mainWindow.AutoPlayEnabled);
    }
    // The small bar's autoplay button shows the glyph its enabling chose.
    if (!mainWindow.AutoPlayGlyph.empty() && mainWindow.AutoPlayGlyph != shownAutoPlayGlyph_) {
        shownAutoPlayGlyph_ = mainWindow.AutoPlayGlyph;
        smallButtons[kAutoPlayButton]->setIcon(glyphIcon(shownAutoPlayGlyph_));
    }
    mnuCustomize->setEnabled(mainWindow.CustomizeEnabled);
}

void TfrmMain::UpdateMainWindow() {
    ShowWindowState();
    repaint();
}

void TfrmMain::RepaintWindowRect(const platform::gdi::Rect& rect) {
    repaint(rect.left, rect.top, rect.width(), rect.height());
}

void TfrmMain::CloseMainWindow() {
    platform::app::closeWhenUnwound(*this); // the engine's code goes on after this call
}

void TfrmMain::ShowGameChooser() {
    OpenGame();
}

void TfrmMain::HidePileSizeHint() {
    pnlPilesSize->hide();
}

void TfrmMain::ApplyCardSize() {
    fnApplyCardSize();
}

bool TfrmMain::SelectGame(int gameId, const std::string& gameName, const std::string& userName,
                          bool save) {
    const platform::app::ScopedScreenCursor hourglass(platform::app::CursorShape::Wait);
    // Compares the parsed field with gameId, so an unreadable field counts as a change of game.
    const bool gameChanged =
        fnTryStrToInt(fnReadSettingsField(kSelectedGamePosition, kSelectedGameWidth)) != gameId;
    // The chooser hides its player box and passes no player: the player stays who it is.
    const bool userChanged =
        !userName.empty() &&
        userName != fnReadSettingsField(kUserDefaultPosition, kUserDefaultWidth);
    // Returns false without dealing when the same game and player are asked for while a game runs,
    // or when the player declines to quit the current one.
    if ((!gameChanged && !userChanged && mainWindow.GameRunning) || !fnConfirmQuitGame())
        return false;
    fnEndGame();
    if (gameChanged || userChanged)
        fnResetNumberFields();
    if (userChanged) {
        fnWriteSettingsField(kUserDefaultPosition, kUserDefaultWidth, userName);
        PreferencesFile().writeString(kPreferenceSection, "UserDefault", userName);
        fnUpdateCaption();
    }
    // The fallback value 2 set at start-up is cleared on the first selection, and on every change
    // of game.
    if (gameChanged || engineScalars.CardSetFallback == 2)
        engineScalars.CardSetFallback = 0;
    fnWriteSettingsField(kSelectedGamePosition, kSelectedGameWidth, std::to_string(gameId));
    fnWriteSettingsField(kGameNamePosition, kGameNameWidth, gameName);
    // The large New button's state tells whether the game commands were disabled.
    if (!largeButtons[kNewButton]->isEnabled())
        EnableGameCommands(true);
    if (gameChanged)
        fnSetUpGame();
    // The window is fitted before dealing, so the new game is laid out for its final size.
    FitWindowToTable();
    fnStartNewGame(true, true, 2, false);
    if (save) {
        platform::files::IniFile ini = PreferencesFile();
        WriteGameSelection(ini, gameId, gameName, kAllGamesNode);
    }
    return true;
}

void TfrmMain::NewGame() {
    if (!fnConfirmQuitGame())
        return;
    fnEndGame();
    // The sound plays only when the new-game sound field is "Y".
    fnPlaySoundSync("New", fieldIs(kSoundsNewGamePosition, "Y"));
    fnStartNewGame(true, true, 2, false);
    UpdateNoGameHint();
}

void TfrmMain::OpenGame() {
    // One chooser at a time: asked again while it is open (by a key that came while the game
    // it chose was being set up, say), it is there already or just closing.
    if (choosingGame_)
        return;
    // The rollback resets choosingGame_ when the function returns, even if showModal throws.
    const QScopedValueRollback choosing(choosingGame_, true);
    frmOpenGame_->showModal();
    UpdateNoGameHint();
}

void TfrmMain::ExitProgram() {
    close();
}

void TfrmMain::AutoPlay() {
    // Toggles autoplay; turning it on fills the tableaus at once.
    const bool on = !mainWindow.AutoPlayChecked;
    mainWindow.AutoPlayChecked = on;
    ShowWindowState();
    if (on)
        fnAutoPlayFillingTableaus();
}

void TfrmMain::Customize() {
    ShowOptionsDialog(this, *this);
}

void TfrmMain::Rules() {
    ShowRulesHelp(-1);
}

void TfrmMain::HelpContents() {
    ShowHelpContents();
}

void TfrmMain::UpdatePage() {
    if (platform::app::messageBox(
            std::string(kProgramTitle) + " will now open the download page from our Web site.\r" +
                "Click OK to continue.",
            "", platform::app::Buttons::OkCancel, platform::app::Icon::Information,
            kUpdatePageHelpContext) ==
        platform::app::Answer::Ok)
        OpenLink("HTTP", kDownloadPageAddress);
}

void TfrmMain::Newsletter() {
    std::unique_ptr<TfrmNews> news;
    {
        // The wait cursor covers only building the box and ends before it is shown modally; the
        // "do not display" box is hidden because the player asked for the newsletter.
        const platform::app::ScopedScreenCursor hourglass(platform::app::CursorShape::Wait);
        news = std::make_unique<TfrmNews>(this);
        news->chkNotDisplay->hide();
    }
    news->showModal();
}

void TfrmMain::About() {
    std::unique_ptr<TfrmAbout> about;
    {
        // The wait cursor lasts only while the About box is built and is gone before it is shown.
        const platform::app::ScopedScreenCursor hourglass(platform::app::CursorShape::Wait);
        about = std::make_unique<TfrmAbout>(this);
    }
    about->showModal();
}

} // namespace solitaire
