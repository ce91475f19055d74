// The profile key table, listed for support dumps and tests.
#include "game/profile/profile_keys.hpp"

namespace knockabout {

namespace {
// Turns the typed key declarations into one list of plain text rows. For a key or a family, info
// passes the fallback to kind_of and text, and overload resolution on its type picks the row's
// kind and printed default. all_keys runs this over the declarations it names and returns the
// finished table. The list is kept by hand: a key declared in the header but not added there still
// works in the game, yet is absent from the dump.
std::string text(int v) { return std::to_string(v); }
// std::to_string writes six decimals, so 900 comes as "900.000000", is cut to "900." and then to
// "900". The decimal point stops the trimming, which keeps the zeros of the whole part.
std::string text(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
// The quotes make an empty default show as "" rather than as a blank.
std::string text(const std::string& v) { return "\"" + v + "\""; }
// Only the argument's type counts; its value is ignored.
KeyKind kind_of(int) { return KeyKind::Int; }
KeyKind kind_of(float) { return KeyKind::Float; }
KeyKind kind_of(const std::string&) { return KeyKind::String; }
template <class T>
KeyInfo info(const Key<T>& k) { return {k.name, kind_of(k.fallback), text(k.fallback), k.meaning}; }
// One row stands for every index of a family: Human is listed as "Human_<n>".
template <class T>
KeyInfo info(const KeyFamily<T>& f) { return {f.prefix + "<n>", kind_of(f.fallback), text(f.fallback), f.meaning}; }
}  // namespace

const std::vector<KeyInfo>& all_keys() {
    using namespace keys;
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const std::vector<KeyInfo> table{
        info(ISGAMESTART),
        info(Name),
        info(flagPlayer),
        info(ChooseCharacters),
        info(SmokeSkin),
        info(Gem),
        info(Exp),
        info(LevelPlayer),
        info(Cup),
        info(USING_GEM),
        info(TotalWinRate),
        info(Rate5Star),
        info(Human),
        info(TOTALHUMANUNLOCK),
        info(PriceHuman),
        info(AdsHuman),
        info(Smoke),
        info(HumanDaily),
        info(HumanSpin),
        info(SmokeSpin),
        info(DATENOW),
        info(COUNTDAYONLINE),
        info(COUNTDAYCOMPLITE),
        info(ADAY),
        info(TimeGiftOnLine),
        info(GiftOnLine),
        info(TimeSpinOnLine),
        info(FreeTimeSpinCountDown),
        info(_YEAR),
        info(_MONTH),
        info(_DAY),
        info(_HOUR),
        info(_MINUTE),
        info(_SECOUND),
        info(GamePlay),
        info(Round),
        info(Map),
        info(MapChange),
        info(ListMapSelect),
        info(IndexPlayer),
        info(IndexHuman),
        info(IndexHumanName),
        info(IndexHumanflag),
        info(IndexHumanFinish),
        info(Win),
        info(Champion),
        info(IndexFinishSelectMode),
        info(ONTOP1COUNTMODESELECT),
        info(ONTOP1COUNTMODEBATTLE),
        info(UNLOCKMAPFIRST),
        info(UNLOCK5MAP),
        info(UNLOCK10MAP),
        info(ONTOP1MODESELECT_5),
        info(ONTOP1MODESELECT_20),
        info(ONTOP1MODESELECT_50),
        info(ONTOP1MODESELECT_100),
        info(UNLOCK_5_CHARACTERS),
        info(UNLOCK_10_CHARACTERS),
        info(UNLOCK_20_CHARACTERS),
        info(UNLOCK_30_CHARACTERS),
        info(USING_100_GEM),
        info(USING_500_GEM),
        info(USING_1000_GEM),
        info(USING_2000_GEM),
        info(ONTOP1MODEBATTLE_5),
        info(ONTOP1MODEBATTLE_20),
        info(ONTOP1MODEBATTLE_50),
        info(ONTOP1MODEBATTLE_100),
        info(Music),
        info(Sound),
        info(JoystickSize),
        info(JoystickSide),
        info(ReducedMotion),
        info(ColourSafeCues),
        info(LargerText),
        info(FrameRateCap),
        info(Shadows),
        info(RenderScale),
    };
    return table;
}

}  // namespace knockabout
