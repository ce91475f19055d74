// Watching a replay: the free camera, the racer it follows and the viewer's buttons.
#include "game/replay/ReplayViewer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/label3d.hpp"
#include "game/bots/AI.hpp"
#include "game/race/PlayerController.hpp"

namespace knockabout {

namespace {
// Keeps a separate camera behind one racer and lets the viewer change which one. Each frame
// on_frame() falls back to the player when nobody is followed, then Frame() eases the camera
// towards its place; Step() and PickAt() change the target through Follow(), which also updates
// the name. Racers are looked up afresh by tag for each request and sorted by slot_of(), whose -1
// marks an object with neither racer script. Close() only raises a flag for others to read.
int slot_of(ka::Object& racer) {
    if (auto* p = racer.get<PlayerController>()) return p->IndexHuman;
    if (auto* a = racer.get<AI>()) return a->IndexHuman;
    return -1;
}
}  // namespace

void ReplayViewer::bind(ka::Binding& b) {
    b.required_field("ViewCamera", ViewCamera);
    b.required_field("RacerName", RacerName);
    b.field("Notice", Notice);
    b.field("NoticeText", NoticeText);
    b.field("Controls", Controls);
    b.operation("Next", [this](const ka::OpArg&) { Next(); });
    b.operation("Previous", [this](const ka::OpArg&) { Previous(); });
    b.operation("Close", [this](const ka::OpArg&) { Close(); });
}

std::vector<ka::Object*> ReplayViewer::racers() {
    std::vector<ka::Object*> out;
    for (const char* tag : {"Player", "Human"})
        for (ka::Object* o : world().find_all_with_tag(tag))
            if (slot_of(*o) >= 0) out.push_back(o);
    std::stable_sort(out.begin(), out.end(), [](ka::Object* a, ka::Object* b) { return slot_of(*a) < slot_of(*b); });
    return out;
}

std::string ReplayViewer::racer_name(ka::Object& racer) {
    ka::Label3D* label = nullptr;
    if (auto* p = racer.get<PlayerController>()) label = p->Name;
    else if (auto* a = racer.get<AI>()) label = a->Name;
    if (label && !label->text.empty()) return label->text;
    // Slots count from 0 and the shown number from 1, so slot 0 without a label text reads "Racer
    // 1".
    return "Racer " + std::to_string(slot_of(racer) + 1);
}

void ReplayViewer::on_frame() {
    if (!followed_.get() && !closing_)
        if (ka::Object* player = world().find_with_tag("Player")) Follow(*player);
    // Snaps until the camera has been placed once, so it does not glide in from wherever the scene
    // put it.
    Frame(!placed_);
}

void ReplayViewer::Follow(ka::Object& racer) {
    followed_ = &racer;
    if (RacerName) RacerName->text = racer_name(racer);
}

void ReplayViewer::Frame(bool snap) {
    ka::Object* racer = followed_.get();
    // These early returns leave placed_ alone, so the first frame that can place the camera still
    // snaps.
    if (!racer || !ViewCamera) return;
    // A racer that has left the course (out, or through the finish): the camera stays where it last saw it.
    if (!racer->active_in_hierarchy()) return;
    ka::Transform& eye = ViewCamera->object().transform;
    const ka::vec3 target = racer->transform.position();
    const ka::vec3 wanted = target + kBehind;
    // Smooth in real time, so a paused race can still be looked around, and the same at any frame rate.
    const float follow = snap ? 1.f : 1.f - std::exp(-4.f * world().time().unscaled_delta);
    const ka::vec3 at = eye.position() + (wanted - eye.position()) * follow;
    eye.set_position(at);
    // Aimed from where the camera is now, not from where it is heading, so the racer stays centred
    // while the camera lags behind.
    const ka::vec3 look = target + kLookAt - at;
    // A zero-length direction cannot be normalised; the old rotation is kept instead.
    if (glm::dot(look, look) > 1e-6f) eye.set_rotation(ka::look_rotation(glm::normalize(look)));
    placed_ = true;
}

void ReplayViewer::Step(int by) {
    const auto field = racers();
    std::vector<ka::Object*> running;
    for (ka::Object* r : field)
        if (r->active_in_hierarchy() || r == followed_.get()) running.push_back(r);
    if (running.empty()) return;
    // The followed racer may be missing from the ring, for instance when nobody is followed yet.
    // Then Next starts from -1 and reaches index 0, while Previous starts from 0 and reaches the
    // last index.
    const auto at = std::find(running.begin(), running.end(), followed_.get());
    const int n = static_cast<int>(running.size());
    const int from = at == running.end() ? (by > 0 ? -1 : 0) : static_cast<int>(at - running.begin());
    // Racers that are out are passed over; the one being left stays in the ring only to step from.
    for (int i = 1; i <= n; ++i) {
        // The remainder of a negative number is negative in C++, hence the added n: with four
        // racers, stepping back from 0 gives -1, then 3. At i equal to n the walk is back where it
        // began, so when every racer is out the target stays unchanged.
        ka::Object* next = running[static_cast<std::size_t>(((from + by * i) % n + n) % n)];
        if (next->active_in_hierarchy()) {
            Follow(*next);
            return;
        }
    }
}

void ReplayViewer::Next() { Step(1); }
void ReplayViewer::Previous() { Step(-1); }
void ReplayViewer::Close() { closing_ = true; }

bool ReplayViewer::PickAt(ka::vec2 screen_point) {
    const ka::Screen fallback;
    const ka::Screen* screen = world().service<ka::Screen>();
    if (!screen) screen = &fallback;
    if (!ViewCamera) return false;
    // Within a thumb's width of where a racer's body is drawn.
    const float reach = std::max(40.f, 0.08f * static_cast<float>(screen->height));
    ka::Object* best = nullptr;
    // Starting at the reach makes one comparison do both jobs, limit and nearest. A screen 1000
    // pixels high gives 80, one 400 high gives the floor of 40. On a tie the lower slot wins.
    float best_distance = reach;
    for (ka::Object* r : racers()) {
        if (!r->active_in_hierarchy()) continue;
        const ka::vec3 drawn = ViewCamera->world_to_screen(r->transform.position() + ka::vec3(0, 1, 0), *screen);
        // A point without positive depth is not in front of the camera, so its screen position is
        // no use for a tap.
        if (drawn.z <= 0) continue;
        const float d = glm::length(ka::vec2(drawn) - screen_point);
        if (d < best_distance) {
            best_distance = d;
            best = r;
        }
    }
    if (best) Follow(*best);
    return best != nullptr;
}

void ReplayViewer::ShowNotice(const std::string& message) {
    if (NoticeText) NoticeText->text = message;
    if (Notice) Notice->set_active(true);
    if (Controls) Controls->set_active(false);
}

}  // namespace knockabout
