// Selection marks: the XOR highlight mode, the frame and corner squares of a selected element, marking.
#include "document/drawing.h"
#include "document/view.h"
#include "platform/graph.h"
#include "render/point_handles.h"
#include "render/render.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace render {

namespace {

constexpr uint8_t kBlack = 16;  // colour number
constexpr int kLit = 15;        // device colour that flips a two-colour pixel
constexpr int kFrameGap = 2;    // pixels between the box and its frame
constexpr int kSquareHalf = 3;  // corner squares of 7 x 7 pixels

void Square(int x, int y) { platform::Rectangle(x - kSquareHalf, y - kSquareHalf, x + kSquareHalf, y + kSquareHalf); }

}  // namespace

void EnterHighlightMode() {
    platform::SetWriteMode(1);
    platform::SetLineStyle(0, 0, 1);
    if (ui::TwoColourDevice())
        platform::SetColor(kLit);
    else
        ui::UseLineColour(kBlack);
}

void LeaveHighlightMode() {
    platform::SetWriteMode(0);
    platform::SetLineStyle(0, 0, 1);
    ui::UseLineColour(kBlack);
}

void DrawSelectionMarks(document::ElementRef e) {
    ui::HidePointer();
    EnterHighlightMode();
    document::EnterWindow();
    int left = document::PageToScreenX(document::Word(e, document::kBoxLeft)) - kFrameGap;
    int top = document::PageToScreenY(document::Word(e, document::kBoxTop)) - kFrameGap;
    int right = document::PageToScreenX(document::Word(e, document::kBoxRight)) + kFrameGap;
    int bottom = document::PageToScreenY(document::Word(e, document::kBoxBottom)) + kFrameGap;
    platform::Rectangle(left, top, right, bottom);
    Square(left, top);
    Square(right, top);
    Square(right, bottom);
    Square(left, bottom);
    LeaveHighlightMode();
    document::LeaveWindow();
    ui::ShowPointer();
}

void MarkDeselected(document::ElementRef e) {
    document::SetFlag(e, document::kSelectedBit, false);
    document::SetFlag(e, document::kPointsShownBit, false);
    DrawSelectionMarks(e);
}

void DeselectAll() {
    const int layer = document::Drawing.CurrentLayer;
    document::ForEachElement(layer, [](document::ElementRef e) {
        if (document::IsSelected(e)) MarkDeselected(e);
    });
    if (!document::LayerEmpty(layer)) document::Drawing.SelectionFlag = false;
}

void MarkSelected(document::ElementRef e) {
    document::Drawing.SelectionFlag = true;
    if (document::PointsShown(e)) {
        // The handles leave the mode of the caller as it was (the renderers
        // mark from inside the render pass), so nothing needs entering again.
        DrawPointHandles(e);
        document::SetFlag(e, document::kPointsShownBit, false);
    }
    document::SetFlag(e, document::kSelectedBit, true);
}

}  // namespace render
