// The help viewer: reading a topic's records, its window, paging, scrolling, moving and resizing.
#include "dialogs/help_viewer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "ui/boxes.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/placement.h"
#include "ui/screen.h"
#include "ui/scrollbar.h"
#include "ui/windows.h"

namespace dialogs {

namespace {

using namespace platform::literals;

constexpr int kWindowHeight = 11, kWindowWidth = 66;
constexpr uint8_t kColour = 4;
constexpr uint8_t kTitleColour = 2;
constexpr int kTextOffset = 3;
constexpr int kMaxRecords = kHelpBufferLines + 1;
constexpr std::string_view kMovedTitle = "Hilfs-Fenster";

bool showing = false;

int WindowHeight() { return ui::TopWindow().height; }
int WindowWidth() { return ui::TopWindow().width; }

std::string RecordText(const uint8_t* record) {
    const std::size_t length = std::min<std::size_t>(record[0], kHelpLineLength);
    return std::string(reinterpret_cast<const char*>(record + 1), length);
}

// Reads as many of the wanted bytes as the file has from offset on.
int ReadAt(int handle, uint64_t offset, uint8_t* buffer, uint32_t wanted, uint32_t& got) {
    got = 0;
    uint32_t size = 0;
    if (int error = platform::DosFileSize(handle, size); error != platform::kDosOk) return error;
    if (offset >= size) return platform::kDosOk;
    uint32_t position = 0;
    if (int error = platform::DosSeek(handle, static_cast<int32_t>(offset), 0, position); error != platform::kDosOk)
        return error;
    return platform::DosRead(handle, buffer, std::min<uint32_t>(wanted, size - static_cast<uint32_t>(offset)), got);
}

void DrawTitle(std::string_view title) {
    const int w = WindowWidth();
    ui::DrawCellText(1, std::max(1, (w - static_cast<int>(title.size())) / 2), title, kTitleColour, ui::kStylePlain);
}

// ---- the viewer's loop --------------------------------------------------------------------

struct Viewer {
    HelpTopicText topic;
    int top = 0;  // lines scrolled away
};

int Count(const Viewer& v) { return v.topic.count; }

void PageUp(Viewer& v) { v.top = std::max(0, v.top - (WindowHeight() - 3)); }
void PageDown(Viewer& v) {
    const int h = WindowHeight();
    v.top = std::max(0, std::min(Count(v) - h + 1, v.top + h - 3));
}

// mended: the arrows answer on both cells of the bar (and the frame
// beside them), not only on the right-hand one.
bool OnUpperArrow() { return ui::MouseInWindow(2, WindowWidth() - 2, 0, 2); }
bool OnLowerArrow() { return ui::MouseInWindow(WindowHeight() - 1, WindowWidth() - 2, 0, 2); }
bool OnMoveBar() { return ui::MouseInWindow(1, 5, 0, WindowWidth() - 5); }
bool OnResizeCorner() { return ui::MouseInWindow(WindowHeight(), WindowWidth() - 1, 0, 1); }
bool OnCloseBox() { return ui::MouseInWindow(1, 1, 0, 2); }

// A press of the left button, PgUp or PgDn.
void PressOrPage(Viewer& v) {
    const bool left = ui::InputState.buttons == 1;
    const uint8_t key = ui::InputState.keyCode;
    if (left && OnMoveBar()) {
        ui::MoveWindowByMouse();
        DrawTitle(kMovedTitle);
    } else if (left && OnResizeCorner()) {
        ui::ResizeWindowByMouse();
        DrawTitle(kMovedTitle);
    } else if ((left && OnUpperArrow()) || key == ui::kKeyPgUp) {
        PageUp(v);
    } else if ((left && OnLowerArrow()) || key == ui::kKeyPgDn) {
        PageDown(v);
    }
    if (!(left && OnCloseBox())) DrawHelpLines(v.topic, v.top);
    // mended: one page per press, not one per poll while the button is held
    if (left) ui::WaitForRelease();
}

// One line on or back, within the topic; false when it is at its end already.
bool LineDown(Viewer& v) {
    if (v.top + WindowHeight() - 2 >= Count(v)) return false;
    ++v.top;
    return true;
}
bool LineUp(Viewer& v) {
    if (v.top <= 0) return false;
    --v.top;
    return true;
}

// Beyond the original: the mouse wheel rolls the text a line a notch.
void Roll(Viewer& v, int notches) {
    bool moved = false;
    for (; notches > 0; --notches) moved = LineDown(v) || moved;
    for (; notches < 0; ++notches) moved = LineUp(v) || moved;
    if (moved) DrawHelpLines(v.topic, v.top);
}

// Waits for a key, a button or a turn of the wheel.
void WaitForEvent() {
    do {
        ui::ReadInput(ui::kReadAny, false);
    } while (ui::InputState.keyCode == 0 && ui::InputState.buttons == 0 && ui::InputState.wheelRows == 0);
}

void Run(Viewer& v) {
    for (;;) {
        WaitForEvent();
        const uint8_t key = ui::InputState.keyCode;
        if (key == ui::kKeyEsc) return;
        if (ui::InputState.buttons == 1 && OnCloseBox()) return;
        if (ui::InputState.buttons == 1 || key == ui::kKeyPgUp || key == ui::kKeyPgDn) PressOrPage(v);
        if (key == ui::kKeyDown && LineDown(v)) DrawHelpLines(v.topic, v.top);
        if (key == ui::kKeyUp && LineUp(v)) DrawHelpLines(v.topic, v.top);
        if (ui::InputState.wheelRows != 0) Roll(v, ui::InputState.wheelRows);
    }
}

void WarnMissingFile() {
    ui::WarningText =
        "Die Datei(en) mit den Hilfs-\\texten sind nicht vorhanden!\\Bitte überprüfen Sie die\\Installation des Programmes!"_cp;
    ui::WarningBox();
}

}  // namespace

bool ReadHelpTopic(int64_t first, int64_t count, HelpTopicText& topic) {
    topic = HelpTopicText{};
    topic.count = static_cast<int>(std::clamp<int64_t>(count, 1, kMaxRecords));
    if (first < 0) return false;
    int handle = -1;
    if (platform::DosOpen(ui::Machine.StartDirectory + std::string(kHelpFileName), platform::kOpenRead, handle) !=
        platform::kDosOk)
        return false;
    std::array<uint8_t, kMaxRecords * kHelpRecordSize> records{};
    const uint32_t wanted = static_cast<uint32_t>(topic.count) * kHelpRecordSize;
    uint32_t got = 0;
    const uint64_t offset = static_cast<uint64_t>(first) * kHelpRecordSize;
    const int error = offset > UINT32_MAX ? platform::kDosOk : ReadAt(handle, offset, records.data(), wanted, got);
    platform::DosClose(handle);
    if (error != platform::kDosOk || got < kHelpRecordSize) return false;
    topic.title = RecordText(records.data());
    for (int k = 1; k < topic.count && (static_cast<uint32_t>(k) + 1) * kHelpRecordSize <= got; ++k)
        topic.lines[k] = RecordText(records.data() + static_cast<std::size_t>(k) * kHelpRecordSize);
    return true;
}

void DrawHelpLines(const HelpTopicText& topic, int top) {
    const int h = WindowHeight(), w = WindowWidth(), count = topic.count;
    ui::SetHourglassPointer();
    ui::Primitives.textOffset = kTextOffset;
    ui::FillCells(ui::kFillSolid, kColour, 2, 3, h - 2, w - 5);
    for (int i = 1; i <= std::min(h - 3, count - 1); ++i) {
        const int slot = top + i;
        // a window grown past the topic's end shows empty lines there
        const std::string_view text = slot >= 1 && slot < count ? std::string_view(topic.lines[slot]) : "";
        const std::string padded = ui::PadText(text, static_cast<int>(kHelpLineLength));
        ui::DrawCellText(i + 1, 3, std::string_view(padded).substr(0, static_cast<std::size_t>(std::max(0, w - 5))),
                         kColour, ui::kStylePlain);
    }
    ui::Primitives.textOffset = 0;
    ui::DrawVerticalScrollBar(2, w - 2, h - 1, static_cast<double>(top) / count, static_cast<double>(h - 1) / count);
    ui::SetArrowPointer();
}

bool HelpShowing() { return showing; }

void ShowHelp(int first, int count) {
    auto viewer = std::make_unique<Viewer>();
    if (!ReadHelpTopic(first, count, viewer->topic)) {
        WarnMissingFile();
        return;
    }
    showing = true;
    // the viewer has its frame and shadow wherever it is called from (kept:
    // moved or resized it comes back without the shadow, which the scroll
    // bar's drawing turns off)
    ui::Look.FramesOn = ui::Look.ShadowOn = true;
    ui::OpenWindow(0, 0, kWindowHeight, kWindowWidth, kColour, true, false, true, false, true);
    DrawTitle(viewer->topic.title);
    DrawHelpLines(viewer->topic, viewer->top);
    Run(*viewer);
    ui::CloseWindow();
    // mended: a press on the close box is waited out, so it reaches nothing underneath
    ui::WaitForRelease();
    ui::InputState.keyCode = 0;
    ui::InputState.buttons = 0;
    showing = false;
}

}  // namespace dialogs
