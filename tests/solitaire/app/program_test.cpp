// The whole program: start-up with an empty DATA folder, the first activation, the chooser,
// closing, and the fatal ends of start-up.

#include "program_fixture.h"

#include "solitaire/app/preferences.h"
#include "solitaire/engine/data_files.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string_view>

namespace solitaire::testing {
namespace {

using platform::app::Answer;

TEST_F(ProgramTest, FirstRunOpensMaximizedAndShowsTheChooser) {
    TfrmMain& window = start(chooseGame("Klondike"));
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(window.FirstActivation) << "the window's activation ran the first-run sequence";
    EXPECT_EQ(dialogsShown(), 1) << "only the chooser: the run counter is below 5";
    EXPECT_EQ(fnReadSettingsField(kSelectedGamePosition, kSelectedGameWidth), "2");
    EXPECT_EQ(fnReadSettingsField(kGameNamePosition, kGameNameWidth), "Klondike");
    const std::string title = window.windowTitle().toStdString();
    const std::string prefix = "Brindlewood [Klondike]  [";
    ASSERT_EQ(title.size(), prefix.size() + 14) << title; // 13 digits of the game number and "]"
    EXPECT_EQ(title.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(std::all_of(title.begin() + prefix.size(), title.end() - 1, ::isdigit)) << title;
    EXPECT_EQ(title.back(), ']');
    EXPECT_TRUE(mainWindow.GameRunning) << "choosing a game deals it";
    activate(); // later activations do not open the chooser again
    EXPECT_EQ(dialogsShown(), 1);
    close();
    EXPECT_TRUE(windowGone());
    EXPECT_TRUE(boxes_.shown().empty()) << boxes_.shown().front().text;

    const platform::files::IniFile cfg = folder_.preferences();
    const std::pair<const char*, const char*> expected[] = {
        {"MainWindowState_Maximized", "Y"}, {"AutoPlay", "Y"},       {"Game", "2"},
        {"Game_Name", "Klondike"},          {"Game_TreeNum", "-30"}, {"Open_Preview_Game", "Y"},
        {"UserDefault", "Player 1"}}; // the chooser names no player: the first one stays
    for (const auto& [key, value] : expected)
        EXPECT_EQ(cfg.readString("Preference", key, "(missing)"), value) << key;
    EXPECT_FALSE(cfg.keyExists("Preference", "MainWindowState_Left")) << "maximized: flag only";
    EXPECT_EQ(cfg.readString("Parameters", "Run_Exe", ""), "1");
    EXPECT_EQ(cfg.readString("Users", "User003", ""), "Player 3");
    EXPECT_TRUE(fs::exists(folder_.path("ZUVV0370.DAT")));
    EXPECT_TRUE(platform::shell::keyExists(kRegistryKey));
}

TEST_F(ProgramTest, RestoredWindowTakesTheStoredBoundsAndSavesThemAtClose) {
    {
        platform::files::IniFile cfg = folder_.preferences();
        cfg.writeString("Preference", "MainWindowState_Maximized", "N");
        cfg.writeString("Preference", "AutoPlay", "N");
    }
    TfrmMain& window = start();
    EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.frameWidth(), kScreenWidth - 150);
    EXPECT_EQ(window.frameHeight(), kScreenHeight - 150);
    EXPECT_FALSE(window.mnuAutoPlay->isChecked());
    window.setFrameGeometry(60, 70, 640, 480);
    close();
    const platform::files::IniFile cfg = folder_.preferences();
    EXPECT_EQ(cfg.readString("Preference", "MainWindowState_Maximized", ""), "N");
    EXPECT_EQ(cfg.readInteger("Preference", "MainWindowState_Width", 0), 640);
    EXPECT_EQ(cfg.readInteger("Preference", "MainWindowState_Height", 0), 480);
    EXPECT_EQ(cfg.readString("Preference", "AutoPlay", ""), "N");
}

// The placement saved at exit is what the next start restores: run after run, the window
// keeps its place and size, also when it was maximized in between.
TEST_F(ProgramTest, ARestoredWindowKeepsItsPlaceAndSizeRunAfterRun) {
    {
        platform::files::IniFile cfg = folder_.preferences();
        cfg.writeString("Preference", "MainWindowState_Maximized", "N");
        cfg.writeInteger("Preference", "MainWindowState_Left", 60);
        cfg.writeInteger("Preference", "MainWindowState_Top", 70);
        cfg.writeInteger("Preference", "MainWindowState_Width", 900);
        cfg.writeInteger("Preference", "MainWindowState_Height", 600);
    }
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        TfrmMain& window = start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (run == 3) { // maximized, then restored by the user
            window.showMaximized();
            QCoreApplication::processEvents();
            window.showNormal();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(window.frameGeometry(), QRect(60, 70, 900, 600));
        close();
        ASSERT_TRUE(windowGone());
        const platform::files::IniFile cfg = folder_.preferences();
        EXPECT_EQ(cfg.readInteger("Preference", "MainWindowState_Left", 0), 60);
        EXPECT_EQ(cfg.readInteger("Preference", "MainWindowState_Top", 0), 70);
        EXPECT_EQ(cfg.readInteger("Preference", "MainWindowState_Width", 0), 900);
        EXPECT_EQ(cfg.readInteger("Preference", "MainWindowState_Height", 0), 600);
        gameDefinition.fill(0);
        engineScalars = EngineScalars{};
        mainWindow = MainWindowState{};
    }
}

// Started maximized, the window restores to the stored bounds.
TEST_F(ProgramTest, AWindowStartedMaximizedRestoresToTheStoredBounds) {
    {
        platform::files::IniFile cfg = folder_.preferences();
        cfg.writeInteger("Preference", "MainWindowState_Left", 60);
        cfg.writeInteger("Preference", "MainWindowState_Top", 70);
        cfg.writeInteger("Preference", "MainWindowState_Width", 900);
        cfg.writeInteger("Preference", "MainWindowState_Height", 600);
    }
    TfrmMain& window = start();
    ASSERT_TRUE(window.isMaximized());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.frameGeometry(), QRect(60, 70, 900, 600));
}

TEST_F(ProgramTest, ConfirmQuitAsksAndCancelKeepsTheProgram) {
    folder_.preferences().writeString("Preference", "ConfirmQuit", "Y");
    start();
    boxes_.answer(Answer::Cancel);
    main_->close();
    ASSERT_FALSE(windowGone());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, "Exit Brindlewood?");
    EXPECT_EQ(boxes_.shown()[0].buttons, platform::app::Buttons::OkCancel);
    EXPECT_EQ(folder_.preferences().readString("Preference", "MainWindowState_Maximized", ""), "Y")
        << "the placement is saved also when the close is refused";
    boxes_.answer(Answer::Ok);
    close();
    EXPECT_TRUE(windowGone());
}

TEST_F(ProgramTest, ClosingDuringTheWinningAnimationIsDeferred) {
    start();
    mainWindow.WinAnimationRunning = true;
    main_->close();
    EXPECT_FALSE(windowGone());
    EXPECT_FALSE(mainWindow.WinAnimationRunning) << "the animation was told to stop";
    EXPECT_EQ(engineScalars.ClosePending, 1);
}

TEST_F(ProgramTest, FifthRunInvitesToTheNewsletterWithoutItsCheckBoxTheFirstTime) {
    folder_.preferences().writeInteger("Parameters", "Run_Exe", 4);
    std::vector<std::string> shown;
    std::vector<bool> checkBoxVisible;
    start([&](platform::forms::Dialog& dialog) {
        shown.push_back(dialog.objectName().toStdString());
        if (auto* news = dynamic_cast<TfrmNews*>(&dialog))
            checkBoxVisible.push_back(news->chkNotDisplay->isVisible());
        return platform::forms::ModalResult::Cancel;
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"frmNews", "frmOpenGame"}));
    EXPECT_EQ(checkBoxVisible, std::vector<bool>{false});
    const platform::files::IniFile cfg = folder_.preferences();
    EXPECT_EQ(cfg.readString("Preference", "News_First_Display", ""), "N");
    EXPECT_EQ(cfg.readString("Preference", "News_Question", "(missing)"), "(missing)");
}

TEST_F(ProgramTest, TickingTheNewsletterCheckBoxStopsFurtherInvitations) {
    {
        platform::files::IniFile cfg = folder_.preferences();
        cfg.writeInteger("Parameters", "Run_Exe", 7);
        cfg.writeString("Preference", "News_First_Display", "N");
    }
    start([](platform::forms::Dialog& dialog) {
        if (auto* news = dynamic_cast<TfrmNews*>(&dialog)) {
            EXPECT_TRUE(news->chkNotDisplay->isVisible());
            news->chkNotDisplay->setChecked(true);
        }
        return platform::forms::ModalResult::Cancel;
    });
    EXPECT_EQ(folder_.preferences().readString("Preference", "News_Question", ""), "N");
}

std::string builtGamesFile() {
    std::ifstream in(distProgramFolder() / "GAMES.DAT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of the built GAMES.DAT in the folder (not a link: the test may damage it).
void writeGamesFile(const ScratchProgramFolder& folder, const std::string& content) {
    std::ofstream(folder.path("GAMES.DAT"), std::ios::binary | std::ios::trunc) << content;
}

// Start-up ends the program with exit code 0 after its message; the child process prints the
// messages it showed on its way out.
void printShownBoxes();
platform::app::ScriptedMessageBoxes* dyingBoxes = nullptr;
void printShownBoxes() {
    for (const auto& box : dyingBoxes->shown())
        std::fprintf(stderr, "[%s]\n", box.text.c_str());
}

void startInAndDie(const std::string& folder) {
    dyingBoxes = new platform::app::ScriptedMessageBoxes;
    std::atexit(printShownBoxes);
    StartProgram(folder);
}

void startAndDie(bool withLibrary, bool withGames) {
    // Static, so that the child's exit removes them.
    static std::optional<ScratchProgramFolder> folder;
    static std::optional<platform::shell::ScopedKeyStoreFile> keys;
    folder.emplace(withLibrary, withGames);
    keys.emplace(folder->keyStore());
    startInAndDie(folder->dir());
}

// The same with the real boxes, each in its own modal loop: once a box is up the child prints
// its text and whether a window that stays on top of all others (the splash) still shows,
// and answers OK.
void startAndDieShowingTheBox(bool withLibrary, bool withGames,
                              const std::optional<std::string>& gamesFile = std::nullopt) {
    ScratchProgramFolder folder(withLibrary, withGames);
    platform::shell::ScopedKeyStoreFile keys(folder.keyStore());
    if (gamesFile)
        writeGamesFile(folder, *gamesFile);
    auto* watch = new QTimer(QCoreApplication::instance());
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const QWidgetList windows = QApplication::topLevelWidgets();
        const bool covered = std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
            return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        });
        std::fprintf(stderr, "[%s] %s\n", box->text().toLocal8Bit().constData(),
                     covered ? "under a window on top" : "in front");
        box->button(QMessageBox::Ok)->click();
    });
    watch->start();
    StartProgram(folder.dir());
}

// The start-up on the built GAMES.DAT as `damage` leaves it.
void startOnDamagedGamesAndDie(const std::function<void(std::string&)>& damage) {
    static std::optional<ScratchProgramFolder> folder;
    static std::optional<platform::shell::ScopedKeyStoreFile> keys;
    folder.emplace(true, false);
    keys.emplace(folder->keyStore());
    std::string games = builtGamesFile();
    damage(games);
    writeGamesFile(*folder, games);
    startInAndDie(folder->dir());
}

class FatalStartTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FatalStartTest, MissingResourceLibraryNamesItsPathInLowerCase) {
    EXPECT_EXIT(startAndDie(false, true), ::testing::ExitedWithCode(0),
                "\\[Can't find/load /tmp/zv-app-fatalstarttest-missingresourcelibrary[^]]*/zuv\\.rgf\\]");
}

// The folder the program runs in is checked, not the folder of the test program: a folder
// too long for the settings record ends the program before anything is read or written.
TEST_F(FatalStartTest, AProgramFolderTooLongForItsFieldEndsTheProgram) {
    const std::string tooLong = "/" + std::string(200, 'f') + "/";
    EXPECT_EXIT(startInAndDie(tooLong), ::testing::ExitedWithCode(0),
                "\\[The program folder's path is too long: at most 200 characters[^]]*" + tooLong);
}

TEST_F(FatalStartTest, MissingGameDefinitionsEndTheProgram) {
    EXPECT_EXIT(startAndDie(true, false), ::testing::ExitedWithCode(0),
                "\\[Cannot find file:[^]]*GAMES\\.DAT");
}

// The splash stays on top of everything while the program starts: the message that ends the
// start comes in front of it, for it must be read.
TEST_F(FatalStartTest, TheMessageThatEndsTheStartIsInFrontOfTheSplash) {
    EXPECT_EXIT(startAndDieShowingTheBox(false, true), ::testing::ExitedWithCode(0),
                "\\[Can't find/load [^]]*zuv\\.rgf\\] in front");
    EXPECT_EXIT(startAndDieShowingTheBox(true, false), ::testing::ExitedWithCode(0),
                "\\[Cannot find file:[^]]*GAMES\\.DAT[^]]*\\] in front");
    EXPECT_EXIT(startAndDieShowingTheBox(true, false, ""), ::testing::ExitedWithCode(0),
                "\\[Cannot use file:[^]]*GAMES\\.DAT[^]]*\\] in front");
}

// The start-up reads the whole of GAMES.DAT before it shows a window: a file that cannot serve
// the games it offers is named with what is wrong, and the program ends as for a missing file.
struct DamagedGames {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* fault; // a pattern of the message's third line
};
void PrintTo(const DamagedGames& damaged, std::ostream* out) {
    *out << damaged.what;
}

std::size_t matrixHeader(const std::string& games) {
    return games.find("[Sect2]");
}

// Noise over the cells of FreeCell (id 1) on five lines of the matrix: bytes that read as no
// part of a number once the substitution is undone, and that break no line.
void scribbleOverFreeCellsCells(std::string& games) {
    std::vector<std::size_t> lineStarts;
    for (std::size_t at = games.find('\n', matrixHeader(games)); at + 1 < games.size();
         at = games.find('\n', at + 1))
        lineStarts.push_back(at + 1);
    std::mt19937 random(33);
    const auto noise = [&random] {
        for (;;) {
            const char byte = static_cast<char>(random() & 0xff);
            const char plain = fnScrambleText(std::string(1, byte)).front();
            if (std::string_view("\n\r").find(byte) == std::string_view::npos &&
                std::string_view("0123456789+- ").find(plain) == std::string_view::npos)
                return byte;
        }
    };
    const auto cell = static_cast<std::size_t>(fnGameCellColumn(1) - 1);
    for (int place = 0; place < 5; ++place) {
        const std::size_t line = lineStarts[random() % lineStarts.size()];
        for (std::size_t column = cell; column < cell + kGameCellWidth; ++column)
            games[line + column] = noise();
    }
}

class DamagedGamesStartTest : public FatalStartTest,
                              public ::testing::WithParamInterface<DamagedGames> {};

TEST_P(DamagedGamesStartTest, NamesTheFileAndWhatIsWrongAndEndsTheProgram) {
    EXPECT_EXIT(startOnDamagedGamesAndDie(GetParam().damage), ::testing::ExitedWithCode(0),
                std::string("\\[Cannot use file:\n[^]]*/GAMES\\.DAT\n") + GetParam().fault +
                    "\nReplace it with an undamaged copy or reinstall the program\\.\\]");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedGamesStartTest,
    ::testing::Values(
        DamagedGames{"Empty", [](std::string& games) { games.clear(); }, "The file is empty\\."},
        DamagedGames{"CutInTheGameList",
                     [](std::string& games) { games.resize(matrixHeader(games) / 2); },
                     "Its game definitions \\(section \\[Sect2\\]\\) are missing\\."},
        DamagedGames{"CutBeforeTheMatrix",
                     [](std::string& games) { games.resize(matrixHeader(games)); },
                     "Its game definitions \\(section \\[Sect2\\]\\) are missing\\."},
        DamagedGames{"CutAfterTheMatrixHeader",
                     [](std::string& games) { games.resize(matrixHeader(games) + 8); },
                     "Its game definitions have no line for word 1\\."},
        DamagedGames{"CutInTheMiddleOfTheMatrix",
                     [](std::string& games) { games.resize(games.size() * 3 / 5); },
                     "The line of word [0-9]+ holds no value for the game .* \\(id [0-9]+\\)\\."},
        DamagedGames{
            "CutAtTheEndOfALine",
            [](std::string& games) { games.resize(games.rfind('\n', games.size() * 4 / 5) + 1); },
            "Its game definitions have no line for word [0-9]+\\."},
        DamagedGames{"CutInTheLastLine",
                     [](std::string& games) { games.resize(games.size() - 100); },
                     "The line of word 345 holds no value for the game .*\\."},
        DamagedGames{"GameListHeaderMissing",
                     [](std::string& games) { games.erase(0, games.find('\n') + 1); },
                     "Its game list \\(section \\[Sect1\\]\\) is missing\\."},
        DamagedGames{"MatrixHeaderMissing",
                     [](std::string& games) { games.replace(matrixHeader(games), 7, "Sect2  "); },
                     "Its game definitions \\(section \\[Sect2\\]\\) are missing\\."},
        DamagedGames{"AMatrixLineMissing",
                     [](std::string& games) {
                         const std::size_t line = games.find("\n0212") + 1;
                         games.erase(line, games.find('\n', line) + 1 - line);
                     },
                     "Its game definitions have no line for word 212\\."},
        DamagedGames{"RandomBytesOverAGamesCells", scribbleOverFreeCellsCells,
                     "The line of word [0-9]+ holds no value for the game FreeCell \\(id 1\\)\\."}),
    [](const ::testing::TestParamInfo<DamagedGames>& info) { return info.param.what; });

// A GAMES.DAT damaged while the program runs ends it with the same message when it is read
// again: a game chosen in the chooser is described and set up from it.
void damageTheGamesFileThenChooseAGameAndDie() {
    dyingBoxes = new platform::app::ScriptedMessageBoxes;
    std::atexit(printShownBoxes);
    static std::optional<ScratchProgramFolder> folder;
    static std::optional<platform::shell::ScopedKeyStoreFile> keys;
    folder.emplace(true, false);
    keys.emplace(folder->keyStore());
    const std::string games = builtGamesFile();
    writeGamesFile(*folder, games);
    bool started = false;
    static std::optional<platform::forms::Dialog::Script> dialogs;
    dialogs.emplace([&started](platform::forms::Dialog& dialog) {
        return started ? chooseGame("Klondike")(dialog) : platform::forms::ModalResult::Cancel;
    });
    TfrmMain* main = StartProgram(folder->dir());
    QCoreApplication::processEvents(); // the first activation: the chooser, cancelled
    started = true;
    writeGamesFile(*folder, games.substr(0, games.rfind('\n', games.size() / 2) + 1));
    main->OpenGame();
}

TEST_F(FatalStartTest, AGamesFileDamagedWhileTheProgramRunsEndsItWhenAGameIsChosen) {
    EXPECT_EXIT(damageTheGamesFileThenChooseAGameAndDie(), ::testing::ExitedWithCode(0),
                "\\[Cannot use file:\n[^]]*/GAMES\\.DAT\nIts game definitions have no line for "
                "word [0-9]+\\.");
}

} // namespace
} // namespace solitaire::testing
