// Tests of the help key: the place the toolkit selects while a menu, box or dialog runs, and what F1 hands on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit_fixture.h"
#include "ui/boxes.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/menu.h"

namespace ui {
namespace {

using toolkit_test::ToolkitScreen;

// Runs each modal routine of the toolkit from a script of keystrokes and checks which HelpPlace
// the hook receives for F1 and Shift+F1. SetUp installs Record as HelpKeyHook, so a help key
// handled while a box runs adds one place to the shared list asked. The tests compare that list
// with the expected places, then check that CurrentHelpPlace has its former value again once the
// box has closed.
std::vector<HelpPlace> asked;
void Record(HelpPlace place) { asked.push_back(place); }

class HelpPlaceTest : public ToolkitScreen {
protected:
    void SetUp() override {
        ToolkitScreen::SetUp();
        asked.clear();
        HelpKeyHook = Record;
        CurrentHelpPlace = HelpPlace::General;
    }
};

struct PlaceCase {
    const char* what;
    void (*run)();
    std::string endKeys;  // what ends it after F1
    HelpPlace place;
};

void PullDown() {
    SetMenuEntry(1, "Eins");
    SetMenuEntry(2, "Zwei");
    int pick = 0;
    ShowPullDown(5, 5, 2, pick);
}
void Question() {
    // Static records keep their values between calls, so both are assigned afresh before use;
    // yes.next links them by address, so no has to stay alive while the box runs.
    static OptionRecord yes, no;
    yes = OptionRecord{};
    yes.row = 3, yes.column = 5, yes.label = "  Ja  ", yes.hotKey = 36, yes.selected = 1;
    no = OptionRecord{};
    no.row = 3, no.column = 20, no.label = " Nein ", no.hotKey = 49;
    yes.next = &no;
    ClearDialogLines();
    AddRadioGroup(kButtonSlot, yes);
    ChoiceBox(0, 0, 6, 40);
}
void Warning() {
    WarningText = "Eine Warnung";
    WarningBox();
}
void Information() {
    static IconRecord none;
    ClearDialogLines();
    InfoBox(0, 0, 8, 40, 5, 15, none);
}
void Dialog() {
    ClearDialogLines();
    ClearDialogItems();
    DialogLines[1] = "Probe";
    RunDialog(0, 0, 8, 40);
}

TEST_F(HelpPlaceTest, F1AsksForTheHelpOfThePlaceAndThePlaceBeforeComesBack) {
    const PlaceCase cases[] = {
        {"pull-down", PullDown, "key esc\n", HelpPlace::PullDown},
        {"choice box", Question, "key enter\n", HelpPlace::QuestionBox},
        {"warning box", Warning, "key enter\n", HelpPlace::WarningBox},
        {"information box", Information, "key enter\n", HelpPlace::InfoBox},
        {"dialog", Dialog, "key esc\n", HelpPlace::Dialog},
    };
    for (const PlaceCase& c : cases) {
        // SetUp runs once for the whole table, so the list is emptied for each case.
        asked.clear();
        // One plain and one shifted help key must give exactly two equal entries; the case's own
        // end key then closes the box.
        Script("wait 50\nkey F1\nwait 50\nkey shift+F1\nwait 50\n" + c.endKeys);
        c.run();
        EXPECT_TRUE(Finished()) << c.what << ": the help keys reached the loop as no key at all";
        EXPECT_EQ(asked, (std::vector<HelpPlace>{c.place, c.place})) << c.what;
        EXPECT_EQ(CurrentHelpPlace, HelpPlace::General) << c.what;
    }
}

TEST_F(HelpPlaceTest, ABoxInsideADialogAsksForItsOwnHelpAndTheDialogsComesBack) {
    // Selecting Dialog by hand puts the state as it is while a dialog runs, without opening one;
    // the returned place is kept for RestoreHelpPlace.
    const HelpPlace outer = SelectHelpPlace(HelpPlace::Dialog);
    Script("wait 50\nkey F1\nwait 50\nkey enter\n");
    Warning();
    EXPECT_EQ(asked, std::vector<HelpPlace>{HelpPlace::WarningBox});
    EXPECT_EQ(CurrentHelpPlace, HelpPlace::Dialog);
    RestoreHelpPlace(outer);
}

TEST_F(HelpPlaceTest, WhereThePlaceIsNoneOrNothingIsConnectedF1DoesNothing) {
    const HelpPlace outer = SelectHelpPlace(HelpPlace::None);
    // A waiting read must pass over F1 and return the key typed after it.
    Script("wait 50\nkey F1\nwait 50\nkey x\n");
    EXPECT_EQ(ReadInput(kReadAny, true), 'x') << "F1 gives no key";
    EXPECT_TRUE(asked.empty());
    RestoreHelpPlace(outer);
    HelpKeyHook = nullptr;
    Script("wait 50\nkey F1\nwait 50\nkey y\n");
    EXPECT_EQ(ReadInput(kReadAny, true), 'y');
    EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace ui
