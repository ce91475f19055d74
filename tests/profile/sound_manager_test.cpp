// The sound-effect singleton: one player across scenes, later copies remove themselves, saved volume.
#include "game/menu/AudioSoundManager.hpp"

#include <gtest/gtest.h>

#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

using SoundEffects = GameFixture;

TEST_F(SoundEffects, OnePlayerSurvivesSceneChangesAndACopyInALaterSceneRemovesItself) {
    launch();
    frames(1);
    AudioSoundManager* first = AudioSoundManager::Instance;
    ASSERT_NE(first, nullptr);
    frames(2);  // the menu replaced the start-up scene
    ASSERT_EQ(scene(), "Menu");
    EXPECT_EQ(AudioSoundManager::Instance, first);

    // A scene that brings its own copy: the copy goes at the end of the frame, the first one stays.
    game->builder().instantiate(ka::PrefabRef{"AudioSoundManager"});
    frames(1);
    EXPECT_EQ(AudioSoundManager::Instance, first);
    EXPECT_EQ(game->world().find_components<AudioSoundManager>().size(), 1u);
}

TEST_F(SoundEffects, EffectsPlayAtTheSavedVolume) {
    launch();
    frames(1);
    auto* sounds = AudioSoundManager::Instance;
    ASSERT_NE(sounds, nullptr);
    EXPECT_FLOAT_EQ(sounds->audioSource->volume(), 1);  // a fresh profile plays at full volume
    sounds->PlaySound(sounds->BtnClick);
    sounds->PlaySound(sounds->BtnWIN);
    const auto& played = game->audio().journal();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "sounds/click.wav");
    EXPECT_EQ(played[1].clip, "sounds/win.wav");
}

TEST_F(SoundEffects, AVolumeOfZeroSavedInTheProfileMutesEveryEffectAfterARestart) {
    profile.set(keys::Sound, 0);
    launch();
    frames(1);
    auto* sounds = AudioSoundManager::Instance;
    sounds->PlaySound(sounds->BtnFINISH);
    EXPECT_FLOAT_EQ(game->audio().journal().back().volume, 0);
    sounds->SetVolumn(0.5f);
    sounds->PlaySound(sounds->BtnlOSE);
    EXPECT_FLOAT_EQ(game->audio().journal().back().volume, 0.5f);
}
