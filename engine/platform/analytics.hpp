// Analytics: a dependency check on a worker thread and a collection switch. Nothing leaves the device
// and the game records no events; the switch only says whether collection would be allowed.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace ka {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
std::string to_string(DependencyStatus status);

class AnalyticsService {
public:
    // status_to_report: what the check will find (the local build always finds its parts; tests and
    // support runs may ask for another answer).
    explicit AnalyticsService(DependencyStatus status_to_report = DependencyStatus::Available)
        : status_(status_to_report) {}
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Runs the check on a worker thread; on_done is called there, once per call.
    void check_and_fix_dependencies(std::function<void(DependencyStatus)> on_done);
    void set_collection_enabled(bool enabled) { collection_.store(enabled); }
    bool collection_enabled() const { return collection_.load(); }
    // Waits for a running check to end (tests, shutdown).
    void wait();

private:
    DependencyStatus status_;
    std::atomic<bool> collection_{false};
    std::mutex mutex_;
    std::thread worker_;
};

}  // namespace ka
