// Every key of the saved profile, declared once with its kind, default and meaning. All game code
// reads and writes the profile through these declarations, so no key is ever misspelt.
#pragma once
#include <string>
#include <vector>

namespace knockabout {

// Ties each saved value's name to its type and default. The type parameter of a key makes
// Profile's get and set pick the matching int, float or string call of the store, so a key cannot
// be read as one kind and written as another through them. A family is called with an index to
// make an ordinary key, which then takes the same path. The default is only handed to the store on
// a read, so changing one also changes what existing profiles read wherever that key is absent.
enum class KeyKind { Int, Float, String };

template <class T>
struct Key {
    // This string, not the C++ identifier, is what the store knows. Changing it leaves the value
    // saved under the old string unread.
    std::string name;
    T fallback;  // what a read of the absent key gives
    std::string meaning;
};
using IntKey = Key<int>;
using FloatKey = Key<float>;
using StringKey = Key<std::string>;

// Keys made of a prefix and a decimal index: Human_26, IndexHumanName_3.
template <class T>
struct KeyFamily {
    // Joined to the index as it stands, so a separator such as the underscore must be part of it.
    std::string prefix;
    T fallback;
    std::string meaning;
    // Human(26) gives the key "Human_26" with the family's fallback. The index is not
    // range-checked, and each call builds a new key with its own strings.
    Key<T> operator()(int index) const { return {prefix + std::to_string(index), fallback, meaning}; }
};

// Holds the default as text so that keys of all three kinds fit in one vector.
struct KeyInfo {
    std::string name;  // the key, or the prefix of a family followed by "<n>"
    KeyKind kind;
    std::string fallback;  // as text, for the key list and support dumps
    std::string meaning;
};

namespace keys {

// Start-up and identity
inline const IntKey ISGAMESTART{"ISGAMESTART", 0, "1 once a new profile has been seeded"};
inline const StringKey Name{"Name", "Player", "the player's display name"};
inline const StringKey flagPlayer{"flagPlayer", "", "the player's country flag name, lower case (texture flag/<name>)"};
inline const IntKey ChooseCharacters{"ChooseCharacters", 0, "equipped character index"};
inline const IntKey SmokeSkin{"SmokeSkin", 0, "equipped smoke-trail index"};

// Currency and progress
inline const IntKey Gem{"Gem", 0, "gem balance"};
// Compared with the threshold of the current level. With a threshold of 100, an Exp of 130 raises
// the level and leaves 0, not 30.
inline const IntKey Exp{"Exp", 0, "experience toward the next level; 0 again at each level-up"};
// The default is 1 because checkLevelPlayer refuses a level below 1: it logs an error and pays
// nothing.
inline const IntKey LevelPlayer{"LevelPlayer", 1, "player level"};
inline const IntKey Cup{"Cup", 0, "cups won"};
inline const IntKey USING_GEM{"USING_GEM", 0, "total gems ever spent on the wardrobe and the lucky spin"};
inline const IntKey TotalWinRate{"TotalWinRate", 0, "wins counted toward the rating prompt, 0 to 5"};
inline const IntKey Rate5Star{"Rate5Star", 0, "flag: the player opened the store page from the rating prompt"};

// Ownership
inline const KeyFamily<int> Human{"Human_", 0, "flag: character n owned"};
inline const IntKey TOTALHUMANUNLOCK{"TOTALHUMANUNLOCK", 1, "number of owned characters; recounted by the wardrobe"};
inline const KeyFamily<int> PriceHuman{"PriceHuman_", 0, "flag: character n was bought with gems"};
inline const KeyFamily<int> AdsHuman{"AdsHuman_", 0, "rewarded adverts completed toward unlocking character n"};
inline const KeyFamily<int> Smoke{"Smoke_", 0, "flag: smoke trail n owned"};
// Names the character on offer, while ownership stays in Human. An absent key reads as 0, which is
// also a real character index.
inline const IntKey HumanDaily{"HumanDaily", 0, "character index offered as the seventh-day reward"};
inline const IntKey HumanSpin{"HumanSpin", 0, "character index offered on the lucky-spin wheel"};
inline const IntKey SmokeSpin{"SmokeSpin", 0, "smoke-trail index offered on the lucky-spin wheel"};

// Calendar and countdowns
inline const StringKey DATENOW{"DATENOW", "01/01/0001", "last local date the start-up scene ran, MM/dd/yyyy"};
// Reads 0 only until SetNewDate first runs. A start on the next calendar day adds 1, a second
// start on the same day changes nothing, and a missed day sets it back to 1.
inline const IntKey COUNTDAYONLINE{"COUNTDAYONLINE", 0, "days reached in the current seven-day streak, 1 to 7"};
// Cleared whenever the streak goes back to day 1, whether after a gap or after a full seven days,
// so old claims do not block the new streak's rewards.
inline const IntKey COUNTDAYCOMPLITE{"COUNTDAYCOMPLITE", 0, "days of the current streak whose reward was claimed, 0 to 7"};
// Kept apart from DATENOW because the start-up scene has already moved that one to today before it
// opens the menu.
inline const StringKey ADAY{"ADAY", "01/01/0001", "local date (MM/dd/yyyy) of the first menu visit of the latest day"};
// The default gives a new profile 15 minutes of play before its first gift. restore_free_spin
// leaves this value alone, so time with the game closed does not count.
inline const FloatKey TimeGiftOnLine{"TimeGiftOnLine", 900, "seconds left on the online-gift countdown"};
inline const IntKey GiftOnLine{"GiftOnLine", 0, "flag: the online gift is ready to claim"};
// At 0 the next countdowns::tick on a loaded copy raises FreeTimeSpinCountDown.
inline const FloatKey TimeSpinOnLine{"TimeSpinOnLine", 0, "seconds left on the free-spin countdown"};
// At 1 restore_free_spin returns at once and ignores the clock stamp. Seeding sets it to 1, so a
// new player starts with a spin ready.
inline const IntKey FreeTimeSpinCountDown{"FreeTimeSpinCountDown", 0, "flag: a free spin is ready (1) or its countdown runs (0)"};
// The six stamp keys form one moment and must be written together. Stamped at 10:00:00 with 3600
// seconds left, a start at 10:20:00 the same day takes off 1200 and leaves 2400.
inline const IntKey _YEAR{"_YEAR", 0, "clock stamp of the last countdown save: year"};
inline const IntKey _MONTH{"_MONTH", 0, "clock stamp: month 1 to 12"};
inline const IntKey _DAY{"_DAY", 0, "clock stamp: day of the month"};
inline const IntKey _HOUR{"_HOUR", 0, "clock stamp: hour 0 to 23"};
inline const IntKey _MINUTE{"_MINUTE", 0, "clock stamp: minute"};
inline const IntKey _SECOUND{"_SECOUND", 0, "clock stamp: second"};

// Race hand-over
inline const IntKey GamePlay{"GamePlay", 0, "mode: 0 select mode, 1 battle mode"};
inline const IntKey Round{"Round", 0, "battle round 0, 1 or 2 (2 is the final)"};
inline const IntKey Map{"Map", 0, "build index of the current battle map"};
inline const IntKey MapChange{"MapChange", 0, "build index of the race map last started"};
// At 1 only map 2 is open; at 10 maps 2 to 11 are.
inline const IntKey ListMapSelect{"ListMapSelect", 1, "maps unlocked for select mode (maps 2 to ListMapSelect + 1), at most 10"};
inline const IntKey IndexPlayer{"IndexPlayer", 0, "the player's roster slot"};
// The same n in this family and the name, flag and finish families below describes one racer, so a
// change of roster has to write them together.
inline const KeyFamily<int> IndexHuman{"IndexHuman_", 0, "character index of the racer in slot n"};
inline const KeyFamily<std::string> IndexHumanName{"IndexHumanName_", "", "display name of the racer in slot n"};
inline const KeyFamily<std::string> IndexHumanflag{"IndexHumanflag_", "", "flag name of the racer in slot n"};
inline const KeyFamily<int> IndexHumanFinish{"IndexHumanFinish_", 0, "flag: the racer in slot n qualified in the race just run"};
inline const IntKey Win{"Win", 0, "flag: the player qualified in, or won, the race just run"};
// Holds a slot, not a character: if Champion_0 is 3, the winner's name is under IndexHumanName_3.
// An absent place reads as 0, which is also a valid slot.
inline const KeyFamily<int> Champion{"Champion_", 0, "roster slot of the racer in place n + 1; Champion_0 also wins a survival race"};
inline const IntKey IndexFinishSelectMode{"IndexFinishSelectMode", 0, "how many of the first three places were taken in the race just run"};

// Quests
inline const IntKey ONTOP1COUNTMODESELECT{"ONTOP1COUNTMODESELECT", 0, "times the player won a select-mode race"};
inline const IntKey ONTOP1COUNTMODEBATTLE{"ONTOP1COUNTMODEBATTLE", 0, "times the player became battle champion"};
inline const IntKey UNLOCKMAPFIRST{"UNLOCKMAPFIRST", 0, "flag: map-unlock quest stage claimed"};
inline const IntKey UNLOCK5MAP{"UNLOCK5MAP", 0, "flag: map-unlock quest stage claimed"};
inline const IntKey UNLOCK10MAP{"UNLOCK10MAP", 0, "flag: map-unlock quest stage claimed"};
// Each stage has its own flag, so claiming one leaves the others open. The wins themselves are
// counted in ONTOP1COUNTMODESELECT.
inline const IntKey ONTOP1MODESELECT_5{"ONTOP1MODESELECT_5", 0, "flag: select-mode win quest stage claimed"};
inline const IntKey ONTOP1MODESELECT_20{"ONTOP1MODESELECT_20", 0, "flag: select-mode win quest stage claimed"};
inline const IntKey ONTOP1MODESELECT_50{"ONTOP1MODESELECT_50", 0, "flag: select-mode win quest stage claimed"};
inline const IntKey ONTOP1MODESELECT_100{"ONTOP1MODESELECT_100", 0, "flag: select-mode win quest stage claimed"};
inline const IntKey UNLOCK_5_CHARACTERS{"UNLOCK_5_CHARACTERS", 0, "flag: character-collection quest stage claimed"};
inline const IntKey UNLOCK_10_CHARACTERS{"UNLOCK_10_CHARACTERS", 0, "flag: character-collection quest stage claimed"};
inline const IntKey UNLOCK_20_CHARACTERS{"UNLOCK_20_CHARACTERS", 0, "flag: character-collection quest stage claimed"};
inline const IntKey UNLOCK_30_CHARACTERS{"UNLOCK_30_CHARACTERS", 0, "flag: character-collection quest stage claimed"};
// These four record claims only; the running total is in USING_GEM.
inline const IntKey USING_100_GEM{"USING_100_GEM", 0, "flag: gem-spending quest stage claimed"};
inline const IntKey USING_500_GEM{"USING_500_GEM", 0, "flag: gem-spending quest stage claimed"};
inline const IntKey USING_1000_GEM{"USING_1000_GEM", 0, "flag: gem-spending quest stage claimed"};
inline const IntKey USING_2000_GEM{"USING_2000_GEM", 0, "flag: gem-spending quest stage claimed"};
inline const IntKey ONTOP1MODEBATTLE_5{"ONTOP1MODEBATTLE_5", 0, "flag: battle-champion quest stage claimed"};
inline const IntKey ONTOP1MODEBATTLE_20{"ONTOP1MODEBATTLE_20", 0, "flag: battle-champion quest stage claimed"};
inline const IntKey ONTOP1MODEBATTLE_50{"ONTOP1MODEBATTLE_50", 0, "flag: battle-champion quest stage claimed"};
inline const IntKey ONTOP1MODEBATTLE_100{"ONTOP1MODEBATTLE_100", 0, "flag: battle-champion quest stage claimed"};

// Settings
inline const FloatKey Music{"Music", 1, "music volume, 0 to 1"};
inline const FloatKey Sound{"Sound", 1, "sound-effect volume, 0 to 1"};
// Profile::set stores whatever int it is given, so keeping to the listed values is up to the code
// that writes the setting.
inline const IntKey FrameRateCap{"FrameRateCap", 60, "graphics: frames a second at most, 30 or 60"};
inline const IntKey Shadows{"Shadows", 1, "graphics: flag: the sun casts shadows"};
inline const IntKey RenderScale{"RenderScale", 100, "graphics: the 3D scene's resolution in percent of the screen's, 50, 75 or 100"};

// Accessibility (the defaults are the game as it always played)
inline const IntKey JoystickSize{"JoystickSize", 1, "on-screen joystick size: 0 small, 1 medium, 2 large"};
inline const IntKey JoystickSide{"JoystickSide", 0, "on-screen joystick side: 0 left (jump on the right), 1 right"};
// On/off settings are ints because KeyKind has no boolean: 0 is off, 1 is on.
inline const IntKey ReducedMotion{"ReducedMotion", 0, "flag: no camera fly-in at the start, a steadier follow"};
inline const IntKey ColourSafeCues{"ColourSafeCues", 0, "flag: results and falling tiles also show a shape, not only a colour"};
inline const IntKey LargerText{"LargerText", 0, "flag: every interface text drawn larger"};

}  // namespace keys

// The whole table with meanings, in the order above (families show their prefix and "<n>").
const std::vector<KeyInfo>& all_keys();

}  // namespace knockabout
