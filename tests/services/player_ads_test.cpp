// The player's flag: the country lookup's answer picks the flag texture and the saved keys; failures
// fall back to "default"; nothing from the network becomes a path.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/platform/resources.hpp"
#include "engine/platform/web_request.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/store/memory_store.hpp"
#include "game/profile/profile.hpp"
#include "game/services/PlayerAds.hpp"
#include "game/services/PlayerInfoAds.hpp"

using namespace knockabout;

namespace {

// Tests the path from a country lookup to the flag on screen and the saved profile, with a
// scripted web client in place of the network. FlagLookup puts the store, resources and client
// into the world as services; look_up() then brings a PlayerAds object to life and runs one frame,
// after which the tests read the renderer, profile and store. The last two tests call the name
// check and the JSON reader directly, without a world.
constexpr float kFrame = 1.f / 60.f;

// Answers every request with the same scripted result, finished at the first poll.
class ScriptedWeb final : public ka::WebClient {
public:
    struct Answer final : ka::WebRequest {
        // A failure drops the body and carries only the error text, so a test cannot pass by
        // reading a body it should not have.
        Answer(bool ok, std::string body) { finish(ok, ok ? std::move(body) : "", ok ? "" : "scripted failure"); }
    };
    bool ok = true;
    std::string body;
    int requests = 0;
    // The address is ignored. Each call copies the current ok and body into a new answer, so
    // changing them later does not alter one already given.
    std::shared_ptr<const ka::WebRequest> get(const std::string&) override {
        ++requests;
        return std::make_shared<Answer>(ok, body);
    }
};

class FlagLookup : public testing::Test {
protected:
    ka::World world{1};
    ka::MemoryStore store;
    // Profile works on store, so store has to be declared before it.
    Profile profile{store};
    ka::Resources resources{KNOCKABOUT_CONTENT_DIR};
    ScriptedWeb web;
    ka::MeshRenderer* flag = nullptr;
    PlayerAds* ads = nullptr;

    void SetUp() override {
        world.set_service<ka::KeyValueStore>(&store);
        world.set_service<ka::Resources>(&resources);
        world.set_service<ka::WebClient>(&web);
    }
    // The flag object comes alive (is enabled) with the scripted answer waiting, and one frame runs.
    void look_up(bool ok, std::string body) {
        // The script is set before the object comes to life, because the request takes its answer
        // when it is made.
        web.ok = ok;
        web.body = std::move(body);
        // Calling this again in one test adds another Flag object; flag and ads then point to the
        // newest.
        ka::Object& o = world.create("Flag");
        flag = &o.add<ka::MeshRenderer>();
        ads = &o.add<PlayerAds>();
        ads->url = "https://lookup.test/json";
        ads->rendererFlag = flag;
        world.bring_to_life(o);
        EXPECT_FALSE(flag->enabled());  // hidden while the request runs
        world.step(kFrame);
    }
};

TEST_F(FlagLookup, ACountryPicksItsFlagAndIsSavedForTheRosterSlot) {
    // The player's index picks the roster key: index 5 is saved under IndexHumanflag_5.
    profile.set(keys::IndexPlayer, 5);
    look_up(true, R"({"ip": "203.0.113.7", "country": "VN", "city": "Hanoi"})");
    EXPECT_TRUE(flag->enabled());
    EXPECT_EQ(flag->material().texture(), resources.texture("flag/vn"));
    // If the texture were missing, the comparison above would hold with null on both sides.
    EXPECT_NE(flag->material().texture(), nullptr);
    EXPECT_EQ(profile.get(keys::flagPlayer), "vn");
    EXPECT_EQ(store.get_string("IndexHumanflag_5", ""), "vn");
    // The component keeps the country as it was sent; only the saved value and the texture name
    // are in lower case.
    EXPECT_EQ(ads->country, "VN");

    // One request came from look_up and one comes from switching the object on again, which makes
    // two.
    ads->object().set_active(false);  // one lookup per enabling
    ads->object().set_active(true);
    world.step(kFrame);
    EXPECT_EQ(web.requests, 2);
}

TEST_F(FlagLookup, AFailedRequestShowsTheDefaultFlagAndLeavesTheRosterSlotAlone) {
    // Seeded so that the last check shows whether the failure wrote "default" over it.
    store.set_string("IndexHumanflag_0", "fr");
    look_up(false, "");
    EXPECT_TRUE(flag->enabled());
    EXPECT_EQ(flag->material().texture(), resources.texture("flag/default"));
    EXPECT_EQ(profile.get(keys::flagPlayer), "default");
    EXPECT_EQ(store.get_string("IndexHumanflag_0", ""), "fr");
}

TEST_F(FlagLookup, AnAnswerWithoutAReadableCountryShowsTheFlagAndSavesNothing) {
    // The request itself succeeds here. The bodies have no country, a number for a country, JSON
    // cut short, an array and a null, and unlike a failed request none of them may save "default".
    for (const char* body : {R"({"ip": "203.0.113.7"})", R"({"country": 704})", "{\"country\": ", "[]", "null"}) {
        // Written afresh for each body, so that each is judged on its own.
        store.set_string("flagPlayer", "fr");
        look_up(true, body);
        EXPECT_TRUE(flag->enabled()) << body;
        EXPECT_EQ(profile.get(keys::flagPlayer), "fr") << body;
    }
}

TEST_F(FlagLookup, ACountryThatNamesNoShippedFlagShowsNoTextureAndIsSavedCapped) {
    const std::string long_text(100, 'Z');
    struct Case {
        std::string country, saved;
    };
    // The saved text is lowered and cut to kMaxCountryLength but otherwise unchanged, slashes and
    // spaces included. What keeps such text from becoming a path is that it yields no texture.
    const Case cases[] = {{"Viet Nam", "viet nam"}, {"../../Etc/Passwd", "../../etc/passwd"},
                          {"VNM", "vnm"}, {long_text, std::string(PlayerAds::kMaxCountryLength, 'z')}};
    for (const auto& c : cases) {
        look_up(true, "{\"country\": \"" + c.country + "\"}");
        EXPECT_EQ(profile.get(keys::flagPlayer), c.saved) << c.country;
        // "vnm" has the shape of a flag name, so only the other cases are sure to be turned down
        // by shape.
        if (c.saved != "vnm") {
            EXPECT_EQ(flag->material().texture(), nullptr) << c.country;
        }
    }
}

TEST(FlagNames, OnlyShortLowerCaseLettersOrDefaultNameAFlag) {
    for (const char* good : {"vn", "gb", "default", "abc"}) EXPECT_TRUE(is_flag_name(good)) << good;
    // The entry with \xc3\xa9 is three bytes long, a d and a two-byte letter, so a check of length
    // alone would let it through.
    for (const char* bad : {"", "v", "abcd", "VN", "v1", "../x", "vn/", "d\xc3\xa9", "default2"})
        EXPECT_FALSE(is_flag_name(bad)) << bad;
}

// Answers in the shapes public country-lookup services send.
TEST(CountryAnswers, TheCountryMemberIsReadFromEachServicesShape) {
    struct Case {
        const char* service;
        const char* body;
        // Empty means that the reader must return nothing at all, not an info with an empty
        // country.
        std::optional<std::string> country;
    };
    // Only the member called country counts: "Vietnam" is taken although countryCode says VN, and
    // countryName alone gives nothing.
    const Case cases[] = {
        {"code and names", R"({"ip":"203.0.113.7","city":"Hanoi","region":"Hanoi","country":"VN","country_name":"Vietnam","country_code":"VN","in_eu":false,"latitude":21.0,"longitude":105.8})", "VN"},
        {"code with location text", R"({"ip":"203.0.113.7","hostname":"host.example","city":"Paris","country":"FR","loc":"48.8534,2.3488","org":"AS0 Example"})", "FR"},
        {"full country name", R"({"status":"success","country":"Vietnam","countryCode":"VN","region":"HN","lat":21.0,"lon":105.8,"query":"203.0.113.7"})", "Vietnam"},
        {"nested extras", R"({"ip":"203.0.113.7","success":true,"type":"IPv4","country":"Brazil","country_code":"BR","flag":{"img":"x","emoji":"x"},"connection":{"asn":0}})", "Brazil"},
        {"no country member", R"({"ipVersion":4,"ipAddress":"203.0.113.7","countryName":"Japan","countryCode":"JP"})", std::nullopt},
        {"a bare address", R"({"ip":"203.0.113.7","country":null})", std::nullopt},
        {"nested too deep", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto info = PlayerInfoAds::CreateFromJSON(c.body);
        // Stops the test on a mismatch, so that c.country surely holds a value when it is read
        // below.
        ASSERT_EQ(info.has_value(), c.country.has_value()) << c.service;
        if (info) {
            EXPECT_EQ(info->country, *c.country) << c.service;
        }
    }
}

}  // namespace
