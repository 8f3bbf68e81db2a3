// Random user sessions for the soak test: weighted tables of screen regions and actions drive a seeded generator.
#include "soak/soak_generator.h"

#include <array>
#include <string>

namespace soak {
namespace {

// ---- random numbers ------------------------------------------------------------------

// splitmix64: the same numbers on every machine and library.
struct Random {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
};

// Index into a table by the rows' weights.
template <typename Table>
const auto& Pick(Random& random, const Table& table) {
    int total = 0;
    for (const auto& row : table) total += row.weight;
    int n = random.Below(total);
    for (const auto& row : table) {
        if (n < row.weight) return row;
        n -= row.weight;
    }
    return table.back();
}

// ---- the screen ----------------------------------------------------------------------

constexpr int kCellWidth = 8, kCellHeight = 14;  // VGA 640x480: 80 columns, 34 rows
constexpr int kColumns = 80, kRows = 34;

struct Region {
    const char* name;
    int firstRow, lastRow, firstColumn, lastColumn;  // cells, inclusive
    int weight;
};
constexpr auto kRegions = std::to_array<Region>({
    {"menu bar", 0, 0, 0, kColumns - 1, 10},
    {"tool box", 2, 13, 1, 10, 12},
    {"grid box", 15, 16, 1, 5, 3},
    {"layer box", 15, 16, 7, 11, 3},
    {"zoom box", 16, 20, 1, 11, 4},
    {"pattern box", 21, 22, 2, 11, 4},
    {"horizontal scroll bar", kRows - 1, kRows - 1, 0, kColumns - 2, 3},
    {"vertical scroll bar", 2, kRows - 2, kColumns - 2, kColumns - 1, 3},
    {"drawing area", 2, kRows - 2, 12, kColumns - 3, 40},
    {"anywhere (dialogs, boxes)", 0, kRows - 1, 0, kColumns - 1, 10},
});
static_assert(kRegions.size() == 10);

struct Pixel {
    int x, y;
};

Pixel PointIn(Random& random, const Region& r) {
    return {random.Between(r.firstColumn * kCellWidth, (r.lastColumn + 1) * kCellWidth - 1),
            random.Between(r.firstRow * kCellHeight, (r.lastRow + 1) * kCellHeight - 1)};
}

// ---- keys and text -------------------------------------------------------------------

constexpr auto kSpecialKeys = std::to_array<const char*>(
    {"Esc", "Enter", "Backspace", "Tab", "shift+Tab", "Del", "Ins", "Home", "End", "PgUp", "PgDn", "Left", "Right",
     "Up",  "Down",  "F1",        "F2",  "F3",        "F4",  "F5",  "F6",   "F7",  "F8",   "F9",   "F10"});
static_assert(kSpecialKeys.size() == 25);

// The control keys, ^Q (quit) left out so that the session goes on.
constexpr const char* kControlLetters = "abcdefghijklmnoprstuvwxyz";
// The menu titles' hot keys: Datei, Element, Lage, Zeichen, Stil, Muster, Linien, Optionen, MERODA.
constexpr const char* kMenuLetters = "delzsmior";
// What a user types into dialogs: names, numbers, umlauts, path characters.
constexpr const char* kTextAlphabet[] = {"A", "b", "Z", "0", "1", "5", "9", "-", ".", "\\",
                                         ":", "*", "?", " ", "ä", "Ö", "ß", "é", "_", "%"};

std::string TypedText(Random& random) {
    std::string text;
    int n = random.Between(1, 12);
    for (int i = 0; i < n; ++i) text += kTextAlphabet[random.Below(static_cast<int>(std::size(kTextAlphabet)))];
    if (text.front() == ' ') text.front() = 'X';  // `type` keeps a leading blank, but it reads oddly
    return text;
}

// ---- actions -------------------------------------------------------------------------

// One session being written: its random source and how many saves it made.
struct Session {
    Random random;
    int saves = 0;
};

std::string Line(const std::string& command) { return command + "\n"; }
std::string At(Pixel p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
std::string Button(Random& random) { return random.Below(5) == 0 ? " right" : ""; }

std::string Click(Session& s) {
    Random& random = s.random;
    return Line("click " + At(PointIn(random, Pick(random, kRegions))) + Button(random));
}

std::string DoubleClick(Session& s) {
    Random& random = s.random;
    std::string at = At(PointIn(random, Pick(random, kRegions)));
    return Line("click " + at) + Line("wait 60") + Line("click " + at);
}

std::string Drag(Session& s) {
    Random& random = s.random;
    const Region& r = Pick(random, kRegions);
    const Region& to = random.Below(4) == 0 ? Pick(random, kRegions) : r;
    return Line("drag " + At(PointIn(random, r)) + " " + At(PointIn(random, to)) + Button(random) + " " +
                std::to_string(random.Between(1, 16)));
}

std::string SpecialKey(Session& s) {
    Random& random = s.random;
    return Line(std::string("key ") +
                kSpecialKeys[static_cast<size_t>(random.Below(static_cast<int>(kSpecialKeys.size())))]);
}

std::string ControlKey(Session& s) {
    Random& random = s.random;
    int letters = static_cast<int>(std::char_traits<char>::length(kControlLetters));
    return Line(std::string("key ctrl+") + kControlLetters[random.Below(letters)]);
}

// A menu opened by its Alt key, walked a little, then an entry taken or the menu left.
std::string MenuKey(Session& s) {
    Random& random = s.random;
    std::string keys = Line(std::string("key alt+") + kMenuLetters[random.Below(9)]);
    for (int n = random.Below(4); n > 0; --n) keys += Line(random.Below(3) == 0 ? "key Right" : "key Down");
    keys += Line(random.Below(3) == 0 ? "key Esc" : "key Enter");
    return keys;
}

std::string Type(Session& s) {
    Random& random = s.random;
    return Line("type " + TypedText(random));
}
std::string Escape(Session&) { return Line("key Esc"); }
std::string Pause(Session& s) {
    Random& random = s.random;
    return Line("wait " + std::to_string(random.Between(10, 3000)));
}

// Undo and redo, a few steps of either, in any order.
std::string UndoRedo(Session& s) {
    Random& random = s.random;
    std::string script;
    for (int i = random.Between(1, 4); i > 0; --i)
        script += Line(random.Below(3) == 0 ? "key shift+alt+Backspace" : "key alt+Backspace") + Line("wait 50");
    return script;
}

// The mouse wheel over any region (the drawing window, the lists, the help).
std::string Wheel(Session& s) {
    Random& random = s.random;
    constexpr const char* kWays[] = {"up", "down", "left", "right"};
    return Line("move " + At(PointIn(random, Pick(random, kRegions)))) +
           Line(std::string("wheel ") + kWays[random.Below(4)] + " " + std::to_string(random.Between(1, 5)));
}

// "Sichern als" under a fresh name: ^A, the name, Enter.
std::string SaveAs(Session& s) {
    return Line("key ctrl+a") + Line("wait 100") + Line("type SOAK" + std::to_string(++s.saves) + ".DRW") +
           Line("key Enter") + Line("wait 100");
}

// The point tool from the tool box (row 12, right), then a click on
// whatever lies there and a drag from near it: point-edit mode, a point
// moved, or the angle dialog of an arc or pie segment.
std::string PointEditing(Session& s) {
    Random& random = s.random;
    const Region& area = kRegions[8];
    const Pixel at = PointIn(random, area);
    const Pixel to = random.Below(4) == 0 ? Pixel{random.Between(0, 639), random.Between(0, 479)}
                                          : PointIn(random, area);
    return Line("click 68 175") + Line("wait 100") + Line("click " + At(at)) + Line("wait 100") +
           Line("drag " + At(at) + " " + At(to) + " " + std::to_string(random.Between(1, 12)));
}

// An entry of "Linien" (styles, "Linienfarbe", widths) or "Muster"
// ("Wählen", "Schatten", "Musterfarbe", ...), often on a selection, then a
// press where the colour and pattern choosers lie.
std::string AttributeEntry(Session& s) {
    Random& random = s.random;
    std::string keys = random.Below(2) == 0 ? Line("key ctrl+x") : "";
    keys += Line(random.Below(2) == 0 ? "key alt+i" : "key alt+m");
    for (int n = random.Below(15); n > 0; --n) keys += Line("key Down");
    keys += Line("key Enter") + Line("wait 100");
    const Pixel p{random.Between(15 * kCellWidth, 65 * kCellWidth - 1),
                  random.Between(10 * kCellHeight, 23 * kCellHeight - 1)};
    return keys + Line("click " + At(p) + Button(random));
}

// "Rotieren", "Horizontal klappen" or "Vertikal klappen" of "Element"
// (rows 9 to 11 under the title at column 9), once or a few times, often
// on everything (^X) first.
std::string Transformation(Session& s) {
    Random& random = s.random;
    std::string keys = random.Below(2) == 0 ? Line("key ctrl+x") : "";
    for (int n = random.Between(1, 4); n > 0; --n)
        keys += Line("click 84 7") + Line("wait 100") +
                Line("click 100 " + std::to_string(random.Between(9, 11) * kCellHeight + 7)) + Line("wait 100");
    return keys;
}

// A rectangle drawn from a grid point (tool 9), then the pointer tool
// (row 12, left) drags that corner somewhere: scaling by a handle, at the
// first zoom level also past the page's edges.
std::string CornerScaling(Session& s) {
    Random& random = s.random;
    // Page units 0, 1000, 2000, ... lie on every 25th pixel from the window's corner (at " 40% ").
    const Pixel corner{112 + 25 * random.Between(0, 19), 42 + 25 * random.Between(0, 15)};
    const Region& area = kRegions[8];
    const Pixel other = PointIn(random, area);
    const Pixel to = random.Below(4) == 0 ? Pixel{random.Between(0, 639), random.Between(0, 479)}
                                          : PointIn(random, area);
    return Line("click 28 147") + Line("wait 100") + Line("drag " + At(corner) + " " + At(other)) + Line("wait 100") +
           Line("click 28 175") + Line("wait 100") +
           Line("drag " + At(corner) + " " + At(to) + " " + std::to_string(random.Between(1, 12)));
}

// The text tool (tool box row 4, left), a click in the drawing area (a text
// there is taken over), characters and the entry window's keys, then Enter
// or Esc; often a "Zeichen" or "Stil" entry after it, on the selection or
// on the settings, with a size typed should it be "Variabel".
std::string TextEntry(Session& s) {
    Random& random = s.random;
    constexpr const char* kEntryKeys[] = {"Left", "Right", "Up", "Down", "Home", "End", "Del", "Backspace"};
    std::string keys = Line("click 20 66") + Line("wait 60") + Line("click " + At(PointIn(random, kRegions[8])));
    keys += Line("wait 60");
    for (int n = random.Between(1, 4); n > 0; --n) {
        keys += Line("type " + TypedText(random));
        if (random.Below(2) == 0) keys += Line(std::string("key ") + kEntryKeys[random.Below(8)]);
    }
    keys += Line(random.Below(4) == 0 ? "key Esc" : "key Enter") + Line("wait 60");
    if (random.Below(2) == 0) {
        if (random.Below(2) == 0) keys += Line("key ctrl+x");
        keys += Line(random.Below(2) == 0 ? "key alt+z" : "key alt+s");
        for (int n = random.Below(13); n > 0; --n) keys += Line("key Down");
        keys += Line("key Enter") + Line("wait 100") + Line("type " + std::to_string(random.Between(0, 300))) +
                Line("key F10") + Line("wait 60");
    }
    return keys;
}

// "Symboldatei öffnen" (Datei, entry 4) on one of the bundled libraries,
// the symbol tool (the house in the tool box), a frame dragged in the drawing
// area and an entry of the chooser taken or the chooser left; a right-button
// drag takes the symbol placed last again without the chooser.
std::string SymbolPlacement(Session& s) {
    Random& random = s.random;
    constexpr const char* kLibraries[] = {"moebel", "elektro", "ablauf"};
    std::string keys;
    if (random.Below(2) == 0)
        keys += Line("click 28 7") + Line("wait 100") + Line("click 44 63") + Line("wait 100") +
                Line(std::string("type ") + kLibraries[random.Below(3)]) + Line("key alt+o") + Line("wait 100");
    const Region& area = kRegions[8];
    keys += Line("click 28 119") + Line("wait 100") +
            Line("drag " + At(PointIn(random, area)) + " " + At(PointIn(random, area)) + Button(random)) +
            Line("wait 100");
    for (int n = random.Below(20); n > 0; --n) keys += Line("key Down");
    return keys + Line(random.Below(5) == 0 ? "key Esc" : "key Enter") + Line("wait 100");
}

// "Pixelgrafik einbinden" (Datei, entry 5) on the bundled test card, then
// the frame it waits for, dragged in the drawing area.
std::string PixelImport(Session& s) {
    Random& random = s.random;
    const Region& area = kRegions[8];
    return Line("click 28 7") + Line("wait 100") + Line("click 44 77") + Line("wait 100") + Line("type testbild") +
           Line("key alt+o") + Line("wait 100") +
           Line("drag " + At(PointIn(random, area)) + " " + At(PointIn(random, area))) + Line("wait 100");
}

struct Action {
    std::string (*make)(Session&);
    int weight;
};
// clang-format off
constexpr auto kActions = std::to_array<Action>({
    {Click, 30},
    {DoubleClick, 5},
    {Drag, 15},
    {SpecialKey, 12},
    {ControlKey, 8},
    {MenuKey, 8},
    {Type, 8},
    {Escape, 6},
    {Pause, 5},
    {SaveAs, 1},
    {PointEditing, 3},
    {AttributeEntry, 4},
    {Transformation, 4},
    {CornerScaling, 3},
    {TextEntry, 3},
    {SymbolPlacement, 2},
    {PixelImport, 1},
    {UndoRedo, 3},
    {Wheel, 2},
});
// clang-format on
static_assert(kActions.size() == 19);

}  // namespace

std::string GenerateSession(uint64_t seed, int actions) {
    Session s{Random{seed}};
    std::string script = "# soak session, seed " + std::to_string(seed) + ", " + std::to_string(actions) + " actions\n";
    for (int i = 0; i < actions; ++i) {
        script += Pick(s.random, kActions).make(s);
        if (s.random.Below(2) == 0) script += Line("wait " + std::to_string(s.random.Between(1, 200)));
    }
    script += Line("key Esc") + Line("key Esc") + Line("key Esc") + Line("wait 200");
    script += Line("key ctrl+a") + Line("wait 200") + Line("type SOAKEND.DRW") + Line("key Enter") + Line("wait 500");
    return script;
}

}  // namespace soak
