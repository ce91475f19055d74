// The character parts. Sizes are in metres with the feet at y = 0; the figure faces +z.
#include "engine/render/character_model.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace ka {

namespace {

// Assembles a character out of primitive meshes and keeps the figure under a CharacterModel in
// step with its index. build_character makes the torso first, because the Frame that build_torso
// returns tells where belly, head and arms go, then adds face, hat and limbs and brings the whole
// to life. CharacterModel::build looks the index up in the CharacterTable service, replaces an
// older figure and makes sure an Animator is there. The Animator finds the joints by name, so the
// node names are part of the contract between the two.
constexpr Color kEyeWhite{1, 1, 1, 1};
constexpr Color kPupil{0.08f, 0.08f, 0.12f, 1};
constexpr Color kGold{1.f, 0.8f, 0.2f, 1};

// Scales the colour channels and leaves alpha alone, so a darkened part stays as opaque as its
// source.
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Makes an object without a mesh, used as a joint: its origin is the pivot that its children turn
// around. Angles are in degrees.
Object& node(Object& parent, const char* name, vec3 position, vec3 euler = vec3{0}) {
    Object& o = parent.world().create(name, &parent);
    o.transform.set_local_position(position);
    o.transform.set_local_euler(euler);
    return o;
}

// A node with a coloured mesh on it. size is the full extent along each axis, not a radius, so a
// sphere of 0.56 reaches 0.28 from its centre. Small trims pass shadows = false.
Object& part(Object& parent, const char* name, MeshKind kind, vec3 size, vec3 position, Color color,
             vec3 euler = vec3{0}, bool shadows = true) {
    Object& o = node(parent, name, position, euler);
    auto& r = o.add<MeshRenderer>();
    r.set_mesh(kind, size);
    r.material().set_color(color);
    r.cast_shadows = shadows;
    return o;
}

struct Frame {
    float torso_y;      // torso centre above the hips
    float half_depth;   // torso front, for the belly patch
    float shoulder_x;
    float shoulder_y;
    float neck_y;
    bool block_head;
};

// Adds the torso meshes and returns the matching Frame. The numbers belong together: half_depth is
// half the torso's z size, as in Bean with 0.6 / 2 = 0.3, so resizing a torso means changing its
// Frame too, or the belly patch sinks in or floats.
Frame build_torso(Object& body, const CharacterSpec& figure) {
    const CharacterPalette& c = figure.colors;
    switch (figure.body) {
        case BodyShape::Bean:
            part(body, "Torso", MeshKind::Capsule, {0.66f, 0.86f, 0.6f}, {0, 0.4f, 0}, c.body);
            return {0.38f, 0.3f, 0.36f, 0.62f, 0.8f, false};
        case BodyShape::Round:
            part(body, "Torso", MeshKind::Sphere, {0.84f, 0.76f, 0.74f}, {0, 0.36f, 0}, c.body);
            return {0.34f, 0.37f, 0.42f, 0.55f, 0.72f, false};
        case BodyShape::Block:
            part(body, "Torso", MeshKind::Box, {0.66f, 0.74f, 0.46f}, {0, 0.38f, 0}, c.body);
            return {0.36f, 0.23f, 0.4f, 0.64f, 0.78f, true};
        case BodyShape::Tall:
            part(body, "Torso", MeshKind::Capsule, {0.5f, 0.98f, 0.46f}, {0, 0.46f, 0}, c.body);
            return {0.46f, 0.23f, 0.31f, 0.72f, 0.9f, false};
        case BodyShape::Barrel:
            part(body, "Torso", MeshKind::Cylinder, {0.7f, 0.74f, 0.62f}, {0, 0.38f, 0}, c.body);
            part(body, "Rim", MeshKind::Torus, {0.72f, 0.07f, 0.64f}, {0, 0.7f, 0}, c.accent, {}, false);
            return {0.36f, 0.31f, 0.41f, 0.62f, 0.76f, false};
        case BodyShape::Pear:
            part(body, "Torso", MeshKind::Sphere, {0.88f, 0.62f, 0.74f}, {0, 0.28f, 0}, c.body);
            part(body, "Chest", MeshKind::Capsule, {0.52f, 0.62f, 0.48f}, {0, 0.56f, 0}, c.body);
            // The lower sphere sets the depth here: 0.74 / 2 = 0.37, while the chest reaches just
            // 0.24.
            return {0.3f, 0.37f, 0.33f, 0.66f, 0.76f, false};
    }
    // Reached when body holds none of the shapes above; Bean's measures still let the other parts
    // be placed.
    return {0.38f, 0.3f, 0.36f, 0.62f, 0.8f, false};
}

// front is the z of the skull's foremost point, measured from the Head node. Features are set
// relative to it, so the same faces fit both the round and the block skull.
void build_face(Object& head, const CharacterSpec& figure, float front) {
    const CharacterPalette& c = figure.colors;
    // The pupil must stand out of the white to be seen. With size 0.12 the white reaches 0.06 from
    // its centre, while the pupil, moved forward by 0.048 with a radius of 0.03, reaches 0.078.
    auto eye = [&](const char* white, const char* pupil, float x, float size) {
        part(head, white, MeshKind::Sphere, vec3{size}, {x, 0.27f, front - 0.05f}, kEyeWhite, {}, false);
        part(head, pupil, MeshKind::Sphere, vec3{size * 0.5f}, {x, 0.27f, front - 0.05f + size * 0.4f}, kPupil, {},
             false);
    };
    switch (figure.face) {
        case FaceStyle::Dots: eye("EyeL", "PupilL", -0.1f, 0.12f), eye("EyeR", "PupilR", 0.1f, 0.12f); break;
        case FaceStyle::Big: eye("EyeL", "PupilL", -0.11f, 0.17f), eye("EyeR", "PupilR", 0.11f, 0.17f); break;
        case FaceStyle::Happy:
            eye("EyeL", "PupilL", -0.1f, 0.12f), eye("EyeR", "PupilR", 0.1f, 0.12f);
            part(head, "Cheeks", MeshKind::Box, {0.34f, 0.05f, 0.02f}, {0, 0.17f, front - 0.02f},
                 shade(c.belly, 0.95f), {}, false);
            break;
        case FaceStyle::Sleepy:
            part(head, "EyeL", MeshKind::Box, {0.11f, 0.025f, 0.03f}, {-0.1f, 0.26f, front - 0.01f}, kPupil, {}, false);
            part(head, "EyeR", MeshKind::Box, {0.11f, 0.025f, 0.03f}, {0.1f, 0.26f, front - 0.01f}, kPupil, {}, false);
            break;
        case FaceStyle::Angry:
            eye("EyeL", "PupilL", -0.1f, 0.12f), eye("EyeR", "PupilR", 0.1f, 0.12f);
            part(head, "BrowL", MeshKind::Box, {0.13f, 0.035f, 0.04f}, {-0.1f, 0.36f, front - 0.03f}, kPupil,
                 {0, 0, -18}, false);
            part(head, "BrowR", MeshKind::Box, {0.13f, 0.035f, 0.04f}, {0.1f, 0.36f, front - 0.03f}, kPupil,
                 {0, 0, 18}, false);
            break;
        case FaceStyle::Visor:
            part(head, "Visor", MeshKind::Box, {0.44f, 0.15f, 0.1f}, {0, 0.28f, front - 0.04f}, shade(c.accent, 0.6f),
                 {}, false);
            part(head, "Shine", MeshKind::Box, {0.1f, 0.04f, 0.02f}, {-0.12f, 0.31f, front + 0.01f}, kEyeWhite, {},
                 false);
            break;
        case FaceStyle::Cyclops: eye("Eye", "Pupil", 0, 0.2f); break;
    }
    // The mouth takes the body colour at 45 % brightness, so it shows up against the skull
    // whatever the palette's hue.
    if (figure.face != FaceStyle::Visor)
        part(head, "Mouth", MeshKind::Box, {0.12f, 0.035f, 0.03f}, {0, 0.14f, front - 0.02f}, shade(c.body, 0.45f),
             {}, false);
}

// top is the height of the skull's top above the Head node. Offsets below it sink a hat over the
// skull: the Cap on a round head is centred at 0.53 - 0.08 = 0.45 and, being 0.3 high, ends at
// 0.6, 0.07 above the skull. None adds no parts.
void build_hat(Object& head, const CharacterSpec& figure, float top) {
    const Color a = figure.colors.accent;
    const Color b = figure.colors.belly;
    switch (figure.hat) {
        case HatStyle::None: break;
        case HatStyle::Cap:
            part(head, "Cap", MeshKind::Sphere, {0.6f, 0.3f, 0.6f}, {0, top - 0.08f, 0}, a);
            part(head, "Brim", MeshKind::Box, {0.36f, 0.04f, 0.3f}, {0, top - 0.12f, 0.26f}, a);
            break;
        case HatStyle::TopHat:
            part(head, "Brim", MeshKind::Cylinder, {0.58f, 0.04f, 0.58f}, {0, top - 0.03f, 0}, a);
            part(head, "Crown", MeshKind::Cylinder, {0.36f, 0.4f, 0.36f}, {0, top + 0.18f, 0}, a);
            part(head, "Band", MeshKind::Cylinder, {0.37f, 0.06f, 0.37f}, {0, top + 0.04f, 0}, b, {}, false);
            break;
        case HatStyle::Crown:
            part(head, "Crown", MeshKind::Cylinder, {0.4f, 0.16f, 0.4f}, {0, top + 0.02f, 0}, kGold);
            // Five points 72 degrees apart close the full circle, the first at the front (+z).
            // Their radius of 0.17 keeps them inside the band's 0.2.
            for (int i = 0; i < 5; ++i) {
                const float angle = glm::radians(72.f * static_cast<float>(i));
                part(head, "Point", MeshKind::Cone, {0.09f, 0.14f, 0.09f},
                     {0.17f * std::sin(angle), top + 0.16f, 0.17f * std::cos(angle)}, kGold, {}, false);
            }
            part(head, "Jewel", MeshKind::Sphere, vec3{0.07f}, {0, top + 0.02f, 0.2f}, a, {}, false);
            break;
        case HatStyle::Party:
            part(head, "Cone", MeshKind::Cone, {0.3f, 0.46f, 0.3f}, {0, top + 0.18f, 0}, a);
            part(head, "Pompom", MeshKind::Sphere, vec3{0.11f}, {0, top + 0.42f, 0}, b, {}, false);
            break;
        case HatStyle::Beanie:
            part(head, "Beanie", MeshKind::Sphere, {0.62f, 0.42f, 0.62f}, {0, top - 0.1f, -0.01f}, a);
            part(head, "Cuff", MeshKind::Torus, {0.6f, 0.08f, 0.6f}, {0, top - 0.2f, -0.01f}, b, {}, false);
            part(head, "Pompom", MeshKind::Sphere, vec3{0.14f}, {0, top + 0.13f, 0}, b);
            break;
        case HatStyle::Horns:
            // Left and right pieces mirror both the x offset and the sign of the z angle; change
            // them in pairs.
            part(head, "HornL", MeshKind::Cone, {0.11f, 0.26f, 0.11f}, {-0.17f, top + 0.04f, 0}, a, {0, 0, 28});
            part(head, "HornR", MeshKind::Cone, {0.11f, 0.26f, 0.11f}, {0.17f, top + 0.04f, 0}, a, {0, 0, -28});
            break;
        case HatStyle::Halo:
            part(head, "Halo", MeshKind::Torus, {0.42f, 0.05f, 0.42f}, {0, top + 0.16f, 0}, kGold, {}, false);
            break;
        case HatStyle::Antenna:
            part(head, "Stalk", MeshKind::Cylinder, {0.03f, 0.3f, 0.03f}, {0, top + 0.13f, 0}, shade(a, 0.7f), {},
                 false);
            part(head, "Bulb", MeshKind::Sphere, vec3{0.12f}, {0, top + 0.3f, 0}, a);
            break;
        case HatStyle::Bunny:
            part(head, "EarL", MeshKind::Capsule, {0.11f, 0.42f, 0.06f}, {-0.1f, top + 0.15f, 0}, a, {0, 0, 10});
            part(head, "EarR", MeshKind::Capsule, {0.11f, 0.42f, 0.06f}, {0.1f, top + 0.15f, 0}, a, {0, 0, -10});
            break;
        case HatStyle::Mohawk:
            part(head, "Mohawk", MeshKind::Box, {0.08f, 0.18f, 0.46f}, {0, top - 0.01f, -0.02f}, a);
            break;
        case HatStyle::Chef:
            part(head, "Band", MeshKind::Cylinder, {0.42f, 0.22f, 0.42f}, {0, top + 0.05f, 0}, kEyeWhite);
            part(head, "Puff", MeshKind::Sphere, {0.56f, 0.3f, 0.56f}, {0, top + 0.22f, 0}, kEyeWhite);
            break;
        case HatStyle::Helmet:
            // Wider than the 0.56 skull, so it encloses the upper head instead of cutting into it.
            part(head, "Helmet", MeshKind::Sphere, {0.64f, 0.44f, 0.64f}, {0, top - 0.06f, -0.02f}, a);
            part(head, "Stripe", MeshKind::Box, {0.1f, 0.05f, 0.6f}, {0, top + 0.15f, -0.02f}, b, {}, false);
            break;
        case HatStyle::Propeller:
            part(head, "Cap", MeshKind::Sphere, {0.5f, 0.22f, 0.5f}, {0, top - 0.05f, 0}, a);
            part(head, "Stick", MeshKind::Cylinder, {0.03f, 0.12f, 0.03f}, {0, top + 0.1f, 0}, kPupil, {}, false);
            part(head, "Blades", MeshKind::Box, {0.5f, 0.02f, 0.08f}, {0, top + 0.16f, 0}, b, {0, 30, 0}, false);
            break;
    }
}

// Adds both arms and both legs. Arms hang under Body and follow its turns, while legs hang under
// Model and stay put when only Body moves. Each joint node sits at the shoulder or hip with its
// meshes below it, so turning the node swings the whole limb.
void build_limbs(Object& model, Object& body, const CharacterSpec& figure, const Frame& f) {
    const CharacterPalette& c = figure.colors;
    // Runs twice, with side -1 for left and then +1 for right; multiplying by side mirrors offsets
    // and angles.
    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        Object& arm = node(body, left ? "ArmL" : "ArmR", {side * f.shoulder_x, f.shoulder_y, 0},
                           {0, 0, side * 6.f});
        part(arm, "Upper", MeshKind::Capsule, {0.16f, 0.5f, 0.16f}, {side * 0.02f, -0.2f, 0}, c.limbs);
        part(arm, "Hand", MeshKind::Sphere, vec3{0.17f}, {side * 0.02f, -0.45f, 0}, c.body);
        Object& leg = node(model, left ? "LegL" : "LegR", {side * 0.15f, 0.5f, 0});
        part(leg, "Upper", MeshKind::Capsule, {0.21f, 0.5f, 0.21f}, {0, -0.22f, 0}, c.limbs);
        // The 90 degree turn lays the capsule down, so its 0.32 length points forward and 0.14
        // becomes its height. Its centre is 0.5 - 0.44 = 0.06 above the feet's level and half its
        // height is 0.07, which puts the sole at about y = 0.
        part(leg, "Shoe", MeshKind::Capsule, {0.2f, 0.32f, 0.14f}, {0, -0.44f, 0.05f}, c.accent, {90, 0, 0});
    }
}

}  // namespace

Object& build_character(Object& holder, const CharacterSpec& figure) {
    Object& model = node(holder, "Model", vec3{0});
    Object& body = node(model, "Body", {0, 0.5f, 0});
    const Frame f = build_torso(body, figure);
    // The patch is 0.12 deep and centred 0.04 behind the torso's front, so its middle stands out
    // by 0.02.
    part(body, "Belly", MeshKind::Sphere, {0.4f, 0.42f, 0.12f}, {0, f.torso_y - 0.04f, f.half_depth - 0.04f},
         figure.colors.belly, {}, false);
    Object& head = node(body, "Head", {0, f.neck_y, 0});
    if (f.block_head) part(head, "Skull", MeshKind::Box, {0.56f, 0.5f, 0.5f}, {0, 0.25f, 0}, figure.colors.body);
    else part(head, "Skull", MeshKind::Sphere, vec3{0.56f}, {0, 0.25f, 0}, figure.colors.body);
    // Both skulls are centred at 0.25: the box reaches 0.25 forward and 0.5 up, the sphere 0.28
    // and 0.53. A change of skull size has to be repeated in these two calls.
    build_face(head, figure, f.block_head ? 0.25f : 0.28f);
    build_hat(head, figure, f.block_head ? 0.5f : 0.53f);
    build_limbs(model, body, figure, f);
    // Comes last, so the hierarchy is complete when its objects go live.
    holder.world().bring_to_life(model);
    return model;
}

void CharacterModel::on_create() { build(); }

// Taking over built_index_ is what lets build() recognise the copied Model as current and return
// early.
void CharacterModel::on_copied(const Component& from) {
    // A copy arrives with the figure already among its children: keep it rather than build twice.
    if (const auto* source = dynamic_cast<const CharacterModel*>(&from)) built_index_ = source->built_index_;
}

// Before creation the index is just stored, and on_create builds from it. Setting the index
// already shown costs nothing, as build() returns at once.
void CharacterModel::set_index(int index) {
    index_ = index;
    if (created()) build();
}

// A figure waiting for destruction counts as absent, so build() does not mistake it for the
// current one.
Object* CharacterModel::model() const {
    Object* m = object().find("Model");
    return m && !m->destroy_pending() ? m : nullptr;
}

// Brings the figure in line with index_. A current one is kept, another one is replaced, and an
// index without an entry leaves the object with no live figure and an error in the log.
void CharacterModel::build() {
    Object* existing = model();
    if (existing && built_index_ == index_) return;
    if (existing) {
        // The old figure can stay among the children until its destruction is carried out.
        // Renaming it frees the name, so lookups of "Model" reach the new figure.
        existing->set_name("Model (replaced)");
        world().destroy(*existing);
    }
    // Cleared before the lookup, so a failed build is not remembered as done and a later call
    // tries again.
    built_index_ = -1;
    const auto* table = world().service<CharacterTable>();
    const CharacterSpec* figure = table ? table->find(index_) : nullptr;
    if (!figure) {
        log::error(object().path() + ": CharacterModel index " + std::to_string(index_) +
                   (table ? " is not in the character table" : " needs the character table"));
        return;
    }
    build_character(object(), *figure);
    built_index_ = index_;
    // Added once and kept through later rebuilds, so its state and speed survive a change of
    // character.
    if (!object().get<Animator>()) object().add<Animator>();
}

}  // namespace ka
