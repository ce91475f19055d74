// The draw list: sibling order, merged batches, textures, 3D content inside a canvas, name tags.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/platform/resources.hpp"
#include "engine/ui/joystick_view.hpp"
#include "engine/ui/label3d.hpp"
#include "fixture.hpp"

namespace ka::test {
namespace {

// Stands in for a mesh: 3D content with no UI rectangle.
class Model : public Component {
public:
    std::string type_name() const override { return "Model"; }
};

// The children are Back, Front, Badge and Hidden, at sibling indices 0 to 3. Back and Front have
// no texture and merge; the badge's circle forces a second batch.
TEST(UiDraw, SiblingsDrawInOrderAndShareBatchesWhileTheTextureStays) {
    UiWorld u;
    Object& c = u.canvas();
    u.panel(c, "Back", {0, 0}, {400, 400}).get<Image>()->color = {1, 0, 0, 1};
    u.panel(c, "Front", {0, 0}, {200, 200}).get<Image>()->color = {0, 0, 1, 1};
    Object& badge = u.panel(c, "Badge", {0, 0}, {50, 50});
    badge.get<Image>()->texture = "ui/circle";
    u.panel(c, "Hidden", {0, 0}, {50, 50}).set_active(false);
    u.world.bring_to_life(c);
    // The draw list is filled during a step, so each change to the scene needs another one before
    // it is read.
    u.world.step(kFrame);
    const auto& screen = u.ui->draw_list().screen;
    ASSERT_EQ(screen.size(), 2u);
    const auto& plain = std::get<UiBatch>(screen[0]);
    EXPECT_EQ(plain.texture, nullptr);
    // A quad is two triangles, six vertices, so Back fills 0 to 5 and Front 6 to 11.
    ASSERT_EQ(plain.vertices.size(), 12u);  // Back then Front, one batch; Hidden is not drawn
    EXPECT_EQ(plain.vertices[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(plain.vertices[6].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(std::get<UiBatch>(screen[1]).texture, u.ui->shape("ui/circle"));

    // moving Back to the end puts it over the others
    u.world.find("Canvas/Back")->set_sibling_index(3);
    // The list is built anew here, so the batch is fetched again instead of using the earlier
    // references into it.
    u.world.step(kFrame);
    const auto& last = std::get<UiBatch>(u.ui->draw_list().screen.back());
    // The very last vertex belongs to the quad on top, which is now red Back.
    EXPECT_EQ(last.vertices.back().color, (Color{1, 0, 0, 1}));
}

TEST(UiDraw, ImagesWithoutTheirTextureDrawPlainColourAndRawImagesShowTheirPicture) {
    UiWorld u;
    Resources resources(KNOCKABOUT_CONTENT_DIR);
    // With the resources installed, the flag's name is really looked up, and that lookup fails and
    // is logged.
    u.world.set_service<Resources>(&resources);
    Object& c = u.canvas();
    u.panel(c, "Flag", {0, 0}, {100, 100}).get<Image>()->texture = "flag/nowhere";
    Object& raw = u.world.create("Raw", &c);
    UiWorld::rect(raw, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Texture picture;
    picture.width = picture.height = 2;
    // Two by two pixels at four bytes each make 16 bytes.
    picture.pixels.assign(16, 255);
    // The component holds only a pointer, so picture has to outlive every step that draws it.
    raw.add<RawImage>().picture = &picture;
    u.world.bring_to_life(c);
    LogCapture log;
    u.world.step(kFrame);
    // The second frame is what shows that the missing texture is not reported again.
    u.world.step(kFrame);
    EXPECT_EQ(log.errors(), 1);  // one line for the missing flag, not one a frame
    const auto& screen = u.ui->draw_list().screen;
    // The failed flag is drawn without a texture and the raw image with its own, so the two cannot
    // share a batch.
    ASSERT_EQ(screen.size(), 2u);
    EXPECT_EQ(std::get<UiBatch>(screen[0]).texture, nullptr);
    EXPECT_EQ(std::get<UiBatch>(screen[1]).texture, &picture);
}

// A square picture in a 400 by 100 rectangle is limited by the height and becomes 100 by 100.
// Stretched over the whole width it would run from 760 to 1160 instead of 910 to 1010.
TEST(UiDraw, PreserveAspectFitsTheTextureInsideTheRectangle) {
    UiWorld u;
    Object& c = u.canvas();
    Object& raw = u.world.create("Portrait", &c);
    UiWorld::rect(raw, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    Texture square;
    square.width = square.height = 4;
    square.pixels.assign(64, 255);
    auto& image = raw.add<RawImage>();
    image.picture = &square;
    image.preserve_aspect = true;
    u.world.bring_to_life(c);
    u.world.step(kFrame);
    // Vertices 0 and 1 are the left and right ends of one edge of the quad, so their x values give
    // the drawn width.
    const auto& v = std::get<UiBatch>(u.ui->draw_list().screen.at(0)).vertices;
    EXPECT_FLOAT_EQ(v[0].position.x, 910);  // 100 wide, centred at 960
    EXPECT_FLOAT_EQ(v[1].position.x, 1010);
}

TEST(UiDraw, ModelsUnderAnElementDrawAtTheirPlaceInTheOrderWithTheElementsMatrix) {
    UiWorld u;
    Object& c = u.canvas();
    Object& showcase = u.panel(c, "Showcase", {300, 0}, {400, 600});
    Object& character = u.world.create("Character", &showcase);
    character.add<Model>();
    // The character's own units are scaled by 500 and its origin is set 250 below the showcase's
    // centre; both must show up in the matrix checked below.
    character.transform.set_local_scale(vec3(500));
    character.transform.set_local_position({0, -250, -100});
    u.panel(c, "Over", {0, 0}, {10, 10});
    u.world.bring_to_life(c);
    u.world.step(kFrame);
    const auto& screen = u.ui->draw_list().screen;
    // Showcase, the character, then Over. The two panels have no texture and would merge, but the
    // model between them must split the batch to keep its place in the order.
    ASSERT_EQ(screen.size(), 3u);
    ASSERT_TRUE(std::holds_alternative<UiModelItem>(screen[1]));
    const auto& item = std::get<UiModelItem>(screen[1]);
    EXPECT_EQ(item.root, &character);
    // the character's feet at the showcase centre less 250; one unit of height is 500 pixels
    const vec4 feet = item.model_to_screen * vec4(0, 0, 0, 1);
    const vec4 head = item.model_to_screen * vec4(0, 1, 0, 1);
    // The screen centre is (960, 540): 960 + 300 = 1260 across, and 540 - 250 = 290 up.
    EXPECT_NEAR(feet.x, 1260, 1e-3f);
    EXPECT_NEAR(feet.y, 290, 1e-3f);
    EXPECT_NEAR(head.y - feet.y, 500, 1e-3f);
    EXPECT_GT(feet.z, -1);
    EXPECT_LT(feet.z, 0);  // pulled toward the viewer
}

TEST(UiDraw, WithoutARectAnImageOrTextSizesItsElementAndABareControlIsReportedOnce) {
    UiWorld u;
    Object& c = u.canvas();
    Object& bar = u.world.create("Bar", &c);
    // With no UiRect, the position counts from the canvas centre and the size comes from the
    // image.
    bar.transform.set_local_position({0, -300, 0});
    bar.add<Image>().size = {1000, 48};
    // A button has no size of its own to offer, so this element ends up without a rectangle.
    u.world.create("Loose", &c).add<Button>();
    u.world.bring_to_life(c);
    LogCapture log;
    u.world.step(kFrame);
    u.world.step(kFrame);
    // Only Loose is reported, and once over two frames; Bar's missing UiRect is no error.
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(log.contains("Canvas/Loose"));
    const auto r = u.ui->screen_rect(bar);
    ASSERT_TRUE(r);
    // 960 - 1000 / 2 = 460 and 540 - 300 - 48 / 2 = 216.
    EXPECT_EQ(r->min, vec2(460, 216));
    EXPECT_EQ(r->size, vec2(1000, 48));
    EXPECT_FALSE(u.ui->screen_rect(*u.world.find("Canvas/Loose")));
}

TEST(UiDraw, NameTagsBecomeBillboardsAboveTheirRacer) {
    UiWorld u;
    Object& racer = u.world.create("Racer");
    racer.transform.set_position({3, 0, 10});
    auto& tag = racer.add<Label3D>();
    tag.text = "Linh";
    tag.offset = {0, 2, 0};
    tag.color = {1, 1, 0, 1};
    u.world.bring_to_life(racer);
    u.world.step(kFrame);
    const auto& world_items = u.ui->draw_list().world;
    ASSERT_EQ(world_items.size(), 1u);
    // The racer's position plus the tag's offset: (3, 0 + 2, 10).
    EXPECT_EQ(world_items[0].anchor, vec3(3, 2, 10));
    EXPECT_EQ(world_items[0].texture, &u.ui->atlas().texture());
    // four glyphs, each over a dark shadow drawn first
    const auto& vertices = world_items[0].vertices;
    // Shadow and text, four glyphs each, six vertices a glyph: 48 in all.
    ASSERT_EQ(vertices.size(), 2u * 4 * 6);
    EXPECT_LT(vertices.front().color.r, 0.2f);
    // centred on the anchor, about the label's size across
    float lo = 1e9f, hi = -1e9f;
    // The shadows fill the first half, so starting at 24 measures the coloured glyphs alone.
    for (std::size_t i = vertices.size() / 2; i < vertices.size(); ++i) {
        lo = std::min(lo, vertices[i].position.x);
        hi = std::max(hi, vertices[i].position.x);
        EXPECT_EQ(vertices[i].color, (Color{1, 1, 0, 1}));
    }
    // Positions are relative to the anchor, so for centred text the left and right ends cancel
    // out.
    EXPECT_NEAR(lo + hi, 0, 0.05f);
    EXPECT_LT(hi - lo, tag.size * 4);

    racer.set_active(false);
    // The tag goes with its racer: an inactive object adds nothing to the world list.
    u.world.step(kFrame);
    EXPECT_TRUE(u.ui->draw_list().world.empty());
}

TEST(UiDraw, TheJoystickHandleFollowsTheAxesWithinItsTravel) {
    UiWorld u;
    Object& c = u.canvas();
    Object& stick = u.world.create("Joystick", &c);
    // The stick is centred at (300, 300) and 400 wide, which gives the half-width of 200 used
    // below.
    UiWorld::rect(stick, {0, 0}, {0, 0}, {300, 300}, {400, 400});
    auto& view = stick.add<JoystickView>();
    u.world.bring_to_life(c);
    // Steps a frame before reading, so each call sees the handle as last set.
    auto handle_centre = [&] {
        u.world.step(kFrame);
        const auto& handle = std::get<UiBatch>(u.ui->draw_list().screen.back()).vertices;
        // the last quad drawn is the handle: average its corners
        vec2 sum(0);
        // The six vertices count two opposite corners twice, which leaves the average at the
        // quad's centre.
        for (std::size_t i = handle.size() - 6; i < handle.size(); ++i) sum += handle[i].position;
        return sum / 6.f;
    };
    EXPECT_NEAR(handle_centre().x, 300, 1e-3f);
    view.set_handle({3, 0});  // held to the unit circle
    const vec2 full = handle_centre();
    // An input of 3 is cut to 1, so the handle moves 200 times handle_travel; uncut, it would go
    // three times as far.
    EXPECT_NEAR(full.x, 300 + 200 * view.handle_travel, 1e-3f);
    EXPECT_NEAR(full.y, 300, 1e-3f);
}

}  // namespace
}  // namespace ka::test
