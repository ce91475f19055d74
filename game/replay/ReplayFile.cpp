// Writing, reading and keeping race recordings.
#include "game/replay/ReplayFile.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/content.hpp"

namespace knockabout {

namespace {

// Turns a recorded race into line-based text and back, names and prunes the files it is kept in,
// and computes the two hashes a replay is checked with. write_replay and read_replay have to
// change together: the writer puts the frame runs last, and the reader takes whatever follows the
// frames line as runs until the end line. Floating-point values travel as hexadecimal, so finite
// ones come back exactly as they were. Bad text is reported as a message in place of a replay. The
// numbers in the file names decide which recording is oldest.
constexpr const char* kHeader = "knockabout replay 1";
constexpr const char* kPrefix = "race-";
constexpr const char* kExtension = ".replay";
// Touch ids in a file run from 0 to 63; the reader refuses others.
constexpr int kMaxTouchId = 64;

// Floating-point values go out in hexadecimal, which needs no rounding; a decimal form cut to a
// few digits would let a replay drift. The text does not depend on the locale, and Fields::value
// reads the same format back.
template <typename T>
std::string number(T value) {
    char buf[64];
    std::to_chars_result r;
    if constexpr (std::is_floating_point_v<T>) r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::hex);
    else r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    return std::string(buf, r.ptr);
}

// Sixteen digits hold the largest 64-bit value. There are no leading zeros and no 0x, which is the
// form value(16) expects.
std::string hex(std::uint64_t value) {
    char buf[17];
    auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
    return std::string(buf, r.ptr);
}

// Keys and names may hold any character; a backslash, spaces and line breaks are escaped so each value
// stays one field of its line.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        // The backslash itself has to be doubled, or a name that really contains a backslash and
        // an s would come back with a space. For example, the four characters a, space, b,
        // backslash become a\sb\\.
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == ' ') out += "\\s";
        else out += c;
    }
    return out;
}

// The inverse of escape. It gives nullopt for text escape cannot have produced: a lone backslash
// at the end, or one followed by an unknown letter.
std::optional<std::string> unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // Steps onto the character after the backslash; the loop's own increment then moves past
        // the pair.
        if (++i == s.size()) return std::nullopt;
        if (s[i] == '\\') out += '\\';
        else if (s[i] == 'n') out += '\n';
        else if (s[i] == 'r') out += '\r';
        else if (s[i] == 's') out += ' ';
        else return std::nullopt;
    }
    return out;
}

// Reads whitespace-separated fields of one line, each parsed in full or the line is wrong.
class Fields {
public:
    // Keeps a reference, not a copy, so the line must outlive this object and stay unchanged while
    // fields are read. read_replay builds a new one for each line.
    explicit Fields(const std::string& line) : line_(line) {}
    // Skips leading spaces, so several in a row count as one separator. It stops at the space
    // after the word, which is where rest() needs to start.
    std::optional<std::string> word() {
        while (at_ < line_.size() && line_[at_] == ' ') ++at_;
        if (at_ >= line_.size()) return std::nullopt;
        const std::size_t from = at_;
        while (at_ < line_.size() && line_[at_] != ' ') ++at_;
        return line_.substr(from, at_ - from);
    }
    // Everything after the next single space.
    std::optional<std::string> rest() {
        // Needs a space right at the current position. A line that ends after the space gives an
        // empty string, while a line that ends without it gives nullopt; the string lines of the
        // profile depend on telling these apart.
        if (at_ >= line_.size() || line_[at_] != ' ') return std::nullopt;
        std::string r = line_.substr(at_ + 1);
        at_ = line_.size();
        return r;
    }
    // Takes the next word and parses it, using the word up even if it fails. The base matters for
    // integers only, since floating-point values are read as hexadecimal.
    template <typename T>
    std::optional<T> value(int base = 10) {
        auto w = word();
        if (!w) return std::nullopt;
        T v{};
        std::from_chars_result r;
        if constexpr (std::is_floating_point_v<T>) r = std::from_chars(w->data(), w->data() + w->size(), v, std::chars_format::hex);
        else r = std::from_chars(w->data(), w->data() + w->size(), v, base);
        // The parse must reach the end of the word: 12x is refused instead of being read as 12,
        // and so is a number too large for T.
        if (r.ec != std::errc() || r.ptr != w->data() + w->size()) return std::nullopt;
        // from_chars also accepts inf and nan, which would pass later range checks such as a test
        // for below zero.
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(v)) return std::nullopt;
        return v;
    }
    // Trailing spaces are allowed; anything else left on the line makes it malformed for the
    // callers.
    bool finished() {
        while (at_ < line_.size() && line_[at_] == ' ') ++at_;
        return at_ >= line_.size();
    }

private:
    const std::string& line_;
    std::size_t at_ = 0;
};

// Takes the running hash and returns the new one, so several pieces can be chained. The result
// depends on the order in which they are fed in.
std::uint64_t fnv(std::uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Walks a document recursively and treats each string value that names an existing prefab as a
// reference, whatever key it stands under. Object keys themselves are not looked at.
void collect_names(const nlohmann::json& doc, ka::Content& content, std::set<std::string>& prefabs,
                   std::vector<std::string>& todo) {
    if (doc.is_string()) {
        const auto& name = doc.get_ref<const std::string&>();
        // The cheap tests come before the content is asked. A name already in the set is not
        // queued again, so prefabs that name each other in a circle still let content_hash finish.
        if (!name.empty() && name.size() < 128 && name.find('/') == std::string::npos && !prefabs.count(name) &&
            content.prefab_exists(name)) {
            prefabs.insert(name);
            todo.push_back(name);
        }
    } else if (doc.is_object() || doc.is_array()) {
        for (const auto& child : doc) collect_names(child, content, prefabs, todo);
    }
}

std::optional<std::uint64_t> replay_number(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const std::string prefix = kPrefix, extension = kExtension;
    // The name must be longer than prefix and extension together, so there is at least one
    // character between them and the lengths below cannot go under zero.
    if (name.size() <= prefix.size() + extension.size() || name.rfind(prefix, 0) != 0 ||
        name.substr(name.size() - extension.size()) != extension)
        return std::nullopt;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    std::uint64_t n = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
    return n;
}

}  // namespace

// The clamp keeps the result within -32767 to 32767, which fits the 16 bits. Halves round away
// from zero: 0.5 gives 16383.5 and so 16384. NaN and infinities become 0, a centred stick.
std::int16_t quantise_axis(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.f, 1.f) * kStickSteps));
}

// A frame equal to the last one in every field only raises that run's count: three equal frames
// and a different one are stored as two runs, of 3 and 1. Frame times are compared exactly, so a
// tiny difference starts a new run.
void ReplayFile::add_frame(const ReplayFrame& frame) {
    if (!runs.empty() && runs.back().frame == frame) ++runs.back().count;
    else runs.push_back({1, frame});
}

// Counts frames, not runs, by adding up the runs on each call.
std::uint64_t ReplayFile::frame_count() const {
    std::uint64_t n = 0;
    for (const auto& r : runs) n += r.count;
    return n;
}

// Everything but the runs comes before the frames line, because read_replay accepts no tagged line
// other than end after it.
std::string write_replay(const ReplayFile& r) {
    std::ostringstream out;
    out << kHeader << '\n';
    out << "scene " << r.scene_index << ' ' << escape(r.scene_name) << '\n';
    out << "content " << hex(r.content_hash) << '\n';
    out << "random";
    for (auto s : r.random) out << ' ' << hex(s);
    out << '\n';
    out << "time " << number(r.time.time) << ' ' << number(r.time.unscaled_time) << ' ' << r.time.frame << ' '
        << number(r.time.scale) << ' ' << r.time.target_frame_rate << ' ' << number(r.fixed_remainder) << '\n';
    // Each value is written under a tag for its kind, so it goes back into the store with the type
    // it had.
    for (const auto& e : r.profile) {
        switch (e.kind()) {
            case ka::ValueKind::Int: out << "int " << escape(e.key) << ' ' << std::get<std::int32_t>(e.value) << '\n'; break;
            case ka::ValueKind::Float: out << "float " << escape(e.key) << ' ' << number(std::get<float>(e.value)) << '\n'; break;
            case ka::ValueKind::String:
                out << "string " << escape(e.key) << ' ' << escape(std::get<std::string>(e.value)) << '\n';
                break;
        }
    }
    for (const auto& c : r.checks) out << "check " << c.frame << ' ' << hex(c.fingerprint) << '\n';
    out << "screen " << r.screen_width << ' ' << r.screen_height << '\n';
    // The names are in the order of the Phase enumerators, whose value is the index; reordering
    // either one alone would mislabel touches.
    static const char* const phases[] = {"began", "moved", "ended"};
    for (const auto& t : r.touches)
        out << "touch " << t.frame << ' ' << phases[static_cast<int>(t.phase)] << ' ' << t.id << ' ' << number(t.x)
            << ' ' << number(t.y) << '\n';
    out << "frames " << r.frame_count() << '\n';
    // The last field packs the buttons: 1 for jump pressed, 2 for jump held, so 3 means both.
    // read_replay takes the same bits apart.
    for (const auto& run : r.runs)
        out << run.count << ' ' << number(run.frame.seconds) << ' ' << number(run.frame.scale) << ' ' << run.frame.x << ' ' << run.frame.y << ' '
            << (run.frame.jump_pressed ? 1 : 0) + (run.frame.jump_held ? 2 : 0) << '\n';
    out << "end\n";
    return out.str();
}

// Parses line by line and stops at the first fault, naming its line. A replay is returned only
// from the end line, where the frame count and the required header lines are checked; nothing half
// read gets out.
std::variant<ReplayFile, std::string> read_replay(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number_of_line = 0;
    auto bad = [&number_of_line](const std::string& what) {
        return "line " + std::to_string(number_of_line) + ": " + what;
    };
    auto next = [&]() { ++number_of_line; return static_cast<bool>(std::getline(in, line)); };
    if (!next() || line != kHeader) return std::string("not a Knockabout replay");
    ReplayFile r;
    bool have_scene = false, have_content = false, have_random = false, have_time = false;
    std::optional<std::uint64_t> frames_expected;
    while (next()) {
        Fields f(line);
        const auto tag = f.word();
        if (!tag) return bad("empty line");
        // From here on a line is either a run or the end, whatever its first word looks like.
        if (frames_expected) {
            if (*tag == "end") {
                // Even an empty line after the end is refused. The rest of this line is checked
                // first, because next() overwrites the text f refers to.
                if (!f.finished() || next()) return bad("text after the end");
                if (r.frame_count() != *frames_expected) return bad("the frame count does not match the frames");
                if (!have_scene || !have_content || !have_random || !have_time) return bad("a header line is missing");
                return r;
            }
            // The run's count was already taken as the tag, so it is parsed from there; the other
            // five fields follow in the order they were written.
            std::uint32_t count = 0;
            auto c = std::from_chars(tag->data(), tag->data() + tag->size(), count);
            const auto seconds = f.value<float>();
            const auto scale = f.value<float>();
            const auto x = f.value<int>(), y = f.value<int>(), buttons = f.value<int>();
            if (c.ec != std::errc() || c.ptr != tag->data() + tag->size() || count == 0 || !seconds || *seconds < 0 || !scale || *scale < 0 ||
                !x || !y || !buttons || std::abs(*x) > kStickSteps || std::abs(*y) > kStickSteps || *buttons < 0 ||
                *buttons > 3 || !f.finished())
                return bad("a malformed frame run");
            // Checked before the run is added, so a wrong count is reported at the line that
            // passes it. Too few frames show up only at the end line.
            if (r.frame_count() + count > *frames_expected) return bad("more frames than the count says");
            r.runs.push_back({count, {*seconds, *scale, static_cast<std::int16_t>(*x), static_cast<std::int16_t>(*y),
                                      (*buttons & 1) != 0, (*buttons & 2) != 0}});
            continue;
        }
        if (*tag == "scene") {
            const auto index = f.value<int>();
            const auto name = f.rest();
            const auto unescaped = name ? unescape(*name) : std::nullopt;
            if (!index || !unescaped || unescaped->empty()) return bad("a malformed scene line");
            r.scene_index = *index;
            r.scene_name = *unescaped;
            have_scene = true;
        } else if (*tag == "content") {
            const auto h = f.value<std::uint64_t>(16);
            if (!h || !f.finished()) return bad("a malformed content line");
            r.content_hash = *h;
            have_content = true;
        } else if (*tag == "random") {
            // The line must hold exactly as many words as the generator's state. A state equal to
            // a default one is refused below.
            for (auto& s : r.random) {
                const auto v = f.value<std::uint64_t>(16);
                if (!v) return bad("a malformed random line");
                s = *v;
            }
            if (!f.finished() || r.random == ka::Random::State{}) return bad("a malformed random line");
            have_random = true;
        } else if (*tag == "time") {
            const auto t = f.value<double>(), u = f.value<double>();
            const auto frame = f.value<std::uint64_t>();
            const auto scale = f.value<float>();
            const auto rate = f.value<int>();
            const auto remainder = f.value<float>();
            if (!t || !u || !frame || !scale || !rate || !remainder || *t < 0 || *u < 0 || *scale < 0 ||
                !f.finished())
                return bad("a malformed time line");
            r.time.time = *t;
            r.time.unscaled_time = *u;
            r.time.frame = *frame;
            r.time.scale = *scale;
            r.time.target_frame_rate = *rate;
            r.fixed_remainder = *remainder;
            have_time = true;
        } else if (*tag == "int" || *tag == "float" || *tag == "string") {
            const auto key_text = f.word();
            const auto key = key_text ? unescape(*key_text) : std::nullopt;
            if (!key || key->empty()) return bad("a profile value without a key");
            ka::StoredValue v{*key, 0};
            if (*tag == "int") {
                const auto i = f.value<std::int32_t>();
                if (!i || !f.finished()) return bad("a malformed int value");
                v.value = *i;
            } else if (*tag == "float") {
                const auto x = f.value<float>();
                if (!x || !f.finished()) return bad("a malformed float value");
                v.value = *x;
            } else {
                const auto s = f.rest();
                // A string line that stops right after its key stands for an empty value, as does
                // one with only the separating space behind the key.
                const auto unescaped = s ? unescape(*s) : std::optional<std::string>("");
                if (!unescaped) return bad("a malformed string value");
                v.value = *unescaped;
            }
            r.profile.push_back(std::move(v));
        } else if (*tag == "check") {
            const auto frame = f.value<std::uint64_t>();
            const auto fingerprint = f.value<std::uint64_t>(16);
            // Check frames must strictly increase: the player waits for one check at a time by
            // exact frame number, and one that lay behind would hold up all after it.
            if (!frame || !fingerprint || !f.finished() || (!r.checks.empty() && *frame <= r.checks.back().frame))
                return bad("a malformed check line");
            r.checks.push_back({*frame, *fingerprint});
        } else if (*tag == "screen") {
            const auto w = f.value<int>(), h = f.value<int>();
            // Both sides must be above zero because the player divides touch positions by them.
            if (!w || !h || *w <= 0 || *h <= 0 || *w > 100000 || *h > 100000 || !f.finished())
                return bad("a malformed screen line");
            r.screen_width = *w;
            r.screen_height = *h;
        } else if (*tag == "touch") {
            using Phase = ReplayFile::TouchEvent::Phase;
            const auto frame = f.value<std::uint64_t>();
            const auto phase = f.word();
            const auto id = f.value<int>();
            const auto x = f.value<float>(), y = f.value<float>();
            const bool known_phase = phase && (*phase == "began" || *phase == "moved" || *phase == "ended");
            // Unlike checks, several touches may share a frame, but they may not go back, since
            // the player walks them once from front to back.
            if (!frame || !known_phase || !id || *id < 0 || *id >= kMaxTouchId || !x || !y || std::abs(*x) > 1e5f ||
                std::abs(*y) > 1e5f || !f.finished() || (!r.touches.empty() && *frame < r.touches.back().frame))
                return bad("a malformed touch line");
            r.touches.push_back({*phase == "began" ? Phase::Began : *phase == "moved" ? Phase::Moved : Phase::Ended,
                                 *frame, *id, *x, *y});
        } else if (*tag == "frames") {
            const auto n = f.value<std::uint64_t>();
            if (!n || !f.finished()) return bad("a malformed frames line");
            frames_expected = *n;
        } else {
            return bad("unknown line \"" + *tag + "\"");
        }
    }
    // Reached when the text runs out without an end line, as in a file that was cut short.
    return std::string("the file ends before its last frame");
}

// Opened in binary so line ends arrive unchanged. An empty file can be opened, and is then refused
// by read_replay for its missing header.
std::variant<ReplayFile, std::string> load_replay(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return read_replay(text.str());
}

// The path is mixed in as well as the text, so two scenes with the same text still differ. Missing
// text counts as empty.
std::uint64_t content_hash(ka::Content& content, const std::string& scene_file) {
    const std::string scene_path = "scenes/" + scene_file;
    std::uint64_t h = fnv(1469598103934665603ull, scene_path);
    h = fnv(h, content.text(scene_path).value_or(""));
    std::set<std::string> prefabs;
    std::vector<std::string> todo;
    if (const auto* doc = content.document(scene_path)) collect_names(*doc, content, prefabs, todo);
    while (!todo.empty()) {
        // The name is copied before it is popped, because collect_names may add to the list while
        // it is in use. The loop ends when no prefab brings in a new name.
        const std::string name = todo.back();
        todo.pop_back();
        if (const auto* doc = content.prefab(name)) collect_names(*doc, content, prefabs, todo);
    }
    for (const auto& name : prefabs) {  // in name order, so the hash does not depend on the walk
        h = fnv(h, name);
        h = fnv(h, content.text("prefabs/" + name + ".json").value_or(""));
    }
    return h;
}

// Mixes the raw bytes of each pose, so the slightest difference in a position or turn gives
// another value. The racers' order counts too: those tagged Player come first, then Human, each in
// the order the world returns them.
std::uint64_t race_fingerprint(ka::World& world) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t n) {
        h = fnv(h, std::string_view(static_cast<const char*>(data), n));
    };
    for (const char* tag : {"Player", "Human"})
        for (ka::Object* racer : world.find_all_with_tag(tag)) {
            const ka::vec3 at = racer->transform.position();
            const ka::quat turn = racer->transform.rotation();
            const bool active = racer->active_in_hierarchy();
            mix(racer->name().data(), racer->name().size());
            mix(&at, sizeof at);
            mix(&turn, sizeof turn);
            mix(&active, sizeof active);
        }
    return h;
}

// A folder that is missing or cannot be opened gives an empty list, not an error; other files in
// it are skipped.
std::vector<std::filesystem::path> saved_replays(const std::filesystem::path& folder) {
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (auto n = replay_number(it->path())) found.emplace_back(*n, it->path());
    // Sorts by number, not by name, so 1000000 comes after 999999 although its text would sort
    // earlier.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> paths;
    for (auto& [n, path] : found) paths.push_back(std::move(path));
    return paths;
}

// Writes under a temporary name and renames once the text is complete, so a failed write leaves no
// broken recording under a real name. Old recordings are removed only after the new one is in
// place.
std::optional<std::filesystem::path> save_replay(const ReplayFile& replay, const std::filesystem::path& folder,
                                                 std::size_t keep) {
    std::error_code ec;
    // An error here is not looked at; if the folder could not be made, opening the file below
    // fails and is reported.
    std::filesystem::create_directories(folder, ec);
    const auto existing = saved_replays(folder);
    // One above the highest number, not the first free one: with 3, 4 and 12 present the next is
    // 13, so the newest file keeps the highest number. The number can be read without a test
    // because saved_replays lists only names that have one.
    const std::uint64_t n = existing.empty() ? 1 : *replay_number(existing.back()) + 1;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06llu", static_cast<unsigned long long>(n));
    const auto path = folder / (std::string(kPrefix) + digits + kExtension);
    // The added ending makes replay_number reject the name, so a leftover partial file is never
    // listed as a recording.
    const auto partial = folder / (path.filename().string() + ".part");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << write_replay(replay);
        // Flushing before the test brings out write errors, such as a full disk, that would
        // otherwise stay hidden in the buffer. The block then closes the file before it is
        // renamed.
        out.flush();
        if (!out) {
            std::filesystem::remove(partial, ec);
            ka::log::error("replay: the race could not be recorded in " + folder.string());
            return std::nullopt;
        }
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        ka::log::error("replay: the race could not be recorded in " + folder.string());
        return std::nullopt;
    }
    auto all = saved_replays(folder);
    // The list is oldest first, so with 12 files and keep at 10 the first two go. Adding keep to
    // the index avoids a subtraction that would wrap around when there are fewer files than that.
    for (std::size_t i = 0; i + keep < all.size(); ++i) std::filesystem::remove(all[i], ec);
    return path;
}

}  // namespace knockabout
