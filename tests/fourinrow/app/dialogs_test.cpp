// The four dialogs: options (level, depth, game type), the opponent editor and its effect on
// the computer's play, the network dialog and the help box.

#include "kolvan_fixture.h"

#include "fourinrow/app/track_bar.h"
#include "fourinrow/socket/winsock.h"
#include "platform/shell/shell.h"
#include "tests/platform/keys_when_shown.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

namespace kolvantest {
namespace {

using platform::forms::Dialog;
using platform::forms::ModalResult;

// Each test starts with the program already running.
class DialogsTest : public KolvanTest {
protected:
    void SetUp() override {
        KolvanTest::SetUp();
        StartProgram();
    }

    // New Game with the dialogs answered by `answer`.
    void NewGameWith(const std::function<ModalResult(Dialog&)>& answer) {
        // The script stays active until this function returns, so nested dialogs opened during New
        // Game, such as the editor, are answered by the same callback.
        const Dialog::Script script(answer);
        Main().Action(Command::NewGame).trigger();
    }
};

// Defence only: after a disc in the middle column these weights answer beside it, the
// built-in ones on top of it.
const OpponentSettings kEdited{{0, 0, 0}, {30, 30, 30}, 0, "Tester"};

// Each weight is entered as the combo index, so an index equals the weight it stands for.
void EnterSettings(TFAdvanced& editor, const OpponentSettings& settings) {
    for (int i = 0; i < 3; ++i) {
        editor.CBOff[i]->setCurrentIndex(settings.offensive[i]);
        editor.CBDef[i]->setCurrentIndex(settings.defensive[i]);
    }
    editor.TBPrecision->setValue(settings.strategy);
    editor.EOppName->setText(QString::fromStdString(settings.name));
}

// The defaults are level 1 and one player. Level 5 sets search depth 8, and combo index 2 becomes
// opponent 3 because combo indices are one below opponent numbers.
TEST_F(DialogsTest, OptionsSetLevelDepthRandomAndFlagsOnOk) {
    NewGameWith([](Dialog& dialog) {
        auto& options = dynamic_cast<TfOptions&>(dialog);
        EXPECT_EQ(options.TBLevel->value(), 1);
        EXPECT_TRUE(options.RGPlayersOne->isChecked());
        options.TBLevel->setValue(5);
        options.CBRandom->setChecked(true);
        options.CBProgress->setChecked(true);
        options.CBOpponents->setCurrentIndex(2);
        SavePicture(options, "kolvan32-options");
        return ModalResult::Ok;
    });
    EXPECT_EQ(Game().GetLevel(), 5);
    EXPECT_EQ(Game().Record().depth, 8);
    EXPECT_TRUE(Game().GetRandomLevel());
    EXPECT_TRUE(Game().GetSystemFlags().showProgress);
    EXPECT_EQ(Game().GetOpponentIndex(), 3);
    EXPECT_EQ(Main().StatusText(2), "Level  1-5");
    EXPECT_EQ(Main().StatusText(3), Game().GetOpponentName(3));
    EXPECT_TRUE(Main().Action(Command::ShowProgress).isChecked());
}

TEST_F(DialogsTest, CancelChangesNothingAndKeepsTheBoard) {
    // A move is made first so the test can show that Cancel does not start a new board.
    Click(4);
    const int moves = Game().GetMoveCount();
    NewGameWith([](Dialog& dialog) {
        dynamic_cast<TfOptions&>(dialog).TBLevel->setValue(6);
        return ModalResult::Cancel;
    });
    EXPECT_EQ(Game().GetLevel(), 1);
    EXPECT_EQ(Game().GetMoveCount(), moves);
}

// The track bar's selection end follows the best level of whichever opponent the combo shows.
TEST_F(DialogsTest, LevelTrackBarSelectionEndsAtTheBestLevelOfTheChosenOpponent) {
    // A saved game carries the best levels: a win at level 4 against opponent 1.
    {
        gameClass source(File("unused.dat").string(), 1);
        source.SetGameTypeAndLevel(1, 7);
        source.RecordWinLevel();
        source.SaveGame(File("best.klv").string());
    }
    Game().LoadGame(File("best.klv").string());
    // The two best levels must differ; otherwise switching opponents could not show a change.
    ASSERT_GT(Game().GetBestLevel(1), Game().GetBestLevel(2));
    std::vector<int> ends;
    NewGameWith([&](Dialog& dialog) {
        auto& options = dynamic_cast<TfOptions&>(dialog);
        ends.push_back(options.TBLevel->selectionEnd());
        options.CBOpponents->setCurrentIndex(1);
        ends.push_back(options.TBLevel->selectionEnd());
        return ModalResult::Cancel;
    });
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0], Game().GetBestLevel(1));
    EXPECT_GE(ends[0], 1);
    EXPECT_EQ(ends[1], Game().GetBestLevel(2));
}

// Saving in the editor renames the first entry in both the editor's list and the options' list.
TEST_F(DialogsTest, EditedWeightsAreWhatTheComputerPlaysWith) {
    NewGameWith([](Dialog& dialog) {
        if (auto* editor = dynamic_cast<TFAdvanced*>(&dialog)) {
            EXPECT_EQ(editor->CBOpponents->currentIndex(), 0);
            EnterSettings(*editor, kEdited);
            editor->BnSave->click();
            EXPECT_EQ(editor->CBOpponents->itemText(0), "Tester");
            SavePicture(*editor, "kolvan32-advanced");
            return ModalResult::Ok;
        }
        auto& options = dynamic_cast<TfOptions&>(dialog);
        options.BnAdvanced->click();
        EXPECT_EQ(options.CBOpponents->itemText(0), "Tester");
        EXPECT_EQ(options.CBOpponents->currentIndex(), 0);
        options.TBLevel->setValue(2);
        return ModalResult::Ok;
    });
    EXPECT_EQ(Game().GetOpponent(1), kEdited);
    EXPECT_EQ(Main().StatusText(3), "Tester");

    // The same game on its own with the same settings answers the same way.
    gameClass reference(File("reference.dat").string(), 1);
    reference.SetOpponent(1, kEdited);
    reference.SelectOpponent(1);
    reference.SetGameTypeAndLevel(1, 5);
    reference.SeedRandom(7);
    reference.SetFirstMover(0);
    reference.DropPiece(4);
    ASSERT_TRUE(reference.ComputerMove());

    gameClass builtIn(File("builtin.dat").string(), 1);
    builtIn.SetGameTypeAndLevel(1, 5);
    builtIn.SeedRandom(7);
    builtIn.SetFirstMover(0);
    builtIn.DropPiece(4);
    ASSERT_TRUE(builtIn.ComputerMove());

    // The player's disc in column 4 plus the computer's reply make two moves.
    Click(4);
    ASSERT_EQ(Game().GetMoveCount(), 2);
    EXPECT_EQ(Game().GetLastColumn(), reference.GetLastColumn());
    // The edit matters: these weights pick another reply than the built-in ones.
    EXPECT_NE(reference.GetLastColumn(), builtIn.GetLastColumn());
}

// Opponent 2 is edited first so that the editor, when it opens on it, shows "Tester" and Restore
// has something to undo.
TEST_F(DialogsTest, EditorOpensOnTheFirstOpponentForSixAndRandomAndRestoreStores) {
    Game().SetOpponent(2, kEdited);
    for (int chosen : {5, 6, 1}) {
        int shownOpponent = -1;
        OpponentSettings restored;
        NewGameWith([&](Dialog& dialog) {
            if (auto* editor = dynamic_cast<TFAdvanced*>(&dialog)) {
                shownOpponent = editor->CBOpponents->currentIndex();
                if (shownOpponent == 1) {
                    EXPECT_EQ(editor->EOppName->text(), "Tester");
                    editor->BnRestore->click();
                    restored = gameClass::GetDefaultOpponent(2);
                }
                return ModalResult::Ok;
            }
            auto& options = dynamic_cast<TfOptions&>(dialog);
            options.CBOpponents->setCurrentIndex(chosen);
            options.BnAdvanced->click();
            return ModalResult::Cancel; // the editor's changes stay all the same
        });
        // Combo choices 5 and 6 open the editor on index 0; choice 1 opens on index 1.
        EXPECT_EQ(shownOpponent, chosen == 1 ? 1 : 0) << chosen;
        if (chosen == 1) {
            // Cancelling the options afterwards does not undo the editor's Restore.
            EXPECT_EQ(Game().GetOpponent(2), restored);
        }
    }
}

// The editor in its own modal loop, worked by keys and clicks: a name typed away, or typed as
// blanks, is not saved. The weights are; the field, both lists and the status keep the name.
TEST_F(DialogsTest, TheEditorKeepsTheOldNameWhenTheNameIsSavedBlank) {
    using zvtest::KeysWhenShown;
    std::vector<std::string> fields, editorEntries;
    std::string optionsEntry;
    {
        // The callback works the dialog when it shows, then Escape closes it; pressed() confirms
        // the key was sent.
        const KeysWhenShown<TFAdvanced> editor({Qt::Key_Escape}, [&](TFAdvanced& dialog) {
            dialog.CBOff[0]->setCurrentIndex(12);
            // The name is tried once as empty and once as three blanks. Ctrl+A then Delete clears
            // the field before each try.
            for (const char* typed : {"", "   "}) {
                QTest::keyClick(dialog.EOppName, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(dialog.EOppName, Qt::Key_Delete);
                QTest::keyClicks(dialog.EOppName, typed);
                QTest::mouseClick(dialog.BnSave, Qt::LeftButton);
                fields.push_back(dialog.EOppName->text().toStdString());
                editorEntries.push_back(dialog.CBOpponents->itemText(0).toStdString());
            }
            SavePicture(dialog, "kolvan32-advanced-blank-name");
        });
        const KeysWhenShown<TfOptions> options({Qt::Key_Return}, [&](TfOptions& dialog) {
            dialog.BnAdvanced->click();
            optionsEntry = dialog.CBOpponents->itemText(0).toStdString();
        });
        Main().Action(Command::NewGame).trigger();
        ASSERT_TRUE(editor.pressed());
        ASSERT_TRUE(options.pressed());
    }
    // "Stupid Hux" is the first opponent's built-in name, and it is kept after both tries.
    const std::vector<std::string> kept(2, "Stupid Hux");
    EXPECT_EQ(fields, kept);
    EXPECT_EQ(editorEntries, kept);
    EXPECT_EQ(optionsEntry, "Stupid Hux");
    // The weight changed before the blank name was saved is still stored.
    EXPECT_EQ(Game().GetOpponent(1).offensive[0], 12);
    EXPECT_EQ(Main().StatusText(1), "Move or let Stupid Hux move first");
    EXPECT_EQ(Main().StatusText(3), "Stupid Hux");
}

TEST_F(DialogsTest, NetworkDialogShowsTheFieldsAndCleansTheName) {
    Main().PeerHost = "example.net";
    bool sawDialog = false;
    // Cancelling the options leaves the game as it was before the network dialog opens.
    NewGameWith([&](Dialog&) { return ModalResult::Cancel; }); // options: nothing
    {
        const Dialog::Script script([&](Dialog& dialog) {
            auto& network = dynamic_cast<TfNetwork&>(dialog);
            sawDialog = true;
            // Defaults shown: wait mode, port 1977, and the peer host set on the main window.
            EXPECT_TRUE(network.RGWait->isChecked());
            EXPECT_EQ(network.ePort->text(), "1977");
            EXPECT_EQ(network.eOppIP->text(), "example.net");
            const auto& addresses = socket::LocalIPList();
            // The label shows the first local address, or "Not Available" when there is none.
            EXPECT_EQ(network.Lip->text().toStdString(),
                      addresses.empty() ? "Not Available" : addresses.front());
            SavePicture(network, "kolvan32-network");
            network.eName->setText(", Author;");
            return ModalResult::Cancel;
        });
        Main().Action(Command::NetworkMode).trigger();
    }
    // Even after Cancel, the program switches to network mode, with Open and Next Game disabled.
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(Main().windowTitle(), "Kolvan 32 - Network Mode");
    EXPECT_EQ(Main().StatusText(1), "Select New Game to connect");
    EXPECT_EQ(Main().StatusText(3), "Disconnected");
    EXPECT_FALSE(Main().Action(Command::Open).isEnabled());
    EXPECT_FALSE(Main().Action(Command::NextGame).isEnabled());
    EXPECT_EQ(Main().Action(Command::Break).text(), "&Disconnect");
    EXPECT_EQ(Main().Action(Command::Break).toolTip(), "Disconnect");

    // Typed names and their cleaned forms: leading and trailing spaces and punctuation go, inner
    // spaces stay, and a name of nothing but them becomes empty.
    const std::pair<const char*, const char*> names[] = {
        {", Author;", "Nice Try"}, {" Authors", "Authors"}, {":.Ann, ", "Ann"},
        {"Bo b", "Bo b"},          {" ,.:;", ""},           {"", ""},
    };
    for (auto [typed, cleaned] : names)
        EXPECT_EQ(TfKolvan32::CleanName(typed), cleaned) << typed;

    // Back to normal mode: the normal controls return.
    Main().Action(Command::ToggleMode).trigger();
    EXPECT_EQ(Main().windowTitle(), "Kolvan 32 - Normal Mode");
    EXPECT_TRUE(Main().Action(Command::Open).isEnabled());
    EXPECT_EQ(Main().Action(Command::Break).text(), "&Break");
}

// The help box opens on page index 3. Every page is shown in turn so each can be captured.
TEST_F(DialogsTest, HelpBoxOpensOnTheLastPageAndItsLinksGoToTheShell) {
    int shown = 0;
    {
        const Dialog::Script script([&](Dialog& dialog) {
            auto& about = dynamic_cast<TfAbout&>(dialog);
            ++shown;
            EXPECT_EQ(about.Pages->currentIndex(), 3);
            EXPECT_EQ(about.Pages->tabText(0), "How To Play");
            for (int page = 0; page < about.Pages->count(); ++page) {
                about.Pages->setCurrentIndex(page);
                SavePicture(about, "kolvan32-about-" + std::to_string(page + 1));
            }
            return ModalResult::Ok;
        });
        Main().Action(Command::About).trigger();
    }
    EXPECT_EQ(shown, 1);
    // The recorder captures the link requests instead of passing them to the shell.
    const platform::shell::OpenRecorder recorder;
    Program().About().LemailClick();
    Program().About().LHttpClick();
    ASSERT_EQ(recorder.requests().size(), 2u);
    EXPECT_EQ(recorder.requests()[0].target, TfAbout::kMailLink);
    EXPECT_EQ(recorder.requests()[1].target, TfAbout::kWebLink);
}

// Each dialog belongs to the window it is opened from (the opponent editor to the options),
// and however it ends (Enter, Esc, its window's close box) that window has the keys again:
// Alt+H opens the main window's Help menu.
TEST_F(DialogsTest, DialogsBelongToTheirWindowAndGiveItTheKeysBack) {
    using zvtest::KeysWhenShown;
    // The close box sends no keys; the window is closed through its handle instead.
    enum class End { enter, esc, closeBox };
    for (const End end : {End::enter, End::esc, End::closeBox}) {
        SCOPED_TRACE(end == End::enter ? "Enter" : end == End::esc ? "Esc" : "the close box");
        const std::vector<Qt::Key> keys = end == End::enter ? std::vector{Qt::Key_Return}
                                          : end == End::esc ? std::vector{Qt::Key_Escape}
                                                            : std::vector<Qt::Key>{};
        // Checks the owner window, then closes the dialog when the close box is the ending being
        // tested.
        const auto belongsAndEnds = [&](Dialog& dialog, const QWidget& owner) {
            zvtest::expectBelongsTo(dialog, owner);
            if (end == End::closeBox)
                dialog.windowHandle()->close();
        };
        {
            const KeysWhenShown<TfOptions> options(
                keys, [&](TfOptions& dialog) { belongsAndEnds(dialog, Main()); });
            Main().Action(Command::NewGame).trigger();
            ASSERT_TRUE(options.pressed());
        }
        // Alt+H must reach the main window's Help menu once the dialog has gone.
        zvtest::expectKeysBack(Main(), Qt::Key_H);
        {
            const KeysWhenShown<TfOptions> options({Qt::Key_Escape}, [](TfOptions& dialog) {
                dialog.BnAdvanced->click();
                // The options must regain focus after the editor closes, before Escape is sent to
                // them.
                EXPECT_TRUE(zvtest::waitUntilActive(dialog)) << "the options have the keys";
            });
            const KeysWhenShown<TFAdvanced> editor(
                keys, [&](TFAdvanced& dialog) { belongsAndEnds(dialog, Program().Options()); });
            Main().Action(Command::NewGame).trigger();
            ASSERT_TRUE(editor.pressed());
            ASSERT_TRUE(options.pressed());
        }
        zvtest::expectKeysBack(Main(), Qt::Key_H);
        {
            const KeysWhenShown<TfAbout> about(
                keys, [&](TfAbout& dialog) { belongsAndEnds(dialog, Main()); });
            Main().Action(Command::About).trigger();
            ASSERT_TRUE(about.pressed());
        }
        zvtest::expectKeysBack(Main(), Qt::Key_H);
        // Enter is skipped for the network dialog because OK would wait for a connection.
        if (end == End::enter)
            continue; // OK would wait for a connection
        {
            const KeysWhenShown<TfNetwork> network(
                keys, [&](TfNetwork& dialog) { belongsAndEnds(dialog, Main()); });
            // The network dialog returns false when it is ended without OK.
            EXPECT_FALSE(Main().ShowNetworkDialog());
            ASSERT_TRUE(network.pressed());
        }
        zvtest::expectKeysBack(Main(), Qt::Key_H);
    }
}

// Each dialog in its own modal loop, worked by keys through its window: Enter is OK, Esc is
// Cancel, and in the editor and the help box, whose one button is OK, Esc is OK.
TEST_F(DialogsTest, EnterAndEscAnswerEachDialogAsItsButtons) {
    using zvtest::KeysWhenShown;
    {
        const KeysWhenShown<TfOptions> esc(
            {Qt::Key_Escape}, [](TfOptions& options) { options.TBLevel->setValue(6); });
        Main().Action(Command::NewGame).trigger();
        ASSERT_TRUE(esc.pressed());
    }
    EXPECT_EQ(Game().GetLevel(), 1) << "Esc changes nothing";
    {
        const KeysWhenShown<TfOptions> enter(
            {Qt::Key_Return}, [](TfOptions& options) { options.TBLevel->setValue(5); });
        Main().Action(Command::NewGame).trigger();
        ASSERT_TRUE(enter.pressed());
    }
    EXPECT_EQ(Game().GetLevel(), 5) << "Enter is OK";
    {
        // The editor, opened from the options, goes on Esc; then Esc leaves the options.
        const KeysWhenShown<TfOptions> options(
            {Qt::Key_Escape}, [](TfOptions& dialog) { dialog.BnAdvanced->click(); });
        // The editor's only button is OK, so Escape accepts it; the options then take Escape as
        // Cancel.
        const KeysWhenShown<TFAdvanced> editor({Qt::Key_Escape});
        Main().Action(Command::NewGame).trigger();
        ASSERT_TRUE(editor.pressed());
        ASSERT_TRUE(options.pressed());
    }
    {
        const KeysWhenShown<TfNetwork> esc({Qt::Key_Escape});
        Main().Action(Command::NetworkMode).trigger();
        ASSERT_TRUE(esc.pressed());
    }
    // Escape in the network dialog neither starts waiting nor connects.
    EXPECT_EQ(Main().SessionActive, 0) << "Esc neither waits nor connects";
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // The help box has one button, so both Return and Escape close it as OK.
        const KeysWhenShown<TfAbout> about({key});
        Main().Action(Command::About).trigger();
        EXPECT_TRUE(about.pressed()) << key;
    }
}

class SettingsFileTest : public KolvanTest {};

// A settings file with a blank opponent name (written when the editor still took one, or
// damaged) starts the program with that opponent under its built-in name.
TEST_F(SettingsFileTest, ABlankOpponentNameShowsAsTheBuiltInName) {
    // The record is marked as not a first run so that starting the program reads this file instead
    // of replacing it.
    GameStateRecord saved = DefaultRecord();
    saved.firstRun = 0;
    saved.opponents[0].name.assign("");
    ASSERT_TRUE(WriteRecordFile(File(TfKolvan32::kSettingsFile).string(), saved));
    StartProgram(/*firstRun=*/true); // keeps the file written here
    // The blank stored name is shown as the built-in name, both in the status bar and in the
    // options list.
    EXPECT_EQ(Main().StatusText(1), "Move or let Stupid Hux move first");
    EXPECT_EQ(Main().StatusText(3), "Stupid Hux");
    std::string listed;
    {
        const Dialog::Script script([&](Dialog& dialog) {
            listed = dynamic_cast<TfOptions&>(dialog).CBOpponents->itemText(0).toStdString();
            return ModalResult::Cancel;
        });
        Main().Action(Command::NewGame).trigger();
    }
    EXPECT_EQ(listed, "Stupid Hux");
}

class FirstRunTest : public KolvanTest {};

TEST_F(FirstRunTest, HelpBoxShowsItselfOnlyOnTheFirstRun) {
    // The program is built once per run. Only the first run shows the help box.
    for (int run = 1; run <= 2; ++run) {
        const Dialog::Script script([](Dialog& dialog) {
            EXPECT_NE(dynamic_cast<TfAbout*>(&dialog), nullptr);
            return ModalResult::Ok;
        });
        program_ = std::make_unique<Kolvan32Program>();
        EXPECT_EQ(script.shownCount(), run == 1 ? 1 : 0) << run;
        // Destroying the program saves the settings with the first-run byte cleared, so the second
        // run shows no help box.
        program_.reset(); // saves kolvan32.dat with the first-run byte clear
    }
}

} // namespace
} // namespace kolvantest
