// Tests that no drawing operation of the graphics device writes outside the viewport, whatever its arguments.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/graph.h"
#include "tests/platform/graph_test_util.h"

namespace {

using namespace platform;

struct Dice {
    std::mt19937 rng{20240601};
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    // Mostly near the screen, sometimes far away, now and then at the edge of int.
    int Coordinate() {
        switch (Between(0, 9)) {
        case 0: return Between(-1000000, 1000000);
        case 1: return Between(0, 1) ? 2000000000 : -2000000000;
        default: return Between(-150, 800);
        }
    }
    int Radius() { return Between(0, 9) == 0 ? Between(0, 200000) : Between(0, 400); }
    int Angle() { return Between(-720, 720); }
};

void RandomSettings(Dice& dice) {
    SetColor(dice.Between(0, 15));
    SetLineStyle(dice.Between(0, 4), static_cast<uint16_t>(dice.Between(0, 0xFFFF)), dice.Between(0, 1) ? 3 : 1);
    SetWriteMode(dice.Between(0, 1));
    SetFillStyle(dice.Between(0, 12), dice.Between(0, 15));
}

void RandomOperation(Dice& dice, const std::vector<uint8_t>& image) {
    int x1 = dice.Coordinate(), y1 = dice.Coordinate(), x2 = dice.Coordinate(), y2 = dice.Coordinate();
    int points[16];
    for (int& p : points) p = dice.Coordinate();
    switch (dice.Between(0, 13)) {
    case 0: Line(x1, y1, x2, y2); break;
    case 1: Rectangle(x1, y1, x2, y2); break;
    case 2: Bar(x1, y1, x2, y2); break;
    case 3: DrawPoly(dice.Between(1, 8), points); break;
    case 4: FillPoly(dice.Between(1, 8), points); break;
    case 5: Ellipse(x1, y1, dice.Angle(), dice.Angle(), dice.Radius(), dice.Radius()); break;
    case 6: FillEllipse(x1, y1, dice.Radius(), dice.Radius()); break;
    case 7: Arc(x1, y1, dice.Angle(), dice.Angle(), dice.Radius()); break;
    case 8: Circle(x1, y1, dice.Radius()); break;
    case 9: PieSlice(x1, y1, dice.Angle(), dice.Angle(), dice.Radius()); break;
    case 10: PutPixel(dice.Between(-20, 660), dice.Between(-20, 500), 7); break;
    case 11: OutTextXY(dice.Between(-20, 660), dice.Between(-20, 500), "Zeichen"); break;
    case 12: PutImage(dice.Between(-100, 700), dice.Between(-100, 500), image.data(), dice.Between(0, 4)); break;
    default:
        MoveTo(x1, y1);
        LineTo(x2, y2);
        break;
    }
}

TEST(GraphClip, NothingIsWrittenOutsideTheViewport) {
    graphtest::Start();
    Dice dice;
    graphtest::Scribble(5);
    std::vector<uint8_t> image(ImageSize(0, 0, 39, 29));
    GetImage(0, 0, 39, 29, image.data());
    for (int round = 0; round < 40; ++round) {
        // The previous round's viewport is still set, so the full one has to come back before the
        // new background and snapshot.
        SetViewPort(0, 0, 639, 479, true);
        graphtest::Scribble(static_cast<uint32_t>(round));
        graphtest::Screen before = graphtest::Snapshot();
        int x1 = dice.Between(0, 600), y1 = dice.Between(0, 440);
        // Drawing from x1 and y1 upwards keeps the corners ordered; a viewport may shrink to a
        // single pixel.
        int x2 = dice.Between(x1, 639), y2 = dice.Between(y1, 479);
        SetViewPort(x1, y1, x2, y2, true);
        for (int i = 0; i < 60; ++i) {
            RandomSettings(dice);
            RandomOperation(dice, image);
        }
        // ASSERT stops at the first bad round, whose number is enough to find the viewport again
        // with the fixed seed.
        ASSERT_EQ(graphtest::ChangedOutside(before, x1, y1, x2, y2), 0) << "round " << round;
    }
}

}  // namespace
