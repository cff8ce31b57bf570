#pragma once
// Put on a pickable item: in its first frame it draws the item's outline in
// the colour chosen with the option "Outlines" (0: none) and removes the
// item's sparkle children, which the outline replaces. In a scene with fog it
// does nothing. Also added at run time to things that become pickable.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace orv {

class OutlineCheck : public Component {
public:
    std::string StringSpark = "FX_sparkle";  // name prefix of the sparkle children
    bool CaseLet = true;                     // compare the names without regard to case

    // The colour of an option value; none for 0 and unknown values.
    static std::optional<vec4> colourOf(int option);

    // The first update, after every start of the frame: the day cycle sets
    // the fog when it starts. Then the component switches itself off.
    void update() override;

    static void reflect(Reflector<OutlineCheck>& r);

private:
    bool isSparkle(const std::string& name) const;
};

}  // namespace orv
