// The current line, fill and text settings that every new element copies.
#include "document/element_settings.h"

#include "text/font_table.h"
#include "ui/screen.h"

namespace document {

LineSettingsRecord LineSettings;
FillSettingsRecord FillSettings;
TextSettingsRecord TextSettings;

void SetDefaultSettings() {
    LineSettings = {};
    FillSettings = {};
    if (ui::TwoColourDevice()) FillSettings.fillColour = 0;
    TextSettings = {};
    TextSettings.fontId = text::FontTable.slots[1].fontId;  // the first font found
}

}  // namespace document
