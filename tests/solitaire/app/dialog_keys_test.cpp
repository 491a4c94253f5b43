// Every dialog of the program in its own modal loop, worked by keys through its window as the
// window system delivers them: Enter answers as the default button, Esc as Cancel (or as the
// only button), F1 shows the dialog's help page, and the dialog's own handlers do what a click
// does.

#include "program_fixture.h"

#include "solitaire/app/links.h"
#include "solitaire/app/options_dialog.h"
#include "solitaire/app/preferences.h"
#include "tests/platform/keys_when_shown.h"

#include "platform/files/paths.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace solitaire::testing {
namespace {

using platform::forms::Dialog;

using zvtest::KeysWhenShown;

class ProgramDialogKeysTest : public ProgramTest {
protected:
    void SetUp() override {
        start();
        script_.reset(); // the dialogs run their own loops from now on
    }
    static void select(QTreeWidget& tree, const char* caption) {
        tree.setFocus();
        tree.setCurrentItem(
            tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).front());
    }
    std::string selectedGameName() const {
        return fnReadSettingsField(kGameNamePosition, kGameNameWidth);
    }
    std::vector<std::string> openedLinks() const {
        std::vector<std::string> targets;
        for (const auto& request : links_.requests())
            targets.push_back(request.target);
        return targets;
    }
};

TEST_F(ProgramDialogKeysTest, ChooserStartsTheGameOnEnterAndLeavesOnEsc) {
    {
        const KeysWhenShown<TfrmOpenGame> esc({Qt::Key_Escape}, [this](TfrmOpenGame& chooser) {
            select(*chooser.trvGames, "FreeCell");
        });
        main_->OpenGame();
        ASSERT_TRUE(esc.pressed());
    }
    EXPECT_FALSE(main_->gameChooser()->isVisible());
    EXPECT_FALSE(mainWindow.GameRunning) << "Esc chooses nothing";
    {
        // The tree keeps its own keys: Down moves on to the next game, and Enter takes it.
        const KeysWhenShown<TfrmOpenGame> enter({Qt::Key_Down, Qt::Key_Return},
                                                [this](TfrmOpenGame& chooser) {
                                                    select(*chooser.trvGames, "Forty Thieves");
                                                });
        main_->OpenGame();
        ASSERT_TRUE(enter.pressed());
    }
    EXPECT_EQ(selectedGameName(), "Forty and Eight");
    EXPECT_TRUE(mainWindow.GameRunning);
}

TEST_F(ProgramDialogKeysTest, CustomizeStoresOnEnterAndPutsBackOnEsc) {
    const std::string before = fnReadSettingsField(47, 15);
    const std::string stored =
        folder_.preferences().readString("Preference", "Background_Fixed_Col", "(none)");
    const auto chooseTeal = [this](Dialog& dialog) {
        select(*dialog.findChild<QTreeWidget*>("trvBackGround"), "Teal");
    };
    {
        const KeysWhenShown<Dialog> esc({Qt::Key_Escape}, chooseTeal);
        main_->Customize();
        ASSERT_TRUE(esc.pressed());
    }
    EXPECT_EQ(fnReadSettingsField(47, 15), before) << "Esc cancels";
    EXPECT_EQ(folder_.preferences().readString("Preference", "Background_Fixed_Col", "(none)"),
              stored);
    {
        const KeysWhenShown<Dialog> enter({Qt::Key_Return}, chooseTeal);
        main_->Customize();
        ASSERT_TRUE(enter.pressed());
    }
    EXPECT_EQ(folder_.preferences().readInteger("Preference", "Background_Fixed_Col", 0), 8421376)
        << "Enter is OK";
}

TEST_F(ProgramDialogKeysTest, NewsletterBoxesGoOnOnEnterAndLeaveOnEsc) {
    {
        const KeysWhenShown<TfrmNews> esc({Qt::Key_Escape});
        main_->Newsletter();
        ASSERT_TRUE(esc.pressed());
    }
    EXPECT_TRUE(openedLinks().empty());
    {
        // Enter on the invitation opens the sign-up box, where Esc leaves without a mail.
        const KeysWhenShown<TfrmNews> invitation({Qt::Key_Return});
        const KeysWhenShown<TfrmNews2> signUp({Qt::Key_Escape});
        main_->Newsletter();
        ASSERT_TRUE(invitation.pressed());
        ASSERT_TRUE(signUp.pressed());
    }
    EXPECT_TRUE(openedLinks().empty());
    {
        const KeysWhenShown<TfrmNews> invitation({Qt::Key_Return});
        const KeysWhenShown<TfrmNews2> signUp({Qt::Key_Return}, [](TfrmNews2& box) {
            box.edtWhere->setFocus();
            box.edtWhere->setText("abc");
        });
        main_->Newsletter();
        ASSERT_TRUE(signUp.pressed());
    }
    ASSERT_EQ(openedLinks().size(), 1u) << "Enter in the field sends the mail";
    EXPECT_NE(openedLinks().front().find("?subject=News (abc)"), std::string::npos);
}

// Each dialog belongs to the main window (the newsletter sign-up to the invitation, which is
// hidden by then), and however it ends (Esc, its window's close box) the main window has the
// keys again: Alt+G opens the Game menu.
TEST_F(ProgramDialogKeysTest, DialogsBelongToTheMainWindowAndGiveItTheKeysBack) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "ended by the close box" : "ended by Esc");
        const std::vector<Qt::Key> keys =
            closeBox ? std::vector<Qt::Key>{} : std::vector{Qt::Key_Escape};
        const auto belongsAndEnds = [&](Dialog& dialog) {
            zvtest::expectBelongsTo(dialog, *main_);
            if (closeBox)
                dialog.windowHandle()->close();
        };
        const std::pair<const char*, std::function<void()>> dialogs[] = {
            {"chooser", [this] { main_->OpenGame(); }},
            {"Customize", [this] { main_->Customize(); }},
            {"about box", [this] { main_->About(); }},
            {"advice", [this] { ShowAdvice(main_, "text", "Screen_Under_256_Colors", 0); }},
            {"newsletter invitation", [this] { main_->Newsletter(); }},
        };
        for (const auto& [what, open] : dialogs) {
            SCOPED_TRACE(what);
            {
                const KeysWhenShown<Dialog> shown(keys, belongsAndEnds);
                open();
                ASSERT_TRUE(shown.pressed());
            }
            zvtest::expectKeysBack(*main_, Qt::Key_G);
        }
    }
}

// Boxes with one button answer both keys with it.
TEST_F(ProgramDialogKeysTest, AboutAndAdviceCloseOnEnterAndOnEsc) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        {
            const KeysWhenShown<TfrmAbout> about({key});
            main_->About();
            ASSERT_TRUE(about.pressed());
        }
        {
            const KeysWhenShown<TfrmMsgAdvice> advice({key}, [](TfrmMsgAdvice& box) {
                box.chkNotDisplay->setFocus();
            });
            ShowAdvice(main_, "text", "Screen_Under_256_Colors", 0);
            ASSERT_TRUE(advice.pressed());
        }
    }
}

// F1 shows the dialog's help page wherever the focus is in it: on a tree, a tab, a check box,
// a button or the description pane; its ? button shows the same page.
TEST_F(ProgramDialogKeysTest, F1AndTheQuestionButtonShowTheDialogsHelpPage) {
    struct Row {
        const char* dialog;
        void (TfrmMain::*open)();
        int helpContext;
    };
    const Row rows[] = {{"frmOpenGame", &TfrmMain::OpenGame, kChooserHelpContext},
                        {"TfrmCustomize_Zevodadu", &TfrmMain::Customize, kOptionsHelpContext},
                        {"frmAbout", &TfrmMain::About, kAboutHelpContext}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dialog);
        const std::string page = platform::files::resolvePath(HelpPagePath(row.helpContext));
        std::vector<std::string> tried, missed;
        const KeysWhenShown<Dialog> esc({Qt::Key_Escape}, [&](Dialog& dialog) {
            EXPECT_EQ(dialog.objectName().toStdString(), row.dialog);
            for (QWidget* control : dialog.findChildren<QWidget*>()) {
                // A control on a page of a tab widget is reached with its page shown.
                for (QWidget* inner = control; inner != &dialog; inner = inner->parentWidget())
                    if (auto* pages = qobject_cast<QStackedWidget*>(inner->parentWidget()))
                        pages->setCurrentWidget(inner);
                if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(&dialog) ||
                    !control->isEnabled())
                    continue;
                platform::shell::closeHelpWindow();
                dialog.activateWindow();
                control->setFocus();
                if (!QTest::qWaitForWindowActive(&dialog) || !control->hasFocus())
                    continue;
                const std::string name = control->objectName().isEmpty()
                                             ? control->metaObject()->className()
                                             : control->objectName().toStdString();
                tried.push_back(name);
                QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
                if (platform::shell::shownHelpPage() != page)
                    missed.push_back(name);
            }
            // Its ? button, when it has one, shows the same page.
            if (auto* button = dialog.findChild<QPushButton*>("btnAiuto")) {
                platform::shell::closeHelpWindow();
                QTest::mouseClick(button, Qt::LeftButton);
                EXPECT_EQ(platform::shell::shownHelpPage(), page) << "the ? button";
            }
            platform::shell::closeHelpWindow();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        });
        (main_->*row.open)();
        ASSERT_TRUE(esc.pressed());
        EXPECT_FALSE(tried.empty());
        EXPECT_TRUE(missed.empty()) << "F1 shows no page on " << ::testing::PrintToString(missed)
                                    << " of " << ::testing::PrintToString(tried);
    }
}

} // namespace
} // namespace solitaire::testing
