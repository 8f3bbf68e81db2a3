// The information box of the menu "MERODA": logo, name, version, date and the free memory.
#include <cstdio>
#include <string>

#include "platform/heap.h"
#include "platform/real6.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "ui/boxes.h"
#include "ui/dialog.h"
#include "ui/icons.h"

namespace shell {
namespace {

constexpr double kMemoryReserve = 16000;  // the element memory's reserve, as in the reference

// The box: 15 rows by 58 columns, centred, "  OK  " at row 9, column 40.
constexpr int kBoxHeight = 15, kBoxWidth = 58, kOkRow = 9, kOkColumn = 40;

// The logo: a set square with its opening and a T-square, 4 rows by 10
// columns at row 9, column 5.
ui::IconRecord LogoRecord() {
    ui::IconRecord logo;
    logo.row = 9;
    logo.column = 5;
    logo.height = 4;
    logo.width = 10;
    const ui::IconProgram program = ui::LogoIconProgram();
    logo.program = program.data();
    logo.programLength = static_cast<uint8_t>(program.size());
    return logo;
}

}  // namespace

double FreeMemoryPercent() {
    // mended: with no memory above the reserve at start-up the percentage
    // would divide by zero or by a negative amount; it shows 0 then
    if (State.freeMemoryReference <= 0) return 0;
    const double now = static_cast<double>(platform::MemAvail()) - kMemoryReserve;
    return platform::AsReal6(now * 100 / State.freeMemoryReference);
}

std::string FreeMemoryPercentText(double percent) {
    char text[48];
    std::snprintf(text, sizeof text, "%2.5f", percent);
    return std::string(text).substr(0, 5);
}

void ShowInformationBox() {
    ui::ClearDialogLines();
    ui::DialogLines[2] = "           Vektororientiertes Zeichenprogramm";
    ui::DialogLines[3] = "                     Version 1.2";
    ui::DialogLines[4] = "                  12. Oktober 1992";
    ui::DialogLines[9] = std::string(22, ' ') + FreeMemoryPercentText(FreeMemoryPercent()) + " % frei";
    static ui::IconRecord logo;  // the box keeps a pointer to it while it runs
    logo = LogoRecord();
    ui::InfoBox(0, 0, kBoxHeight, kBoxWidth, kOkRow, kOkColumn, logo);
}

}  // namespace shell
