// Help in the program: which topic the help key opens where, and the connection to the help viewer.
#include "shell/help.h"

#include "dialogs/help_viewer.h"

namespace shell {
namespace {

// Topics of help submenu 1 ("- Oberfläche").
constexpr int kGeneralSubmenu = 1;
constexpr int kTopicGeneral = 1;       // "Allgemeines"
constexpr int kTopicInfoBox = 2;       // "Info-Fenster"
constexpr int kTopicMessage = 3;       // "Fehlermeldung"
constexpr int kTopicWarning = 4;       // "Warnung"
constexpr int kTopicMenuBar = 5;       // "Hauptmenu"
constexpr int kTopicPullDown = 6;      // "Untermenu"
constexpr int kTopicDialog = 7;        // "Auswahlbox"
constexpr int kTopicFileSelector = 8;  // "Datei wählen"

int TopicEntry(ui::HelpPlace place, int pointerRow) {
    switch (place) {
    case ui::HelpPlace::MenuBar: return kTopicMenuBar;
    case ui::HelpPlace::PullDown: return kTopicPullDown;
    case ui::HelpPlace::InfoBox: return kTopicInfoBox;
    case ui::HelpPlace::QuestionBox: return kTopicMessage;
    case ui::HelpPlace::WarningBox: return kTopicWarning;
    case ui::HelpPlace::Dialog: return kTopicDialog;
    case ui::HelpPlace::FileSelector: return kTopicFileSelector;
    case ui::HelpPlace::None:
    case ui::HelpPlace::General: break;
    }
    return pointerRow == 0 ? kTopicMenuBar : kTopicGeneral;
}

void HelpKey(ui::HelpPlace place) {
    if (dialogs::HelpShowing()) return;  // the viewer does not open over itself
    ShowHelpTopic(HelpTopicForPlace(place, ui::InputState.mouseRow));
}

}  // namespace

dialogs::HelpTopic HelpTopicForPlace(ui::HelpPlace place, int pointerRow) {
    return HelpTopicOf(kGeneralSubmenu, TopicEntry(place, pointerRow));
}

void ShowHelpTopic(dialogs::HelpTopic topic) { dialogs::ShowHelp(topic.firstRecord, topic.records); }

void InstallHelp() { ui::HelpKeyHook = HelpKey; }

}  // namespace shell
