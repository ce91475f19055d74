// Web GETs for the game: started on the main thread, run in the background, polled once per frame.
// A request is https only (redirects too, at most a few), verified against the system's certificate
// authorities (or the ones a setting names), bounded in time and in body size; anything outside those
// bounds is a failed request, never a wait of the frame.
#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ka {

struct WebLimits {
    std::chrono::milliseconds total{5000};     // the whole request, connection to last byte
    std::size_t max_body = 64 * 1024;          // a longer answer fails
    long max_redirects = 3;
    std::string ca_file;                       // empty: the system's certificate authorities
};

// One request in flight. done() turns true once, from a background thread; the rest is read after.
class WebRequest {
public:
    virtual ~WebRequest() = default;
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Meaningful once done(): a body for a 2xx answer within the limits, else an error text.
    bool ok() const { return ok_; }
    const std::string& body() const { return body_; }
    const std::string& error() const { return error_; }

protected:
    void finish(bool ok, std::string body, std::string error);

private:
    std::atomic<bool> done_{false};
    bool ok_ = false;
    std::string body_, error_;
};

class WebClient {
public:
    virtual ~WebClient() = default;
    virtual std::shared_ptr<const WebRequest> get(const std::string& url) = 0;
};

// The real client, on libcurl: one background thread per request, ended early when the client goes.
class CurlWebClient final : public WebClient {
public:
    explicit CurlWebClient(WebLimits limits = {});
    ~CurlWebClient() override;
    std::shared_ptr<const WebRequest> get(const std::string& url) override;

private:
    class Request;
    struct Worker {
        std::shared_ptr<const WebRequest> request;
        std::thread thread;
    };
    void reap_finished();

    WebLimits limits_;
    std::shared_ptr<std::atomic<bool>> closing_;
    std::vector<Worker> workers_;
};

// No network: every request fails at once (tests, and runs that must not reach out).
class OfflineWebClient final : public WebClient {
public:
    std::shared_ptr<const WebRequest> get(const std::string& url) override;
};

}  // namespace ka
