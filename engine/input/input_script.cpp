// Reading input scripts line by line.
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <variant>
#include <cctype>

#include "engine/core/log.hpp"

namespace ka {

namespace {

// Turns script text into a list of entries sorted by time. load() reads the whole file and passes
// it to parse(), which cuts it into lines, drops comments, splits each line into words and has
// parse_line() build an entry or give a reason for refusing it. A refused line is logged and
// counted, and reading goes on with the next. Words are views into the text, so it must stay alive
// while parsing; the entries hold their own copies of paths and typed text.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        // Whitespace at the end of a line leaves j equal to i, and no empty word is added.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be a number: for "12px" from_chars stops at the p, and the word is refused.
// A leading '+' is refused too.
template <class T>
std::optional<T> number(std::string_view word) {
    T v{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    // from_chars accepts "inf" and "nan". A NaN time would pass the check for negative times and
    // then break the ordering the sort relies on.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

constexpr std::size_t kAtLeastTwo = 99;  // the path and a text of one word or more

struct ActionShape {
    std::string_view name;
    InputScriptEntry::Action action;
    // Words after the action name, matched exactly unless it is kAtLeastTwo.
    std::size_t arguments;
};

constexpr ActionShape kActions[] = {
    {"joystick", InputScriptEntry::Action::Joystick, 2},
    {"jump", InputScriptEntry::Action::Jump, 0},
    {"touch_begin", InputScriptEntry::Action::TouchBegin, 3},
    {"touch_move", InputScriptEntry::Action::TouchMove, 3},
    {"touch_end", InputScriptEntry::Action::TouchEnd, 1},
    {"tap", InputScriptEntry::Action::Tap, 1},
    {"type", InputScriptEntry::Action::Type, kAtLeastTwo},
    {"advert", InputScriptEntry::Action::Advert, 1},
    {"await", InputScriptEntry::Action::Await, 1},
};

// What follows the first `skip` words of the line, without the whitespace around it.
std::string_view rest_after_words(std::string_view line, std::size_t skip) {
    std::size_t i = 0;
    // The last round skips only whitespace and stops at the start of the rest. With skip 3, "6
    // type Canvas/Name Zoë  Bell" gives "Zoë  Bell", both inner spaces kept.
    for (std::size_t k = 0; k <= skip; ++k) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (k == skip) break;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    }
    std::size_t end = line.size();
    while (end > i && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
    return line.substr(i, end - i);
}

// The entry of one line, or the reason it is not one.
std::variant<InputScriptEntry, std::string> parse_line(const std::vector<std::string_view>& w,
                                                       std::string_view raw_line) {
    using Action = InputScriptEntry::Action;
    InputScriptEntry entry;
    // There is at least one word here, because parse() passes over lines without any.
    const auto time = number<double>(w[0]);
    if (!time || *time < 0) return "the time must be a number of seconds, 0 or more";
    entry.time = *time;
    if (w.size() < 2) return "an action must follow the time";
    const auto shape = std::find_if(std::begin(kActions), std::end(kActions),
                                    [&](const ActionShape& s) { return s.name == w[1]; });
    if (shape == std::end(kActions)) return "unknown action \"" + std::string(w[1]) + "\"";
    if (shape->arguments == kAtLeastTwo) {
        // Time, action, path and one word of text make four.
        if (w.size() < 4) return std::string(shape->name) + " takes an object path and a text";
    } else if (w.size() - 2 != shape->arguments) {
        return std::string(shape->name) + " takes " + std::to_string(shape->arguments) + " arguments";
    }
    entry.action = shape->action;
    if (entry.action == Action::Tap || entry.action == Action::Type || entry.action == Action::Await) {
        entry.path = std::string(w[2]);
        if (entry.action == Action::Type) entry.text = std::string(rest_after_words(raw_line, 3));
        return entry;
    }
    if (entry.action == Action::Advert) {
        if (w[2] == "complete") entry.advert = AdvertAnswer::Complete;
        else if (w[2] == "close") entry.advert = AdvertAnswer::Close;
        else if (w[2] == "fail") entry.advert = AdvertAnswer::Fail;
        else return "advert takes complete, close or fail";
        return entry;
    }

    // Index of the next unread word; the argument count checked above keeps it in range. For "3
    // touch_begin 0 960 540" the id moves it to 3, so x is 960 and y is 540. A joystick line has
    // no id and reads from 2.
    std::size_t next = 2;
    if (entry.action != Action::Joystick && entry.action != Action::Jump) {
        const auto id = number<int>(w[next++]);
        if (!id || *id < 0) return "the touch id must be a whole number, 0 or more";
        entry.touch_id = *id;
    }
    if (entry.action == Action::Jump || entry.action == Action::TouchEnd) return entry;
    const auto x = number<float>(w[next]);
    const auto y = number<float>(w[next + 1]);
    if (!x || !y) return "the values must be numbers";
    // Each axis is checked alone, so (1, 1) is accepted here and brought into the unit circle by
    // set_joystick().
    if (entry.action == Action::Joystick && (std::abs(*x) > 1 || std::abs(*y) > 1))
        return "stick values must lie in -1..1";
    entry.value = {*x, *y};
    return entry;
}

}  // namespace

InputScript InputScript::parse(std::string_view text, std::string_view source_name) {
    InputScript script;
    int line_number = 0;
    std::size_t start = 0;
    // The last line needs no newline: end is then text.size(), and the next start lies past it,
    // which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view raw_line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        auto w = words(raw_line.substr(0, raw_line.find('#')));
        // Typed text may hold a '#': the words of a type line come from the whole line.
        if (w.size() >= 2 && w[1] == "type") w = words(raw_line);
        if (w.empty()) continue;
        auto result = parse_line(w, raw_line);
        if (auto* entry = std::get_if<InputScriptEntry>(&result)) {
            script.entries_.push_back(*entry);
        } else {
            ++script.skipped_lines_;
            log::error("input script " + std::string(source_name) + ":" + std::to_string(line_number) + ": " +
                       std::get<std::string>(result) + ", line skipped");
        }
    }
    // Playback stops at the first entry that is not due yet, so an earlier time further down would
    // be held up without this sort.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path) {
    // Binary mode leaves any "\r\n" as it is; the '\r' counts as whitespace when words are split.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error("input script " + path + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

}  // namespace ka
