// What the file-command sessions share: the places of the Datei menu, the file selector and a rectangle drawn with the tool.
#pragma once

#include <cstddef>
#include <string>

#include "support/test_support.h"

namespace file_session {

// On VGA the cells are 8 x 14 pixels.
inline std::string ClickCell(int row, int column) {
    return "click " + std::to_string(column * 8 + 4) + " " + std::to_string(row * 14 + 7) + "\nwait 300\n";
}
// Entry n of the "Datei" menu lies on row n under the title.
inline std::string FileMenu(int entry) { return ClickCell(0, 3) + ClickCell(entry, 5); }
// The file selector, 16 x 62 centred: window cell (r, c) is screen cell (r + 8, c + 8).
inline std::string SelectorCell(int row, int column) { return ClickCell(row + 8, column + 8); }
// Entry 1 + k of the list's first row, and drive letter i's button.
inline std::string ListEntry(int k) { return SelectorCell(2, 3 + 15 * k); }
inline std::string DriveButton(int i) { return SelectorCell(13, 9 * i - 3); }

// The rectangle tool from the tool box, and a rectangle dragged in the drawing area.
inline std::string DrawRectangle(int at = 300) {
    return ClickCell(10, 3) + "drag " + std::to_string(at) + " 200 " + std::to_string(at + 60) + " 300\nwait 300\n";
}

// Saved files: the empty drawing, and one with a rectangle on layer 16
// (the header and patterns, the layer's marker, one record of 3 + 18 bytes).
constexpr std::size_t kEmptyDrawing = 294;
constexpr std::size_t kOneRectangle = 294 + 3 + 3 + 18;

inline std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace file_session
