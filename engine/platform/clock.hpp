// The device's local clock as calendar fields, replaceable in tests and from the command line.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace ka {

// A local civil date and time. Differences ignore daylight-saving jumps, as a phone's local clock does.
struct LocalDateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    double subsecond = 0;  // [0, 1)

    // "2026-12-23T10:00:00" (seconds optional); nullopt for anything else.
    static std::optional<LocalDateTime> parse_iso(const std::string& text);
    // Fields in range for a real calendar date; a stamp built from damaged profile values may not be.
    bool valid() const;
    // Seconds since 0001-01-01 00:00 in civil time; only differences matter.
    double civil_seconds() const;
    static LocalDateTime from_civil_seconds(double seconds);
    LocalDateTime plus_seconds(double seconds) const { return from_civil_seconds(civil_seconds() + seconds); }
    LocalDateTime plus_days(int days) const { return plus_seconds(days * 86400.0); }
    // "MM/dd/yyyy"
    std::string month_day_year() const;
    std::string iso() const;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
};

// A clock that starts at a set time and moves only when told (tests), or with a supplied elapsed-seconds
// source (headless runs with --clock follow simulated time).
class SetClock final : public Clock {
public:
    explicit SetClock(LocalDateTime start, std::function<double()> elapsed = {})
        : start_(start), elapsed_(std::move(elapsed)) {}
    LocalDateTime now() const override { return start_.plus_seconds(offset_ + (elapsed_ ? elapsed_() : 0.0)); }
    void advance(double seconds) { offset_ += seconds; }
    void set(LocalDateTime t) {
        start_ = t;
        offset_ = elapsed_ ? -elapsed_() : 0.0;
    }

private:
    LocalDateTime start_;
    std::function<double()> elapsed_;
    double offset_ = 0;
};

}  // namespace ka
