// GAMES.DAT as the program reads it. The start-up's check (fnGamesFileFault) either names what
// is wrong with the file, and the program ends there with that message, or the file serves the
// games it offers: then every reader reads it without an error (an escaping exception is a
// fault): the game list, the chooser's sorted rows and each offered game's description, the
// game name by id, and an offered game's definition when it is set up.
#include "fuzz_support.h"

#include "platform/files/textfile.h"
#include "solitaire/app/game_chooser.h"
#include "solitaire/app/preferences.h"
#include "solitaire/engine/game_definition.h"
#include "solitaire/engine/lifecycle.h"
#include "solitaire/engine/settings.h"
#include "solitaire/engine/shared_state.h"

#include <algorithm>

using namespace solitaire;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = zvfuzz::scratchFolder();
    const std::filesystem::path path = folder / kGamesFileName;
    zvfuzz::writeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    settingsRecord.clear();
    fnWriteSettingsField(kProgramDirectoryPosition, kProgramDirectoryWidth, folder.string() + "/");

    const auto lines = platform::files::readLines(path.string());
    if (!lines || fnGamesFileFault(*lines))
        return 0;

    fnLoadGameList();
    ZV_FUZZ_CHECK(!sharedObjects.GameList.empty(), "a file that serves offers a game");
    for (const std::string& line : sharedObjects.GameList)
        ZV_FUZZ_CHECK(line.size() >= 8 && line[7] == '0', "offered: " + line);
    const std::vector<std::string> index = SortedGameIndex();
    ZV_FUZZ_CHECK(index.size() == sharedObjects.GameList.size(), "index");
    ZV_FUZZ_CHECK(std::is_sorted(index.begin(), index.end()), "index order");

    std::vector<int> ids;
    for (const std::string& entry : index) {
        const GameIndexRow row = GameIndexRowOf(entry);
        ZV_FUZZ_CHECK(row.name.size() <= static_cast<std::size_t>(kGameListNameWidth), row.name);
        ZV_FUZZ_CHECK(row.id >= 0 && row.id <= kLastGameId, entry);
        if (ids.size() < 8 && std::ranges::find(ids, row.id) == ids.end())
            ids.push_back(row.id);
    }
    for (const int id : ids) {
        DescribeGame(id);
        std::string name;
        fnGameNameById(id, name);
        fnWriteSettingsField(kSelectedGamePosition, kSelectedGameWidth, fnIntZeroPad(id, 4));
        fnLoadGameDefinition();
    }
    return 0;
}
