// The SVG writer on small pictures: path data, shared patterns, labels, pixel squares, layers and groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/svg_writer.h"

namespace render {
namespace {

// Builds a stroked shape from pairs of a step and its points, flattening them into the two lists
// of the path. A point is not tied to its step there, so each pair has to bring the number its
// kind takes: in these tests one for Move and Line, three for Curve, none for Close. The fill is
// left at its default, and a test that wants a pattern sets it afterwards. OneElement then puts
// the element on a page, and the tests search the text from SvgOfPicture for exact pieces.
PictureShape Shape(const std::vector<std::pair<PathStep, std::vector<PathPoint>>>& steps) {
    PictureShape s;
    for (const auto& [step, points] : steps) {
        s.path.steps.push_back(step);
        s.path.points.insert(s.path.points.end(), points.begin(), points.end());
    }
    s.stroke.on = true;
    s.stroke.width = 18;
    return s;
}

// Takes the element by value and moves it on, so the caller's copy stays usable for a second
// element. Nothing here derives the layer number from the id: the tests write ids such as "e3-1"
// to suit the 3 themselves.
PagePicture OneElement(PictureElement e) {
    PagePicture p;
    p.width = 21000, p.height = 29700;
    PictureLayer layer;
    layer.number = 3;
    layer.elements.push_back(std::move(e));
    p.layers.push_back(std::move(layer));
    return p;
}

std::string PathDataOf(const PictureShape& shape) {
    PictureElement e;
    e.id = "e3-1";
    e.shapes.push_back(shape);
    const std::string svg = SvgOfPicture(OneElement(e));
    // The search starts at the id, which passes over the paths of pattern cells written earlier.
    // The blank before d= matters, since id=" also ends in d=" and would match first without it.
    // The 4 skipped below is the length of this search text.
    const std::size_t at = svg.find(" d=\"", svg.find("id=\"e3-1\""));
    return svg.substr(at + 4, svg.find('"', at + 4) - at - 4);
}

TEST(SvgWriter, PathDataIsIntegerRelativeAndWritesACommandOnlyWhereItChanges) {
    using S = PathStep;
    struct Case {
        const char* what;
        PictureShape shape;
        const char* d;
    };
    // In the third case the points round to (0, 1), (0, 1) and (6, 1): the first line has no
    // length and vanishes, the second becomes h6. In the fourth the pen stands at (0, 10), so the
    // move to (5, 5) is m5-5. In the last, the second curve starts at (120, 80) and its three
    // points are all measured from there: 0-10, -10-20, -20-20, with no second c.
    const Case cases[] = {
        {"a closed box: horizontal and vertical steps",
         Shape({{S::Move, {{100, 200}}},
                {S::Line, {{400, 200}}},
                {S::Line, {{400, 500}}},
                {S::Line, {{100, 500}}},
                {S::Close, {}}}),
         "M100 200h300v300h-300z"},
        {"slanted lines share one letter, negatives need no blank",
         Shape({{S::Move, {{0, 0}}}, {S::Line, {{10, -5}}}, {S::Line, {{20, 5}}}}), "M0 0l10-5 10 10"},
        {"halves are rounded, no length is left out",
         Shape({{S::Move, {{0.4, 0.6}}}, {S::Line, {{0.2, 1.2}}}, {S::Line, {{5.5, 1}}}}), "M0 1h6"},
        {"two contours: each move is written, the second relative",
         Shape({{S::Move, {{0, 0}}}, {S::Line, {{0, 10}}}, {S::Move, {{5, 5}}}, {S::Line, {{5, 20}}}}),
         "M0 0v10m5-5v15"},
        {"cubic curves relative to their start",
         Shape({{S::Move, {{100, 100}}},
                {S::Curve, {{110, 100}, {120, 90}, {120, 80}}},
                {S::Curve, {{120, 70}, {110, 60}, {100, 60}}}}),
         "M100 100c10 0 20-10 20-20 0-10-10-20-20-20"},
    };
    for (const Case& c : cases) EXPECT_EQ(PathDataOf(c.shape), c.d) << c.what;
}

TEST(SvgWriter, ElementsOfOneKindShareOnePatternForEachColour) {
    PictureElement a, b, c;
    a.id = "e3-1", b.id = "e3-2", c.id = "e3-3";
    for (PictureElement* e : {&a, &b, &c}) {
        PictureShape s = Shape({{PathStep::Move, {{0, 0}}}, {PathStep::Line, {{100, 100}}}, {PathStep::Close, {}}});
        // The address comparison gives the third element colour 2 and the other two colour 4.
        // Kind, outline and pattern bytes are equal, so colour alone has to separate the two
        // patterns.
        s.fill = {true, static_cast<uint8_t>(e == &c ? 2 : 4), true, {0xFF, 0, 0, 0, 0xFF, 0, 0, 0}};
        e->shapes.push_back(s);
    }
    PagePicture p = OneElement(a);
    p.layers[0].elements.push_back(b);
    p.layers[0].elements.push_back(c);
    const std::string svg = SvgOfPicture(p);
    // numbered by first use: colour 4 first, then colour 2
    EXPECT_NE(svg.find("<pattern id=\"p1\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("<pattern id=\"p2\""), std::string::npos);
    EXPECT_NE(svg.find("<path id=\"e3-3\" d=\"M0 0l100 100z\" fill=\"url(#p2)\""), std::string::npos);
    std::size_t patterns = 0, uses = 0;
    // Going on from at + 1 finds the next match rather than the same one again. The two
    // definitions are p1 and p2; p1 is used twice, by e3-1 and e3-2.
    for (std::size_t at = svg.find("<pattern "); at != std::string::npos; at = svg.find("<pattern ", at + 1))
        ++patterns;
    for (std::size_t at = svg.find("url(#p1)"); at != std::string::npos; at = svg.find("url(#p1)", at + 1)) ++uses;
    EXPECT_EQ(patterns, 2u);
    EXPECT_EQ(uses, 2u);
    // the cell: 8 bits of 0.4 mm, its white ground and two rows of ink
    EXPECT_NE(
        svg.find(
            "width=\"320\" height=\"320\"><rect width=\"320\" height=\"320\" fill=\"#fff\"/><path d=\"M0 0h320v40h-320zm0 160h320v40h-320z\" fill=\"#a00\"/>"),
        std::string::npos);
}

TEST(SvgWriter, ATextsLabelIsEscapedAndItsTitleHoldsIt) {
    PictureElement t;
    t.id = "e3-1";
    t.kind = document::kKindText;
    // Holds the characters that would break an attribute or a tag, and umlauts, which must come
    // through unchanged. The same escaped form is expected in the attribute and in the title,
    // quotes included.
    t.text = "A & B <\"Grüße\">";
    t.shapes.push_back(Shape({{PathStep::Move, {{0, 0}}}, {PathStep::Line, {{10, 10}}}, {PathStep::Close, {}}}));
    const std::string svg = SvgOfPicture(OneElement(t));
    EXPECT_NE(
        svg.find(
            "<g id=\"e3-1\" aria-label=\"A &amp; B &lt;&quot;Grüße&quot;&gt;\"><title>A &amp; B &lt;&quot;Grüße&quot;&gt;</title>"),
        std::string::npos)
        << svg;
}

TEST(SvgWriter, APixelImageIsOnePathOfSquaresRowsAlikeJoined) {
    PictureElement image;
    image.id = "e3-1";
    image.kind = document::kKindImage;
    // 3 x 3 pixels of 10 units from (100, 200): rows 0 and 1 alike, row 2 another
    image.bitmaps.push_back({100, 200, 10, 10, 3, 3, 4, {1, 0, 1, 1, 0, 1, 0, 1, 1}});
    const std::string svg = SvgOfPicture(OneElement(image));
    // After z the pen is back at the start of its square, so each m counts from there: (100, 200)
    // plus 20 0 is the pixel at (120, 200), and minus 10 plus 20 leads to (110, 220). Rows 0 and 1
    // become squares 20 high, and the two neighbouring pixels of row 2 one box 20 wide.
    EXPECT_NE(svg.find("<path id=\"e3-1\" d=\"M100 200h10v20h-10zm20 0h10v20h-10zm-10 20h20v10h-20z\" fill=\"#a00\"/>"),
              std::string::npos)
        << svg;
}

TEST(SvgWriter, LayersAndGroupsNestAsTheDrawingDoes) {
    PictureElement group, member;
    group.id = "e3-1";
    group.kind = document::kKindGroup;
    member.id = "e3-1-1";
    member.shapes.push_back(Shape({{PathStep::Move, {{0, 0}}}, {PathStep::Line, {{10, 0}}}}));
    // This copies the member, so its shape has to be in place before; a later change to member
    // would not reach the group.
    group.members.push_back(member);
    const std::string svg = SvgOfPicture(OneElement(group));
    EXPECT_NE(svg.find("<g id=\"layer3\" inkscape:groupmode=\"layer\" inkscape:label=\"Ebene 3\">\n<g id=\"e3-1\">\n"
                       "<path id=\"e3-1-1\" d=\"M0 0h10\" stroke=\"#000\"/>\n</g>\n</g>\n</svg>\n"),
              std::string::npos)
        << svg;
    // One unit of the view box is 0.01 mm: 21000 units are 210 mm, so path numbers need no
    // scaling.
    EXPECT_NE(svg.find("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 21000 29700\""), std::string::npos);
}

}  // namespace
}  // namespace render
