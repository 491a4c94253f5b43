/*
 * Builds link addresses, category tree picture names, the window caption and help page paths from
 * their inputs, and reads a table size out of a rules page. HelpFile is state that several
 * functions share: ShowRulesHelp points it at the rules window for a single ShowHelpTopic call and
 * then puts the previous value back. ReadTableSize scans an HTML page line by line for the
 * table-size paragraph and parses the first two numbers in it. GameTableSize applies ReadTableSize
 * to the page numbered 3000 plus the game id.
 */
#include "solitaire/app/links.h"

#include "solitaire/app/preferences.h"
#include "solitaire/engine/data_files.h"
#include "solitaire/engine/settings.h"
#include "solitaire/engine/utils.h"

#include "platform/files/textfile.h"
#include "platform/shell/help.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <string_view>

namespace solitaire {

// Holds the help window target; ShowRulesHelp replaces it only around a single topic call.
std::string HelpFile;

namespace {
constexpr int kShowWithoutActivation = 4;

// Upper-cases a copy byte by byte, so "email" and "Email" both match "EMAIL"; the unsigned char
// cast keeps toupper defined for bytes above 127.
std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
} // namespace

bool OpenLink(const std::string& kind, const std::string& target) {
    std::string link;
    const std::string upper = upperCase(kind);
    if (upper == "EMAIL") {
        link = "mailto:" + target;
    } else if (upper == "HTTP") {
        const bool hasScheme = target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0;
        link = hasScheme ? target : "http://" + target;
    } else {
        fnInfoMessage("Error in parameters");
        return false;
    }
    // A result above 32 counts as opened; 32 or below counts as failure.
    return fnShellOpen(link, "", "", kShowWithoutActivation) > 32;
}

std::string fnCategoryTreeName(int category) {
    static const std::map<int, std::string> names = {
        {2, "TREE5_CANFIELD_TYPE"},    {3, "TREE5_FORTYTHIEVES_TYPE"}, {4, "TREE5_FREECELL_TYPE"},
        {5, "TREE5_KLONDIKE_TYPE"},    {6, "TREE5_PAIRING_TYPE"},      {7, "TREE5_SIMPLEGAMES_TYPE"},
        {8, "TREE5_SPIDER_TYPE"},      {9, "TREE5_1DECK_TYPE"},        {10, "TREE5_2DECK_TYPE"},
        {11, "TREE5_FAN_TYPE"},        {12, "TREE5_BAKERSDOZEN_TYPE"}, {13, "TREE5_ROW_TYPE"},
        {800, "TREE5_CUSTOMIZED_GAMES"}};
    // Only categories 2 to 13 and 800 have pictures; any other, such as 1 or 14, shows the message
    // and yields an empty string.
    if (const auto found = names.find(category); found != names.end())
        return found->second;
    fnInfoMessage("GameCategory not found (" + std::to_string(category) + ")");
    return {};
}

std::string CaptionText() {
    // With game name "Klondike" and number "123", the title is followed by " [Klondike]  [123]"; a
    // game name longer than 50 characters is cut to its first 50.
    std::string caption = std::string(kProgramTitle) + " [" +
                          fnReadSettingsField(kGameNamePosition, kGameNameWidth).substr(0, 50) +
                          "]";
    const std::string number = fnReadSettingsField(kGameNumberPosition, kGameNumberWidth);
    if (!number.empty())
        caption += "  [" + number + "]";
    return caption;
}

std::string HelpPagePath(int context) {
    // Context 3005 gives the program path of "help\3005.html".
    return fnProgramFilePath("help\\" + std::to_string(context) + ".html");
}

void ShowHelpTopic(int context) {
    platform::shell::showHelpPage(HelpPagePath(context));
}

void ShowHelpContents() {
    platform::shell::showHelpPage(fnProgramFilePath("help\\index.html"));
}

void ShowRulesHelp(int gameId) {
    // An unreadable selected-game field becomes -1, which the range test below turns away.
    if (gameId < 0)
        gameId = fnTryStrToInt(fnReadSettingsField(kSelectedGamePosition, kSelectedGameWidth))
                     .value_or(-1);
    if (gameId < 0 || gameId >= 8000)
        return;
    // The rules window is targeted for this one topic only; restoring the previous value keeps
    // later topics in the program's own window.
    const std::string previous = HelpFile;
    HelpFile = fnProgramFilePath("pellmoor.hlp>rules");
    ShowHelpTopic(3000 + gameId);
    HelpFile = previous;
}

std::optional<TableSize> ReadTableSize(const std::string& rulesPage) {
    constexpr int kLargest = 32767; // table coordinates are 16-bit
    const auto lines = platform::files::readLines(rulesPage);
    if (!lines)
        return std::nullopt;
    const char* const mark = "class=\"table-size\"";
    const auto line = std::ranges::find_if(
        *lines, [&](const std::string& text) { return text.find(mark) != std::string::npos; });
    if (line == lines->end())
        return std::nullopt;
    // "<width> x <height>": the first number after the paragraph's tag, " x ", another.
    std::string_view text = *line;
    // The mark is known to be in this line, so the inner find cannot miss; the '>' found is the
    // first one after the mark, closing the paragraph's tag.
    const std::size_t tagEnd = text.find('>', text.find(mark));
    if (tagEnd == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(tagEnd + 1);
    // When no digit follows the tag, min() empties the text and the first parse fails.
    text.remove_prefix(std::min(text.find_first_of("0123456789"), text.size()));
    auto number = [&text](int& value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || value < 1 || value > kLargest)
            return false;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        return true;
    };
    TableSize size;
    // For "Needs 1024 x 768</p>" the digit skip leaves "1024 x 768</p>", the first parse takes
    // 1024, " x " must follow exactly, and the second parse takes 768; "1024x768" is refused, and
    // so is any value outside 1 to kLargest.
    if (!number(size.width) || !text.starts_with(" x "))
        return std::nullopt;
    text.remove_prefix(3);
    if (!number(size.height))
        return std::nullopt;
    return size;
}

std::optional<TableSize> GameTableSize(int gameId) {
    return ReadTableSize(HelpPagePath(3000 + gameId));
}

} // namespace solitaire
