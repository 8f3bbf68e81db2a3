// Layer markers and element records: the writer and the reader, mirror images of each other.
#include <algorithm>
#include <array>

#include "document/drawing.h"
#include "files/drawing_file.h"
#include "files/file_errors.h"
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
    unsigned minimum;  // the fixed part: n of an empty text, polygon or image
    unsigned maximum;  // the largest n the kind's limits allow
};
// One row per ElementKind; a record whose n lies outside its row is damaged
// before anything is allocated for it.
constexpr std::array<BodyRule, 12> kBodyRules{{
    {kKindArc, kSizeArc - kHeaderSize, kSizeArc - kHeaderSize},
    {kKindBezier, kSizeBezier - kHeaderSize, kSizeBezier - kHeaderSize},
    {kKindLine, kSizeLine - kHeaderSize, kSizeLine - kHeaderSize},
    {kKindPie, kSizeArc - kHeaderSize, kSizeArc - kHeaderSize},
    {kKindText, kSizeTextBase - kHeaderSize, kSizeTextBase - kHeaderSize + 255},
    {kKindEllipse, kSizeEllipse - kHeaderSize, kSizeEllipse - kHeaderSize},
    {kKindCircle, kSizeEllipse - kHeaderSize, kSizeEllipse - kHeaderSize},
    {kKindRectangle, kSizeRectangle - kHeaderSize, kSizeRectangle - kHeaderSize},
    {kKindRoundedRectangle, kSizeRectangle - kHeaderSize, kSizeRectangle - kHeaderSize},
    {kKindPolygon, kSizePolygonBase - kHeaderSize, kSizePolygonBase - kHeaderSize + 4 * kMaxPolygonPoints},
    {kKindGroup, kSizeGroup - kHeaderSize, kSizeGroup - kHeaderSize},
    {kKindImage, kSizeImageBase - kHeaderSize, 0xFFFF},
}};
static_assert(kBodyRules.size() == 12);

const BodyRule* RuleOf(uint8_t kind) {
    for (const BodyRule& rule : kBodyRules)
        if (rule.kind == kind) return &rule;
    return nullptr;
}

// ---- file access --------------------------------------------------------------------

int WriteBytes(int handle, const void* bytes, uint32_t count) {
    uint32_t done = 0;
    return platform::DosWrite(handle, bytes, count, done);
}

// Reads exactly count bytes; a file that ends first is damaged.
int ReadBytes(int handle, void* bytes, uint32_t count) {
    uint32_t done = 0;
    if (int error = platform::DosRead(handle, bytes, count, done); error != platform::kDosOk) return error;
    return done == count ? platform::kDosOk : kFileDamaged;
}

// Bytes between the file's position and its end.
int BytesLeft(int handle, uint32_t& left) {
    uint32_t position = 0, size = 0;
    if (int error = platform::DosSeek(handle, 0, 1, position); error != platform::kDosOk) return error;
    if (int error = platform::DosFileSize(handle, size); error != platform::kDosOk) return error;
    left = size > position ? size - position : 0;
    return platform::kDosOk;
}

// ---- writing ------------------------------------------------------------------------

// The body of a group, with the first-member link of its childAnchor as 0.
int WriteGroupBody(int handle, ElementRef group) {
    constexpr unsigned kLinkStart = kChildAnchor + kNext;  // 20
    constexpr uint8_t kNoLink[4] = {0, 0, 0, 0};
    const uint8_t* bytes = Bytes(group);
    if (int error = WriteBytes(handle, bytes + kHeaderSize, kLinkStart - kHeaderSize); error != platform::kDosOk)
        return error;
    if (int error = WriteBytes(handle, kNoLink, sizeof kNoLink); error != platform::kDosOk) return error;
    return WriteBytes(handle, bytes + kLinkStart + 4, kSizeGroup - kLinkStart - 4);
}

// One record: head, then the body straight from the element.
int WriteOneRecord(int handle, ElementRef e, Extents& extents) {
    unsigned size = ElementSize(e);
    if (size <= kHeaderSize || size - kHeaderSize > 0xFFFF) return kFileDamaged;
    auto n = static_cast<uint16_t>(size - kHeaderSize);
    uint8_t head[kRecordHeadBytes] = {Kind(e), 0, 0};
    platform::PutU16(head + 1, n);
    if (int error = WriteBytes(handle, head, sizeof head); error != platform::kDosOk) return error;
    int error = Kind(e) == kKindGroup ? WriteGroupBody(handle, e) : WriteBytes(handle, Bytes(e) + kHeaderSize, n);
    if (error == platform::kDosOk) WidenExtents(extents, e);
    return error;
}

// ---- reading ------------------------------------------------------------------------

// The checks that need the body: its length fields agree with n, the point
// limits hold and the box corners are in order (the model's invariants).
bool BodyFits(uint8_t kind, const uint8_t* body, unsigned n) {
    if (BodyLengthOf(kind, body, n) != n) return false;
    if (kind == kKindPolygon && platform::GetU16(body + kBodyPointCount) > kMaxPolygonPoints) return false;
    if (kind == kKindBezier && platform::GetU16(body + kBodyPointCount) > kMaxBezierPoints) return false;
    uint16_t left = platform::GetU16(body), top = platform::GetU16(body + 2);
    uint16_t right = platform::GetU16(body + 4), bottom = platform::GetU16(body + 6);
    return left <= right && top <= bottom;
}

// Reads the body of a record with head (kind, n) into a new, unlinked
// element. Nothing is allocated unless n fits the kind and the file.
int ReadElementBody(int handle, uint8_t kind, uint16_t n, ElementRef& e) {
    e = kNull;
    const BodyRule* rule = RuleOf(kind);
    if (rule == nullptr || n < rule->minimum || n > rule->maximum) return kFileDamaged;
    uint32_t left = 0;
    if (int error = BytesLeft(handle, left); error != platform::kDosOk) return error;
    if (n > left) return kFileDamaged;
    const unsigned size = kHeaderSize + n;
    ElementRef fresh = AllocateElement(size);
    if (fresh == kNull) return kFileNoMemory;
    int error = ReadBytes(handle, Bytes(fresh) + kHeaderSize, n);
    if (error == platform::kDosOk && !BodyFits(kind, Bytes(fresh) + kHeaderSize, n)) error = kFileDamaged;
    if (error != platform::kDosOk) {
        platform::HeapFree(fresh, size);  // the allocated size: ElementSize would trust the bad body
        return error;
    }
    SetByte(fresh, kKindByte, kind);
    e = fresh;
    return platform::kDosOk;
}

// Links e after the current layer's last with its flags cleared.
void AppendLoaded(ElementRef e, uint8_t kind) {
    LinkAfterLast(e, kind);
    SetByte(e, kKindByte, kind);  // neither selected nor with handles shown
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
int ReadMembers(int handle, ElementRef group) {
    Layer& layer = CurrentLayerRecord();
    SetLink(group, kChildAnchor + kNext, kNull);  // the file's link bytes mean nothing
    SetLink(group, kChildAnchor + kPrev, kNull);
    layer.last = ChildAnchor(group);
    int error = platform::kDosOk;
    for (unsigned i = 0, count = ChildCount(group); i < count && error == platform::kDosOk; ++i) {
        uint8_t head[kRecordHeadBytes];
        error = ReadBytes(handle, head, sizeof head);
        // members are never groups, and a marker cannot stand inside a group
        if (error == platform::kDosOk && head[0] == kKindGroup) error = kFileDamaged;
        ElementRef member = kNull;
        if (error == platform::kDosOk) error = ReadElementBody(handle, head[0], platform::GetU16(head + 1), member);
        if (error == platform::kDosOk) AppendLoaded(member, head[0]);
    }
    layer.last = group;
    return error;
}

// A marker names the layer that the following records go to.
int ApplyLayerMarker(const uint8_t* head) {
    if (head[1] < 1 || head[1] > kLayerCount) return kFileDamaged;
    CurrentLayer = head[1];
    CurrentLayerRecord().visible = head[2] == 1;
    return platform::kDosOk;
}

// kept: every kind byte of 12 or more except 32 counts as a marker, as the
// original reader took it.
bool IsMarker(uint8_t kind) { return kind >= kLayerMarker && kind != kKindImage; }

}  // namespace

// ---- extents and lengths --------------------------------------------------------------

void WidenExtents(Extents& extents, ElementRef e) {
    extents.left = std::min(extents.left, Word(e, kBoxLeft));
    extents.top = std::min(extents.top, Word(e, kBoxTop));
    extents.right = std::max(extents.right, Word(e, kBoxRight));
    extents.bottom = std::max(extents.bottom, Word(e, kBoxBottom));
}

unsigned BodyLengthOf(uint8_t kind, const uint8_t* body, unsigned available) {
    switch (kind) {
        case kKindText:
            return available > kBodyTextLength ? kSizeTextBase - kHeaderSize + body[kBodyTextLength] : 0;
        case kKindPolygon:
            return available >= kBodyPointCount + 2
                       ? kSizePolygonBase - kHeaderSize + 4u * platform::GetU16(body + kBodyPointCount)
                       : 0;
        case kKindImage:
            return available >= kBodyDataLength + 2
                       ? kSizeImageBase - kHeaderSize + platform::GetU16(body + kBodyDataLength)
                       : 0;
        default: {
            const BodyRule* rule = RuleOf(kind);
            return rule ? rule->minimum : 0;
        }
    }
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

int WriteLayerMarker(int handle, int layer) {
    const uint8_t marker[kRecordHeadBytes] = {kLayerMarker, static_cast<uint8_t>(layer),
                                              static_cast<uint8_t>(LayerRecord(layer).visible ? 1 : 0)};
    return WriteBytes(handle, marker, sizeof marker);
}

int WriteElementRecord(int handle, ElementRef e, Extents& extents) {
    if (int error = WriteOneRecord(handle, e, extents); error != platform::kDosOk) return error;
    if (Kind(e) != kKindGroup) return platform::kDosOk;
    unsigned written = 0;
    int error = platform::kDosOk;
    ForEachMember(e, [&](ElementRef member) {
        if (error == platform::kDosOk) error = WriteOneRecord(handle, member, extents);
        ++written;
    });
    // a short member chain would leave a file whose records no longer line up
    if (error == platform::kDosOk && written != ChildCount(e)) error = kFileDamaged;
    return error;
}

int ReadElementRecord(int handle) {
    uint8_t head[kRecordHeadBytes];
    if (int error = ReadBytes(handle, head, sizeof head); error != platform::kDosOk) return error;
    const uint8_t kind = head[0];
    if (IsMarker(kind)) return ApplyLayerMarker(head);
    ElementRef e = kNull;
    if (int error = ReadElementBody(handle, kind, platform::GetU16(head + 1), e); error != platform::kDosOk)
        return error;
    AppendLoaded(e, kind);
    if (kind != kKindGroup) return platform::kDosOk;
    int error = ReadMembers(handle, e);
    if (error != platform::kDosOk) DropLastGroup(e);
    return error;
}

}  // namespace files
