// Help in the program: the topics of the help submenus and the help key's topic for the place the user is at.
#pragma once

#include "shell/menus.h"
#include "ui/input.h"

namespace shell {

// The topic the help key opens at place: the box, menu, dialog or file
// selector that runs, the menu bar when the pointer is on its row, and
// "Allgemeines" anywhere else.
dialogs::HelpTopic HelpTopicForPlace(ui::HelpPlace place, int pointerRow);

// The topic in the help viewer (dialogs/help_viewer.h).
void ShowHelpTopic(dialogs::HelpTopic topic);

// Start-up: F1 / Shift+F1 connected to the viewer.
void InstallHelp();

}  // namespace shell
