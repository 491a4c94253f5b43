// The chooser, the main window's bars and panels, its commands, links, help pages and boxes.

#include "program_fixture.h"

#include "solitaire/app/animation.h"
#include "solitaire/app/boxes.h"
#include "solitaire/app/links.h"
#include "solitaire/app/preferences.h"
#include "solitaire/app/widgets.h"
#include "solitaire/engine/cards.h"
#include "solitaire/engine/coordinates.h"
#include "solitaire/engine/game_words.h"
#include "solitaire/engine/lifecycle.h"
#include "solitaire/engine/piles.h"
#include "solitaire/engine/data_files.h"
#include "solitaire/engine/game_definition.h"

#include "platform/app/locale.h"
#include "platform/app/random.h"
#include "platform/files/paths.h"
#include "platform/shell/help.h"

#include <QApplication>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include <fstream>
#include <iterator>

namespace solitaire::testing {
namespace {

using platform::forms::Dialog;
using platform::forms::ModalResult;

// Each test begins with the program already started by the fixture's start(), so main_ exists and
// the first activation has run. On that activation the chooser was answered by the default script,
// and the game remembered in the preferences (FreeCell) is the current one without being dealt.
class WindowsTest : public ProgramTest {
protected:
    void SetUp() override { start(); }
    TfrmOpenGame& chooser() { return *main_->gameChooser(); }
    // Shows the chooser; `work` runs while it is open.
    void withChooser(const std::function<void(TfrmOpenGame&)>& work) {
        // Only a TfrmOpenGame gets `work`. Any other dialog that comes up while the chooser is
        // shown gets Cancel without it, so a stray box never runs chooser code.
        answerDialogs([&](Dialog& dialog) {
            if (auto* open = dynamic_cast<TfrmOpenGame*>(&dialog))
                work(*open);
            return ModalResult::Cancel;
        });
        // OpenGame shows the chooser modally, and the script above runs inside that modal call;
        // the settings checks after withChooser therefore see what the chooser left behind.
        main_->OpenGame();
        // The script is put back to plain cancelling because its lambda holds `work` by reference,
        // and `work` no longer exists once withChooser returns.
        answerDialogs(cancel);
    }
    // What the main window shows of one of its tool buttons (0 New .. 4 Exit).
    QToolButton* smallButton(int index) const { return main_->smallButtons[index]; }
    // Gives the targets in the order the link recorder received them, so a test can compare
    // against an exact vector, order included.
    std::vector<std::string> openedLinks() const {
        std::vector<std::string> targets;
        for (const auto& request : links_.requests())
            targets.push_back(request.target);
        return targets;
    }
};

// The picture an icon shows in that mode, and a resource picture, as comparable images.
QImage shownImage(const QIcon& icon, QIcon::Mode mode = QIcon::Normal) {
    // Takes the first size the icon offers in that mode. An icon with no picture in that mode
    // gives a null image, which compares unequal to any resource picture instead of failing on an
    // empty list.
    const QList<QSize> sizes = icon.availableSizes(mode);
    return sizes.isEmpty() ? QImage()
                           : icon.pixmap(sizes.front(), mode).toImage().convertToFormat(QImage::Format_RGB32);
}
// Both helpers end in RGB32, so QImage equality compares pixels rather than failing on differing
// formats or alpha.
QImage resourceImage(const std::string& name, bool masked = false) {
    return (masked ? maskedResourcePixmap(name) : resourcePixmap(name))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
// A tool bar glyph or menu picture as its icon holds it: see-through (0) where the picture
// has the colour of its lower left pixel.
QImage glyphImage(const std::string& name) {
    // ARGB32 is needed so that setting a pixel to 0 makes it fully see-through (alpha 0), as the
    // icon holds it.
    QImage image = resourcePixmap(name).toImage().convertToFormat(QImage::Format_ARGB32);
    // A null image has height 0, so reading its lower left pixel would ask for row -1; it is
    // returned as is.
    if (image.isNull())
        return image;
    // For a 16 x 16 glyph the key is the pixel at (0, 15); every pixel of exactly that colour,
    // anywhere in the picture, is cleared.
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == key)
                image.setPixel(x, y, 0);
    return image;
}
// Kept in ARGB32, unlike shownImage, so the see-through pixels made by glyphImage compare equal;
// the default Normal mode is used.
QImage shownGlyph(const QIcon& icon) {
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty()
               ? QImage()
               : icon.pixmap(sizes.front()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The description's texts, from the game matrix rows read straight from GAMES.DAT.
struct ExpectedDescription {
    // The four strings are the exact label texts the chooser is expected to show for one game.
    std::string decks, gameTime, difficulty, chance;
};
// The values are used by position in the order of the rows asked for. v[0] picks the time text,
// v[1] the difficulty, v[2] the chance, v[3] and v[4] the ratio, and v[6] the number of cards. The
// slots for word 13 and the two -1 entries are not used here.
ExpectedDescription expectedDescription(int game) {
    const GameParameters rows = {340, 341, 343, 344, 345, 13, 265, -1, -1};
    const GameParameters v = fnReadGameParameters(game, rows);
    // These arrays are indexed without a range check, so the words read must hold 0..2 and 0..4.
    const char* const times[] = {"Long", "Medium", "Quick"};
    const char* const difficulties[] = {"Easy", "Medium", "Hard"};
    const char* const chances[] = {"Very high", "High", "Medium", "Low", "Very low"};
    ExpectedDescription e;
    // Integer division: 52 cards give "1", 104 give "2".
    e.decks = std::to_string(v[6] / 52);
    e.gameTime = times[v[0]];
    e.difficulty = difficulties[v[1]];
    e.chance = chances[v[2]];
    // The ratio is added only when its second number is nonzero. For example v[2] = 1, v[3] = 1
    // and v[4] = 3 give "High (about 1 in 3)", while v[4] = 0 leaves plain "High".
    if (v[4] != 0)
        e.chance += " (about " + std::to_string(v[3]) + " in " + std::to_string(v[4]) + ")";
    return e;
}

TEST_F(WindowsTest, ChooserDescribesAndStartsEveryGameOfTheCatalogue) {
    ASSERT_FALSE(sharedObjects.GameList.empty());
    // Every catalogue line is chosen in turn, so each iteration opens the chooser again on the
    // game the previous one dealt.
    for (const std::string& line : sharedObjects.GameList) {
        // The id is the three characters from offset 4; std::stoi accepts leading zeros, so "007"
        // gives 7.
        const int id = std::stoi(line.substr(4, 3));
        const std::string name = fnTrimRight(line.substr(10));
        SCOPED_TRACE(name);
        withChooser([&](TfrmOpenGame& open) {
            // The match is exact and recursive because game names sit under the group item. The
            // size check catches a name that is missing or listed twice, and an ASSERT here leaves
            // only the lambda.
            const auto found = open.trvGames->findItems(QString::fromStdString(name),
                                                        Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1);
            // Making the game current must fill the description, since the labels are checked
            // right after with no other step.
            open.trvGames->setCurrentItem(found.front());
            const ExpectedDescription e = expectedDescription(id);
            EXPECT_EQ(open.lblGameName->text().toStdString(), name);
            EXPECT_EQ(open.lblDeck->text().toStdString(), e.decks);
            EXPECT_EQ(open.lblGameTime->text().toStdString(), e.gameTime);
            EXPECT_EQ(open.lblDiffRules->text().toStdString(), e.difficulty);
            EXPECT_EQ(open.lblDiffWin->text().toStdString(), e.chance);
            EXPECT_FALSE(open.imgDifficult->pixmap().isNull());
            EXPECT_TRUE(open.pnlDescGame->isVisible());
            EXPECT_TRUE(open.btnOK->isEnabled());
            // OK closes the chooser with this game, so the settings, the preferences and the
            // running game are checked once withChooser returns.
            QTest::mouseClick(open.btnOK, Qt::LeftButton);
        });
        EXPECT_EQ(fnReadSettingsField(kSelectedGamePosition, kSelectedGameWidth), std::to_string(id));
        EXPECT_EQ(fnReadSettingsField(kGameNamePosition, kGameNameWidth), name);
        EXPECT_TRUE(mainWindow.GameRunning);
        // Some games have no tableau (Sultan, Hit or Miss), every game has cards in play.
        EXPECT_GT(gameDefinition[kCardsInPlayWord], 0) << "the game was set up";
        const platform::files::IniFile cfg = folder_.preferences();
        EXPECT_EQ(cfg.readInteger("Preference", "Game", -1), id);
        EXPECT_EQ(cfg.readString("Preference", "Game_Name", ""), name);
        // The remembered tree position is the all-games group, because the game was picked inside
        // it.
        EXPECT_EQ(cfg.readInteger("Preference", "Game_TreeNum", 0), kAllGamesNode);
        EXPECT_EQ(cfg.readString("Preference", "Open_Preview_Game", ""), "Y");
    }
}

// The stock of the running game clicked through with autoplay off, so that the turned cards
// stay on the waste: how many times the waste came back into the stock, up to kCountedRedeals
// ("Unlimited" once that many came).
std::string redealsTheStockGives(TfrmMain& main) {
    // The cap ends the loop for a stock that comes back without end; reaching it counts as
    // "Unlimited".
    constexpr int kCountedRedeals = 20;
    // The trigger toggles the command, so it is only sent when autoplay is on.
    if (mainWindow.AutoPlayChecked)
        main.mnuAutoPlay->trigger();
    // A game without a stock shows "0" redeals; no click is made.
    if (!isPresentCoordinate(fnStockPileX(0)) || !isPresentCoordinate(fnStockPileY(0)))
        return "0";
    // The click goes to the centre of the stock's first card, moved up by the scroll position so
    // that table coordinates become window coordinates. For example, a stock at x 20 with cards 71
    // wide is clicked at x 55.
    const QPoint stock(fnStockPileX(0) + mainWindow.CardWidth / 2,
                       fnStockPileY(0) + mainWindow.CardHeight / 2 - mainWindow.ScrollBarPosition);
    // These are references, so after each click they show the piles as the click left them.
    const std::string& stockCards = sharedObjects.MazzoPiles[kStockLine];
    const std::string& wasteCards = sharedObjects.MazzoPiles[kWasteLine];
    int redeals = 0;
    // The loop also stops once the game stops running, for example when a click ends it.
    while (redeals < kCountedRedeals && mainWindow.GameRunning) {
        // The copies are taken before the click, because the references change with it.
        const std::string stockBefore = stockCards, wasteBefore = wasteCards;
        QTest::mouseClick(&main, Qt::LeftButton, {}, stock);
        if (stockCards == stockBefore && wasteCards == wasteBefore)
            break; // the stock gives nothing more
        // A redeal is counted only when the stock was empty before the click and holds cards after
        // it, that is, when the waste went back into the stock. Ordinary turns leave the count as
        // it is.
        redeals += stockBefore.empty() && !stockCards.empty() ? 1 : 0;
    }
    return redeals == kCountedRedeals ? "Unlimited" : std::to_string(redeals);
}

// The chooser's "Redeals:" row of every game is the number of times its stock comes back.
TEST_F(WindowsTest, ChooserShowsTheRedealsEachGameGives) {
    // Each game is dealt through the chooser and then played out at the stock, so the label read
    // while the chooser was open is compared with the stock's real behaviour.
    for (const std::string& line : sharedObjects.GameList) {
        const std::string name = fnTrimRight(line.substr(10));
        SCOPED_TRACE(name);
        std::string shown;
        withChooser([&](TfrmOpenGame& open) {
            // front() assumes the name is found; the previous test checks that each catalogue name
            // appears once.
            open.trvGames->setCurrentItem(
                open.trvGames->findItems(QString::fromStdString(name),
                                         Qt::MatchExactly | Qt::MatchRecursive)
                    .front());
            shown = open.lblRedeal->text().toStdString();
            QTest::mouseClick(open.btnOK, Qt::LeftButton);
        });
        ASSERT_TRUE(mainWindow.GameRunning);
        EXPECT_EQ(shown, redealsTheStockGives(*main_));
    }
}

TEST_F(WindowsTest, ChooserListsTheGamesAlphabeticallyUnderOneGroup) {
    // The tree must hold one top-level group whose children are every catalogue game, in byte
    // order as std::is_sorted compares std::string.
    withChooser([](TfrmOpenGame& open) {
        ASSERT_EQ(open.trvGames->topLevelItemCount(), 1);
        QTreeWidgetItem* group = open.trvGames->topLevelItem(0);
        EXPECT_EQ(group->text(0).toStdString(), "All games (alphabetically)");
        std::vector<std::string> names;
        for (int i = 0; i < group->childCount(); ++i)
            names.push_back(group->child(i)->text(0).toStdString());
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        EXPECT_EQ(names.size(), sharedObjects.GameList.size());
        EXPECT_EQ(open.trvGames->currentItem()->text(0).toStdString(), "FreeCell")
            << "the remembered group opens on the current game";
    });
}

TEST_F(WindowsTest, ChooserRefusesAGroupForOkAndRules) {
    withChooser([](TfrmOpenGame& open) {
        // Making the group itself current is the case under test: OK is disabled for it.
        open.trvGames->setCurrentItem(open.trvGames->topLevelItem(0));
        EXPECT_FALSE(open.btnOK->isEnabled());
        // The slots are called directly because the disabled button would ignore a click. Each
        // slot shows its own refusal: "Open a game" from OK first, then "Select a game" from
        // Rules.
        open.btnOKClick();
        open.btnRulesClick();
        EXPECT_TRUE(open.isVisible()) << "the chooser stays open";
    });
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[0].text, "Open a game");
    EXPECT_EQ(boxes_.shown()[1].text, "Select a game");
}

TEST_F(WindowsTest, ChooserGroupShowsItsClosedAndOpenPicturesAndF1ItsHelp) {
    withChooser([](TfrmOpenGame& open) {
        // The group's icon holds both pictures: TREE1 in Normal mode and TREE2 in Selected mode,
        // each compared with its masked resource.
        const QIcon group = open.trvGames->topLevelItem(0)->icon(0);
        EXPECT_EQ(shownImage(group), resourceImage("TREE1", true));
        EXPECT_EQ(shownImage(group, QIcon::Selected), resourceImage("TREE2", true));
        // F1 goes to the window that has the keys.
        ASSERT_TRUE(QTest::qWaitFor([&] { return open.isActiveWindow(); }));
        QTest::keyClick(open.trvGames, Qt::Key_F1);
    });
    EXPECT_EQ(platform::shell::shownHelpPage(),
              platform::files::resolvePath(HelpPagePath(kChooserHelpContext)));
}

TEST_F(WindowsTest, ChooserSplitterGivesTheTreeOrTheDescriptionMoreRoom) {
    withChooser([](TfrmOpenGame& open) {
        // The first pane must contain the tree and the second is ScrollBox1. Moving 60 pixels from
        // the second pane to the first widens the tree by exactly 60, which holds only if the tree
        // fills its pane's width.
        auto* splitter = open.findChild<QSplitter*>("Splitter1");
        ASSERT_NE(splitter, nullptr);
        ASSERT_EQ(splitter->count(), 2);
        EXPECT_TRUE(splitter->widget(0)->isAncestorOf(open.trvGames));
        EXPECT_EQ(splitter->widget(1)->objectName().toStdString(), "ScrollBox1");
        const int treeWidth = open.trvGames->width();
        splitter->setSizes({treeWidth + 60, splitter->sizes()[1] - 60});
        EXPECT_EQ(open.trvGames->width(), treeWidth + 60);
        EXPECT_TRUE(splitter->widget(1)->isAncestorOf(open.pnlDescGame));
    });
}

TEST_F(WindowsTest, ChooserRulesOpenTheGamesRulesPage) {
    withChooser([](TfrmOpenGame& open) {
        open.trvGames->setCurrentItem(
            open.trvGames->findItems("Klondike", Qt::MatchExactly | Qt::MatchRecursive).front());
        QTest::mouseClick(open.btnRules, Qt::LeftButton);
    });
    // Rules pages are numbered 3000 plus the game id (see the help pages test below), so Klondike,
    // id 2, opens page 3002.
    EXPECT_EQ(platform::shell::shownHelpPage(), platform::files::resolvePath(HelpPagePath(3002)));
}

TEST_F(WindowsTest, PreviewIsDrawnOnlyWhileItsCheckBoxIsTicked) {
    // The preference is written before `fresh` is built, so the new chooser reads "N" and starts
    // with its preview check box clear.
    folder_.preferences().writeString("Preference", "Open_Preview_Game", "N");
    TfrmOpenGame fresh(main_);
    EXPECT_FALSE(fresh.chkPreview->isChecked());
    answerDialogs([](Dialog& dialog) {
        // A reference cast throws std::bad_cast if any other dialog comes up, which fails the
        // test.
        auto& open = dynamic_cast<TfrmOpenGame&>(dialog);
        open.trvGames->setCurrentItem(
            open.trvGames->findItems("FreeCell", Qt::MatchExactly | Qt::MatchRecursive).front());
        EXPECT_TRUE(open.imgGame->pixmap().isNull()) << "no preview drawn";
        open.chkPreview->setChecked(true);
        EXPECT_FALSE(open.imgGame->pixmap().isNull());
        EXPECT_EQ(open.previewArea().pixel(0, 0), 0x008000u) << "over the gradient's top";
        return ModalResult::Cancel;
    });
    // showModal runs the script above while this chooser is open.
    fresh.showModal();
}

TEST_F(WindowsTest, ResourceLibraryHoldsAPreviewOfEveryGame) {
    for (const std::string& line : sharedObjects.GameList) {
        const int id = std::stoi(line.substr(4, 3));
        const platform::gdi::Bitmap preview =
            platform::resources::loadBitmap(ResourceLibraryHandle, PreviewPictureName(id));
        // Each preview must exist and fit within 300 x 185.
        ASSERT_FALSE(preview.isEmpty()) << line;
        EXPECT_LE(preview.width(), 300);
        EXPECT_LE(preview.height(), 185);
        // The table is drawn: more than the flat colour the chooser leaves out, also for
        // the sparest tables (a stock, a waste and one pile cover about a twentieth).
        const platform::gdi::Color key = preview.pixel(0, 0);
        int drawn = 0;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                drawn += preview.pixel(x, y) != key;
        // For a 300 x 185 preview, more than 55500 / 40 = 1387 pixels must differ from that
        // colour.
        EXPECT_GT(drawn, preview.width() * preview.height() / 40) << line;
    }
}

TEST(GameDescriptionTest, PreviewPicturesAreNamedByFourDigits) {
    // The id is zero-padded to four digits after "GAME".
    EXPECT_EQ(PreviewPictureName(7), "GAME0007");
    EXPECT_EQ(PreviewPictureName(123), "GAME0123");
}

TEST_F(WindowsTest, SmallIconsAreRememberedAndMakeThePanelsLower) {
    // With the second argument true, the choice is also written to the preferences, as the last
    // check of the test shows.
    main_->SetToolbarLarge(true, true);
    EXPECT_EQ(main_->pnlTempo->height(), 24);
    EXPECT_TRUE(main_->pnlTB->isVisible());
    // The panels sit at half the bar's spare height, two pixels lower.
    EXPECT_EQ(main_->pnlTempo->y(), main_->pnlTB->y() + (46 - 24) / 2 + 2);
    EXPECT_EQ(main_->pnlScore->y(), main_->pnlTempo->y());
    main_->SetToolbarLarge(false, true);
    EXPECT_EQ(main_->pnlTempo->height(), 20);
    EXPECT_EQ(main_->pnlScore->height(), 20);
    // With small icons it is (24 - 20) / 2 + 2 = 4 pixels below the small bar, which replaces the
    // large one.
    EXPECT_EQ(main_->pnlTempo->y(), main_->pnlTB1->y() + (24 - 20) / 2 + 2);
    EXPECT_FALSE(main_->pnlTB->isVisible());
    EXPECT_TRUE(main_->pnlTB1->isVisible());
    EXPECT_TRUE(main_->popSmallIcons->isChecked());
    EXPECT_EQ(folder_.preferences().readString("Preference", "ToolBar_Large", ""), "N");
}

TEST_F(WindowsTest, HidingTheClockOffersItAgainAndMovesTheScoreRight) {
    // Hiding the clock enables popShowTime so it can be shown again, and moves the score to 15
    // pixels from the window's right edge.
    main_->SetShowTime(false, true);
    EXPECT_FALSE(main_->pnlTempo->isVisible());
    EXPECT_TRUE(main_->popShowTime->isEnabled());
    EXPECT_EQ(main_->pnlScore->x(), main_->width() - main_->pnlScore->width() - 15);
    EXPECT_EQ(folder_.preferences().readString("Preference", "Show_Time", ""), "N");
    main_->SetShowTime(true, true);
    EXPECT_TRUE(main_->pnlTempo->isVisible());
    EXPECT_FALSE(main_->popShowTime->isEnabled());
    // With the clock back, the score sits to its left again and popShowTime is disabled.
    EXPECT_LT(main_->pnlScore->x(), main_->pnlTempo->x());
}

TEST_F(WindowsTest, PanelsThatWouldCoverTheButtonsStayHidden) {
    main_->showNormal();
    // The window's minimum size keeps room for the panels at the platform's font; a larger
    // font could take it.
    main_->setMinimumSize(0, 0);
    // At 200 x 300 the panels would overlap the tool buttons, so LayoutStatusPanels hides both;
    // the Show_Time preference stays "Y" because this is layout, not a choice.
    main_->resize(200, 300); // the clock would reach over the Exit button
    main_->LayoutStatusPanels();
    EXPECT_FALSE(main_->pnlTempo->isVisible());
    EXPECT_FALSE(main_->pnlScore->isVisible());
    EXPECT_EQ(fnReadSettingsField(kShowTimePosition, 1), "Y") << "the preference is untouched";
}

TEST_F(WindowsTest, FlatButtonsAreCheckedAndRemembered) {
    // Raised buttons check popNoFlatButton, clear popFlatButton, hide the large bar's separators
    // and make the small bar 25 high.
    main_->SetToolbarFlat(false, true);
    EXPECT_TRUE(main_->popNoFlatButton->isChecked());
    EXPECT_FALSE(main_->popFlatButton->isChecked());
    EXPECT_FALSE(main_->largeSeparators[0]->isVisible());
    EXPECT_EQ(main_->pnlTB1->height(), 25);
    EXPECT_EQ(folder_.preferences().readString("Preference", "ToolBar_Flat", ""), "N");
}

TEST_F(WindowsTest, UpdatePageOpensTheDownloadPageOnlyOnOk) {
    // The scripted Cancel is used up by the first box. The second box gets the default answer and
    // the page opens, so exactly one link is recorded.
    boxes_.answer(platform::app::Answer::Cancel);
    main_->UpdatePage();
    EXPECT_TRUE(openedLinks().empty());
    main_->UpdatePage();
    EXPECT_EQ(openedLinks(), std::vector<std::string>{kDownloadPageAddress});
    // The message breaks its line with "\r"; help context 4021 is one of the topics whose page the
    // help pages test requires.
    EXPECT_EQ(boxes_.shown()[0].text,
              "Brindlewood will now open the download page from our Web site.\rClick OK to continue.");
    EXPECT_EQ(boxes_.shown()[0].helpContext, 4021);
}

TEST_F(WindowsTest, MenuItemsShowTheirPictures) {
    // Each menu item must show the same picture as the tool bar glyph of that name, see-through
    // where the glyph has its key colour.
    const std::pair<QAction*, const char*> items[] = {{main_->mnuNew, "TB_NEW"},
                                                      {main_->mnuOpen, "TB_OPEN"},
                                                      {main_->mnuExit, "TB_EXIT"},
                                                      {main_->mnuAutoPlay, "TB_AUTOPLAY"},
                                                      {main_->mnuRules, "TB_RULES"}};
    for (const auto& [item, picture] : items) {
        const QImage expected = glyphImage(picture);
        ASSERT_FALSE(expected.isNull()) << picture;
        EXPECT_EQ(shownGlyph(item->icon()), expected) << item->objectName().toStdString();
    }
    // mnuCustomize has no glyph, so its icon must stay null rather than carry an empty picture.
    EXPECT_TRUE(main_->mnuCustomize->icon().isNull()) << "an item without a picture";
}

// The small bar's autoplay button shows the glyph chosen with its enabling: the disabled one
// while no game is chosen, the normal one once a game with automatic play is set up.
TEST_F(WindowsTest, AutoplayGlyphFollowsItsEnabling) {
    // Writing "-1" selects no game; closing the chooser then turns the game commands off.
    fnWriteSettingsField(kSelectedGamePosition, kSelectedGameWidth, "-1");
    withChooser([](TfrmOpenGame&) {}); // closed with no game chosen: the game commands go off
    EXPECT_FALSE(smallButton(2)->isEnabled());
    EXPECT_EQ(shownGlyph(smallButton(2)->icon()), glyphImage("TB_AUTOPLAY_DIS"));
    // The chooseGame script stays in place until it is replaced, so the next chooser picks
    // FreeCell.
    answerDialogs(chooseGame("FreeCell"));
    main_->OpenGame();
    EXPECT_TRUE(smallButton(2)->isEnabled());
    EXPECT_EQ(shownGlyph(smallButton(2)->icon()), glyphImage("TB_AUTOPLAY"));
}

// Switching Autoplay on plays what it can and then fills the empty tableau piles, also when
// the first pass moved nothing.
TEST_F(WindowsTest, AutoplayCommandFillsEmptyTableauPilesEvenWhenNothingWentHome) {
    answerDialogs(chooseGame("Klondike"));
    main_->OpenGame();
    // Autoplay is switched off here so that the trigger further down switches it on.
    if (mainWindow.AutoPlayChecked)
        main_->mnuAutoPlay->trigger();
    // A pile is a string of three-character cards, with the top card last; the test treats rank 1
    // as an ace.
    auto topIsAce = [](const std::string& pile) {
        return pile.size() >= 3 && CardRank(std::stoi(pile.substr(pile.size() - 3))) == 1;
    };
    bool noAceOnTop = false;
    // New deals are tried with seeds 1 to 99 until no tableau pile shows an ace. With no ace to
    // move, the first autoplay pass sends nothing home, which is the case under test.
    for (std::uint32_t seed = 1; seed < 100 && !noAceOnTop; ++seed) {
        platform::app::setRandomSeed(seed);
        main_->mnuNew->trigger();
        noAceOnTop = std::ranges::none_of(sharedObjects.FilaPiles, topIsAce);
    }
    ASSERT_TRUE(noAceOnTop);
    // The first pile's one card goes onto the stock; the game fills empty piles from there.
    std::string& first = sharedObjects.FilaPiles[0];
    // The first pile must hold exactly one card (three characters). That card is put on the
    // stock's end, and a copy is kept to recognise it when autoplay deals it back.
    ASSERT_EQ(first.size(), 3u);
    sharedObjects.MazzoPiles[kStockLine] += first;
    const std::string card = first;
    first.clear();
    // This changes only the game definition in memory; GAMES.DAT is not touched.
    gameDefinition[kTableauFillWord] = 3;
    main_->mnuAutoPlay->trigger();
    EXPECT_TRUE(mainWindow.AutoPlayChecked);
    // After the trigger autoplay must be on, and the pile emptied above must hold exactly the card
    // moved to the stock.
    EXPECT_EQ(sharedObjects.FilaPiles[0], card) << "the empty pile was filled from the stock";
}

TEST_F(WindowsTest, HelpPagesExistForEveryTopicAndEveryGame) {
    // These topic pages must exist in the program's help folder, whether or not a command opens
    // them.
    for (int context : {1000, 1019, 2005, 4004, 4007, 4011, 4012, 4013, 4014, 4015, 4017, 4021})
        EXPECT_TRUE(platform::files::fileExists(HelpPagePath(context))) << context;
    // The Rules topic lists every offered game with a link to its page.
    std::ifstream rulesIndex(platform::files::resolvePath(HelpPagePath(4013)));
    const std::string rules((std::istreambuf_iterator<char>(rulesIndex)),
                            std::istreambuf_iterator<char>());
    for (const std::string& line : sharedObjects.GameList) {
        // Game id 1 needs page 3001.html, and the Rules topic must link to it as href="3001.html".
        const int page = 3000 + std::stoi(line.substr(4, 3));
        EXPECT_TRUE(platform::files::fileExists(HelpPagePath(page))) << line;
        EXPECT_NE(rules.find("href=\"" + std::to_string(page) + ".html\""), std::string::npos)
            << "the Rules topic has no link to " << line;
    }
    // HelpContents opens index.html; the backslash path is compared after resolvePath, as the
    // shell received it.
    main_->HelpContents();
    EXPECT_EQ(platform::shell::shownHelpPage(),
              platform::files::resolvePath(fnProgramFilePath("help\\index.html")));
    EXPECT_TRUE(fs::exists(platform::shell::shownHelpPage()));
}

// F1 on a highlighted menu item opens that item's topic; F1 elsewhere stays the Rules command.
TEST_F(WindowsTest, F1OnAHighlightedMenuItemOpensItsTopic) {
    const std::pair<QAction*, int> items[] = {
        {main_->mnuNew, 4014}, {main_->mnuExit, 4004}, {main_->mnuAbout, 4011},
        {main_->mnuNewsletter, 4017}};
    for (const auto& [item, context] : items) {
        // The item's parent must be a QMenu, so the highlighting and the key reach the menu that
        // shows the item.
        QMenu* menu = qobject_cast<QMenu*>(item->parent());
        ASSERT_NE(menu, nullptr);
        menu->popup({0, 0});
        // Highlighting the item is what makes F1 ask for its topic instead of running the Rules
        // command.
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_F1);
        EXPECT_EQ(platform::shell::shownHelpPage(),
                  platform::files::resolvePath(HelpPagePath(context)))
            << item->objectName().toStdString();
        // The menu is hidden so the next item's menu can pop up and take the keys.
        menu->hide();
    }
}

TEST_F(WindowsTest, RulesOfCustomizedGamesOpenNothing) {
    // Id 8000 opens no page at all. Id 1 opens 3001, and afterwards HelpFile holds the program
    // help file again, so other help keeps working.
    ShowRulesHelp(8000);
    EXPECT_EQ(platform::shell::shownHelpPage(), "");
    ShowRulesHelp(1);
    EXPECT_EQ(platform::shell::shownHelpPage(), platform::files::resolvePath(HelpPagePath(3001)));
    EXPECT_EQ(HelpFile, fnProgramFilePath("pellmoor.hlp>proc")) << "the help file is put back";
}

TEST_F(WindowsTest, CaptionNamesTheGameAndItsNumber) {
    // The game number field is 13 characters wide.
    fnWriteSettingsField(kGameNamePosition, kGameNameWidth, "FreeCell");
    fnWriteSettingsField(kGameNumberPosition, kGameNumberWidth, "0000000012345");
    EXPECT_EQ(CaptionText(), "Brindlewood [FreeCell]  [0000000012345]");
    // With an empty number, the caption drops both the bracketed number and the two spaces before
    // it.
    fnWriteSettingsField(kGameNumberPosition, kGameNumberWidth, "");
    EXPECT_EQ(CaptionText(), "Brindlewood [FreeCell]");
}

struct LinkCase {
    const char* kind;
    const char* target;
    // When opened is null the link must be refused.
    const char* opened; // nullptr: refused
};

class LinkTest : public WindowsTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTest, KindDecidesWhatIsOpened) {
    const LinkCase& c = GetParam();
    // OpenLink returns true exactly when something was opened. A refused kind records no request
    // and shows one "Error in parameters" box.
    EXPECT_EQ(OpenLink(c.kind, c.target), c.opened != nullptr);
    if (c.opened) {
        EXPECT_EQ(openedLinks(), std::vector<std::string>{c.opened});
    } else {
        EXPECT_TRUE(links_.requests().empty());
        ASSERT_EQ(boxes_.shown().size(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, "Error in parameters");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LinkTest,
    ::testing::Values(LinkCase{"EMAIL", "info@example.com", "mailto:info@example.com"},
                      LinkCase{"email", "a@example.com", "mailto:a@example.com"},
                      LinkCase{"HTTP", "www.example.com", "http://www.example.com"},
                      LinkCase{"Http", "https://example.com/x", "https://example.com/x"},
                      LinkCase{"HTTP", "http://example.com", "http://example.com"},
                      LinkCase{"FTP", "example.com", nullptr}));

// The window a game's table needs, as its rules page states it; a page that states none, a
// missing page and a statement that names no window size state nothing.
TEST(RulesPageTableSizeTest, IsWhatThePageStates) {
    // A size is read only from the table-size paragraph and needs a positive width and height in
    // range. Text with no numbers, a zero width, 99999 and a number too large for an int all give
    // nothing.
    const std::pair<std::string, std::optional<TableSize>> pages[] = {
        {"<p class=\"table-size\">This game needs a window of at least 1024 x 768 pixels.</p>",
         TableSize{1024, 768}},
        {"<h1>Golf</h1>\n<p class=\"table-size\">At least 1100 x 650.</p>", TableSize{1100, 650}},
        {"<p>Objective: remove every card.</p>", std::nullopt},
        {"", std::nullopt},
        {"<p class=\"table-size\">This game needs a large window.</p>", std::nullopt},
        {"<p class=\"table-size\">At least 1024 x pixels.</p>", std::nullopt},
        {"<p class=\"table-size\">At least 0 x 768 pixels.</p>", std::nullopt},
        {"<p class=\"table-size\">At least 99999 x 768 pixels.</p>", std::nullopt},
        {"<p class=\"table-size\">At least 123456789012 x 768 pixels.</p>", std::nullopt},
        {std::string("<p class=\"table-size\">\0\xff 1024 x 768", 30), std::nullopt}, // cut short
    };
    // The process id in the name keeps test processes running at the same time from writing the
    // same file.
    const fs::path page = fs::temp_directory_path() / ("zv-rules-" + std::to_string(::getpid()));
    for (const auto& [text, size] : pages) {
        // The temporary stream closes at the end of the statement, so the page is complete on disk
        // before it is read; binary keeps the NUL and 0xff bytes as written.
        std::ofstream(page, std::ios::binary) << text;
        const std::optional<TableSize> read = ReadTableSize(page.string());
        EXPECT_EQ(read, size) << text << ": "
                              << (read ? std::to_string(read->width) + " x " +
                                             std::to_string(read->height)
                                       : "nothing");
    }
    // Once the page is removed, a missing file must give nothing as well.
    fs::remove(page);
    EXPECT_EQ(ReadTableSize(page.string()), std::nullopt) << "no page";
}

TEST(OpenLinkFailureTest, ShellFailureIsOnlyFalse) {
    // The recorder makes every open fail with no association. Unlike a refused kind, this only
    // returns false and shows no box.
    platform::shell::OpenRecorder failing(platform::shell::kNoAssociation);
    platform::app::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(OpenLink("HTTP", "example.com"));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(CategoryTreeTest, NamesTheKnownCategoriesAndReportsOthers) {
    // A local box recorder is used because this test has no fixture.
    platform::app::ScriptedMessageBoxes boxes;
    // Categories 4 and 800 map to picture names. Unknown category 14 gives an empty name and one
    // box that quotes the number.
    EXPECT_EQ(fnCategoryTreeName(4), "TREE5_FREECELL_TYPE");
    EXPECT_EQ(fnCategoryTreeName(800), "TREE5_CUSTOMIZED_GAMES");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(fnCategoryTreeName(14), "");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "GameCategory not found (14)");
}

// The chooser, Customize, the advice and the about box open centred on the screen, wherever
// the main window is; each is shown twice (the first time its frame is not known yet).
TEST_F(WindowsTest, DialogsOpenCentredOnTheScreen) {
    main_->showNormal();
    // The main window is put well off the screen's centre at 10, 20 with size 500 x 400, so a
    // dialog centred on it would fail the check.
    main_->setFrameGeometry(10, 20, 500, 400);
    QCoreApplication::processEvents();
    std::vector<std::string> centred, elsewhere;
    answerDialogs([&](Dialog& dialog) {
        const QPoint centre = dialog.frameGeometry().center();
        // Three pixels are allowed for the rounding of odd sizes in each direction.
        const bool onScreenCentre = std::abs(centre.x() - kScreenWidth / 2) <= 3 &&
                                    std::abs(centre.y() - kScreenHeight / 2) <= 3;
        (onScreenCentre ? centred : elsewhere).push_back(dialog.objectName().toStdString());
        return ModalResult::Cancel;
    });
    // Each dialog is shown twice: the second showing checks the case where its frame size is
    // already known.
    for (int showing = 0; showing < 2; ++showing) {
        main_->OpenGame();
        main_->Customize();
        main_->About();
        ShowAdvice(main_, "text", "Screen_Under_256_Colors", 0);
    }
    EXPECT_EQ(centred, (std::vector<std::string>{"frmOpenGame", "TfrmCustomize_Zevodadu",
                                                 "frmAbout", "frmMsgAdvice", "frmOpenGame",
                                                 "TfrmCustomize_Zevodadu", "frmAbout",
                                                 "frmMsgAdvice"}));
    // The message uses front() only when the expectation fails, that is, when `elsewhere` is not
    // empty.
    EXPECT_TRUE(elsewhere.empty()) << elsewhere.front();
}

TEST_F(WindowsTest, AdviceSwitchedOffStaysOff) {
    answerDialogs([](Dialog& dialog) {
        auto& advice = dynamic_cast<TfrmMsgAdvice&>(dialog);
        EXPECT_EQ(advice.lblMessage->text().toStdString(), "text");
        EXPECT_EQ(advice.chkNotDisplay->text().toStdString(), "&Don't show this message box again");
        // Ticking the box must write "N" under Show_Messages for this key.
        advice.chkNotDisplay->setChecked(true);
        return ModalResult::Ok;
    });
    const int before = dialogsShown();
    ShowAdvice(main_, "text", "Screen_Under_256_Colors", 0);
    EXPECT_EQ(folder_.preferences().readString("Show_Messages", "Screen_Under_256_Colors", ""), "N");
    ShowAdvice(main_, "text", "Screen_Under_256_Colors", 0);
    // The second call must show no dialog, so the count rises by one only.
    EXPECT_EQ(dialogsShown(), before + 1);
}

// The sign-up box belongs to the hidden invitation: going, it has the main window repainted.
TEST_F(WindowsTest, NewsletterSignUpRepaintsTheMainWindowWhenItGoes) {
    bool repainted = false;
    answerDialogs([&](Dialog& dialog) {
        if (auto* invitation = dynamic_cast<TfrmNews*>(&dialog)) {
            // Send on the invitation opens the sign-up box; the script then receives that box in
            // the next call.
            QTest::mouseClick(invitation->btnSend, Qt::LeftButton);
            return ModalResult::Ok;
        }
        // A reference cast throws std::bad_cast if any other dialog comes up, which fails the
        // test.
        auto& signUp = dynamic_cast<TfrmNews2&>(dialog);
        platform::gdi::Bitmap& window = main_->frontBuffer();
        const platform::gdi::Color table = sharedObjects.BackBuffer.pixel(40, 200);
        // XOR with 0xFFFFFF flips every colour bit, so the front buffer's pixel surely differs
        // from the table until the window is repainted.
        window.setPixel(40, 200, table ^ 0xFFFFFF); // drawn over, as a box leaves the table
        signUp.edtWhere->setText("abc");
        QTest::mouseClick(signUp.btnOK, Qt::LeftButton);
        // The pixel is read right after OK, so it must be restored while the sign-up box closes,
        // not later.
        repainted = window.pixel(40, 200) == table;
        return ModalResult::Ok;
    });
    main_->Newsletter();
    EXPECT_TRUE(repainted);
}

TEST_F(WindowsTest, NewsletterSignUpWantsThreeCharactersAndMailsTheSubject) {
    answerDialogs([](Dialog& dialog) {
        if (auto* invitation = dynamic_cast<TfrmNews*>(&dialog)) {
            EXPECT_FALSE(invitation->chkNotDisplay->isVisible()) << "not from the menu";
            EXPECT_NE(invitation->lblDesc1->text().indexOf("Brindlewood"), -1);
            QTest::mouseClick(invitation->btnSend, Qt::LeftButton);
            return ModalResult::Ok;
        }
        auto& signUp = dynamic_cast<TfrmNews2&>(dialog);
        // "ab" is refused with a box and the sign-up stays open.
        signUp.edtWhere->setText("ab");
        QTest::mouseClick(signUp.btnOK, Qt::LeftButton);
        EXPECT_TRUE(signUp.isVisible()) << "two characters are refused";
        // "ab " counts three characters and is accepted, yet the mail subject reads "News (ab)":
        // the trailing space is counted but not sent.
        signUp.edtWhere->setText("ab ");
        QTest::mouseClick(signUp.btnOK, Qt::LeftButton);
        return ModalResult::Ok;
    });
    main_->Newsletter();
    ASSERT_FALSE(boxes_.shown().empty());
    EXPECT_EQ(boxes_.shown()[0].text, "Please enter at least 3 characters.");
    EXPECT_EQ(openedLinks(),
              std::vector<std::string>{std::string("mailto:") + kNewsletterMailAddress +
                                       "?subject=News (ab)"});
}

// The about box in its own modal loop: each time it becomes the active window again it plays
// its sound; F1 opens its help page.
TEST_F(WindowsTest, AboutBoxPlaysItsSoundOnEveryActivationAndF1OpensItsHelp) {
    // Without a script the about box runs its own modal loop, and the sound list is cleared so
    // only this box's sounds are counted.
    script_.reset();
    sounds_.clear();
    // The zero-delay timer fires once the about box's modal loop is running, so the box is the
    // active modal widget by then.
    QTimer::singleShot(0, [] {
        auto* about = dynamic_cast<TfrmAbout*>(QApplication::activeModalWidget());
        if (!about) {
            ADD_FAILURE() << "no about box";
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowActive(about));
        // A second window takes activation and gives it back; with the first showing, this makes
        // two activations and two About.wav sounds.
        QWidget elsewhere(about, Qt::Window);
        elsewhere.show();
        elsewhere.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        elsewhere.hide();
        about->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(about));
        // F1 goes to the OK button, which has the focus inside the box; the click then ends the
        // modal loop so About() returns.
        QTest::keyClick(about->btnOK, Qt::Key_F1);
        about->btnOK->click();
    });
    main_->About();
    const auto& played = sounds_.played();
    EXPECT_EQ(std::ranges::count_if(played,
                                    [](const std::string& name) {
                                        return name.find("About.wav") != std::string::npos;
                                    }),
              2);
    EXPECT_EQ(platform::shell::shownHelpPage(),
              platform::files::resolvePath(HelpPagePath(kAboutHelpContext)));
}

// Its sound, played on activation, is checked with the box in its own modal loop above.
TEST_F(WindowsTest, AboutBoxOpensItsAddresses) {
    answerDialogs([](Dialog& dialog) {
        auto& about = dynamic_cast<TfrmAbout&>(dialog);
        EXPECT_EQ(about.windowTitle().toStdString(), "About Brindlewood");
        // The support address must open first and the web site second, in the order of the clicks.
        about.lblMailSupport->click();
        about.lblWeb->click();
        return ModalResult::Ok;
    });
    main_->About();
    EXPECT_EQ(openedLinks(), (std::vector<std::string>{std::string("mailto:") + kSupportMailAddress,
                                                       kWebSiteAddress}));
}

TEST_F(ProgramTest, TheClockShowsTheLocalesTimeSeparator) {
    // The separator stays set for as long as `dot` exists, which covers the start-up too.
    const platform::app::TestTimeSeparator dot('.');
    start();
    EXPECT_EQ(main_->lblTempo->text().toStdString(), "0.00.00");
    answerDialogs(chooseGame("FreeCell"));
    main_->OpenGame();
    // The clock advances in milliseconds. 3723 seconds are 1 hour, 2 minutes and 3 seconds, so the
    // clock shows "1.02.03"; Timer1Timer is called directly to update the label.
    clock_->advance(3723 * 1000);
    main_->Timer1Timer();
    EXPECT_EQ(main_->lblTempo->text().toStdString(), "1.02.03");
    EXPECT_EQ(fnElapsedSeconds(), 3723);
}

// The chooser's closing check (no game selected: the game commands go off) looks at the game
// chosen by OK, so choosing the first game never switches them off on the way.
TEST_F(ProgramTest, ChoosingTheFirstGameLeavesTheGameCommandsOn) {
    folder_.preferences().writeInteger("Preference", "Game", -1);
    std::vector<bool> newEnabled;
    // The signal is connected when the chooser comes up, after start-up has set the commands and
    // before the chooser closes, so only changes made while choosing are recorded.
    start([&](Dialog& dialog) {
        QObject::connect(main_->mnuNew, &QAction::enabledChanged,
                         [&newEnabled](bool enabled) { newEnabled.push_back(enabled); });
        return chooseGame("Klondike")(dialog);
    });
    EXPECT_TRUE(mainWindow.GameRunning);
    EXPECT_TRUE(main_->mnuNew->isEnabled());
    EXPECT_TRUE(newEnabled.empty()) << "New was switched off and on again";
}

// Cancelled with no game selected, the chooser does switch them off.
TEST_F(ProgramTest, CancellingTheChooserWithoutAGameSwitchesTheGameCommandsOff) {
    folder_.preferences().writeInteger("Preference", "Game", -1);
    start();
    // Both New and AutoPlay must be off after a cancelled chooser with no game.
    EXPECT_FALSE(main_->mnuNew->isEnabled());
    EXPECT_FALSE(main_->mnuAutoPlay->isEnabled());
}

// With no game running the table is empty: the status bar, switched off by default, says
// how to start one in the menu's own words, whole, and goes again once a game runs.
class NoGameHintTest : public ProgramTest {
protected:
    void expectHint(const std::string& text) {
        ASSERT_TRUE(main_->pnlStatusBar->isVisible());
        EXPECT_EQ(main_->lblNoGameHint->text().toStdString(), text);
        // The hint's full width in its own font must fit the label, so no part of it is cut off.
        EXPECT_LE(main_->lblNoGameHint->fontMetrics().horizontalAdvance(main_->lblNoGameHint->text()),
                  main_->lblNoGameHint->width())
            << "the hint is cut short";
        // Qt's bottom() is y + height - 1, so the bar must touch the window's last row.
        EXPECT_EQ(main_->pnlStatusBar->geometry().bottom(), main_->height() - 1);
    }
    void expectNoHint() {
        EXPECT_TRUE(mainWindow.GameRunning);
        EXPECT_FALSE(main_->pnlStatusBar->isVisible());
        EXPECT_EQ(main_->lblNoGameHint->text().toStdString(), "");
    }
};

TEST_F(NoGameHintTest, CancelledWithNoGameChosenTheStatusBarPointsToTheChooser) {
    folder_.preferences().writeInteger("Preference", "Game", -1);
    start();
    // With no game selected, the hint offers only the chooser.
    expectHint("No game is being played: choose File > Open a game to pick one.");
    answerDialogs(chooseGame("Klondike"));
    main_->mnuOpen->trigger();
    expectNoHint();
}

TEST_F(NoGameHintTest, CancelledWithAGameChosenTheStatusBarOffersANewDealToo) {
    start(); // the game chosen at first is FreeCell
    // With a game selected but not dealt, the hint also names the game a new deal would give.
    expectHint("No game is being played: choose File > New game to deal FreeCell, or "
               "File > Open a game to pick another game.");
    main_->mnuNew->trigger();
    expectNoHint();
}

TEST_F(NoGameHintTest, AStatusBarSwitchedOnStaysWhenTheHintGoes) {
    folder_.preferences().writeString("Preference", "StatusBar", "Y");
    start();
    // The status bar was switched on by the user, so it stays visible after the deal; only its
    // hint text is cleared.
    main_->mnuNew->trigger();
    EXPECT_TRUE(main_->pnlStatusBar->isVisible());
    EXPECT_EQ(main_->lblNoGameHint->text().toStdString(), "");
}

// The winning animation makes the main window the active one, so the key that stops it
// reaches the table.
TEST_F(ProgramTest, TheWinningAnimationTakesTheFocus) {
    start(chooseGame("FreeCell"));
    answerDialogs(cancel); // the chooser that follows the win
    // Switching the winning animation on makes fnEndGame play it.
    fnWriteSettingsField(kWinningAnimationPosition, 1, "Y");
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    // Another window is made active first, so the animation itself has to take the activation
    // back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    bool focused = false;
    // The function captures itself by reference and posts itself again until the animation has
    // begun, because fnEndGame only starts it once events are running.
    std::function<void()> whileAnimating = [&] {
        if (!mainWindow.WinAnimationRunning) { // not begun yet
            QTimer::singleShot(0, whileAnimating);
            return;
        }
        focused = QTest::qWaitFor(
            [&] { return main_->isActiveWindow() && QApplication::focusWidget() == main_; }, 2000);
        StopAnimation();
    };
    QTimer::singleShot(0, whileAnimating);
    // The game is marked as won so that fnEndGame takes the winning path.
    mainWindow.GameWon = true;
    fnEndGame();
    EXPECT_TRUE(focused);
}

} // namespace
} // namespace solitaire::testing
