// The platform log.
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>

namespace ka {
namespace {
// Sends each message to stderr, unless quiet, and then to a single replaceable sink, with one
// mutex guarding the sink, the flag and the output. LogCapture installs its own sink and puts the
// previous one back when destroyed, so nested captures must end in reverse order.
std::mutex g_mutex;
log::Sink g_sink;
bool g_quiet = false;

void write(LogLevel level, std::string_view message) {
    std::lock_guard lock(g_mutex);
    if (!g_quiet) {
        // The length is passed along because a string_view need not end in a zero byte.
        std::fprintf(stderr, "knockabout %s %.*s\n", level == LogLevel::Info ? "INFO " : "ERROR",
                     static_cast<int>(message.size()), message.data());
    }
    // The mutex is still held here, so a sink must not log or call set_sink itself.
    if (g_sink) g_sink(level, message);
}
}  // namespace

namespace log {
void info(std::string_view message) { write(LogLevel::Info, message); }
void error(std::string_view message) { write(LogLevel::Error, message); }
Sink set_sink(Sink sink) {
    std::lock_guard lock(g_mutex);
    // After the swap the parameter holds the old sink, which is handed back to the caller.
    std::swap(g_sink, sink);
    return sink;
}
void set_quiet(bool quiet) {
    std::lock_guard lock(g_mutex);
    g_quiet = quiet;
}
}  // namespace log

LogCapture::LogCapture() {
    previous_ = log::set_sink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}
LogCapture::~LogCapture() { log::set_sink(std::move(previous_)); }

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}
int LogCapture::errors() const {
    int n = 0;
    for (const auto& line : lines_) n += line.level == LogLevel::Error;
    return n;
}

}  // namespace ka
