// Easing curves: how a tween's progress through its duration turns into progress between its values.
#pragma once

namespace ka {

// Back curves overshoot by the classic 1.70158: InBack dips below the start, OutBack passes the end.
enum class Ease { Linear, InQuad, OutQuad, InBack, OutBack };

// Eased progress for linear progress p in [0, 1]; 0 at 0 and 1 at 1 for every curve.
float ease(Ease curve, float p);

}  // namespace ka
