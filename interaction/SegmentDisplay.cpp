/*
 * Turns the digits of a text into lit and unlit child objects. Each late update compares the text
 * with the one drawn last, and only on a change parses it into cells and hands each child its
 * cell.
 */
#include "interaction/SegmentDisplay.h"

#include <vector>

namespace orv {

namespace {

// Segments lit for each digit, bit 0 for "A" to bit 6 for "G".
constexpr unsigned char digitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr const char* segmentNames[7] = {"A", "B", "C", "D", "E", "F", "G"};

struct Cell {
    int digit = -1;  // blank
    bool point = false;
};

void light(SceneObject& cell, const Cell& c) {
    for (int s = 0; s < 7; ++s)
        if (SceneObject* seg = cell.findChild(segmentNames[s])) seg->setActive(c.digit >= 0 && (digitSegments[c.digit] >> s & 1));
    if (SceneObject* dp = cell.findChild("DP")) dp->setActive(c.point);
}

}  // namespace

void SegmentDisplay::lateUpdate() {
    const std::string text = Source ? Source->text : std::string();
    // shown_ starts empty, so without drawn_ an empty first text would count as drawn and the
    // cells would never be blanked.
    if (drawn_ && text == shown_) return;
    shown_ = text;
    drawn_ = true;

    std::vector<Cell> cells;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') cells.push_back({ch - '0', false});
        else if (ch == '.' && !cells.empty()) cells.back().point = true;
    }
    const std::vector<SceneObject*>& slots = object().children();
    const size_t n = slots.size();
    for (size_t i = 0; i < n; ++i) {
        // right-aligned: the last digit goes into the last cell
        const size_t fromEnd = n - 1 - i;
        // With 4 children and "12.5" the cells are 1, 2 with its point, and 5: child 3 takes the
        // 5, child 1 the 1, and child 0 (fromEnd 3) goes blank. With too many digits the leftmost
        // are dropped.
        light(*slots[i], fromEnd < cells.size() ? cells[cells.size() - 1 - fromEnd] : Cell{});
    }
}

void SegmentDisplay::reflect(Reflector<SegmentDisplay>& r) { r.field("Source", &SegmentDisplay::Source); }

ORV_COMPONENT(SegmentDisplay);

}  // namespace orv
