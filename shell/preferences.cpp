// The preferences file "MERODA.INF": its layout as tables, the defaults, the reader and the writer.
#include "shell/preferences.h"

#include "dialogs/file_selector.h"
#include "document/display_settings.h"
#include "document/drawing.h"
#include "document/drawing_name.h"
#include "document/drawing_window.h"
#include "document/element_settings.h"
#include "document/tool.h"
#include "document/view.h"
#include "edit/selection.h"
#include "files/file_errors.h"
#include "files/symbol_file.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/real6.h"
#include "render/render.h"
#include "screen/view_dialogs.h"
#include "shell/mouse_tracking.h"
#include "shell/pattern_editor.h"
#include "shell/state.h"
#include "text/font_table.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/surface_settings.h"

namespace shell {

namespace {

using namespace platform::literals;

constexpr unsigned kTextCapacity = 80;
constexpr unsigned kTextBytes = kTextCapacity + 1;

// ---- the layout ---------------------------------------------------------------------------

// A number of the record and the setting it holds. Exactly one target is
// set; the value is taken only when it lies in low..high and is a multiple
// of step.
struct NumberSetting {
    uint16_t offset;
    uint8_t size;  // bytes in the file: 1 or 2
    uint16_t low, high, step;
    bool* flag;
    uint8_t* byte;
    uint16_t* word;
};
constexpr NumberSetting Flag(uint16_t offset, bool* target) { return {offset, 1, 0, 1, 1, target, nullptr, nullptr}; }
constexpr NumberSetting Byte(uint16_t offset, uint8_t* target, uint16_t low, uint16_t high) {
    return {offset, 1, low, high, 1, nullptr, target, nullptr};
}
// A byte setting stored in a word of the file.
constexpr NumberSetting ByteInWord(uint16_t offset, uint8_t* target, uint16_t low, uint16_t high) {
    return {offset, 2, low, high, 1, nullptr, target, nullptr};
}
constexpr NumberSetting Word(uint16_t offset, uint16_t* target, uint16_t low, uint16_t high, uint16_t step = 1) {
    return {offset, 2, low, high, step, nullptr, nullptr, target};
}

// Order: by offset.
constexpr auto kNumberSettings = std::to_array<NumberSetting>({
    Flag(490, &document::Display.toolBox),      // "Werkzeug"
    Flag(491, &document::Display.rulers),       // "Lineal"
    Flag(492, &document::Display.grid),         // "Gitter"
    Flag(493, &document::Display.areaFilling),  // "Flächen füllen"
    Flag(494, &document::Display.crossHair),    // "Fadenkreuz"
    Flag(503, &document::View.PageUpright),
    Word(504, &document::Display.interpolationSteps, 0, 99),  // the dialog's field has two places
    Byte(506, &document::View.ZoomLevel, 1, document::kZoomLevels),
    Byte(507, &document::View.UnitSystem, document::kUnitCentimetres, document::kUnitInches),
    Word(508, &document::View.GridStep, 1, 65535),
    Word(598, &ui::Surface.autosaveInterval, 0, 65535),
    Word(600, &ui::Surface.doubleClickTime, 100, 300, 100),
    Flag(602, &ui::Surface.MenuDropOnTouch),
    Flag(603, &document::Display.textDisplay),    // "Texte ausschreiben"
    Flag(604, &document::Display.bitmapDisplay),  // "Bitmap ausgeben"
    ByteInWord(605, &ui::Surface.mouseSpeedStep, 1, 5),
    Flag(611, &document::Display.MarkNewElements),
    Byte(612, &document::Display.curveMode, render::kCurveFast, render::kCurveAuto),
    Byte(613, &document::LineSettings.lineColour, 0, 15),
    Byte(614, &document::LineSettings.lineStyle, 0, 3),
    Byte(615, &document::LineSettings.lineWidth, 0, 7),
    Byte(616, &document::LineSettings.lineReserved[0], 0, 255),
    Byte(617, &document::LineSettings.lineReserved[1], 0, 255),
    Byte(618, &document::LineSettings.lineReserved[2], 0, 255),
    Byte(619, &document::LineSettings.lineReserved[3], 0, 255),
    Byte(620, &document::FillSettings.fillColour, 0, 15),
    Byte(621, &document::FillSettings.fillPattern, 0, 31),
    Byte(622, &document::FillSettings.shadow, 0, 1),
    Byte(623, &document::TextSettings.fontId, 0, 255),
    Byte(624, &document::TextSettings.pointSize, 1, 255),
    Byte(625, &document::TextSettings.textDirection, 0, 3),
    Byte(626, &document::TextSettings.textStyle, 0, 7),  // bits 1, 2 and 4
    Flag(647, &document::Display.coordinates),           // "Koordinaten"
    Flag(648, &document::Display.dimensions),            // "Abmessungen"
});
static_assert(kNumberSettings.size() == 34);

enum class TextRule {
    Any,  // also empty
    NotEmpty,
    Directory,  // a path ending in a backslash
};
struct TextSetting {
    uint16_t offset;
    std::string* target;
    TextRule rule;
};
// Order: by offset. The drawing name at offset 0 is written, never read.
constexpr auto kTextSettings = std::to_array<TextSetting>({
    {81, &document::DrawingFile.mask, TextRule::NotEmpty},
    {162, &document::DrawingFile.directory, TextRule::Directory},
    {243, &files::SymbolFile.name, TextRule::Any},
    {324, &files::SymbolFile.mask, TextRule::NotEmpty},
    {405, &files::SymbolFile.directory, TextRule::Directory},
    {515, &PatternEditor.PatternFilePath, TextRule::NotEmpty},
});
static_assert(kTextSettings.size() == 6);

// Numbers written from the run's state and never read back.
constexpr uint16_t kDrawingNameAt = 0;
constexpr uint16_t kSymbolFileOpenAt = 486;  // byte: a symbol file is open
constexpr uint16_t kSymbolCountAt = 487;     // word
constexpr uint16_t kToolAt = 489;
constexpr uint16_t kWindowAt = 495;        // four words: left, top, right, bottom
constexpr uint16_t kScrollOriginAt = 510;  // two words: x, y
constexpr uint16_t kModifiedAt = 596;
constexpr uint16_t kSelectionAt = 597;
constexpr uint16_t kLastSymbolAt = 609;  // word
constexpr uint16_t kFirstRealAt = 627;   // two Real6 1.0, kept and not used
constexpr uint16_t kSecondRealAt = 633;
// Four words: the pointer as the tracking remembered it, then as the mouse
// stands now, in pixels. Written for the record's sake only: the pointer's
// place is the mouse driver's, so a start does not take it from the file.
constexpr uint16_t kPointerAt = 639;

// ---- reading ---------------------------------------------------------------------------------

bool Within(std::size_t offset, std::size_t length, std::size_t size) { return offset + length <= size; }

uint16_t ReadNumber(const uint8_t* at, uint8_t size) { return size == 1 ? at[0] : platform::GetU16(at); }

void Store(const NumberSetting& s, uint16_t value) {
    if (s.flag) *s.flag = value != 0;
    if (s.byte) *s.byte = static_cast<uint8_t>(value);
    if (s.word) *s.word = value;
}

uint16_t Value(const NumberSetting& s) {
    if (s.flag) return *s.flag ? 1 : 0;
    if (s.byte) return *s.byte;
    return *s.word;
}

bool TextFits(const std::string& text, TextRule rule) {
    switch (rule) {
    case TextRule::Any: return true;
    case TextRule::NotEmpty: return !text.empty();
    case TextRule::Directory: return !text.empty() && text.back() == '\\';
    }
    return false;
}

void ApplyNumbers(const uint8_t* bytes, std::size_t size) {
    for (const NumberSetting& s : kNumberSettings) {
        if (!Within(s.offset, s.size, size)) continue;
        const uint16_t value = ReadNumber(bytes + s.offset, s.size);
        if (value >= s.low && value <= s.high && value % s.step == 0) Store(s, value);
    }
}

void ApplyTexts(const uint8_t* bytes, std::size_t size) {
    for (const TextSetting& s : kTextSettings) {
        if (!Within(s.offset, kTextBytes, size) || bytes[s.offset] > kTextCapacity) continue;
        std::string text = platform::GetCounted(bytes + s.offset, kTextCapacity);
        if (TextFits(text, s.rule)) *s.target = std::move(text);
    }
}

// The window's four edges count only together, and only inside the screen.
void ApplyWindow(const uint8_t* bytes, std::size_t size) {
    if (!Within(kWindowAt, 8, size)) return;
    const uint8_t* at = bytes + kWindowAt;
    const int left = platform::GetI16(at), top = platform::GetI16(at + 2);
    const int right = platform::GetI16(at + 4), bottom = platform::GetI16(at + 6);
    if (left < 0 || top < 0 || left >= right || top >= bottom) return;
    if (right > platform::GetMaxX() || bottom > platform::GetMaxY()) return;
    document::View.DrawingWindow = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                                    static_cast<int16_t>(bottom)};
}

// An origin off the page (which every start makes A4 upright) keeps 0.
void ApplyScrollOrigin(const uint8_t* bytes, std::size_t size) {
    if (!Within(kScrollOriginAt, 4, size)) return;
    const uint16_t x = platform::GetU16(bytes + kScrollOriginAt), y = platform::GetU16(bytes + kScrollOriginAt + 2);
    if (x <= document::View.PageWidth) document::View.ScrollOrigin.x = static_cast<int16_t>(x);
    if (y <= document::View.PageHeight) document::View.ScrollOrigin.y = static_cast<int16_t>(y);
}

// What every start decides whatever the file says.
void FixSessionState() {
    if (ui::TwoColourDevice()) document::FillSettings.fillColour = 0;
    document::Drawing.ModifiedFlag = false;
    document::Tool = document::kToolPointer;
    document::Drawing.SelectionFlag = false;
    document::DrawingFile.name = document::kUnnamedDrawing;
    files::SymbolFile.open = false;
    files::SymbolFile.count = 0;
    files::SymbolFile.lastSymbol = 0;
}

// ---- writing ----------------------------------------------------------------------------------

void PutNumber(uint8_t* at, uint8_t size, uint16_t value) {
    if (size == 1)
        at[0] = static_cast<uint8_t>(value);
    else
        platform::PutU16(at, value);
}

void PutReal6(uint8_t* at, double value) {
    const platform::Real6 r = platform::ToReal6(value);
    for (std::size_t i = 0; i < r.size(); ++i) at[i] = r[i];
}

std::string PreferencesPath() { return ui::Machine.StartDirectory + kPreferencesName; }

}  // namespace

void SetDefaultPreferences() {
    document::ResetDrawingFile();
    files::ResetSymbolFile();
    PatternEditor.PatternFilePath = "DRAW.PAT";
    document::Display = {};
    document::View.DrawingWindow = document::DefaultDrawingWindow();
    document::View.PageUpright = true;
    document::View.ZoomLevel = 3;
    document::View.UnitSystem = document::kUnitCentimetres;
    document::View.GridStep = 500;
    document::View.ScrollOrigin = {};
    ui::Surface = {};
    document::SetDefaultSettings();
    FixSessionState();
}

void ApplyPreferences(const uint8_t* bytes, std::size_t size) {
    ApplyTexts(bytes, size);
    ApplyNumbers(bytes, size);
    ApplyWindow(bytes, size);
    ApplyScrollOrigin(bytes, size);
    FixSessionState();
}

PreferencesImage AssemblePreferences() {
    PreferencesImage image{};
    uint8_t* bytes = image.data();
    platform::PutCounted(bytes + kDrawingNameAt, kTextCapacity, document::DrawingFile.name);
    for (const TextSetting& s : kTextSettings) platform::PutCounted(bytes + s.offset, kTextCapacity, *s.target);
    for (const NumberSetting& s : kNumberSettings) PutNumber(bytes + s.offset, s.size, Value(s));
    bytes[kSymbolFileOpenAt] = files::SymbolFile.open ? 1 : 0;
    platform::PutU16(bytes + kSymbolCountAt, static_cast<uint16_t>(files::SymbolFile.count));
    platform::PutU16(bytes + kLastSymbolAt, static_cast<uint16_t>(files::SymbolFile.lastSymbol));
    bytes[kToolAt] = document::Tool;
    const document::WindowRect& w = document::View.DrawingWindow;
    const int16_t edges[4] = {w.left, w.top, w.right, w.bottom};
    for (int i = 0; i < 4; ++i) platform::PutU16(bytes + kWindowAt + 2 * i, static_cast<uint16_t>(edges[i]));
    platform::PutU16(bytes + kScrollOriginAt, static_cast<uint16_t>(document::View.ScrollOrigin.x));
    platform::PutU16(bytes + kScrollOriginAt + 2, static_cast<uint16_t>(document::View.ScrollOrigin.y));
    bytes[kModifiedAt] = document::Drawing.ModifiedFlag ? 1 : 0;
    bytes[kSelectionAt] = document::Drawing.SelectionFlag ? 1 : 0;
    PutReal6(bytes + kFirstRealAt, 1.0);
    PutReal6(bytes + kSecondRealAt, 1.0);
    int pointer[4] = {};
    TrackedPointer(pointer[0], pointer[1]);
    ui::ReadMousePosition(pointer[2], pointer[3]);
    for (int i = 0; i < 4; ++i) platform::PutU16(bytes + kPointerAt + 2 * i, static_cast<uint16_t>(pointer[i]));
    return image;
}

void ReadPreferences() {
    SetDefaultPreferences();
    int handle = -1;
    if (platform::DosOpen(PreferencesPath(), platform::kOpenRead, handle) == platform::kDosOk) {
        PreferencesImage image{};
        uint32_t done = 0;
        // a read that fails or ends early gives the defaults for what it did not bring
        if (platform::DosRead(handle, image.data(), static_cast<uint32_t>(image.size()), done) != platform::kDosOk)
            done = 0;
        platform::DosClose(handle);
        ApplyPreferences(image.data(), done);
    }
    // the text font and its scale for the current size and zoom
    const document::TextSettingsRecord& current = document::TextSettings;
    if (text::FontCount() > 0)
        render::SelectTextAtZoom(current.fontId, current.textDirection, current.textStyle, current.pointSize);
    screen::ApplyMouseSettings();
    LoadStartupPatterns();
    // the symbol file of the last session, when it is still there
    if (!files::SymbolFile.name.empty() && dialogs::FileExists(files::SymbolFilePath()))
        static_cast<void>(files::OpenSymbolFileAt(files::SymbolFilePath()));
}

int WritePreferences() {
    const PreferencesImage image = AssemblePreferences();
    const std::string path = PreferencesPath();
    // mended: a fixed temporary name was created over whatever it named,
    // a link to another file included; a fresh one replaces nothing
    int error = platform::DosWriteWholeFile(path, image.data(), static_cast<uint32_t>(image.size()));
    if (error != platform::kDosOk) {
        // mended: a failed write is reported instead of passing for a saved file
        files::ReportFileError(std::string("Präferenzen nicht gesichert:"_cp), path, error);
    }
    return error;
}

}  // namespace shell
