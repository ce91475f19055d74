// The race camera's drag mapping and pitch band.
#include "game/race/CameraController.hpp"

#include <gtest/gtest.h>

using knockabout::CameraController;

namespace {
const ka::vec2 kScreen{1920, 1080};
}

TEST(RaceCamera, DragsMapToYawAndABandedPitch) {
    struct Case {
        const char* what;
        float x0, y0;
        ka::vec2 travel;
        float want_x, want_y;
    };
    for (const Case c : {
             // a quarter of the height upward: -22.5, wrapped to 337.5, banded to 350 (10 degrees up)
             Case{"quarter up", 0, 0, {0, 270}, 0, 350},
             // far downward holds the pitch at 25
             Case{"far down", 0, 0, {0, -1000}, 0, 25},
             Case{"a little down", 0, 0, {0, -108}, 0, 9},
             // a full width to the right turns the view by 180
             Case{"full width right", 0, 0, {1920, 0}, 180, 0},
             Case{"half width left wraps", 10, 0, {-960, 0}, 280, 0},
             // while the raw pitch of the drag lies between 90 and 270 a sideways drag turns the other way
             Case{"long vertical drag reverses yaw", 0, 0, {480, 2160}, 315, 25},
         }) {
        const auto o = CameraController::orbit(c.x0, c.y0, c.travel, kScreen);
        EXPECT_NEAR(o.x, c.want_x, 1e-3) << c.what;
        EXPECT_NEAR(o.y, c.want_y, 1e-3) << c.what;
    }
}
