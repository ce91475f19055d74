// libcurl behind WebClient: the safety settings of every request live here, in one place.
#include "engine/platform/web_request.hpp"

#include <curl/curl.h>

#include <mutex>

namespace ka {

// Each get() starts a thread that runs one blocking curl transfer and hands the caller a shared
// request to watch. The result is written by finish(), whose release store comes last, so a reader
// that sees the flag through an acquiring load also sees the result. Finished threads are joined
// on the next get(), the others in the client's destructor. The worker list has no lock, so one
// thread at a time may use a client.
void WebRequest::finish(bool ok, std::string body, std::string error) {
    ok_ = ok;
    body_ = std::move(body);
    error_ = std::move(error);
    done_.store(true, std::memory_order_release);
}

namespace {

struct Transfer {
    std::string body;
    std::size_t max_body = 0;
    bool too_big = false;
    const std::atomic<bool>* closing = nullptr;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // The bytes are counted as they arrive, as a server need not announce a length. With a limit
    // of 1000 and 900 held, a block of 200 is refused whole.
    if (t.body.size() + n > t.max_body) {
        t.too_big = true;
        return 0;  // curl ends the transfer with a write error
    }
    t.body.append(data, n);
    return n;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes curl abort the transfer.
    return static_cast<Transfer*>(user)->closing->load() ? 1 : 0;
}

void global_init_once() {
    // The flag is shared by all clients, so creating a second one does not initialise curl again.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

class CurlWebClient::Request final : public WebRequest {
public:
    void run(const std::string& url, const WebLimits& limits, const std::atomic<bool>& closing) {
        CURL* curl = curl_easy_init();
        if (!curl) return finish(false, {}, "the web client could not start");
        // Curl gets pointers to this local and to the message buffer; both outlive the transfer
        // because curl_easy_perform blocks.
        Transfer t;
        t.max_body = limits.max_body;
        t.closing = &closing;
        char message[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
        // Keeps curl from using signals for its timeouts, which do not suit a process with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
        // Redirects are held to https as well, so one that leads to plain http fails.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.max_redirects);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!limits.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, limits.ca_file.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total.count()));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.total.count()));
        // This stops an answer whose announced length is too large before its body is read;
        // on_body covers the rest.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_body));
        // Statuses of 400 and above count as failures, so an error page is not delivered as a
        // body.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        // Progress calls are off by default; without this on_progress would not run and closing
        // could not stop a transfer.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        if (code == CURLE_OK) return finish(true, std::move(t.body), {});
        // The size limit is checked first because curl would only report a write error for it. Its
        // message buffer may be empty, and then the general text for the code is used.
        std::string why = t.too_big ? "the answer is longer than " + std::to_string(limits.max_body) + " bytes"
                                    : (message[0] ? message : curl_easy_strerror(code));
        finish(false, {}, why);
    }
};

CurlWebClient::CurlWebClient(WebLimits limits)
    : limits_(std::move(limits)), closing_(std::make_shared<std::atomic<bool>>(false)) {
    global_init_once();
}

CurlWebClient::~CurlWebClient() {
    closing_->store(true);  // transfers in flight stop at their next progress call
    for (auto& w : workers_) w.thread.join();
}

void CurlWebClient::reap_finished() {
    std::erase_if(workers_, [](Worker& w) {
        // A set flag means run() is at its end, so the join is short.
        if (!w.request->done()) return false;
        w.thread.join();
        return true;
    });
}

std::shared_ptr<const WebRequest> CurlWebClient::get(const std::string& url) {
    reap_finished();
    auto request = std::make_shared<Request>();
    // The thread holds its own copies and shares the request and the closing flag, so the caller
    // may drop the result early.
    std::thread thread([request, url, limits = limits_, closing = closing_] { request->run(url, limits, *closing); });
    workers_.push_back({request, std::move(thread)});
    return request;
}

namespace {
class FailedRequest final : public WebRequest {
public:
    // Finished from the start, so callers handle it like any other failed request.
    FailedRequest() { finish(false, {}, "offline: no network requests in this run"); }
};
}  // namespace

std::shared_ptr<const WebRequest> OfflineWebClient::get(const std::string&) { return std::make_shared<FailedRequest>(); }

}  // namespace ka
