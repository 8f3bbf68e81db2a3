// The page picture as an SVG document that Inkscape edits: a layer per drawing layer, a group per group, a path per element.
#pragma once

#include <string>

#include "render/page_picture.h"

// The writer lives in the core (no cairo), so the browser build writes the
// same SVG as meroda-export. The document:
// - the page at its real size in millimetres, user units of 1/100 mm
//   (viewBox 0 0 PageWidth PageHeight), every coordinate an integer;
// - one <pattern> for each pattern and colour pair that is used, shared by
//   every element filled with it (id "p<n>" in the order of first use);
// - the root says what most elements share: no fill, the hair line's width,
//   the even-odd rule; an element says only where it differs;
// - path data relative after each path's first point, command letters only
//   where they change;
// - the page's white, then one <g> per drawn layer with Inkscape's layer
//   attributes (inkscape:groupmode="layer", inkscape:label="Ebene N",
//   id "layerN") in painting order;
// - in it each element with the stable id of its picture ("e<layer>-<n>",
//   a member's id adds "-<m>"): a <path> when it is one shape, else a <g>
//   holding its shapes (shadow first); a group element is a <g> holding its
//   members; a text is a <g> whose aria-label and <title> hold its letters,
//   its glyphs as paths; a pixel image is a path of its ink pixels' squares
//   (crisp in every viewer at any size).
namespace render {

std::string SvgOfPicture(const PagePicture& picture);

}  // namespace render
