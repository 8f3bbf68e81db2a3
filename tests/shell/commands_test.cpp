// Tests of the command table: entries and keys reach the same commands, and which entries are not built yet.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "shell/commands.h"
#include "shell/menus.h"
#include "ui/input.h"
#include "ui/menu.h"

namespace shell {
namespace {

using namespace platform::literals;
using ui::MenuEntryTable;

// Every settings' menu with every entry enabled that can be.
MenuSettings Everything() {
    MenuSettings s;
    // With nothing selected, or with the tool box on or the drawing unnamed, some entries would be
    // built disabled. These values lift those conditions so the tests below reach as many commands
    // as possible.
    s.selection = true;
    s.toolBoxShown = false;
    s.drawingUnnamed = false;
    s.symbolFileOpen = true;
    s.fillPattern = 5;
    s.fontNames = {"Sans01", "Serif02"};
    return s;
}

// Reads the entry from the table the last BuildMenu filled. Entries count from 1, and the copy
// stays valid when the next menu overwrites the table.
std::string Text(int entry) { return MenuEntryTable[static_cast<std::size_t>(entry)].text; }

TEST(CommandTable, AnEntryAndTheKeyItsTextNamesShareOneCommand) {
    ui::ClearMenuTables();
    int hints = 0;
    for (int title = 1; title <= kMenuTitleCount; ++title) {
        const int count = BuildMenu(title, Everything());
        for (int entry = 1; entry <= count; ++entry) {
            const std::string text = Text(entry);
            const CommandId command = MenuEntryCommand(title, entry);
            if (text.ends_with(" DEL")) {
                EXPECT_EQ(SpecialKeyCommand(ui::kKeyDel), command) << text;
            }
            if (text.ends_with(" INS")) {
                EXPECT_EQ(SpecialKeyCommand(ui::kKeyIns), command) << text;
            }
            const std::size_t caret = text.rfind('^');
            // Only a caret with exactly one character behind it is a key hint; a text without one,
            // or with more behind it, is passed over.
            if (caret == std::string::npos || caret + 2 != text.size()) continue;
            ++hints;
            // Turns the letter into its control code: 'O' gives 15 and 'Q' gives 17, the code
            // singled out next.
            const auto code = static_cast<uint8_t>(text[caret + 1] - 'A' + 1);
            // kept: "Sitzung beenden ^Q" ends without the questions that the key asks.
            if (code == 17) {
                EXPECT_EQ(command, CommandId::kEndSession);
                EXPECT_EQ(ControlKeyCommand(code), CommandId::kQuit);
                continue;
            }
            EXPECT_EQ(ControlKeyCommand(code), command) << text;
        }
    }
    // Without this count the loop would also pass if the hints vanished from the texts and nothing
    // was compared.
    EXPECT_EQ(hints, 19);  // the hints of "Datei", "Element", "Lage", "Muster" and "Optionen"
}

TEST(CommandTable, ControlCodesWithoutACommandAndExtendedKeysDoNothing) {
    for (int code : {0, 3, 5, 9, 10, 11, 27})
        EXPECT_EQ(ControlKeyCommand(static_cast<uint8_t>(code)), CommandId::kCount) << code;
    EXPECT_EQ(SpecialKeyCommand(0), CommandId::kCount);
    EXPECT_EQ(SpecialKeyCommand(ui::kKeyEsc), CommandId::kCount);
}

// Every entry shown enabled has its command in the program.
TEST(CommandTable, EnabledEntriesThatAreNotBuiltYet) {
    // Stays empty: an enabled entry whose command is not built ends up in notBuilt and fails the
    // comparison, which then prints its text.
    const std::set<std::string> expected;
    std::set<std::string> notBuilt;
    ui::ClearMenuTables();
    for (int title = 1; title <= kMenuTitleCount; ++title) {
        const int count = BuildMenu(title, Everything());
        for (int entry = 1; entry <= count; ++entry) {
            const std::string text = Text(entry);
            if (ui::IsMenuSeparator(text) || ui::IsMenuEntryDisabled(text)) continue;
            const CommandId command = MenuEntryCommand(title, entry);
            if (command == CommandId::kCount) {
                // This help entry is the one text allowed to stand without a command; another
                // entry returning kCount fails here.
                EXPECT_EQ(text, "Hilfe zu..."_cp) << "an entry without a command";
                continue;
            }
            if (!CommandBuilt(command)) notBuilt.insert(text);
        }
    }
    EXPECT_EQ(notBuilt, expected);
}

TEST(CommandTable, EveryKeyReachesABuiltCommand) {
    // Codes 1 to 26 are Ctrl+A to Ctrl+Z. Letters without a command give kCount and are skipped,
    // since CommandBuilt is asked about real commands only.
    for (int code = 1; code <= 26; ++code) {
        const CommandId command = ControlKeyCommand(static_cast<uint8_t>(code));
        if (command != CommandId::kCount) {
            EXPECT_TRUE(CommandBuilt(command)) << code;
        }
    }
    // These keys get no kCount check, so each of them must have a command.
    for (uint8_t key : {ui::kKeyDel, ui::kKeyIns, ui::kKeyLeft, ui::kKeyRight, ui::kKeyUp, ui::kKeyDown})
        EXPECT_TRUE(CommandBuilt(SpecialKeyCommand(key))) << int{key};
}

}  // namespace
}  // namespace shell
