// Layer markers and element records: the writer and the reader, mirror images of each other.
#include <algorithm>
#include <array>
#include <cstring>

#include "document/drawing.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
#include "files/file_image.h"
#include "platform/bytes.h"
#include "platform/dos.h"
#include "platform/heap.h"

namespace files {

using namespace document;

namespace {

// ---- body lengths by kind -----------------------------------------------------------

// Body offsets of the length fields (element offset - 9).
constexpr unsigned kBodyTextLength = kText - kHeaderSize;        // 34
constexpr unsigned kBodyPointCount = kPointCount - kHeaderSize;  // 18
constexpr unsigned kBodyDataLength = kDataLength - kHeaderSize;  // 25

struct BodyRule {
    uint8_t kind;
    unsigned minimum;      // the fixed part: n of an empty text, polygon or image
    unsigned maximum;      // the largest n the kind's limits allow
    unsigned lengthAt;     // body offset of the field that gives the variable part
    unsigned lengthBytes;  // its width: 0 (a fixed n), 1 or 2
    unsigned unit;         // body bytes per unit of that field
    unsigned pointLimit;   // the largest pointCount, or 0 for a kind without points
};
// One row per ElementKind; a record whose n lies outside its row is damaged
// before anything is allocated for it, and one whose body disagrees with
// its row after the body is read.
constexpr auto kBodyRules = std::to_array<BodyRule>({
    {kKindArc, kSizeArc - kHeaderSize, kSizeArc - kHeaderSize, 0, 0, 0, 0},
    {kKindBezier, kSizeBezier - kHeaderSize, kSizeBezier - kHeaderSize, 0, 0, 0, kMaxBezierPoints},
    {kKindLine, kSizeLine - kHeaderSize, kSizeLine - kHeaderSize, 0, 0, 0, 0},
    {kKindPie, kSizeArc - kHeaderSize, kSizeArc - kHeaderSize, 0, 0, 0, 0},
    {kKindText, kSizeTextBase - kHeaderSize, kSizeTextBase - kHeaderSize + 255, kBodyTextLength, 1, 1, 0},
    {kKindEllipse, kSizeEllipse - kHeaderSize, kSizeEllipse - kHeaderSize, 0, 0, 0, 0},
    {kKindCircle, kSizeEllipse - kHeaderSize, kSizeEllipse - kHeaderSize, 0, 0, 0, 0},
    {kKindRectangle, kSizeRectangle - kHeaderSize, kSizeRectangle - kHeaderSize, 0, 0, 0, 0},
    {kKindRoundedRectangle, kSizeRectangle - kHeaderSize, kSizeRectangle - kHeaderSize, 0, 0, 0, 0},
    {kKindPolygon, kSizePolygonBase - kHeaderSize, kSizePolygonBase - kHeaderSize + 4 * kMaxPolygonPoints,
     kBodyPointCount, 2, 4, kMaxPolygonPoints},
    {kKindGroup, kSizeGroup - kHeaderSize, kSizeGroup - kHeaderSize, 0, 0, 0, 0},
    {kKindImage, kSizeImageBase - kHeaderSize, 0xFFFF, kBodyDataLength, 2, 1, 0},
});
static_assert(kBodyRules.size() == 12);

// Every kind byte's row in kBodyRules, or -1: one look-up per record.
constexpr std::array<int8_t, 256> kRuleIndex = [] {
    std::array<int8_t, 256> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < kBodyRules.size(); ++i) index[kBodyRules[i].kind] = static_cast<int8_t>(i);
    return index;
}();

const BodyRule* RuleOf(uint8_t kind) {
    const int i = kRuleIndex[kind];
    return i < 0 ? nullptr : &kBodyRules[static_cast<std::size_t>(i)];
}

// n by the row and the body's length field; 0 when the field lies beyond available.
unsigned BodyLength(const BodyRule& rule, const uint8_t* body, unsigned available) {
    if (rule.lengthBytes == 0) return rule.minimum;
    if (available < rule.lengthAt + rule.lengthBytes) return 0;
    const unsigned count = rule.lengthBytes == 1 ? body[rule.lengthAt] : platform::GetU16(body + rule.lengthAt);
    return rule.minimum + rule.unit * count;
}

// ---- writing ------------------------------------------------------------------------

// The box of the element at bytes widens extents.
void WidenBy(Extents& extents, const uint8_t* element) {
    extents.left = std::min(extents.left, platform::GetU16(element + kBoxLeft));
    extents.top = std::min(extents.top, platform::GetU16(element + kBoxTop));
    extents.right = std::max(extents.right, platform::GetU16(element + kBoxRight));
    extents.bottom = std::max(extents.bottom, platform::GetU16(element + kBoxBottom));
}

// One record: head, then the body straight from the element; a group's
// first-member link inside its childAnchor is written as 0. n comes from
// the reader's own rule (for every kind the element's ElementSize - 9), so
// what is written is what the reader measures. kind: the kind written.
int PutOneRecord(ByteWriter& writer, ElementRef e, Extents& extents, uint8_t& kind) {
    const uint8_t* element = Bytes(e);
    kind = element[kKindByte] & kKindMask;
    const BodyRule* rule = RuleOf(kind);
    if (rule == nullptr) return kFileDamaged;
    const unsigned n = BodyLength(*rule, element + kHeaderSize, ~0u);
    if (n > 0xFFFF) return kFileDamaged;
    uint8_t* record = Append(writer, kRecordHeadBytes + n);
    record[0] = kind;
    platform::PutU16(record + 1, static_cast<uint16_t>(n));
    std::memcpy(record + kRecordHeadBytes, element + kHeaderSize, n);
    if (kind == kKindGroup) std::memset(record + kRecordHeadBytes + kChildAnchor + kNext - kHeaderSize, 0, 4);
    WidenBy(extents, element);
    return platform::kDosOk;
}

// ---- reading ------------------------------------------------------------------------

// The checks that need the body: its length fields agree with n, the point
// limits hold and the box corners are in order (the model's invariants).
bool BodyFits(const BodyRule& rule, const uint8_t* body, unsigned n) {
    if (BodyLength(rule, body, n) != n) return false;
    if (rule.pointLimit != 0 && platform::GetU16(body + kBodyPointCount) > rule.pointLimit) return false;
    uint16_t left = platform::GetU16(body), top = platform::GetU16(body + 2);
    uint16_t right = platform::GetU16(body + 4), bottom = platform::GetU16(body + 6);
    return left <= right && top <= bottom;
}

// An element's memory under the memory rule, as AllocateElement gives it
// but not cleared first: the reader stores every byte itself (the kind
// byte and the body here, the links when it is appended), and clearing a
// large drawing's elements only to overwrite them is a good part of a load.
ElementRef AllocateUncleared(unsigned size) { return ElementMemoryAvailable(size) ? platform::HeapAlloc(size) : kNull; }

// Reads the body of a record with head (kind, n) into a new element and
// links it after the current layer's last, unselected. Nothing is
// allocated unless n fits the kind and the file.
int ReadElement(ByteReader& reader, uint8_t kind, uint16_t n, ElementRef& e) {
    e = kNull;
    const BodyRule* rule = RuleOf(kind);
    if (rule == nullptr || n < rule->minimum || n > rule->maximum) return kFileDamaged;
    if (n > reader.left) return kFileDamaged;
    const unsigned size = kHeaderSize + n;
    ElementRef fresh = AllocateUncleared(size);
    if (fresh == kNull) return kFileNoMemory;
    uint8_t* element = Bytes(fresh);
    uint8_t* body = element + kHeaderSize;
    // checked where the bytes lie in memory, then copied: the same bytes,
    // without reading back what was just stored
    const uint8_t* source = body;
    int error = Take(reader, n, body, source);
    if (error == platform::kDosOk && !BodyFits(*rule, source, n)) error = kFileDamaged;
    if (error == platform::kDosOk && source != body) std::memcpy(body, source, n);
    if (error != platform::kDosOk) {
        platform::HeapFree(fresh, size);  // the allocated size: ElementSize would trust the bad body
        return error;
    }
    LinkAfterLast(fresh, kind);
    element[kKindByte] = kind;  // neither selected nor with handles shown
    e = fresh;
    return platform::kDosOk;
}

// Takes the group just appended (the current layer's last) out again.
void DropLastGroup(ElementRef group) {
    Layer& layer = CurrentLayerRecord();
    ElementRef prev = Prev(group);
    SetLink(prev, kNext, kNull);
    layer.last = prev;
    FreeElementRecord(group);
}

// The members of a group just appended: while they are read the layer's
// last is the group's childAnchor, so they link into the group's chain.
int ReadMembers(ByteReader& reader, ElementRef group) {
    Layer& layer = CurrentLayerRecord();
    SetLink(group, kChildAnchor + kNext, kNull);  // the file's link bytes mean nothing
    SetLink(group, kChildAnchor + kPrev, kNull);
    layer.last = ChildAnchor(group);
    int error = platform::kDosOk;
    for (unsigned i = 0, count = ChildCount(group); i < count && error == platform::kDosOk; ++i) {
        uint8_t scratch[kRecordHeadBytes];
        const uint8_t* head = scratch;
        error = Take(reader, kRecordHeadBytes, scratch, head);
        // members are never groups, and a marker cannot stand inside a group
        if (error == platform::kDosOk && head[0] == kKindGroup) error = kFileDamaged;
        ElementRef member = kNull;
        if (error == platform::kDosOk) error = ReadElement(reader, head[0], platform::GetU16(head + 1), member);
    }
    layer.last = group;
    return error;
}

// A marker names the layer that the following records go to.
int ApplyLayerMarker(const uint8_t* head) {
    if (head[1] < 1 || head[1] > kLayerCount) return kFileDamaged;
    Drawing.CurrentLayer = head[1];
    CurrentLayerRecord().visible = head[2] == 1;
    return platform::kDosOk;
}

// kept: every kind byte of 12 or more except 32 counts as a marker, as the
// original reader took it.
bool IsMarker(uint8_t kind) { return kind >= kLayerMarker && kind != kKindImage; }

}  // namespace

// ---- extents and lengths --------------------------------------------------------------

void WidenExtents(Extents& extents, ElementRef e) { WidenBy(extents, Bytes(e)); }

unsigned BodyLengthOf(uint8_t kind, const uint8_t* body, unsigned available) {
    const BodyRule* rule = RuleOf(kind);
    return rule ? BodyLength(*rule, body, available) : 0;
}

void FreeElementRecord(ElementRef e) {
    if (Kind(e) == kKindGroup) {
        for (ElementRef m = FirstMember(e); m != kNull;) {
            ElementRef next = Next(m);
            FreeElement(m);
            m = next;
        }
    }
    FreeElement(e);
}

// ---- the record operations ------------------------------------------------------------

void WriteLayerMarker(ByteWriter& writer, int layer) {
    const uint8_t marker[kRecordHeadBytes] = {kLayerMarker, static_cast<uint8_t>(layer),
                                              static_cast<uint8_t>(LayerRecord(layer).visible ? 1 : 0)};
    Append(writer, marker, sizeof marker);
}

int WriteElementRecord(ByteWriter& writer, ElementRef e, Extents& extents) {
    uint8_t kind = 0;
    if (int error = PutOneRecord(writer, e, extents, kind); error != platform::kDosOk) return error;
    if (kind != kKindGroup) return platform::kDosOk;
    unsigned written = 0;
    int error = platform::kDosOk;
    ForEachMember(e, [&](ElementRef member) {
        uint8_t memberKind = 0;
        if (error == platform::kDosOk) error = PutOneRecord(writer, member, extents, memberKind);
        ++written;
    });
    // a short member chain would leave a file whose records no longer line up
    if (error == platform::kDosOk && written != ChildCount(e)) error = kFileDamaged;
    return error;
}

int ReadElementRecord(ByteReader& reader) {
    uint8_t scratch[kRecordHeadBytes];
    const uint8_t* head = scratch;
    if (int error = Take(reader, kRecordHeadBytes, scratch, head); error != platform::kDosOk) return error;
    const uint8_t kind = head[0];
    if (IsMarker(kind)) return ApplyLayerMarker(head);
    ElementRef e = kNull;
    if (int error = ReadElement(reader, kind, platform::GetU16(head + 1), e); error != platform::kDosOk) return error;
    if (kind != kKindGroup) return platform::kDosOk;
    int error = ReadMembers(reader, e);
    if (error != platform::kDosOk) DropLastGroup(e);
    return error;
}

int WriteLayerMarker(int handle, int layer) {
    ByteWriter writer;
    WriteLayerMarker(writer, layer);
    return WriteImage(handle, writer);
}

int WriteElementRecord(int handle, ElementRef e, Extents& extents) {
    ByteWriter writer;
    Extents widened = extents;
    int error = WriteElementRecord(writer, e, widened);
    // the records before one that cannot be stored are written all the same,
    // and a failing write is the error that counts, as when each record went
    // out on its own
    if (int writeError = WriteImage(handle, writer); writeError != platform::kDosOk) return writeError;
    extents = widened;
    return error;
}

int ReadElementRecord(int handle) {
    ByteReader reader;
    if (int error = HandleReader(handle, reader); error != platform::kDosOk) return error;
    return ReadElementRecord(reader);
}

}  // namespace files
