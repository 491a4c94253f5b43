/*
 * Runs the open and save dialogs through Qt, or, while a ScriptedFileDialogs lives, records each
 * request and hands out the scripted answers in order instead. A filter of "description|patterns"
 * pairs, joined by bars, with patterns separated by ';', is rewritten into Qt's ";;"-separated
 * "description (patterns)" form. Both paths then add the save dialog's default extension and turn
 * an empty name into no answer.
 */
#include "platform/forms/filedialog.h"

#include "platform/app/qtstring.h"

#include <QApplication>
#include <QFileDialog>

#include <stdexcept>

namespace platform::forms {

namespace {
ScriptedFileDialogs* fileDialogScript = nullptr;
}

ScriptedFileDialogs::ScriptedFileDialogs() {
    if (fileDialogScript)
        throw std::logic_error("ScriptedFileDialogs: a script is already installed");
    fileDialogScript = this;
}

ScriptedFileDialogs::~ScriptedFileDialogs() {
    fileDialogScript = nullptr;
}

// "Kolvan files (*.klv)|*.klv|All files|*.*" gives "Kolvan files (*.klv);;All files (*.*)", and
// "Images|*.png;*.jpg" gives "Images (*.png *.jpg)".
std::string qtFileFilter(const std::string& filter) {
    std::string result;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t bar = filter.find('|', start);
        // Without a further bar, substr takes the rest of the string as the description, and the
        // entry gets empty parentheses.
        const std::string description = filter.substr(start, bar - start);
        std::string patterns;
        std::size_t next = std::string::npos;
        if (bar != std::string::npos) {
            // The patterns run to the next bar or to the end. A trailing bar puts next at the
            // string's size, which ends the loop.
            const std::size_t end = filter.find('|', bar + 1);
            patterns = filter.substr(bar + 1, end - bar - 1);
            next = end == std::string::npos ? end : end + 1;
        }
        std::string qtPatterns = patterns;
        for (char& c : qtPatterns)
            if (c == ';')
                c = ' ';
        if (!result.empty())
            result += ";;";
        // Qt takes the patterns from an entry's last parentheses. A description that ends
        // with its own patterns, as "Kolvan files (*.klv)" does, shows them there already
        // (written with Qt's separator from now on); any other description gets them added.
        std::string shown = description + " ";
        // The description may repeat its patterns with ';' or with Qt's spaces; either form is cut
        // off and written again once.
        for (const std::string& own : {"(" + patterns + ")", "(" + qtPatterns + ")"})
            if (description.ends_with(own)) {
                shown = description.substr(0, description.size() - own.size());
                break;
            }
        result += shown + "(" + qtPatterns + ")";
        if (next == std::string::npos)
            break;
        start = next;
    }
    return result;
}

// A dot counts only after the last folder separator: "dir.v2/name" with "klv" gives
// "dir.v2/name.klv", while "name.txt" and "name." stay as they are.
std::string withDefaultExtension(const std::string& fileName, const std::string& extension) {
    if (extension.empty() || fileName.empty())
        return fileName;
    const std::size_t separator = fileName.find_last_of("/\\");
    const std::size_t dot = fileName.rfind('.');
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator))
        return fileName;
    return fileName + "." + extension;
}

std::optional<std::string> runFileDialog(FileDialogKind kind, const FileDialogOptions& options) {
    std::optional<std::string> chosen;
    if (fileDialogScript) {
        fileDialogScript->shown_.push_back({kind, options});
        // With no answers left the result is no answer, as a cancelled dialog gives, but the
        // request is still recorded.
        if (!fileDialogScript->answers_.empty()) {
            chosen = std::move(fileDialogScript->answers_.front());
            fileDialogScript->answers_.pop_front();
        }
    } else {
        const QString filter = toQString(qtFileFilter(options.filter));
        const QString title = toQString(options.title);
        const QString proposed = toQString(options.fileName);
        QWidget* owner = QApplication::activeWindow();
        const QString name = kind == FileDialogKind::Open
                                 ? QFileDialog::getOpenFileName(owner, title, proposed, filter)
                                 : QFileDialog::getSaveFileName(owner, title, proposed, filter);
        // Qt returns an empty name when the user cancels.
        if (!name.isEmpty())
            chosen = fromQString(name);
    }
    // Scripted answers get the default extension too.
    if (chosen && kind == FileDialogKind::Save)
        chosen = withDefaultExtension(*chosen, options.defaultExtension);
    // An empty scripted answer counts as a cancel.
    if (chosen && chosen->empty())
        chosen.reset();
    return chosen;
}

std::optional<std::string> openFileDialog(const FileDialogOptions& options) {
    return runFileDialog(FileDialogKind::Open, options);
}

std::optional<std::string> saveFileDialog(const FileDialogOptions& options) {
    return runFileDialog(FileDialogKind::Save, options);
}

} // namespace platform::forms
