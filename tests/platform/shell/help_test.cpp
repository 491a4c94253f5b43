// The help viewer: pages shown by file, whatever separators and letter case the path uses, in
// one window titled after its page, with Back and Forward, opened beside the window that asked.
#include "platform/shell/help.h"

#include "platform/forms/form.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

// Places and areas as a reader of a failure wants them.
void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}
void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}

namespace {

namespace fs = std::filesystem;

class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_ / "help");
        for (const char* page : {"1000", "index"})
            std::ofstream(folder_ / "help" / (std::string(page) + ".html"))
                << "<html><head><title>Page " << page << "</title></head><body><a href=\"index.html\">"
                << "Contents</a></body></html>";
    }
    std::string page(const std::string& name) const { return (folder_ / "help" / name).string(); }
    void writePage(const std::string& name, const std::string& html) const {
        std::ofstream(page(name)) << html;
    }
    void TearDown() override {
        platform::shell::closeHelpWindow();
        fs::remove_all(folder_);
    }
    fs::path folder_ = fs::temp_directory_path() / ("zv-help-" + std::to_string(getpid()));
};

TEST_F(HelpViewerTest, ShowsThePageGivenInTheProgramsPathForm) {
    EXPECT_EQ(platform::shell::shownHelpPage(), "");
    platform::shell::showHelpPage(folder_.string() + "\\HELP\\1000.HTML");
    EXPECT_EQ(platform::shell::shownHelpPage(), (folder_ / "help" / "1000.html").string());
}

TEST_F(HelpViewerTest, OneWindowShowsTheLatestPageUntilClosed) {
    platform::shell::showHelpPage((folder_ / "help" / "1000.html").string());
    platform::shell::showHelpPage((folder_ / "help" / "index.html").string());
    EXPECT_EQ(platform::shell::shownHelpPage(), (folder_ / "help" / "index.html").string());
    platform::shell::closeHelpWindow();
    EXPECT_EQ(platform::shell::shownHelpPage(), "");
}

// The help viewer's window while it is open, found as the user sees it: a top-level window
// showing a page.
QWidget* helpWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->findChild<QTextBrowser*>())
            return window;
    return nullptr;
}

QTextBrowser& pageOf(QWidget& help) {
    return *help.findChild<QTextBrowser*>();
}

// Where the link to `target` shows in the window.
QPoint linkIn(QWidget& help, const QString& target) {
    QTextBrowser& page = pageOf(help);
    for (QTextBlock block = page.document()->begin(); block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece)
            if (piece.fragment().charFormat().anchorHref() == target) {
                QTextCursor cursor(page.document());
                cursor.setPosition(piece.fragment().position() + piece.fragment().length() / 2);
                return page.viewport()->mapTo(&help, page.cursorRect(cursor).center());
            }
    ADD_FAILURE() << "no link to " << target.toStdString();
    return {};
}

// A click on the link, through the window as the window system delivers it.
void followLink(QWidget& help, const QString& target) {
    QTest::mouseClick(help.windowHandle(), Qt::LeftButton, {}, linkIn(help, target));
}

QToolButton* button(QWidget& help, const QString& text) {
    for (auto* candidate : help.findChildren<QToolButton*>())
        if (candidate->text() == text)
            return candidate;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

void click(QWidget& help, QToolButton* control) {
    if (control)
        QTest::mouseClick(help.windowHandle(), Qt::LeftButton, {},
                          control->mapTo(&help, control->rect().center()));
}

// F1 in a modal box opens its page while the box's loop runs: the help window comes in front
// and takes the keys and the mouse, so the page can be read and scrolled, its links followed
// and Back used with the box open.
TEST_F(HelpViewerTest, APageOpenedFromAModalBoxCanBeScrolledWhileTheBoxIsOpen) {
    {
        std::ofstream page(folder_ / "help" / "long.html");
        page << "<html><head><title>Long</title></head><body><a href=\"index.html\">Contents</a>";
        for (int line = 0; line < 300; ++line)
            page << "<p>Line " << line << "</p>";
        page << "</body></html>";
    }
    // Opened for the first time from the box, and open already from the program's window.
    for (const bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore ? "open before" : "first opened from the box");
        if (openBefore)
            platform::shell::showHelpPage((folder_ / "help" / "index.html").string());
        else
            platform::shell::closeHelpWindow();
        platform::forms::Dialog box;
        box.resize(200, 100);
        int scrolledByKey = -1, scrolledByMouse = -1;
        std::string followed, wentBack;
        bool inFront = false;
        QTimer::singleShot(0, &box, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            platform::shell::showHelpPage((folder_ / "help" / "long.html").string());
            QWidget* help = helpWindow();
            if (!help) {
                ADD_FAILURE() << "no help window";
                box.closeWith(platform::forms::ModalResult::Cancel);
                return;
            }
            inFront = QTest::qWaitForWindowActive(help);
            QScrollBar* bar = pageOf(*help).verticalScrollBar();
            QTest::keyClick(help->windowHandle(), Qt::Key_PageDown);
            scrolledByKey = bar->value();
            bar->setValue(0);
            // A click low on the scroll bar pages down, delivered through the window.
            const QPoint low = bar->mapTo(help, QPoint(bar->width() / 2, bar->height() - 40));
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, low);
            scrolledByMouse = bar->value();
            bar->setValue(0);
            followLink(*help, "index.html");
            followed = help->windowTitle().toStdString();
            QTest::keyClick(help->windowHandle(), Qt::Key_Left, Qt::AltModifier);
            wentBack = help->windowTitle().toStdString();
            box.closeWith(platform::forms::ModalResult::Ok);
        });
        EXPECT_EQ(box.showModal(), platform::forms::ModalResult::Ok);
        EXPECT_TRUE(inFront);
        EXPECT_GT(scrolledByKey, 0);
        EXPECT_GT(scrolledByMouse, 0);
        EXPECT_EQ(followed, "Page index") << "a link is followed";
        EXPECT_EQ(wentBack, "Long") << "Back goes to the page before";
        EXPECT_NE(helpWindow(), nullptr) << "the page stays open after the box";
    }
}

// The title is the page's <title>, else its first heading, else its file's name, after every
// way of coming to a page: asked for, a link followed, Back.
TEST_F(HelpViewerTest, TheWindowIsTitledAfterThePageItShows) {
    writePage("titled.html", "<html><head><title>Titled page</title></head><body>"
                             "<a href=\"heading.html\">next</a></body></html>");
    writePage("heading.html", "<html><body><p>Before</p><h2>The heading</h2>"
                              "<a href=\"bare.html\">next</a></body></html>");
    writePage("bare.html", "<html><body><p>Nothing to name it by</p></body></html>");
    platform::shell::showHelpPage(page("titled.html"));
    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(help->windowTitle().toStdString(), "Titled page");
    followLink(*help, "heading.html");
    EXPECT_EQ(help->windowTitle().toStdString(), "The heading");
    followLink(*help, "bare.html");
    EXPECT_EQ(help->windowTitle().toStdString(), "bare.html");
    QTest::keyClick(help->windowHandle(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(help->windowTitle().toStdString(), "The heading");
    platform::shell::showHelpPage(page("1000.html"));
    EXPECT_EQ(help->windowTitle().toStdString(), "Page 1000");
}

// Back and Forward by their buttons and by their keys: through the pages shown in the window,
// whether asked for or reached by a link, each disabled at its end of the way.
TEST_F(HelpViewerTest, BackAndForwardGoThroughThePagesShown) {
    struct Way {
        const char* name;
        std::function<void(QWidget&)> back, forward;
    };
    const auto keys = [](int key, Qt::KeyboardModifiers modifiers) {
        return
            [=](QWidget& help) { QTest::keyClick(help.windowHandle(), Qt::Key(key), modifiers); };
    };
    const auto press = [](const char* text) {
        return [=](QWidget& help) { click(help, button(help, text)); };
    };
    const Way ways[] = {{"the buttons", press("Back"), press("Forward")},
                        {"Alt+Left and Alt+Right", keys(Qt::Key_Left, Qt::AltModifier),
                         keys(Qt::Key_Right, Qt::AltModifier)},
                        {"Backspace", keys(Qt::Key_Backspace, {}), press("Forward")}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        platform::shell::closeHelpWindow();
        platform::shell::showHelpPage(page("1000.html"));
        QWidget* help = helpWindow();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        QToolButton* back = button(*help, "Back");
        QToolButton* forward = button(*help, "Forward");
        ASSERT_TRUE(back && forward);
        EXPECT_FALSE(back->isEnabled()) << "nothing before the first page";
        EXPECT_FALSE(forward->isEnabled());
        followLink(*help, "index.html");
        platform::shell::showHelpPage(page("1000.html"));
        EXPECT_TRUE(back->isEnabled());

        way.back(*help);
        EXPECT_EQ(platform::shell::shownHelpPage(), page("index.html"));
        EXPECT_EQ(help->windowTitle().toStdString(), "Page index");
        way.back(*help);
        EXPECT_EQ(platform::shell::shownHelpPage(), page("1000.html"));
        EXPECT_FALSE(back->isEnabled());
        way.back(*help);
        EXPECT_EQ(platform::shell::shownHelpPage(), page("1000.html")) << "Back at the first page";
        EXPECT_TRUE(forward->isEnabled());
        way.forward(*help);
        EXPECT_EQ(platform::shell::shownHelpPage(), page("index.html"));
        way.forward(*help);
        EXPECT_EQ(platform::shell::shownHelpPage(), page("1000.html"));
        EXPECT_FALSE(forward->isEnabled());
    }
}

// A new help window stands beside the window that asked for it where the screen has room, at
// its top, narrowed to a smaller room down to a width that reads well, over part of it below
// its title bar where not even that fits, and always whole on that window's screen.
TEST_F(HelpViewerTest, ANewWindowStandsBesideTheWindowThatAskedForIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GE(screen.width(), 800);
    const int wide = 560;
    enum class Where { Right, Left, Over };
    struct Case {
        const char* name;
        QRect asking;
        Where where;
        bool narrowed; // to the room beside the asking window
    };
    const Case cases[] = {
        {"room on the right",
         {screen.left() + 10, screen.top() + 20, 150, 100},
         Where::Right,
         false},
        {"room on the left only",
         {screen.right() - 160, screen.top() + 30, 150, 100},
         Where::Left,
         false},
        {"some room on the left",
         {screen.left() + 400, screen.top() + 40, screen.width() - 460, 100},
         Where::Left,
         true},
        {"some room on either side, less than reads well",
         {screen.left() + 300, screen.top() + 40, screen.width() - 600, 100},
         Where::Over,
         false},
        {"no room beside it", screen, Where::Over, false},
        {"partly off the screen",
         {screen.left() + 300, screen.bottom() - 50, screen.width(), 200},
         Where::Over,
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        platform::shell::closeHelpWindow();
        QWidget asking;
        asking.setGeometry(test.asking);
        asking.show();
        asking.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&asking));
        platform::shell::showHelpPage(page("1000.html"));
        QWidget* window = helpWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QRect shown = window->frameGeometry();
        const QRect by = asking.frameGeometry();
        const int frame = shown.width() - window->width();
        EXPECT_TRUE(screen.contains(shown)) << "on the screen";
        EXPECT_EQ(window->width(), test.narrowed ? by.left() - screen.left() - frame : wide);
        switch (test.where) {
        case Where::Right:
            EXPECT_EQ(shown.topLeft(), by.topRight() + QPoint(1, 0));
            break;
        case Where::Left:
            EXPECT_EQ(shown.topRight(), by.topLeft() - QPoint(1, 0));
            break;
        case Where::Over:
            EXPECT_TRUE(shown.intersects(by));
            EXPECT_TRUE(shown.top() >= asking.geometry().top() || shown.bottom() == screen.bottom())
                << "its title bar stays free unless the help would leave the screen";
            break;
        }
    }
}

// A page asked for while the window is open shows in that window, which stays where the user
// put it and comes forward, minimized or behind another window.
TEST_F(HelpViewerTest, APageAskedForWhileTheWindowIsOpenShowsInItAndBringsItForward) {
    platform::shell::showHelpPage(page("1000.html"));
    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    help->move(help->pos() + QPoint(7, 5));
    const QPoint moved = help->pos();
    for (const bool minimized : {false, true}) {
        SCOPED_TRACE(minimized ? "minimized" : "behind another window");
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        if (minimized)
            help->showMinimized();
        platform::shell::showHelpPage(page(minimized ? "1000.html" : "index.html"));
        EXPECT_EQ(helpWindow(), help) << "the same window";
        EXPECT_TRUE(QTest::qWaitForWindowActive(help));
        EXPECT_FALSE(help->isMinimized());
        EXPECT_EQ(help->pos(), moved);
        EXPECT_EQ(platform::shell::shownHelpPage(), page(minimized ? "1000.html" : "index.html"));
    }
}

// A page that is missing, or whose file holds no page at all, leaves a window that says what
// it could not show.
TEST_F(HelpViewerTest, APageThatCannotBeReadIsNamedInTheWindow) {
    platform::shell::showHelpPage(page("9999.html"));
    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle().toStdString(), "Help page missing");
    EXPECT_NE(pageOf(*help).toPlainText().toStdString().find(page("9999.html")), std::string::npos);

    std::string junk;
    for (int byte = 0; byte < 4096; ++byte)
        junk += static_cast<char>((byte * 7919) % 256);
    writePage("damaged.html", junk);
    platform::shell::showHelpPage(page("damaged.html"));
    EXPECT_EQ(platform::shell::shownHelpPage(), page("damaged.html"));
    EXPECT_EQ(help->windowTitle().toStdString(), "damaged.html");
}

}  // namespace
