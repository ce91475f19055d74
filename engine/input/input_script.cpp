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

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

template <class T>
std::optional<T> number(std::string_view word) {
    T v{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

struct ActionShape {
    std::string_view name;
    InputScriptEntry::Action action;
    std::size_t arguments;
};

constexpr ActionShape kActions[] = {
    {"joystick", InputScriptEntry::Action::Joystick, 2},
    {"jump", InputScriptEntry::Action::Jump, 0},
    {"touch_begin", InputScriptEntry::Action::TouchBegin, 3},
    {"touch_move", InputScriptEntry::Action::TouchMove, 3},
    {"touch_end", InputScriptEntry::Action::TouchEnd, 1},
};

// The entry of one line, or the reason it is not one.
std::variant<InputScriptEntry, std::string> parse_line(const std::vector<std::string_view>& w) {
    using Action = InputScriptEntry::Action;
    InputScriptEntry entry;
    const auto time = number<double>(w[0]);
    if (!time || *time < 0) return "the time must be a number of seconds, 0 or more";
    entry.time = *time;
    if (w.size() < 2) return "an action must follow the time";
    const auto shape = std::find_if(std::begin(kActions), std::end(kActions),
                                    [&](const ActionShape& s) { return s.name == w[1]; });
    if (shape == std::end(kActions)) return "unknown action \"" + std::string(w[1]) + "\"";
    if (w.size() - 2 != shape->arguments)
        return std::string(shape->name) + " takes " + std::to_string(shape->arguments) + " arguments";
    entry.action = shape->action;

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
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        line = line.substr(0, line.find('#'));
        const auto w = words(line);
        if (w.empty()) continue;
        auto result = parse_line(w);
        if (auto* entry = std::get_if<InputScriptEntry>(&result)) {
            script.entries_.push_back(*entry);
        } else {
            log::error("input script " + std::string(source_name) + ":" + std::to_string(line_number) + ": " +
                       std::get<std::string>(result) + ", line skipped");
        }
    }
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path) {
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
