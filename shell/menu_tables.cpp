// The entries of the nine menus and their submenus, and the rules that mark and disable them.
#include <array>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "document/tool.h"
#include "platform/cp437.h"
#include "shell/commands.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "ui/menu.h"

namespace shell {
namespace {

using namespace platform::literals;

// The tool submenu of "Zeichnen", by tool number 1..12 (12 has no entry).
// clang-format off
constexpr auto kToolLabels = std::to_array<std::string_view>({
    "( ) Ellipsenbogen"_cp, "( ) Kreissegment"_cp, "( ) Text"_cp,     "( ) Bezierkurve"_cp,
    "( ) Ellipse"_cp,       "( ) Polygon"_cp,      "( ) Symbol"_cp,   "( ) Linien"_cp,
    "( ) Rechteck"_cp,      "( ) rundes Rechteck"_cp, "( ) Zeiger"_cp, ""_cp,
});
// clang-format on
static_assert(kToolLabels.size() == 12);

// Tool numbers start at 1 and the array at 0, so tool 11 reads index 10, "( ) Zeiger". A number
// outside 1..12 gives an empty text instead of an access beyond the array.
std::string_view ToolLabel(int tool) {
    return tool >= 1 && tool <= 12 ? kToolLabels[static_cast<std::size_t>(tool - 1)] : std::string_view{};
}

// Order: the entries from 1 on, as the pull-down lists them.
constexpr auto kFileEntries = std::to_array<std::string_view>({
    "Neu anlegen     ^N"_cp,
    "Öffnen          ^O"_cp,
    "Überlagern"_cp,
    "Symboldatei öffnen"_cp,
    "Pixelgrafik einbinden"_cp,
    "====================="_cp,
    "Sichern als     ^A"_cp,
    "Sichern         ^S"_cp,  // 8: off while the drawing is unnamed
    "====================="_cp,
    "Bild(er) drucken"_cp,
    "Sitzung beenden ^Q"_cp,
});
// Commands are found by entry number (MenuEntryCommand), so a line added or moved shifts the
// entries below it. The check notices a changed count, but not two lines swapped.
static_assert(kFileEntries.size() == 11);

constexpr auto kElementEntries = std::to_array<std::string_view>({
    "Zeichnen"_cp,  // 1: the tool submenu, only while the tool box is hidden
    "Löschen        DEL"_cp,
    "sichern als Symbol"_cp,
    "===================="_cp,
    "Kopieren       INS"_cp,
    "Alle wählen     ^X"_cp,
    "Alle loslassen"_cp,
    "===================="_cp,
    "Rotieren"_cp,
    "Horizontal klappen"_cp,
    "Vertikal klappen"_cp,
});
static_assert(kElementEntries.size() == 11);

// The separators are entries 4, 7, 11 and 15, the numbers BuildArrangeMenu disables; a line
// inserted here has to be followed there.
constexpr auto kArrangeEntries = std::to_array<std::string_view>({
    "Ebenen setzen"_cp,
    "Vordergrund       ^V"_cp,
    "Hintergrund       ^H"_cp,
    "===================="_cp,
    "Zusammenfassen"_cp,
    "Auflösen"_cp,
    "====================="_cp,
    "Linksbündig       ^L"_cp,
    "Rechtsbündig      ^R"_cp,
    "Zentriert         ^Z"_cp,
    "====================="_cp,
    "Oben              ^T"_cp,
    "Mitte             ^M"_cp,
    "Unten             ^U"_cp,
    "===================="_cp,
    "Zentriert + Mitte ^Y"_cp,
    "Seitenmitte  ^P"_cp,
});
static_assert(kArrangeEntries.size() == 17);

// Followed by one entry per loaded font.
constexpr auto kFontEntries = std::to_array<std::string_view>({
    "( ) Normal"_cp,
    "( ) Fett"_cp,           // style bit 1
    "( ) Kursiv"_cp,         // style bit 2
    "( ) Unterstrichen"_cp,  // style bit 4
    "==================="_cp,
});
// Five fixed entries put the first loaded font at entry 6.
static_assert(kFontEntries.size() == 5);

// Text and size share a row, so the entry marked by BuildSizeMenu and the size returned by
// TextSizeOfEntry cannot drift apart.
struct SizeEntry {
    std::string_view text;
    int points;
};
// Followed by the separator and the "Variabel" entry.
constexpr auto kSizeEntries = std::to_array<SizeEntry>({
    {"( )  7 Punkt"_cp, 7},
    {"( ) 10 Punkt"_cp, 10},
    {"( ) 12 Punkt"_cp, 12},
    {"( ) 14 Punkt"_cp, 14},
    {"( ) 18 Punkt"_cp, 18},
    {"( ) 20 Punkt"_cp, 20},
    {"( ) 24 Punkt"_cp, 24},
    {"( ) 28 Punkt"_cp, 28},
    {"( ) 36 Punkt"_cp, 36},
    {"( ) 72 Punkt"_cp, 72},
});
// Ten sizes make the separator entry 11 and "Variabel" entry 12.
static_assert(kSizeEntries.size() == 10);
constexpr std::string_view kSizeSeparator = "================="_cp;

constexpr auto kPatternEntries = std::to_array<std::string_view>({
    "Wählen        ^W"_cp,
    "=================="_cp,
    "Muster ändern"_cp,  // 3: off for the patterns 0, 1 and 2
    "=================="_cp,
    "Muster laden"_cp,
    "Muster sichern als"_cp,
    "Muster sichern"_cp,
    "=================="_cp,
    "Schatten"_cp,
    "Musterfarbe"_cp,
});
static_assert(kPatternEntries.size() == 10);

// Styles 0..3, then the colour between two separators; the widths follow.
constexpr auto kLineEntries = std::to_array<std::string_view>({
    "( ) Durchgezogen"_cp,
    "( ) Punktiert"_cp,
    "( ) Strichpunktiert"_cp,
    "( ) Gestrichelt"_cp,
    "===================="_cp,
    "Linienfarbe"_cp,
    "===================="_cp,
});
static_assert(kLineEntries.size() == 7);
// One past the seven entries of kLineEntries; it is not computed from them, so both change
// together.
constexpr int kFirstWidthEntry = 8;

// Widths 0..7 in the two unit systems (kept: 2/32 inch is not reduced).
// clang-format off
constexpr auto kMetricWidths = std::to_array<std::string_view>({
    "( ) Haarlinie"_cp, "( ) 0,4 mm"_cp, "( ) 0,8 mm"_cp, "( ) 1,2 mm"_cp,
    "( ) 1,6 mm"_cp,    "( ) 2,0 mm"_cp, "( ) 2,4 mm"_cp, "( ) 2,8 mm"_cp,
});
// The same width number indexes both tables: width 5 reads "2,0 mm" or "5/64 inch". Changing the
// unit system changes the wording, not the entry numbers.
constexpr auto kInchWidths = std::to_array<std::string_view>({
    "( ) Haarlinie"_cp,  "( ) 1/64 inch"_cp, "( ) 1/32 inch"_cp, "( ) 3/64 inch"_cp,
    "( ) 2/32 inch"_cp,  "( ) 5/64 inch"_cp, "( ) 3/32 inch"_cp, "( ) 7/64 inch"_cp,
});
// clang-format on
static_assert(kMetricWidths.size() == 8 && kInchWidths.size() == 8);

constexpr auto kOptionEntries = std::to_array<std::string_view>({
    "Parameter einstellen..."_cp,
    "======================"_cp,
    "Oberfläche"_cp,
    "Rastereinteilung  ^G"_cp,
    "Seitenformat"_cp,
    "Abbildung         ^B"_cp,
    "Präferenzen sichern"_cp,
});
static_assert(kOptionEntries.size() == 7);

constexpr auto kMerodaEntries = std::to_array<std::string_view>({
    "Information"_cp,
    "==============="_cp,
    "Hilfe zu..."_cp,   // a heading
    "- Oberfläche"_cp,  // 4..8: help submenus 1..5
    "- Menupunkte"_cp,
    "- Befehle"_cp,
    "- Elemente"_cp,
    "- Bearbeiten"_cp,
});
static_assert(kMerodaEntries.size() == 8);

// The tool submenu: tools 1..10, a separator, and tool 11 as entry 12.
constexpr std::string_view kToolSeparator = "======================="_cp;
// The separator takes entry 11, so the pointer, tool 11, is the one listed tool whose entry number
// differs from its tool number.
constexpr int kPointerEntry = 12;

// Returns the number of the last entry set, not how many were set: eight texts from entry 8 on
// give 15. With first at 1 the two are equal.
int SetEntries(std::span<const std::string_view> texts, int first = 1) {
    for (std::size_t i = 0; i < texts.size(); ++i) ui::SetMenuEntry(first + static_cast<int>(i), texts[i]);
    return first - 1 + static_cast<int>(texts.size());
}

void DisableEntries(std::initializer_list<int> entries) {
    for (int entry : entries) ui::DisableMenuEntry(entry);
}

// The entries' own enable rules come from the command table; only the
// separators between them are left to the menu.
int BuildArrangeMenu(const MenuSettings& s) {
    const int count = SetEntries(kArrangeEntries);
    // kept: without a selection the separators among the disabled entries
    // take the "=" too, and it counts for the pull-down's width.
    if (!s.selection) DisableEntries({4, 7, 11, 15});
    return count;
}

// Styles are bits and can combine: style 5 (1 + 4) marks "Fett" and "Unterstrichen", entries 2 and
// 4. "Normal" is marked only when no bit is set.
int BuildFontMenu(const MenuSettings& s) {
    int count = SetEntries(kFontEntries);
    if (s.textStyle == 0) ui::MarkMenuEntry(1);
    constexpr auto kStyleBits = std::to_array<uint8_t>({1, 2, 4});
    static_assert(kStyleBits.size() == 3);
    for (std::size_t i = 0; i < kStyleBits.size(); ++i)
        if (s.textStyle & kStyleBits[i]) ui::MarkMenuEntry(2 + static_cast<int>(i));
    // Fonts that would go beyond kMaxMenuEntries are left out of the menu.
    for (std::size_t k = 0; k < s.fontNames.size() && count < ui::kMaxMenuEntries; ++k) {
        const std::string& name = s.fontNames[k];
        // The last two characters of the font name are not shown. A name shorter than two becomes
        // an empty label; without that test the unsigned size() - 2 would wrap round and substr
        // would keep the whole name.
        ui::SetMenuEntry(++count, "( ) " + name.substr(0, name.size() < 2 ? 0 : name.size() - 2));
        // currentFont counts from 1 while k counts from 0; a currentFont of 0 marks no font.
        if (static_cast<int>(k) + 1 == s.currentFont) ui::MarkMenuEntry(count);
    }
    return count;
}

// A size outside the table marks nothing and appears only in the last entry: 16 gives "Variabel (
// 16 Pt)". The padding to three digits keeps that text equally long for sizes up to 999.
int BuildSizeMenu(const MenuSettings& s) {
    int count = 0;
    for (const SizeEntry& entry : kSizeEntries) {
        ui::SetMenuEntry(++count, entry.text);
        if (entry.points == s.textSize) ui::MarkMenuEntry(count);
    }
    ui::SetMenuEntry(++count, kSizeSeparator);
    char variable[24];
    std::snprintf(variable, sizeof variable, "Variabel (%3d Pt)", s.textSize);
    ui::SetMenuEntry(++count, variable);
    return count;
}

// The first SetEntries result is dropped because the second already counts from entry 1: 7 + 8 =
// 15.
int BuildLineMenu(const MenuSettings& s) {
    SetEntries(kLineEntries);
    // Choosing by reference works because both arrays have the same type, which includes their
    // length of eight.
    const auto& widths = s.unitSystem == 2 ? kInchWidths : kMetricWidths;
    const int count = SetEntries(widths, kFirstWidthEntry);
    // Without the limit, style 4 would put the mark on the separator at entry 5.
    if (s.lineStyle <= 3) ui::MarkMenuEntry(s.lineStyle + 1);
    // Width 3 marks entry 11; a width of 8 would point at entry 16, past the end of the menu.
    if (s.lineWidth <= 7) ui::MarkMenuEntry(kFirstWidthEntry + s.lineWidth);
    return count;
}

// Sets texts and marks and returns the entry count; the enable rules follow in BuildMenu. An
// unknown title sets nothing and returns 0.
int BuildEntries(int title, const MenuSettings& settings) {
    switch (title) {
    case kMenuFile: return SetEntries(kFileEntries);
    case kMenuElement: return SetEntries(kElementEntries);
    case kMenuArrange: return BuildArrangeMenu(settings);
    case kMenuFont: return BuildFontMenu(settings);
    case kMenuSize: return BuildSizeMenu(settings);
    case kMenuPattern: return SetEntries(kPatternEntries);
    case kMenuLines: return BuildLineMenu(settings);
    case kMenuOptions: return SetEntries(kOptionEntries);
    case kMenuMeroda: return SetEntries(kMerodaEntries);
    default: return 0;
    }
}

}  // namespace

// The entries are built first because their count, which varies with the loaded fonts, limits the
// range the enable rules run over.
int BuildMenu(int title, const MenuSettings& settings) {
    const int count = BuildEntries(title, settings);
    DisableMenuEntries(title, count, settings);
    return count;
}

// Takes the entry number from 1, so entry 5 reads index 4 and gives 18. The separator, "Variabel"
// and anything else outside the table give 0, which is no size in the table.
int TextSizeOfEntry(int entry) {
    if (entry < 1 || entry > static_cast<int>(kSizeEntries.size())) return 0;
    return kSizeEntries[static_cast<std::size_t>(entry - 1)].points;
}

int BuildToolMenu(uint8_t tool) {
    int count = 0;
    for (int t = document::kToolArc; t <= document::kToolRoundedRectangle; ++t) ui::SetMenuEntry(++count, ToolLabel(t));
    ui::SetMenuEntry(++count, kToolSeparator);
    ui::SetMenuEntry(++count, ToolLabel(document::kToolPointer));
    // Tool number and entry number agree here because the loop above lists the tools from 1 on
    // without a gap.
    if (tool >= document::kToolArc && tool <= document::kToolRoundedRectangle) ui::MarkMenuEntry(tool);
    // kToolPoints has no entry of its own, so it shows as the pointer.
    if (tool == document::kToolPointer || tool == document::kToolPoints) ui::MarkMenuEntry(kPointerEntry);
    return count;
}

// Numbers the matching topics in table order. HelpTopicOf counts the same way, and the two must
// stay in step or a pick opens another topic.
int BuildHelpMenu(int submenu) {
    int count = 0;
    for (const dialogs::HelpTopicEntry& topic : dialogs::kHelpTopics)
        if (topic.submenu == submenu) ui::SetMenuEntry(++count, topic.name);
    return count;
}

// The help key also comes through here with fixed entry numbers (shell/help.cpp), so reordering
// the topics of submenu 1 changes what it opens.
dialogs::HelpTopic HelpTopicOf(int submenu, int entry) {
    int count = 0;
    // The count rises only on topics of this submenu, since && skips ++count for the others: with
    // rows of submenus 1, 1, 2, entry 1 of submenu 2 is the third row.
    for (const dialogs::HelpTopicEntry& topic : dialogs::kHelpTopics)
        if (topic.submenu == submenu && ++count == entry) return topic.text;
    // Entry 0 or one past the submenu's last topic ends here, with a topic of zero records.
    return {0, 0};
}

}  // namespace shell
