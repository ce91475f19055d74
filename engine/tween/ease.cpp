// The easing curves come from tweeny, evaluated on the unit interval.
#include "engine/tween/ease.hpp"

#include <cstdint>
#include <tweeny.h>

namespace ka {

float ease(Ease curve, float p) {
    using E = tweeny::easing;
    switch (curve) {
        case Ease::Linear: return E::linear.run(p, 0.f, 1.f);
        case Ease::InQuad: return E::quadraticIn.run(p, 0.f, 1.f);
        case Ease::OutQuad: return E::quadraticOut.run(p, 0.f, 1.f);
        case Ease::InBack: return E::backIn.run(p, 0.f, 1.f);
        case Ease::OutBack: return E::backOut.run(p, 0.f, 1.f);
    }
    return p;
}

}  // namespace ka
