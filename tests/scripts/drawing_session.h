// What the attribute and point-tool sessions share: a drawing written before the run, read back after ^S, and the places of the screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/engine.h"
#include "document/tool.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "support/test_support.h"

namespace drawing_session {

// The drawing window of a fresh VGA start: corner (112, 42), 40 units a
// pixel both ways; page points to pixels and pixels back to page units.
inline int Sx(int x) { return (x + 2) / 40 + 112; }
inline int Sy(int y) { return (y + 2) / 40 + 42; }
inline int PageX(int sx) { return (sx - 112) * 40; }
inline int PageY(int sy) { return (sy - 42) * 40; }
inline std::string At(int x, int y) { return std::to_string(Sx(x)) + " " + std::to_string(Sy(y)); }

// On VGA the cells are 8 x 14 pixels; a click in the middle of a cell.
inline std::string ClickCell(int row, int column, const std::string& button = "") {
    return "click " + std::to_string(column * 8 + 4) + " " + std::to_string(row * 14 + 7) + button + "\nwait 300\n";
}
// Entry n of a menu lies on row n under its title (title columns: "Muster" 39, "Linien" 47).
inline std::string Menu(int titleColumn, int entry) {
    return ClickCell(0, titleColumn + 1) + ClickCell(entry, titleColumn + 3);
}
inline std::string PatternMenu(int entry) { return Menu(39, entry); }
inline std::string LineMenu(int entry) { return Menu(47, entry); }
// Tool t of the tool box: the pair on rows 2 (t + 1) / 2 .. + 1, the right one from column 7.
inline std::string Tool(int t) { return ClickCell(((t + 1) / 2) * 2, t % 2 == 1 ? 3 : 8); }

// The heap, drive C: and an empty drawing, in this process.
inline void StartModel(const testsupport::TempDir& dir) {
    platform::UnmapAllDrives();
    ASSERT_TRUE(platform::MapDrive('C', dir.path));
    document::StartEngineForTool(1024 * 1024);
}

// Writes C:\NAME with the elements build adds to layer 16.
inline void WriteDrawing(const testsupport::TempDir& dir, const std::string& name, const std::function<void()>& build) {
    StartModel(dir);
    document::DrawingFile = {name, "C:\\", "*.DRW"};
    document::Drawing.CurrentLayer = 16;
    build();
    EXPECT_EQ(files::SaveDrawing(), platform::kDosOk);
    platform::UnmapAllDrives();
}

// The stored bytes (from byte 9 on) of one element, and of its members for a group.
struct Record {
    uint8_t kind = 0;
    std::vector<uint8_t> bytes;
    std::vector<std::vector<uint8_t>> members;
};
inline std::vector<uint8_t> StoredBytes(document::ElementRef e) {
    const uint8_t* b = document::Bytes(e);
    return {b + document::kHeaderSize, b + document::ElementSize(e)};
}

// Layer 16 of C:\NAME as the program saved it; sound is the drawing check.
inline std::vector<Record> ReadBack(const testsupport::TempDir& dir, const std::string& name, bool* sound = nullptr) {
    StartModel(dir);
    std::vector<Record> records;
    EXPECT_EQ(files::LoadDrawing("C:\\" + name), platform::kDosOk);
    document::ForEachElement(16, [&records](document::ElementRef e) {
        Record r{document::Kind(e), StoredBytes(e), {}};
        if (r.kind == document::kKindGroup)
            document::ForEachMember(e, [&r](document::ElementRef m) { r.members.push_back(StoredBytes(m)); });
        records.push_back(r);
    });
    if (sound) *sound = document::CheckDrawing(nullptr);
    platform::UnmapAllDrives();
    return records;
}

// Opens C:\NAME, runs the script, saves with ^S and reads layer 16 back.
inline std::vector<Record> Session(const testsupport::TempDir& dir, const std::string& name, const std::string& script,
                                   bool* sound = nullptr) {
    auto run = testsupport::RunSession(dir, "wait 100\nmove 630 470\n" + script + "wait 200\nkey ctrl+s\nwait 200\n",
                                       {"--open", dir.File(name)});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    return ReadBack(dir, name, sound);
}

}  // namespace drawing_session
