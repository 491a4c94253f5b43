/*
 * Tests the message box helpers in two ways. The fixture sets an application title and holds a
 * ScriptedMessageBoxes. That object answers each box from a first-in first-out queue, records
 * every box with its text, caption, buttons, icon, help context and answer, and gives the default
 * answer once the queue is empty. The ShownMessageBoxTest tests have no script, so each call runs
 * a real QMessageBox in its own modal loop. A zero-delay QTimer posted before the call fires
 * inside that loop, inspects the active modal widget and clicks a button so the call can return.
 */
#include "platform/app/messagebox.h"
#include "platform/forms/help_context.h"
#include "tests/platform/forms/text_fit.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::app;

class MessageBoxTest : public ::testing::Test {
protected:
    // The application title is the caption a box gets when it is given an empty one, as the checks
    // for "Brindlewood" show.
    void SetUp() override { setApplicationTitle("Brindlewood"); }
    // Clearing the title keeps it from carrying into the real-box tests, which pass their own
    // captions.
    void TearDown() override { setApplicationTitle({}); }
    // A fresh member for each test, so every test starts with no queued answers and nothing
    // recorded.
    ScriptedMessageBoxes boxes;
};

// The first answer goes to the first box and the second to the second. Both are used up, so
// pendingAnswers ends at 0.
TEST_F(MessageBoxTest, ScriptedAnswersAreTakenInOrderAndEveryBoxIsRecorded) {
    boxes.answer(Answer::No);
    boxes.answer(Answer::Cancel);
    EXPECT_EQ(messageBox("Play again?", "Noughts and Crosses", Buttons::YesNo), Answer::No);
    // The empty caption makes this box take the application title, which the check on the second
    // record confirms.
    EXPECT_EQ(messageBox("Save?", {}, Buttons::YesNoCancel, Icon::Warning), Answer::Cancel);
    ASSERT_EQ(boxes.shown().size(), 2u);
    const ShownMessageBox& first = boxes.shown()[0];
    EXPECT_EQ(first.text, "Play again?");
    EXPECT_EQ(first.caption, "Noughts and Crosses");
    EXPECT_EQ(first.buttons, Buttons::YesNo);
    // No icon was passed in the first call, so it is recorded as Icon::None.
    EXPECT_EQ(first.icon, Icon::None);
    EXPECT_EQ(first.answer, Answer::No);
    EXPECT_EQ(boxes.shown()[1].caption, "Brindlewood");
    EXPECT_EQ(boxes.shown()[1].icon, Icon::Warning);
    EXPECT_EQ(boxes.pendingAnswers(), 0u);
}

// With nothing queued, the answer is the first button of each set: Ok for Ok and OkCancel, Yes for
// YesNo and YesNoCancel.
TEST_F(MessageBoxTest, UnscriptedBoxesTakeTheirDefaultButton) {
    const struct {
        Buttons buttons;
        Answer expected;
    } cases[] = {{Buttons::Ok, Answer::Ok},
                 {Buttons::OkCancel, Answer::Ok},
                 {Buttons::YesNo, Answer::Yes},
                 {Buttons::YesNoCancel, Answer::Yes}};
    for (const auto& c : cases)
        EXPECT_EQ(messageBox("?", {}, c.buttons), c.expected);
}

// confirm shows a YesNo box with the question icon and is true only for Yes. The second call's
// caption replaces the application title.
TEST_F(MessageBoxTest, ConfirmIsTrueOnlyForYes) {
    boxes.answer(Answer::Yes);
    boxes.answer(Answer::No);
    EXPECT_TRUE(confirm("Quit this game?"));
    EXPECT_FALSE(confirm("Quit this game?", "Zevodadu"));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(boxes.shown()[0].icon, Icon::Question);
    EXPECT_EQ(boxes.shown()[0].caption, "Brindlewood");
    EXPECT_EQ(boxes.shown()[1].caption, "Zevodadu");
}

TEST_F(MessageBoxTest, ShowInformationIsAnOkBoxWithTheInformationIcon) {
    showInformation("Error creating temp file.");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Error creating temp file.");
    EXPECT_EQ(boxes.shown()[0].buttons, Buttons::Ok);
    EXPECT_EQ(boxes.shown()[0].icon, Icon::Information);
    EXPECT_EQ(boxes.shown()[0].caption, "Brindlewood");
}

// The recorded text is compared byte for byte, so any re-encoding of bytes above 0x7f would fail
// here.
TEST_F(MessageBoxTest, EightBitTextPassesUnchanged) {
    showInformation("Caf\xe9 \xa9");
    EXPECT_EQ(boxes.shown().at(0).text, "Caf\xe9 \xa9");
}

// The help context is the fifth argument of messageBox. showInformation passes none, and that is
// recorded as 0.
TEST_F(MessageBoxTest, TheHelpContextIsRecorded) {
    messageBox("Open the page?", {}, Buttons::OkCancel, Icon::Information, 4021);
    showInformation("Done.");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].helpContext, 4021);
    EXPECT_EQ(boxes.shown()[1].helpContext, 0);
}

// A real box in its own modal loop: F1 there asks the help handler for the box's topic, a
// box without a context asks nothing.
TEST(ShownMessageBoxTest, F1AsksTheHelpForTheBoxsContext) {
    std::vector<int> asked;
    platform::forms::setHelpHandler([&asked](int context) { asked.push_back(context); });
    // The timer is posted before messageBox starts, so it fires inside the box's modal loop, where
    // the active modal widget is the box.
    auto pressF1ThenCancel = [] {
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // F1 goes to the focused child when there is one, so the key arrives where a user's
            // would, and otherwise to the box itself.
            QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(focused, Qt::Key_F1);
            // Cancel ends the modal loop, which is why both calls below expect Answer::Cancel.
            box->button(QMessageBox::Cancel)->click();
        });
    };
    pressF1ThenCancel();
    EXPECT_EQ(messageBox("Open the page?", "t", Buttons::OkCancel, Icon::Information, 4021),
              Answer::Cancel);
    EXPECT_EQ(asked, std::vector<int>{4021});
    pressF1ThenCancel();
    EXPECT_EQ(messageBox("No topic", "t", Buttons::OkCancel), Answer::Cancel);
    // The box without a context left the list unchanged, so F1 there asked the handler nothing.
    EXPECT_EQ(asked, std::vector<int>{4021});
    // Clearing the handler keeps later tests from pushing into this test's vector after it is
    // gone.
    platform::forms::setHelpHandler({});
}

// Real boxes with the long texts the programs show: every text shows whole, a long path
// (which has no space to break at) too.
TEST(ShownMessageBoxTest, LongTextsShowWhole) {
    // The run of 120 'x' characters has no space, so the label cannot wrap inside it.
    const std::string folder = "/home/a-player-with-a-long-name/games/patience/" +
                               std::string(120, 'x') + "/Zevodadu/";
    struct Box {
        std::string text;
        Buttons buttons;
        Icon icon;
    };
    const Box boxes[] = {
        {"Cannot find images file:\n" + folder + "ZUV.RGF\nSome program components cannot be "
         "shown correctly.\nCopy the file into the directory that above is specified\nor "
         "reinstall the program.",
         Buttons::Ok, Icon::Error},
        {"Quit this game?", Buttons::OkCancel, Icon::Question},
        {"Unable to establish connection", Buttons::Ok, Icon::Warning},
    };
    for (const Box& shown : boxes) {
        // The entry is a sentinel: if the timer never runs, faults stays non-empty and the
        // expectation fails.
        std::vector<std::string> faults{"not walked"};
        QTimer::singleShot(0, [&faults] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Waiting until the box is exposed lets its layout settle before layoutFaults measures
            // it.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            faults = textfit::layoutFaults(*box);
            box->defaultButton()->click();
        });
        messageBox(shown.text, "Brindlewood", shown.buttons, shown.icon);
        EXPECT_TRUE(faults.empty()) << shown.text << "\n" << ::testing::PrintToString(faults);
    }
}

// A real box shows its text as given: a typed name that looks like markup too.
TEST(ShownMessageBoxTest, TextShowsAsTyped) {
    // The text looks like markup and holds an entity. If the label read it as rich text, the shown
    // text would lose the tags and decode the entity, and the comparison would fail.
    const std::string text = "The winner is: <b>Tom</b> & Jerry &lt;3";
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The box's text label is looked up by this object name, and the test fails if no such
        // child exists.
        const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        shown = textfit::shownText(*label);
        box->defaultButton()->click();
    });
    messageBox(text, "Noughts and Crosses", Buttons::Ok);
    EXPECT_EQ(shown.toStdString(), text);
}

// A text so long that its box would stand taller than the screen keeps its beginning and its
// end, and the box with its buttons stays on the screen.
TEST(ShownMessageBoxTest, ATextTooLongForTheScreenIsShortenedInItsMiddle) {
    // Around 32 thousand 'W' characters sit between a short prefix and suffix, far more than fit
    // on any screen.
    const std::string text = "The winner is: " + std::string(32767, 'W') + " (Ann)";
    QString shown;
    QRect box;
    QTimer::singleShot(0, [&] {
        auto* shownBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(shownBox, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shownBox));
        box = shownBox->frameGeometry();
        shown = textfit::shownText(*shownBox->findChild<QLabel*>("qt_msgbox_label"));
        shownBox->defaultButton()->click();
    });
    messageBox(text, "Noughts and Crosses", Buttons::Ok);
    // The whole frame, buttons included, must lie in the screen's available area. Its height is
    // printed when it does not.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(box))
        << box.height();
    EXPECT_TRUE(shown.startsWith("The winner is: WWW"));
    EXPECT_TRUE(shown.endsWith("WWW (Ann)"));
    // U+2026 is the horizontal ellipsis that marks where the middle of the text was cut.
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
}
