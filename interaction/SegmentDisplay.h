#pragma once
// A seven-segment display that shows a text in the world: the scale's
// kilograms. Its cells are its children, left to right, each with the
// segments "A".."G" (clockwise from the top, "G" across the middle) and the
// point "DP". The digits of Source's text are shown right-aligned; a point
// lights the point of the digit before it; other characters are not shown.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace orv {

class SegmentDisplay : public Component {
public:
    Ref<Text> Source;

    void lateUpdate() override;

    static void reflect(Reflector<SegmentDisplay>& r);

private:
    std::string shown_;
    bool drawn_ = false;
};

}  // namespace orv
