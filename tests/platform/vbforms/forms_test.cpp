// Forms that load and unload, and modal shows.
#include "platform/vbforms/widgets.h"
#include "tests/platform/forms/text_fit.h"
#include "tests/platform/keys_when_shown.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::vbforms {
namespace {

struct Events {
    int loads = 0;
    int unloads = 0;
    bool deleted = false;
};

class TestForm : public Form {
public:
    explicit TestForm(Events& events, Kind kind = Kind::Window) : Form(kind), events_(events) {}
    ~TestForm() override { events_.deleted = true; }
    void Form_Load() override { ++events_.loads; }
    void Form_Unload() override { ++events_.unloads; }

private:
    Events& events_;
};

void deleteUnloaded() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FormSlots, LoadOnceUnloadOnce) {
    Events events;
    int afterUnload = 0;
    FormSlot<TestForm> slot([&] { ++afterUnload; });
    EXPECT_FALSE(slot.loaded());
    TestForm& form = slot.load(events);
    EXPECT_EQ(&slot.load(events), &form); // loading a loaded form does nothing
    EXPECT_EQ(events.loads, 1);
    slot.unload();
    EXPECT_FALSE(slot.loaded());
    EXPECT_EQ(events.unloads, 1);
    EXPECT_EQ(afterUnload, 1);
    slot.unload(); // not loaded: nothing
    EXPECT_EQ(events.unloads, 1);
    EXPECT_EQ(afterUnload, 1);
    EXPECT_FALSE(events.deleted); // still inside its own handlers, perhaps
    deleteUnloaded();
    EXPECT_TRUE(events.deleted);
}

TEST(FormSlots, TheCloseBoxUnloads) {
    Events events;
    FormSlot<TestForm> slot;
    slot.load(events).showModeless();
    slot->close();
    EXPECT_FALSE(slot.loaded());
    EXPECT_EQ(events.unloads, 1);
    deleteUnloaded();
    EXPECT_TRUE(events.deleted);
}

TEST(FormSlots, ALoadedFormGoesWithItsSlot) {
    Events events;
    {
        FormSlot<TestForm> slot;
        slot.load(events);
    }
    EXPECT_TRUE(events.deleted);
    EXPECT_EQ(events.unloads, 0);
}

TEST(Forms, ShowModalReturnsWhenTheFormIsUnloaded) {
    Events events;
    FormSlot<TestForm> slot;
    TestForm& form = slot.load(events);
    QTimer::singleShot(0, &form, [&] {
        EXPECT_TRUE(form.isModal());
        slot.unload();
    });
    form.showModal();
    EXPECT_FALSE(slot.loaded());
}

TEST(Forms, ShowModalTurnsAModelessFormModal) {
    Events events;
    FormSlot<TestForm> slot;
    TestForm& form = slot.load(events);
    form.showModeless();
    EXPECT_FALSE(form.isModal());
    testing::setModalShowsReturnAtOnce(true);
    form.showModal();
    testing::setModalShowsReturnAtOnce(false);
    EXPECT_TRUE(form.isModal());
    EXPECT_TRUE(form.isVisible());
}

// A box shown modal by its own loop, worked by keys through its window as the window system
// delivers them: Enter clicks the default button or the focused one, Esc the cancel button;
// a form with no such buttons takes neither key.
TEST(Forms, EnterAndEscClickTheBoxsButtons) {
    struct Case {
        const char* what;
        bool buttons;   // default and cancel button set
        bool focusOnCancel;
        Qt::Key key;
        const char* clicked;
    };
    const Case cases[] = {
        {"Enter", true, false, Qt::Key_Return, "finish"},
        {"keypad Enter", true, false, Qt::Key_Enter, "finish"},
        {"Enter on the focused button", true, true, Qt::Key_Return, "back"},
        {"Esc", true, false, Qt::Key_Escape, "back"},
        {"Enter, no buttons", false, false, Qt::Key_Return, ""},
        {"Esc, no buttons", false, false, Qt::Key_Escape, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Events events;
        FormSlot<TestForm> slot;
        TestForm& form = slot.load(events);
        form.resize(240, 120);
        auto* name = new QLineEdit(&form);
        auto* back = new QPushButton("< < Back", &form);
        auto* finish = new QPushButton("Finish > >", &form);
        back->move(0, 40);
        finish->move(120, 40);
        std::string clicked;
        QObject::connect(back, &QPushButton::clicked, &form, [&] {
            clicked = "back";
            slot.unload();
        });
        QObject::connect(finish, &QPushButton::clicked, &form, [&] {
            clicked = "finish";
            slot.unload();
        });
        if (c.buttons) {
            form.setDefaultButton(finish);
            form.setCancelButton(back);
        }
        QTimer::singleShot(0, &form, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            (c.focusOnCancel ? static_cast<QWidget*>(back) : name)->setFocus();
            QTest::keyClick(form.windowHandle(), c.key);
            if (slot.loaded())
                slot.unload(); // the keys left it open
        });
        form.showModal();
        EXPECT_EQ(clicked, c.clicked);
        deleteUnloaded();
    }
}

// The message and input boxes, each in its own modal loop, open over the game window the user
// works in, not the middle of the screen, wide enough for the window manager to show their
// whole title beside the icon and buttons, with their texts whole; a box form opens over the
// game window too, its frame centred over the game window's to the pixel.
TEST(Forms, BoxesOpenOverTheActiveWindowWideEnoughForTheirTitles) {
    QWidget game;
    game.setGeometry(330, 220, 510, 400);
    game.show();
    game.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&game));
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance("Noughts and Crosses");
    const auto offCentre = [&](const QRect& shown) {
        return (shown.center() - game.frameGeometry().center()).manhattanLength();
    };

    // Each box is closed as its window's close box would close it.
    const std::pair<const char*, std::function<void()>> boxes[] = {
        {"message box", [] { MsgBox("That's taken!", Buttons::Ok, "Noughts and Crosses"); }},
        {"input box", [] { InputBox("Enter your name player 1:", "Noughts and Crosses", ""); }},
    };
    for (const auto& [what, show] : boxes) {
        SCOPED_TRACE(what);
        QRect shown;
        std::vector<std::string> faults{"not walked"};
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            shown = box->frameGeometry();
            faults = textfit::layoutFaults(*box);
            box->close();
        });
        show();
        EXPECT_LE(offCentre(shown), 4) << shown.x() << "," << shown.y();
        EXPECT_GE(shown.width(), titleWidth + 64);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }

    Events events;
    FormSlot<TestForm> slot;
    TestForm& form = slot.load(events, Form::Kind::Box);
    form.setWindowTitle("Noughts and Crosses");
    form.setClientTwips(2400, 1500);
    QRect shown;
    QTimer::singleShot(0, &form, [&] {
        shown = form.frameGeometry();
        slot.unload();
    });
    form.showModal();
    EXPECT_LE(offCentre(shown), 1) << shown.x() << "," << shown.y();
}

// Every box belongs to the game window it is opened from, and however it ends (its window's
// close box, Esc, Enter) the game window has the keys again. The game's own windows keep
// their minimize and maximize buttons.
TEST(Forms, BoxesBelongToTheWindowTheyAreOpenedFromAndGiveItTheKeysBack) {
    QMainWindow game;
    game.menuBar()->addMenu("&Help")->addAction("&About");
    game.setGeometry(330, 220, 510, 400);
    game.show();
    game.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&game));

    Events events;
    FormSlot<TestForm> slot;
    const std::pair<const char*, std::function<void()>> boxes[] = {
        {"message box", [] { MsgBox("That's taken!", Buttons::Ok, "Noughts and Crosses"); }},
        {"input box", [] { InputBox("Enter your name player 1:", "Noughts and Crosses", ""); }},
        {"box form",
         [&] {
             TestForm& form = slot.load(events, Form::Kind::Box);
             auto* ok = new QPushButton("OK", &form);
             QObject::connect(ok, &QPushButton::clicked, &form, [&] { slot.unload(); });
             form.setDefaultButton(ok);
             form.setCancelButton(ok);
             form.showModal();
         }},
    };
    const std::pair<const char*, std::function<void(QWidget&)>> ends[] = {
        {"close box", [](QWidget& box) { box.windowHandle()->close(); }},
        {"Esc", [](QWidget& box) { QTest::keyClick(box.windowHandle(), Qt::Key_Escape); }},
        {"Enter", [](QWidget& box) { QTest::keyClick(box.windowHandle(), Qt::Key_Return); }},
    };
    for (const auto& [what, show] : boxes) {
        for (const auto& [how, end] : ends) {
            SCOPED_TRACE(std::string(what) + " ended by " + how);
            bool belonged = false;
            QTimer::singleShot(0, [&] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(zvtest::waitUntilActive(*box));
                zvtest::expectBelongsTo(*box, game);
                belonged = true;
                end(*box);
            });
            show();
            deleteUnloaded();
            EXPECT_TRUE(belonged);
            zvtest::expectKeysBack(game, Qt::Key_H);
        }
    }

    const Form window;
    EXPECT_EQ(window.windowType(), Qt::Window);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// The window manager's minimize button leaves a modal box open: its loop goes on until the
// program takes the box away.
TEST(Forms, AMinimizedModalBoxIsStillOpen) {
    Events events;
    FormSlot<TestForm> slot;
    TestForm& form = slot.load(events, Form::Kind::Box);
    bool minimized = false;
    QTimer::singleShot(0, &form, [&] {
        form.windowHandle()->showMinimized();
        QTimer::singleShot(50, &form, [&] {
            minimized = form.isMinimized();
            slot.unload();
        });
    });
    form.showModal();
    const bool returnedWhileOpen = slot.loaded();
    slot.unload();
    deleteUnloaded();
    EXPECT_TRUE(minimized);
    EXPECT_FALSE(returnedWhileOpen);
}

TEST(Forms, PlaceAndClientSizeAreInTwips) {
    Form form;
    form.setClientTwips(5985, 3720);
    EXPECT_EQ(form.size(), QSize(399, 248));
    QWidget child(&form);
    place(&child, 120, 3360, 2655, 255);
    EXPECT_EQ(child.geometry(), QRect(8, 224, 177, 17));
    EXPECT_EQ(toQFont({"MS Sans Serif", 8.25}).pixelSize(), 11);
    EXPECT_EQ(toQFont({"Times New Roman", 12}).styleHint(), QFont::Serif);
}

// Captions the program sets at run time show as given, in a frame as wide as a player's on the
// game window and in a line as wide as its turn line: an "&" as itself, markup as typed, and
// a caption too wide for its control shortened with an ellipsis inside it (the frame's at its
// end, the line's in its middle); the whole caption is kept.
TEST(Forms, CaptionsSetAtRunTimeShowAsGivenWithinTheirControls) {
    Form form;
    form.setClientTwips(7650, 2000);
    const Font font{"MS Sans Serif", 8.25};
    auto* frame = addControl<FittedFrame>(&form, "Player 1 Status", font, 120, 120, 1455, 1095);
    auto* line = addControl<FittedLabel>(&form, "", font, 0, 1400, 7575, 375);
    line->setAlignment(Qt::AlignCenter);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(textfit::shownText(*frame), "Player 1 Status");

    enum class Shown { whole, shortened };
    const QString longest = "It is " + QString(32767, 'W') + "'s turn";
    const struct {
        QString caption;
        Shown inFrame, inLine;
    } cases[] = {
        {"Tom & Jerry", Shown::whole, Shown::whole},
        {"<i>Bob</i> &", Shown::whole, Shown::whole},
        {"Bartholomew Fitzgerald", Shown::shortened, Shown::whole},
        {longest, Shown::shortened, Shown::shortened},
    };
    const QChar ellipsis(0x2026);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.left(40).toStdString());
        frame->setCaption(c.caption);
        line->setCaption(c.caption);
        EXPECT_EQ(frame->caption(), c.caption);
        EXPECT_EQ(line->caption(), c.caption);
        EXPECT_THAT(textfit::layoutFaults(form), ::testing::IsEmpty());
        const QString inFrame = textfit::shownText(*frame);
        const QString inLine = textfit::shownText(*line);
        if (c.inFrame == Shown::whole) {
            EXPECT_EQ(inFrame.toStdString(), c.caption.toStdString());
        } else {
            EXPECT_TRUE(inFrame.endsWith(ellipsis)) << inFrame.toStdString();
            EXPECT_TRUE(c.caption.startsWith(inFrame.chopped(1))) << inFrame.toStdString();
        }
        if (c.inLine == Shown::whole) {
            EXPECT_EQ(inLine.toStdString(), c.caption.toStdString());
        } else {
            EXPECT_TRUE(inLine.startsWith("It is WWW")) << inLine.toStdString();
            EXPECT_TRUE(inLine.endsWith("WWW's turn")) << inLine.toStdString();
            EXPECT_TRUE(inLine.contains(ellipsis));
            // Clear of the line's ends, which may be the window's edges, by a space.
            const QFontMetrics metrics = line->fontMetrics();
            EXPECT_LE(metrics.horizontalAdvance(inLine),
                      line->width() - 2 * metrics.horizontalAdvance(' '));
        }
    }
}

// Labels show their captions as given, never as markup.
TEST(Forms, LabelsShowTheirCaptionsAsGiven) {
    QWidget parent;
    const auto* label =
        addControl<QLabel>(&parent, "<b>Bob</b> &lt;3", {"MS Sans Serif", 8.25}, 0, 0, 2000, 255);
    EXPECT_EQ(textfit::shownText(*label), "<b>Bob</b> &lt;3");
}

TEST(Forms, ProgressBarViewFollowsTheControl) {
    QWidget window;
    ProgressBar bar;
    ProgressBarView view(bar, &window);
    bar.put(ProgressBar::maximum, 200.0f);
    bar.put(ProgressBar::value, 120.0f);
    EXPECT_EQ(view.maximum(), 200);
    EXPECT_EQ(view.value(), 120);
}

} // namespace
} // namespace platform::vbforms
