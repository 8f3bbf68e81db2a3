// The topics of the five help submenus: their names and where their records lie in the help file.
#pragma once

#include <array>
#include <string_view>

#include "platform/cp437.h"

// The help compiler (tools/hlpgen) builds the help file from this table as
// well, so the file and the menus cannot disagree.
namespace dialogs {

// A help topic: where its text lies in the help file (record 0 is the title).
struct HelpTopic {
    int firstRecord;
    int records;
};

struct HelpTopicEntry {
    int submenu;            // 1..5, the help submenus of "MERODA"
    std::string_view name;  // its entry there (code page 437)
    HelpTopic text;
};

constexpr int kHelpFileRecords = 855;

namespace help_literals {
using namespace platform::literals;
// Order: submenu by submenu, each as its entries stand; the topics follow
// each other through the help file.
inline constexpr auto kHelpTopics = std::to_array<HelpTopicEntry>({
    {1, "Allgemeines"_cp, {0, 18}},
    {1, "Info-Fenster"_cp, {18, 4}},
    {1, "Fehlermeldung"_cp, {22, 7}},
    {1, "Warnung"_cp, {29, 8}},
    {1, "Hauptmenu"_cp, {37, 6}},
    {1, "Untermenu"_cp, {43, 13}},
    {1, "Auswahlbox"_cp, {56, 32}},
    {1, "Datei wählen"_cp, {88, 18}},
    {2, "Datei..."_cp, {106, 42}},
    {2, "Element..."_cp, {148, 33}},
    {2, "Lage..."_cp, {181, 51}},
    {2, "Zeichen..."_cp, {232, 18}},
    {2, "Stil..."_cp, {250, 14}},
    {2, "Muster..."_cp, {264, 45}},
    {2, "Linien..."_cp, {309, 22}},
    {2, "Optionen..."_cp, {331, 84}},
    {2, "MERODA..."_cp, {415, 10}},
    {3, "Bedienungselemente"_cp, {425, 52}},
    {3, "Ebenen setzen"_cp, {477, 17}},
    {3, "Farben ändern"_cp, {494, 11}},
    {3, "Hotkeys"_cp, {505, 29}},
    {3, "Lupenfunktion"_cp, {534, 10}},
    {3, "Oberflächenparameter"_cp, {544, 31}},
    {3, "Raster ändern"_cp, {575, 19}},
    {3, "Symbole laden"_cp, {594, 18}},
    {4, "Bezierkurven"_cp, {612, 24}},
    {4, "Kreise/Ellipsen"_cp, {636, 9}},
    {4, "Linien"_cp, {645, 8}},
    {4, "Polygone"_cp, {653, 10}},
    {4, "Rechtecke"_cp, {663, 9}},
    {4, "Segmente/Kuchen"_cp, {672, 12}},
    {4, "Text"_cp, {685, 16}},
    {5, "Elemente wählen"_cp, {701, 28}},
    {5, "Elemente loslassen"_cp, {729, 8}},
    {5, "Elemente skalieren"_cp, {737, 12}},
    {5, "Elemente verschieben"_cp, {749, 9}},
    {5, "Nuster ändern"_cp, {758, 33}},  // kept: the topic's name is misspelt
    {5, "Muster wählen"_cp, {791, 9}},
    {5, "Parameter ändern"_cp, {800, 40}},
    {5, "Punkte ändern"_cp, {840, 15}},
});
}  // namespace help_literals
using help_literals::kHelpTopics;

// The records no topic covers (kept: record 684, between "Segmente/Kuchen"
// and "Text", belongs to none); the help file holds them empty.
constexpr auto kUnusedHelpRecords = std::to_array<int>({684});
static_assert(kUnusedHelpRecords.size() == 1);

consteval bool TopicsCoverTheFile() {
    int next = 0;
    for (const HelpTopicEntry& t : kHelpTopics) {
        for (int unused : kUnusedHelpRecords)
            if (unused == next) ++next;
        if (t.text.firstRecord != next || t.text.records < 1 || t.text.records > 101) return false;
        next += t.text.records;
    }
    return next == kHelpFileRecords;
}
static_assert(kHelpTopics.size() == 40 && TopicsCoverTheFile());

}  // namespace dialogs
