/*
 * Tests the application-wide window helpers and the file dialog helpers. Minimize, restore and
 * bring-to-front act on the program's shown windows and leave unshown ones alone. qtFileFilter
 * turns "description|patterns" pairs into Qt filters joined by ";;", and withDefaultExtension adds
 * an extension only to names that lack one. ScriptedFileDialogs answers dialogs from a queue in
 * order and records each dialog with its kind and options.
 */
#include "platform/forms/desktop.h"
#include "platform/forms/filedialog.h"
#include "platform/forms/form.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::forms;

namespace {

// Only the shown window is minimized, and applicationMinimized follows it there and back.
TEST(DesktopTest, MinimizeRestoreAndRaiseActOnVisibleMainWindows) {
    Window main;
    main.setClientSize(100, 80);
    main.show();
    Window hidden; // never shown: left alone
    ASSERT_FALSE(applicationMinimized());

    minimizeApplication();
    EXPECT_TRUE(main.isMinimized());
    EXPECT_FALSE(hidden.isMinimized());
    EXPECT_TRUE(applicationMinimized());

    restoreApplication();
    EXPECT_FALSE(main.isMinimized());
    EXPECT_FALSE(applicationMinimized());
    bringApplicationToFront();
    EXPECT_TRUE(main.isVisible());
}

// With no window shown there is nothing minimized, so the answer is false.
TEST(DesktopTest, NothingIsMinimizedWithoutWindows) {
    EXPECT_FALSE(applicationMinimized());
}

struct FilterCase {
    std::string programFilter;
    std::string qtFilter;
};

// Semicolons between patterns become spaces. A description that already ends in those exact
// patterns is kept as it is. Otherwise the patterns are appended: "Text (*.txt)|*.log" becomes
// "Text (*.txt) (*.log)".
TEST(FileDialogTest, FiltersBecomeQtFilters) {
    const FilterCase cases[] = {
        // A description that shows its own patterns keeps them once.
        {"Kolvan file (*.klv)|*.klv", "Kolvan file (*.klv)"},
        {"Text (*.txt;*.log)|*.txt;*.log|All (*.*)|*.*", "Text (*.txt *.log);;All (*.*)"},
        {"Text (*.txt *.log)|*.txt;*.log", "Text (*.txt *.log)"},
        // Other parentheses are not the patterns: Qt would take them for patterns.
        {"Text (plain)|*.txt", "Text (plain) (*.txt)"},
        {"Text (*.txt)|*.log", "Text (*.txt) (*.log)"},
        {"Text|*.txt;*.log|All|*.*", "Text (*.txt *.log);;All (*.*)"},
        {"Lonely", "Lonely ()"},
        {"", ""},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(qtFileFilter(c.programFilter), c.qtFilter) << c.programFilter;
}

// Only a dot in the last path part counts, so "/tmp/a.b/game" still gets ".klv". An empty default
// extension changes nothing.
TEST(FileDialogTest, DefaultExtensionOnlyForNamesWithoutOne) {
    EXPECT_EQ(withDefaultExtension("game1", "klv"), "game1.klv");
    EXPECT_EQ(withDefaultExtension("/tmp/game1.klv", "klv"), "/tmp/game1.klv");
    EXPECT_EQ(withDefaultExtension("/tmp/a.b/game", "klv"), "/tmp/a.b/game.klv");
    EXPECT_EQ(withDefaultExtension("game.txt", "klv"), "game.txt");
    EXPECT_EQ(withDefaultExtension("game", ""), "game");
}

// The save answer "/tmp/saved" comes back with the dialog's default extension added. std::nullopt
// stands for a cancelled dialog.
TEST(FileDialogTest, ScriptedAnswersAreRecordedAndRunOutAsCancel) {
    ScriptedFileDialogs script;
    script.answer("/tmp/saved");
    script.answer(std::nullopt);
    script.answer("/tmp/opened.klv");

    const FileDialogOptions save{"Kolvan file (*.klv)|*.klv", "game1", "klv", ""};
    EXPECT_EQ(saveFileDialog(save), "/tmp/saved.klv");
    EXPECT_EQ(saveFileDialog(save), std::nullopt);
    EXPECT_EQ(openFileDialog({"Kolvan files (*.klv)|*.klv", "", "", ""}), "/tmp/opened.klv");
    // The queue is empty by now, so this dialog is answered as cancelled and is still recorded as
    // the fourth.
    EXPECT_EQ(openFileDialog({}), std::nullopt);

    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_EQ(script.shown()[0].kind, FileDialogKind::Save);
    EXPECT_EQ(script.shown()[0].options.fileName, "game1");
    EXPECT_EQ(script.shown()[2].kind, FileDialogKind::Open);
    EXPECT_EQ(script.shown()[2].options.filter, "Kolvan files (*.klv)|*.klv");
}

} // namespace
