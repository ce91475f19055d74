// The platform log: one line per message on stderr, "knockabout INFO  ..." or "knockabout ERROR ...".
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

enum class LogLevel { Info, Error };

namespace log {
void info(std::string_view message);
void error(std::string_view message);

// Receives every line as well as stderr; tests use it to see what was logged. Returns the previous sink.
using Sink = std::function<void(LogLevel, std::string_view)>;
Sink set_sink(Sink sink);
// Silences stderr (the sink still sees every line); used by benchmarks and bulk test runs.
void set_quiet(bool quiet);
}  // namespace log

// Collects log lines for the lifetime of a test scope.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int errors() const;

private:
    std::vector<Line> lines_;
    log::Sink previous_;
};

}  // namespace ka
