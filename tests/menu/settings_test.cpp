// The settings sliders (saved at every change, kept across launches, applied in later scenes), the menu
// music, and the rating prompt's buttons.
#include <gmock/gmock.h>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/slider.hpp"
#include "game/menu/AudioSoundManager.hpp"
#include "game/menu/RateManager.hpp"
#include "menu/menu_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

// Moves the settings sliders and checks the result in the saved profile, on the live audio sources
// and in the journal of played sounds. A change reaches both the profile and the sources at once,
// and a new launch or a race scene picks it up from there. The rating tests below build their
// prompt by hand in a running game and call its button handlers directly.
class Settings : public MenuFixture {
protected:
    void open_settings() {
        ASSERT_TRUE(tap(tab("Setting")));
        // Lets the panel finish sliding in, so that sliders are dragged where they come to rest.
        seconds(0.6f);
        ASSERT_TRUE(shown("Canvas/Panel_Setting"));
    }
    ka::Slider& slider(const std::string& name) {
        return *find("Canvas/Panel_Setting/Card/" + name)->get<ka::Slider>();
    }
    // Returns the volume of the first menu music entry, or -1 if the music never started, which no
    // expected volume matches.
    float music_played_at() {
        for (const auto& p : game->audio().journal())
            if (p.clip == "sounds/menu_music.wav") return p.volume;
        return -1;
    }
};

TEST_F(Settings, AFreshProfilePlaysEverythingAtFullVolume) {
    profile.set(keys::ADAY, "12/23/2026");
    to_menu();
    EXPECT_FLOAT_EQ(music_played_at(), 1);
    open_settings();
    EXPECT_FLOAT_EQ(slider("Vmusic").value(), 1);
    EXPECT_FLOAT_EQ(slider("Vsound").value(), 1);
    EXPECT_FALSE(shown(kCharacters));  // the settings tab puts the showcase away
    // Setting a slider to the saved value must not count as a change, or opening the panel would
    // write the key.
    EXPECT_FALSE(store.has("Music"));  // showing the saved values writes nothing
}

TEST_F(Settings, SlidersAreSavedKeptAcrossARestartAndAMutedEffectStaysMutedInLaterScenes) {
    profile.set(keys::ADAY, "12/23/2026");
    to_menu();
    open_settings();
    ASSERT_TRUE(ka::ui_test::drag_slider(game->world(), "Canvas/Panel_Setting/Card/Vsound", 0));
    ASSERT_TRUE(ka::ui_test::drag_slider(game->world(), "Canvas/Panel_Setting/Card/Vmusic", 0.25f));
    EXPECT_FLOAT_EQ(profile.get(keys::Sound), 0);
    EXPECT_FLOAT_EQ(profile.get(keys::Music), 0.25f);
    // The sources follow the sliders straight away, without a new scene.
    EXPECT_FLOAT_EQ(AudioSoundManager::Instance->audioSource->volume(), 0);
    EXPECT_FLOAT_EQ(find("MenuMusic")->get<ka::AudioSource>()->volume(), 0.25f);

    to_menu(kNoon.plus_seconds(60));  // a restart
    EXPECT_FLOAT_EQ(music_played_at(), 0.25f);
    open_settings();
    EXPECT_FLOAT_EQ(slider("Vsound").value(), 0);
    EXPECT_FLOAT_EQ(slider("Vmusic").value(), 0.25f);
    // The tab's click comes after the music started, so it is the last entry. A muted sound is
    // still recorded, with volume 0.
    EXPECT_FLOAT_EQ(game->audio().journal().back().volume, 0);  // the tab's own click, muted

    // The battle button sits on the home panel, which the settings tab has slid away, so it has to
    // be brought back before the tap.
    ASSERT_TRUE(tap(tab("Home")));
    seconds(0.6f);
    ASSERT_TRUE(tap("Canvas/Panel_Home/BattleButton"));
    seconds(2.2f);
    ASSERT_THAT(scene(), testing::StartsWith("Map"));
    // With the journal emptied, the one entry that follows must be the sound played here.
    game->audio().clear_journal();
    AudioSoundManager::Instance->PlaySound(AudioSoundManager::Instance->BtnWIN);
    ASSERT_EQ(game->audio().journal().size(), 1u);
    EXPECT_FLOAT_EQ(game->audio().journal().back().volume, 0);
}

class Rating : public GameFixture {
protected:
    // The component is added before the object is brought to life, so the prompt starts up
    // complete. The reference belongs to the current world and ends with it.
    RateManager& prompt() {
        ka::Object& o = game->world().create("RatePrompt");
        auto& rate = o.add<RateManager>();
        game->world().bring_to_life(o);
        return rate;
    }
};

TEST_F(Rating, RatingWritesItsKeysAndOpensTheStorePage) {
    launch();
    frames(3);
    profile.set(keys::TotalWinRate, 5);
    // Time is stopped as in a paused game, to show that rating sets the scale back to 1.
    game->world().time().scale = 0;
    ka::LogCapture log;
    RateManager& rate = prompt();
    rate.rate5star();
    // Rating puts the win count back to 1, not 0.
    EXPECT_EQ(profile.get(keys::TotalWinRate), 1);
    EXPECT_EQ(profile.get(keys::Rate5Star), 1);
    EXPECT_FLOAT_EQ(game->world().time().scale, 1);
    EXPECT_TRUE(log.contains("market://details?id=com.knockabout.game"));
    EXPECT_TRUE(rate.object().active_self());  // the button does not close the prompt
}

TEST_F(Rating, ClosingThePromptSavesNothing) {
    launch();
    frames(3);
    profile.set(keys::TotalWinRate, 5);
    RateManager& rate = prompt();
    rate.Close();
    EXPECT_FALSE(rate.object().active_self());
    // Both keys keep their values, 5 wins and no rating; closing only hides the prompt.
    EXPECT_EQ(profile.get(keys::TotalWinRate), 5);
    EXPECT_EQ(profile.get(keys::Rate5Star), 0);
}
