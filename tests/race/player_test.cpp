// The player controller on a small course: running, stopping, ledges, jumps, stuns, slides, the finish
// and the champion box.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "player_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

TEST_F(PlayerCourse, TheStickDoesNothingBeforeTheStartVolume) {
    ka::Object& p = player->object();
    p.transform.set_position({5, 0.02f, 5});  // away from the start volume
    body->move_to({5, 0.02f, 5});
    stick(0, 1);
    frames(60);
    EXPECT_FALSE(player->BoxStart);
    EXPECT_NEAR(glm::length(horizontal_velocity()), 0, 0.05);
}

TEST_F(PlayerCourse, PushingUpRunsAlongTheCameraForwardAndLettingGoStopsAndIdles) {
    start_race();
    stick(0, 1);
    frames(30);
    EXPECT_NEAR(body->velocity().z, PlayerController::kRunSpeed, 0.05);
    EXPECT_EQ(player->TxtAnim, "Run");
    const ka::vec3 facing = player->transform().forward();
    stick(0, 0);
    frames(5);
    EXPECT_LE(glm::length(horizontal_velocity()), 0.1f + 1e-3f);
    EXPECT_EQ(player->TxtAnim, "Idle");
    EXPECT_NEAR(glm::dot(player->transform().forward(), facing), 1, 1e-3);  // the facing stays
}

TEST_F(PlayerCourse, RunningOffALedgeStopsDrivingTheBodyAndSendsNoRun) {
    start_race();
    stick(1, 0);  // to the right, towards the edge of the 20 m slab at x = 10
    for (int i = 0; i < 5 * 60 && player->transform().position().x < 10.2f; ++i) frames(1);
    frames(3);
    EXPECT_FALSE(player->CheckColision);
    const ka::vec3 v = horizontal_velocity();
    player->TxtAnim = "Idle";
    frames(5);
    // no longer driven: the horizontal velocity is the one it left with, and no "Run" while the probe misses
    EXPECT_NEAR(horizontal_velocity().x, v.x, 0.05);
    EXPECT_EQ(player->TxtAnim, "Idle");
}

TEST_F(PlayerCourse, AJumpIsRefusedWhileStunnedOrAirborne) {
    start_race();
    player->_Jump();
    EXPECT_TRUE(player->Jump);
    EXPECT_NEAR(body->velocity().y, PlayerController::kJumpUp, 1e-3);
    frames(5);
    const float vy = body->velocity().y;
    player->_Jump();  // in the air
    EXPECT_LT(body->velocity().y, vy + 1e-3);
    frames(120);  // landed
    ASSERT_TRUE(player->Ground);
    ASSERT_FALSE(player->Jump);
    player->kill += 1;
    player->start(player->timePause(player->kill));  // stunned
    player->_Jump();
    EXPECT_FALSE(player->Jump);
}

TEST_F(PlayerCourse, StandingAgainstAHammerRestartsTheStunEveryStep) {
    start_race();
    // a hammer head that the player is wedged inside: the contact lasts
    add(R"({ "name": "Hammer", "tag": "spinnyHammer", "position": [0, 0.9, -6],
             "components": [ { "type": "Body", "is_kinematic": true },
                             { "type": "BoxCollider", "size": [6, 4, 6] } ] })");
    frames(3);
    EXPECT_TRUE(player->Pause);
    EXPECT_EQ(player->TxtAnim, "Spin");
    const int kills = player->kill;
    frames(10);
    EXPECT_GT(player->kill, kills);  // a fresh stun for every step of contact
    // away from the hammer the stun runs its 2 s and ends with the ground forced
    game->world().destroy(*game->world().find("Hammer"));
    stick(0, 0);
    frames(2 * 60 + 10);
    EXPECT_FALSE(player->Pause);
}

TEST_F(PlayerCourse, OnlyTheNewerOfTwoSlideFloorsPushes) {
    start_race();
    add(R"({ "name": "SlideA", "tag": "SlideBox", "position": [0, 0.5, -6],
             "components": [ { "type": "BoxCollider", "size": [3, 1, 3], "is_trigger": true } ] })");
    frames(2);
    EXPECT_TRUE(player->timeoutSlideBox);
    const int first = player->killSlideOut;
    add(R"({ "name": "SlideB", "tag": "SlideBox", "position": [0, 0.5, -6], "rotation": [0, 180, 0],
             "components": [ { "type": "BoxCollider", "size": [3, 1, 3], "is_trigger": true } ] })");
    frames(2);
    EXPECT_EQ(player->killSlideOut, first + 1);
    // the newer floor faces the other way: its push (to -x) wins
    frames(10);
    EXPECT_LT(body->velocity().x, -1.0f);
}

TEST_F(PlayerCourse, CrossingTheFinishTwiceCallsTheRefereeOnce) {
    start_race();
    auto* ref = CanvasGamePlayManager::Instance;
    ASSERT_NE(ref, nullptr);
    add(R"({ "name": "FinishLine", "tag": "Finish", "position": [0, 1, -2],
             "components": [ { "type": "BoxCollider", "size": [20, 2, 1], "is_trigger": true } ] })");
    stick(0, 1);
    frames(60);
    EXPECT_TRUE(player->Finish);
    EXPECT_FALSE(player->BoxStart);
    EXPECT_EQ(ref->CountFinish, 1);
    EXPECT_EQ(profile.get(keys::IndexHumanFinish(player->IndexHuman)), 1);
    // walked back through the line
    body->move_to({0, 0.02f, -4});
    frames(30);
    EXPECT_EQ(ref->CountFinish, 1);
}

TEST_F(PlayerCourse, TheChampionIsDeclaredOnce) {
    profile.set(keys::GamePlay, 1);
    start_race();
    player->IndexHuman = 4;
    player->CheckChampion();
    player->CheckChampion();
    EXPECT_EQ(profile.get(keys::Champion(0)), 4);
    EXPECT_EQ(profile.get(keys::Win), 1);
    EXPECT_EQ(profile.get(keys::ONTOP1COUNTMODEBATTLE), 1);
    EXPECT_TRUE(game->world().find("Referee/Finish")->active_self());
}

TEST_F(PlayerCourse, ARespawnZoneSendsThePlayerBackToTheLastCheckpoint) {
    start_race();
    add(R"({ "name": "Check", "tag": "CheckPoint", "position": [0, 1, -6],
             "components": [ { "type": "BoxCollider", "size": [4, 2, 4], "is_trigger": true } ] })");
    frames(2);
    EXPECT_NEAR(player->RePoint.z, -6, 1e-3);
    add(R"({ "name": "Void", "tag": "RePoint", "position": [0, -5, 0],
             "components": [ { "type": "BoxCollider", "size": [60, 2, 60], "is_trigger": true } ] })");
    body->move_to({15, 2, 0});  // off the slab: it falls into the zone
    int frame = 0;
    while (frame < 90 && std::abs(player->transform().position().z + 6) > 0.5f) frames(1), ++frame;
    ASSERT_LT(frame, 90);
    EXPECT_NEAR(player->transform().position().x, 0, 0.5);
    EXPECT_LT(glm::length(body->velocity()), 1);  // the fall that led here is over
}

TEST_F(PlayerCourse, ATrampolineWithoutItsLandingPointAndAHitFromDeadCentreAreSafe) {
    start_race();
    ka::Contact touch;
    // a pad that lost its landing marker still throws the player, up and along its facing
    ka::Object& pad = add(R"({ "name": "Pad", "tag": "Trampoline", "position": [5, 0.1, 5] })");
    touch.other = &pad;
    ka::LogCapture log;
    EXPECT_NO_THROW(player->on_contact_begin(touch));
    EXPECT_TRUE(log.contains("without a CheckJump landing point"));
    EXPECT_NEAR(body->velocity().y, PlayerController::kTrampolineUp, 1e-3);

    // a hammer whose centre is the player's own position knocks it back the way it came, no NaN
    ka::Object& hammer = add(R"({ "name": "Hammer", "tag": "spinnyHammer" })");
    hammer.transform.set_position(player->transform().position());
    touch.other = &hammer;
    player->on_contact_begin(touch);
    const ka::vec3 v = body->velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_NEAR(glm::length(ka::vec2(v.x, v.z)), PlayerController::kKnockBack, 1e-3);
}
