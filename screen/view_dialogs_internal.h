// What the view and option dialogs share: radio groups built from tables of option rows.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ui/dialog.h"

namespace screen::dialog_detail {

// One option of a radio group: its marker's cell, label and hot key.
struct OptionRow {
    uint8_t row;
    uint8_t column;
    std::string_view label;
    uint8_t hotKey;
};

// Fills the records from the rows and links them into one chain; the
// selection in the first record is left as it is.
void ChainOptions(std::span<ui::OptionRecord> records, std::span<const OptionRow> rows);

// Clears lines and items, sets the title as line 1.
void StartDialog(std::string_view title);

// Adds the standard buttons, runs the dialog centred and tells whether it ended with F10.
bool RunCentred(int height, int width);

}  // namespace screen::dialog_detail
