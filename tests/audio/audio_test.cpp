// Sources play clips through the mixer (the dummy driver in tests) and the journal hears them.
#include "engine/audio/audio.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

using namespace ka;

namespace {
// Gives each test a fresh mixer and one live source named speaker. The system is registered as a
// service before the source is brought to life.
struct Audio : testing::Test {
    AudioSystem audio{KNOCKABOUT_CONTENT_DIR, /*open_device=*/true};
    // Declared after audio, so it is destroyed first and the service pointer it was given stays
    // valid throughout.
    World world;
    AudioSource* source = nullptr;
    void SetUp() override {
        world.set_service<AudioSystem>(&audio);
        Object& o = world.create("speaker");
        source = &o.add<AudioSource>();
        world.bring_to_life(o);
    }
};
}  // namespace

TEST_F(Audio, OneShotsPlayOnTopOfEachOtherAtTheSourceVolume) {
    source->set_volume(0.4f);
    source->play_one_shot({"sounds/win.wav"});
    source->play_one_shot({"sounds/click.wav"});
    ASSERT_EQ(audio.journal().size(), 2u);
    EXPECT_EQ(audio.journal()[1].clip, "sounds/click.wav");
    EXPECT_FLOAT_EQ(audio.journal()[1].volume, 0.4f);
    // Playback is asserted only when a device really opened; the journal checks above hold either
    // way.
    if (audio.device_open()) {
        EXPECT_TRUE(source->is_playing());
    }
    source->stop();
    EXPECT_FALSE(source->is_playing());
}

TEST_F(Audio, ALongSessionKeepsOnlyTheLatestPlaysInItsJournal) {
    // Five journal lengths of plays force trimming, yet the size may range from one length to two,
    // so the test does not fix when the trim happens.
    for (std::size_t i = 0; i < 5 * AudioSystem::kJournalLength; ++i)
        source->play_one_shot({i % 2 ? "sounds/win.wav" : "sounds/click.wav"});
    source->play_one_shot({"sounds/lose.wav"});
    EXPECT_LE(audio.journal().size(), 2 * AudioSystem::kJournalLength);
    EXPECT_GE(audio.journal().size(), AudioSystem::kJournalLength);
    EXPECT_EQ(audio.journal().back().clip, "sounds/lose.wav");
}

TEST_F(Audio, AMissingClipIsReportedOnceAndPlaysNothing) {
    LogCapture log;
    source->play_one_shot({"sounds/nope.wav"});
    // The repeat must add no second error.
    source->play_one_shot({"sounds/nope.wav"});
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(audio.journal().empty());
}

TEST_F(Audio, VolumeIsClampedAndDisablingStopsTheMusic) {
    source->set_volume(3);
    EXPECT_FLOAT_EQ(source->volume(), 1);
    source->clip = {"sounds/finish.wav"};
    // Looping keeps the clip from ending by itself before the disable is tested.
    source->loop = true;
    source->play();
    EXPECT_TRUE(audio.journal().back().loop);
    source->object().set_active(false);
    EXPECT_FALSE(source->is_playing());
}
