// The bot on a small course: way-points, line-ups and jumps, tumbles, the finish, the final stretch,
// re-planning volumes and riding a moving platform.
#include <gtest/gtest.h>

#include "bot_fixture.hpp"
#include "engine/render/animator.hpp"

using namespace knockabout;
using namespace knockabout::test;

TEST_F(BotCourse, BeforeTheStartAWayPointIsTheBotsOwnPlaceAndAsksForIdle) {
    const ka::vec3 here = bot->transform().position();
    const ka::vec3 p = bot->PickRandomPoint();
    EXPECT_NEAR(glm::distance(p, here), 0, 1e-4);
    EXPECT_EQ(bot->TxtAnim, "idle");
}

TEST_F(BotCourse, WayPointsLieAheadWithinTheRadiusAndRunningSendsRunOnce) {
    start_race();
    for (int i = 0; i < 50; ++i) {
        const ka::vec3 from = bot->ai->position();
        const ka::vec3 p = bot->PickRandomPoint();
        EXPECT_GE(p.z - from.z, bot->PointAI.y - 1e-4f);
        EXPECT_LE(glm::length(ka::vec2(p.x - from.x, p.z - from.z)), bot->radius + 1e-3f);
    }
    EXPECT_EQ(bot->AnimCheck, "Run");
    bot->Anim->set_trigger("Idle");
    frames(30);  // still running: "Run" is not sent again
    EXPECT_EQ(bot->Anim->current_state_name(), "Idle");
}

TEST_F(BotCourse, OfTwoGapEdgesInQuickSuccessionOnlyTheSecondJumps) {
    start_race();
    ka::Object& first = piece("EdgeA", "CheckJump", true, {0, 1, 2}, true);
    ka::Object& second = piece("EdgeB", "CheckJump", true, {0, 1, 2}, true);
    body->move_to({0, 0.02f, bot->transform().position().z});
    enter(first);
    body->set_velocity(ka::vec3(0));
    frames(3);
    enter(second);
    EXPECT_EQ(bot->killDelayCheckjump, 2);
    EXPECT_TRUE(bot->ai->is_stopped());
    // after the 1 s wait the bot (at x 0, lined up with the landing point) jumps once: the first line-up ended
    game->run_seconds(1.1, kFrame);
    EXPECT_TRUE(bot->Jump);
    EXPECT_FALSE(bot->Ground);
    EXPECT_GT(body->velocity().y, 2);
    EXPECT_EQ(bot->killDelayCheckjump, 2);
}

TEST_F(BotCourse, LeavingTheGapEdgeDuringTheLineUpRunsOutAndStandsInsteadOfJumping) {
    start_race();
    ka::Object& edge = piece("Edge", "CheckJump", true, {0, 1, 2}, true);
    bot->transform().set_position({3, 0.02f, bot->transform().position().z});  // not lined up
    body->move_to(bot->transform().position());
    enter(edge);
    body->set_velocity(ka::vec3(0));
    game->run_seconds(1.5, kFrame);
    leave(edge);
    frames(2);
    // running straight ahead at the scripted speed for up to 2 s
    EXPECT_NEAR(glm::length(horizontal_velocity()), AI::kRunSpeed, 0.2);
    EXPECT_EQ(bot->TxtAnim, "Run");
    game->run_seconds(2.2, kFrame);
    EXPECT_TRUE(bot->Idle);
    EXPECT_FALSE(bot->Jump);
    EXPECT_NEAR(glm::length(horizontal_velocity()), 0, 0.05);
}

TEST_F(BotCourse, AHammerHitDuringAStraightRunEndsTheRunAndTumbles) {
    start_race();
    ka::Object& platform = piece("Platform", "CheckJump", false, {0, -0.4f, 1});
    ka::Object& hammer = piece("Hammer", "spinnyHammer", false, bot->transform().position() - ka::vec3(1, 0, 0));
    bot->on_contact_begin(touching(platform));
    const int run = bot->killRun;
    EXPECT_EQ(bot->TxtAnim, "Run");
    frames(2);
    bot->on_contact_begin(touching(hammer));
    EXPECT_GT(bot->killRun, run);  // the tumble's first step moved the token on
    EXPECT_EQ(bot->killDelayCheckjump, -1);
    EXPECT_TRUE(bot->Fall);
    EXPECT_NEAR(body->velocity().x, AI::kPushAway, 0.05);  // pushed away from the hammer
    EXPECT_NEAR(body->velocity().y, AI::kPushUp, 0.05);
    frames(10);
    EXPECT_EQ(bot->TxtAnim, "Spin");
    EXPECT_TRUE(bot->ai->is_stopped());
    // after the 2.5 s tumble and a rest of at most 1 s the bot runs again
    bot->on_contact_end(touching(platform));
    // the pushed bot stops on its feet beside the pieces: take them away so that it meets them no more
    hammer.set_active(false);
    platform.set_active(false);
    game->run_seconds(3.6, kFrame);
    EXPECT_FALSE(bot->ai->is_stopped());
    EXPECT_FALSE(bot->Fall);
}

TEST_F(BotCourse, TheFinishIsReportedOnceAndTheBotWalksOnPastTheLine) {
    start_race();
    ka::Object& line = piece("Finish", "Finish", true);
    auto* referee = CanvasGamePlayManager::Instance;
    const int before = referee->CountFinish;
    bot->IndexHuman = 7;
    enter(line);
    enter(line);
    EXPECT_EQ(referee->CountFinish, before + 1);
    EXPECT_EQ(profile.get(keys::Champion(0)), 7);
    bot->ai->set_stopped(true);
    leave(line);
    EXPECT_FALSE(bot->ai->is_stopped());
}

TEST_F(BotCourse, AFallVolumeLeavesTheBotTumblingUntilAGroundContactReleasesIt) {
    start_race();
    ka::Object& fall = piece("Fall", "Fall", true);
    enter(fall);
    EXPECT_TRUE(bot->Fall);
    EXPECT_FALSE(bot->Ground || bot->Idle || bot->Jump);
    EXPECT_EQ(bot->killRun + bot->killDelayCheckjump + bot->killSlideOut, 0);
    // ten seconds on, no timer has released it
    game->run_seconds(10, kFrame);
    EXPECT_TRUE(bot->ai->is_stopped());
    EXPECT_EQ(bot->AnimCheck, "Spin");
    bot->on_contact_begin(touching(*game->world().find("Floor")));
    EXPECT_FALSE(bot->ai->is_stopped());
}

TEST_F(BotCourse, TheFinalStretchStartsAtAnAbsoluteXThenCirclesTheTarget) {
    start_race();
    ka::Object& check = piece("CheckWin", "CheckWin", true);
    for (int i = 0; i < 20; ++i) {
        enter(check);
        const ka::vec3 d = bot->ai->destination();
        EXPECT_LE(std::abs(d.x), 1.5f);  // the target stands at x 20
        EXPECT_NEAR(d.z, 25, 1.0 + 1e-3);
    }
    EXPECT_TRUE(bot->Checkwin);
    for (int i = 0; i < 20; ++i) {
        const ka::vec3 p = bot->PickRandomPoint();
        EXPECT_NEAR(p.x, 20, 3 + 1e-3);
        EXPECT_NEAR(p.z, 25, 2 + 1e-3);
    }
}

TEST_F(BotCourse, InsideAHingedVolumeTheBotPlansAgainEveryStep) {
    start_race();
    ka::Object& hinged = piece("Hinged", "Hinged", true);
    ka::vec3 last = bot->ai->destination();
    for (int i = 0; i < 5; ++i) {
        stay(hinged);
        const ka::vec3 d = bot->ai->destination();
        EXPECT_GT(glm::distance(d, last), 1e-4);
        last = d;
    }
}

TEST_F(BotCourse, ABotOnAMovingJumpPlatformRidesAlongAndIsLetGoWhenContactEnds) {
    start_race();
    ka::Object& platform = piece("Shuttle", "CheckJump", false, {0, -0.4f, 0});
    bot->on_contact_begin(touching(platform));
    EXPECT_EQ(bot->object().parent(), &platform);
    EXPECT_TRUE(bot->Ground);
    bot->on_contact_stay(touching(platform));
    EXPECT_TRUE(bot->checkJump);
    // the platform moves 2 m across and the bot, its child, goes with it
    const ka::vec3 before = bot->transform().position();
    platform.transform.set_position(platform.transform.position() + ka::vec3(2, 0, 0));
    EXPECT_NEAR(bot->transform().position().x - before.x, 2, 1e-3);
    bot->on_contact_end(touching(platform));
    EXPECT_EQ(bot->object().parent(), nullptr);
    EXPECT_FALSE(bot->checkJump);
    EXPECT_FALSE(bot->Ground);
    EXPECT_EQ(bot->timeCheckjump, 10);
}

TEST_F(BotCourse, ASlidingFloorAcrossTheWayCarriesTheBotAsideButItCrossesToItsWayPoint) {
    start_race();
    // a strip of floor pushing towards +x, the way-point beyond it and against the push
    const auto report = game->builder().build_scene(nlohmann::json::parse(R"({ "objects": [
      { "name": "Slide", "tag": "SlideBox", "position": [0, 0.5, 4],
        "components": [ { "type": "BoxCollider", "size": [20, 1, 2], "is_trigger": true } ] } ] })"),
                                                    "slide");
    ASSERT_TRUE(report.ok()) << testing::PrintToString(report.errors);
    body->move_to({0, 0.02f, 1});
    const ka::vec3 way_point{-5, 0, 8};
    bot->ai->set_destination(way_point);
    bot->ai->calculate_path_now();
    float closest = 1e9f, widest = -1e9f;
    bool pushed = false;
    for (int i = 0; i < 8 * 60; ++i) {
        frames(1);
        const ka::vec3 at = bot->transform().position();
        pushed = pushed || bot->timeoutSlideBox;
        if (bot->timeoutSlideBox) widest = std::max(widest, at.x + 5.f / 7 * (at.z - 1));  // right of the straight line
        closest = std::min(closest, glm::distance(ka::vec3(at.x, 0, at.z), way_point));
        if (closest < 0.5f) break;
    }
    EXPECT_TRUE(pushed);
    EXPECT_GT(widest, 0.3f);
    EXPECT_LT(closest, 0.5f);
    EXPECT_FALSE(bot->timeoutSlideBox);
    EXPECT_EQ(bot->ai->external_velocity(), ka::vec3(0));  // the push ends with the floor
}

TEST_F(BotCourse, ABotPressedAgainstAWallShortOfItsWayPointPicksANewOne) {
    start_race();
    // a wall across the floor that the mesh knows nothing of, the way-point just behind it
    const auto report = game->builder().build_scene(nlohmann::json::parse(R"({ "objects": [
      { "name": "Wall", "position": [0, 0.5, 5],
        "components": [ { "type": "BoxCollider", "size": [20, 1, 0.4] } ] } ] })"),
                                                    "wall");
    ASSERT_TRUE(report.ok()) << testing::PrintToString(report.errors);
    body->move_to({0, 0.02f, 1});
    const ka::vec3 way_point{0, 0, 5.6f};
    bot->ai->set_destination(way_point);
    bot->ai->calculate_path_now();
    // 3.4 m to the wall at 4 m/s, then about a second pressing against it
    float waited = 0;
    while (waited < 5 && bot->ai->destination() == way_point) {
        frames(1);
        waited += kFrame;
    }
    EXPECT_NE(bot->ai->destination(), way_point);
    EXPECT_LT(waited, 3);
    EXPECT_LT(bot->transform().position().z, 5);
    EXPECT_EQ(bot->TxtAnim, "Run");
}

TEST_F(BotCourse, ABotStoppedAtAGapEdgeStandsWhereItStoppedInsteadOfGliding) {
    start_race();
    bot->ai->set_destination({0, 0, 20});
    bot->ai->calculate_path_now();
    frames(60);
    ASSERT_GT(horizontal_velocity().z, 3);
    piece("Edge", "CheckJump", true, {0, 1, bot->transform().position().z + 1.5f}, true);
    for (int i = 0; i < 60 && !bot->checkJump; ++i) frames(1);
    ASSERT_TRUE(bot->ai->is_stopped());
    const ka::vec3 stopped_at = bot->transform().position();
    // lining up for a second before the jump: it stands on the spot
    game->run_seconds(0.9, kFrame);
    EXPECT_LT(glm::distance(bot->transform().position(), stopped_at), 0.2f);
    EXPECT_LT(glm::length(horizontal_velocity()), 0.05f);
}

TEST_F(BotCourse, ARespawnEndsTheFallThatLedToIt) {
    start_race();
    ka::Object& zone = piece("Void", "RePoint", true, {0, -20, 0});
    body->set_velocity({0, -60, 0});  // a long fall into the zone
    enter(zone);
    EXPECT_LT(glm::length(body->velocity()), 1e-3f);
    EXPECT_NEAR(glm::distance(bot->transform().position(), bot->RePoint), 0, 1e-3);
}
