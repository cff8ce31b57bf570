#pragma once
// The display time of an on-screen message (hints, the enemies' "gone" texts).
// While its object is shown the remaining amount runs down at Max a second;
// below 0 the object hides itself. Whoever shows a message calls Add, which
// gives it ActualTextAmount / Max seconds (4 / 1.7, about 2.35 s).
#include "engine/core/Component.h"

namespace orv {

class TextManager : public Component {
public:
    float TimeF = 5;  // remaining amount: a first showing without Add lasts 5 / 1.7 s
    float Max = 1.7f;  // used up per second
    float ActualTextAmount = 4;  // given by Add

    void Add();   // restart the display time
    void Stop();  // hide now

    void update() override;

    static void reflect(Reflector<TextManager>& r);
};

}  // namespace orv
