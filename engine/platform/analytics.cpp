// The local analytics service.
#include "engine/platform/analytics.hpp"

namespace ka {

// Each dependency check passes a preset status to the callback on a fresh thread, with at most one
// worker held at a time. The destructor waits for it, because destroying a joinable std::thread
// ends the program.
std::string to_string(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

AnalyticsService::~AnalyticsService() { wait(); }

void AnalyticsService::check_and_fix_dependencies(std::function<void(DependencyStatus)> on_done) {
    std::lock_guard lock(mutex_);
    // This blocks until the previous callback has returned, so a callback must not start another
    // check or call wait().
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([status = status_, done = std::move(on_done)] {
        if (done) done(status);
    });
}

void AnalyticsService::wait() {
    std::lock_guard lock(mutex_);
    if (worker_.joinable()) worker_.join();
}

}  // namespace ka
