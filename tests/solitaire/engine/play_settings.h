#pragma once
// The settings a table to play on starts from: the preferences start-up leaves (automatic
// face-up, animations and shadows off, sounds on, score counted, B cards), and a main window
// of the given client size for those cards (71 x 96).

#include "solitaire/engine/settings.h"
#include "solitaire/engine/shared_state.h"

#include <string>

namespace solitaire::testing {

inline void writePlaySettings(const std::string& programDirectory) {
    settingsRecord.clear();
    fnWriteSettingsField(kProgramDirectoryPosition, kProgramDirectoryWidth, programDirectory);
    struct Field {
        int position;
        int width;
        const char* value;
    };
    for (const Field& f :
         {Field{128, 1, "B"}, Field{24, 3, "001"}, Field{21, 3, "002"}, Field{67, 1, "N"},
          Field{120, 2, "01"}, Field{178, 1, "N"}, Field{179, 1, "N"}, Field{185, 1, "Y"},
          Field{239, 1, "N"}, Field{241, 1, "N"}, Field{242, 1, "N"}, Field{68, 6, "20000"}})
        fnWriteSettingsField(f.position, f.width, f.value);
    for (int field : {143, 144, 149, 175, 176, 177, 180, 182, 183, 184})
        fnWriteSettingsField(field, 1, "Y");
}

inline void setPlayWindow(int clientWidth, int clientHeight) {
    mainWindow.Width = clientWidth + 12;
    mainWindow.ScrollBarWidth = 12;
    mainWindow.Height = clientHeight + 40;
    mainWindow.ClientWidth = clientWidth;
    mainWindow.ClientHeight = clientHeight;
    mainWindow.TableAreaTop = 30;
    mainWindow.CardWidth = 71;
    mainWindow.CardHeight = 96;
    mainWindow.DragHeight = 96;
}

} // namespace solitaire::testing
