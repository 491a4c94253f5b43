// The pictures of the splash window, the about box, the advice box, the newsletter boxes and the
// game chooser's empty page: each form shows its picture from the resource library where the form
// puts it. The glyphs of the tool bars and the menus show what lies under their background.

#include "program_fixture.h"

#include "solitaire/app/boxes.h"
#include "solitaire/app/card_pictures.h"
#include "solitaire/app/game_chooser.h"
#include "solitaire/app/splash.h"
#include "solitaire/engine/settings.h"

#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>

namespace solitaire::testing {
namespace {

using platform::forms::Dialog;
using platform::forms::ModalResult;

// The pictures are drawn in colour over much of their area; a placeholder text or an empty
// panel is grey. The text is what the check saw, for the failure message.
std::string pictureCheck(const QImage& image) {
    std::set<QRgb> colours;
    long colourful = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            colours.insert(c & 0xFFFFFF);
            const int high = std::max({qRed(c), qGreen(c), qBlue(c)});
            const int low = std::min({qRed(c), qGreen(c), qBlue(c)});
            colourful += high - low > 60;
        }
    const long area = static_cast<long>(image.width()) * image.height();
    const bool picture = !image.isNull() && colours.size() > 50 && colourful * 10 >= area;
    return picture ? "picture"
                   : std::to_string(colours.size()) + " colours, " + std::to_string(colourful) +
                         " of " + std::to_string(area) + " pixels in colour";
}

QImage grabbed(QWidget& window, const char* control) {
    auto* picture = window.findChild<QWidget*>(control);
    if (!picture) {
        ADD_FAILURE() << "no control " << control;
        return {};
    }
    EXPECT_TRUE(picture->isVisible()) << control;
    return picture->grab().toImage();
}

class FormPicturesTest : public ProgramTest {
protected:
    void SetUp() override { start(); }
    // The image of the named control of the dialog `show` opens.
    QImage dialogPicture(const std::function<void()>& show,
                         const std::function<QImage(Dialog&)>& grab) {
        QImage image;
        answerDialogs([&](Dialog& dialog) {
            image = grab(dialog);
            return ModalResult::Cancel;
        });
        show();
        answerDialogs(cancel);
        return image;
    }
};

TEST_F(FormPicturesTest, SplashShowsTheProgramPictureCentredOnItsWhitePanel) {
    TfrmSplashForm splash;
    splash.show();
    QCoreApplication::processEvents();
    const QImage window = splash.grab().toImage();
    EXPECT_TRUE(window.save(QString::fromStdString(testPicturePath("zevodadu-splash.png"))));
    ASSERT_EQ(window.size(), QSize(393, 309));
    EXPECT_EQ(pictureCheck(grabbed(splash, "imgZevodadu")), "picture");
    EXPECT_EQ(window.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu) << "the panel around it is white";
    EXPECT_EQ(window.pixel(2, 305) & 0xFFFFFF, 0x000000u) << "the footer is black";
}

TEST_F(FormPicturesTest, AboutBoxShowsItsPicture) {
    const QImage picture = dialogPicture([this] { main_->About(); }, [](Dialog& about) {
        EXPECT_TRUE(about.grab().save(QString::fromStdString(testPicturePath("zevodadu-about.png"))));
        return grabbed(about, "imgAbout");
    });
    EXPECT_EQ(picture.size(), QSize(96, 96));
    EXPECT_EQ(pictureCheck(picture), "picture");
}

// Each advice page shows its own picture; outside the monitor the box shows through.
TEST_F(FormPicturesTest, EachAdvicePageShowsItsPicture) {
    QImage pages[2];
    for (int page : {0, 1}) {
        pages[page] = dialogPicture(
            [this, page] { ShowAdvice(main_, "text", "Test_Advice", page); },
            [page](Dialog& advice) {
                auto* notebook = advice.findChild<QStackedWidget*>("Notebook1");
                EXPECT_EQ(notebook->currentIndex(), page);
                return grabbed(advice, page == 0 ? "Color" : "640x480");
            });
        EXPECT_EQ(pictureCheck(pages[page]), "picture") << page;
        ASSERT_FALSE(pages[page].isNull());
        EXPECT_NE(pages[page].pixel(0, 0) & 0xFFFFFF, 0x800000u) << "the key colour is masked";
    }
    EXPECT_NE(pages[0], pages[1]);
}

// The invitation and the sign-up it opens show the same envelope; outside it the box shows
// through.
TEST_F(FormPicturesTest, BothNewsletterBoxesShowTheNewsletterPicture) {
    QImage invitationPicture, signUpPicture;
    answerDialogs([&](Dialog& dialog) {
        if (auto* invitation = dynamic_cast<TfrmNews*>(&dialog)) {
            EXPECT_TRUE(invitation->grab().save(
                QString::fromStdString(testPicturePath("zevodadu-newsletter.png"))));
            invitationPicture = grabbed(*invitation, "imgNewsletter");
            QTest::mouseClick(invitation->btnSend, Qt::LeftButton);
            return ModalResult::Ok;
        }
        EXPECT_TRUE(dialog.grab().save(
            QString::fromStdString(testPicturePath("zevodadu-newsletter-signup.png"))));
        signUpPicture = grabbed(dialog, "imgNewsletter");
        return ModalResult::Cancel;
    });
    main_->Newsletter();
    answerDialogs(cancel);
    for (const QImage& picture : {invitationPicture, signUpPicture}) {
        ASSERT_EQ(picture.size(), QSize(48, 48));
        EXPECT_EQ(pictureCheck(picture), "picture");
        EXPECT_NE(picture.pixel(0, 0) & 0xFFFFFF, 0x800000u) << "the key colour is masked";
    }
    EXPECT_EQ(invitationPicture, signUpPicture);
}

TEST_F(FormPicturesTest, ChooserShowsTheProgramPictureWhileAGroupIsSelected) {
    const QImage picture = dialogPicture([this] { main_->OpenGame(); }, [](Dialog& dialog) {
        auto& chooser = dynamic_cast<TfrmOpenGame&>(dialog);
        chooser.trvGames->setCurrentItem(chooser.trvGames->topLevelItem(0));
        return grabbed(chooser, "imgZevodadu");
    });
    EXPECT_EQ(picture.size(), QSize(300, 185));
    EXPECT_EQ(pictureCheck(picture), "picture");
}

// Without the library the splash still comes up; the main window reports the missing file.
TEST_F(FormPicturesTest, SplashWithoutTheLibraryShowsAnEmptyPanel) {
    fnWriteSettingsField(kProgramDirectoryPosition, kProgramDirectoryWidth,
                         folder_.dir() + "elsewhere/");
    TfrmSplashForm splash;
    splash.show();
    QCoreApplication::processEvents();
    EXPECT_NE(pictureCheck(grabbed(splash, "imgZevodadu")), "picture");
    EXPECT_EQ(splash.grab().toImage().pixel(196, 130) & 0xFFFFFF, 0xFFFFFFu);
}

// A control that shows an icon: how to give it one and how to take its picture.
struct IconShown {
    std::function<void(const QIcon&)> setIcon;
    std::function<QImage()> picture;
};

// "" when the control, showing `icon` made from the glyph of that name, shows what lies under
// the icon wherever the glyph has its background: the colour of its lower left pixel, which
// tool buttons key their glyphs on. Else how many of those pixels differ.
std::string glyphBackgroundDifference(const IconShown& control, const QIcon& icon,
                                      const std::string& glyphName) {
    platform::gdi::Bitmap glyph;
    fnLoadResourceBitmap(glyph, glyphName);
    if (glyph.width() == 0)
        return "no glyph " + glyphName;
    // What lies under: the control with an icon of the glyph's size that shows nothing.
    QPixmap clear(glyph.width(), glyph.height());
    clear.fill(Qt::transparent);
    control.setIcon(QIcon(clear));
    const QImage bare = control.picture();
    // Where the icon goes: what an opaque icon of that size covers.
    constexpr QRgb kMarker = 0xFFFF00FF;
    QPixmap marker(glyph.width(), glyph.height());
    marker.fill(QColor::fromRgb(kMarker));
    control.setIcon(QIcon(marker));
    const QImage marked = control.picture();
    control.setIcon(icon);
    const QImage shown = control.picture();
    QRect place;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.pixel(x, y) == kMarker)
                place |= QRect(x, y, 1, 1);
    if (place.isEmpty())
        return glyphName + " is not shown";
    const platform::gdi::Color key = glyph.pixel(0, glyph.height() - 1);
    // A pixel of the place shows background when the glyph's pixels it is made of, and their
    // neighbours (a glyph shown smaller is smoothed), are all of the key colour.
    auto background = [&](int x, int y) {
        const int gx = (x - place.left()) * glyph.width() / place.width();
        const int gy = (y - place.top()) * glyph.height() / place.height();
        const int reachX = glyph.width() / place.width() + 1;
        const int reachY = glyph.height() / place.height() + 1;
        for (int sy = std::max(gy - 1, 0); sy <= std::min(gy + reachY, glyph.height() - 1); ++sy)
            for (int sx = std::max(gx - 1, 0); sx <= std::min(gx + reachX, glyph.width() - 1); ++sx)
                if (glyph.pixel(sx, sy) != key)
                    return false;
        return true;
    };
    int backgroundPixels = 0, differing = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (background(x, y)) {
                ++backgroundPixels;
                differing += shown.pixel(x, y) != bare.pixel(x, y);
            }
    if (backgroundPixels == 0)
        return glyphName + " shows no background";
    return differing == 0 ? ""
                          : glyphName + ": " + std::to_string(differing) + " of " +
                                std::to_string(backgroundPixels) +
                                " background pixels differ from what lies under";
}

class GlyphPicturesTest : public ProgramTest {
protected:
    // A game runs: the commands are enabled and their glyphs drawn in colour.
    void SetUp() override { start(chooseGame("Klondike")); }
};

// The light tool bar shows through the glyphs of both bars, flat or not.
TEST_F(GlyphPicturesTest, ToolBarGlyphsShowTheBarUnderTheirBackground) {
    ASSERT_TRUE(mainWindow.GameRunning);
    for (const bool large : {true, false})
        for (const bool flat : {true, false}) {
            main_->SetToolbarLarge(large, false);
            main_->SetToolbarFlat(flat, false);
            QCoreApplication::processEvents();
            for (QToolButton* button : large ? main_->largeButtons : main_->smallButtons) {
                const IconShown control{[button](const QIcon& icon) { button->setIcon(icon); },
                                        [button] { return button->grab().toImage(); }};
                EXPECT_EQ(
                    glyphBackgroundDifference(control, button->icon(),
                                              button->property("glyph").toString().toStdString()),
                    "")
                    << (large ? "large" : "small") << (flat ? ", flat" : ", not flat");
            }
        }
}

// The white menus show through the pictures of their items.
TEST_F(GlyphPicturesTest, MenuImagesShowTheMenuUnderTheirBackground) {
    const std::pair<QAction*, const char*> items[] = {{main_->mnuNew, "TB_NEW"},
                                                      {main_->mnuOpen, "TB_OPEN"},
                                                      {main_->mnuExit, "TB_EXIT"},
                                                      {main_->mnuAutoPlay, "TB_AUTOPLAY"},
                                                      {main_->mnuRules, "TB_RULES"}};
    for (const auto& [item, glyph] : items) {
        QMenu* menu = nullptr;
        for (QMenu* candidate : main_->findChildren<QMenu*>())
            if (candidate->actions().contains(item))
                menu = candidate;
        ASSERT_NE(menu, nullptr) << glyph;
        menu->popup(main_->mapToGlobal(QPoint(0, 0)));
        QCoreApplication::processEvents();
        const IconShown control{[item = item](const QIcon& icon) { item->setIcon(icon); },
                                [menu] {
                                    QCoreApplication::processEvents();
                                    return menu->grab().toImage();
                                }};
        EXPECT_EQ(glyphBackgroundDifference(control, item->icon(), glyph), "");
        if (item == main_->mnuNew) {
            EXPECT_TRUE(menu->grab().save(
                QString::fromStdString(testPicturePath("zevodadu-file-menu.png"))));
        }
        menu->hide();
    }
}

} // namespace
} // namespace solitaire::testing
