// The web client against a local HTTPS server with its own certificate authority: what it accepts,
// and every answer it must refuse (wrong protocol, wrong host, too big, too slow).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/web_request.hpp"
#include "services/https_test_server.hpp"

using namespace std::chrono_literals;
using knockabout::test::HttpsTestServer;

namespace {

// Runs the curl client against a real local HTTPS server, shared by the suite because starting it
// costs a process. Each test makes its own client from limits(), which trusts the test authority
// and allows 1.5 seconds in total, and fetch() polls until the request is done. The offline client
// is tested apart, without a server.
class WebClient : public testing::Test {
protected:
    static void SetUpTestSuite() { server = new HttpsTestServer(); }
    static void TearDownTestSuite() { delete server; }
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine without python3 reports
        // skips and not failures.
        if (!server->running()) GTEST_SKIP() << "python3 could not start the local HTTPS server";
    }
    static ka::WebLimits limits() {
        ka::WebLimits l;
        l.ca_file = HttpsTestServer::ca_file();
        // Short, so that the case of the silent server ends soon.
        l.total = 1500ms;
        return l;
    }
    // Waits for the answer in real time: the request runs on its own thread.
    static std::shared_ptr<const ka::WebRequest> fetch(ka::WebClient& client, const std::string& url) {
        auto r = client.get(url);
        // Gives up after 1000 waits of 10 ms, about 10 seconds, and returns the request even if it
        // is unfinished. Callers therefore check done() first.
        for (int i = 0; i < 1000 && !r->done(); ++i) std::this_thread::sleep_for(10ms);
        return r;
    }
    static inline HttpsTestServer* server = nullptr;
};

TEST_F(WebClient, AVerifiedAnswerArrivesWholeAndSoDoesOneRedirectWithinHttps) {
    ka::CurlWebClient client(limits());
    for (const char* path : {"/country", "/redirect-https"}) {
        auto r = fetch(client, server->url(path));
        ASSERT_TRUE(r->done()) << path;
        EXPECT_TRUE(r->ok()) << path << ": " << r->error();
        EXPECT_EQ(r->body(), R"({"country": "VN"})") << path;
    }
}

// A refused answer has one form whatever the cause: done, not ok, an error text and no body, so no
// part of a refused body reaches the caller.
TEST_F(WebClient, EveryAnswerOutsideTheBoundsIsAFailedRequest) {
    ka::CurlWebClient client(limits());
    struct Case {
        std::string url, why;
    };
    const Case cases[] = {
        {server->url("/error"), "an error status"},
        {server->url("/redirect-http"), "a redirect to plain http"},
        {server->url("/redirect-file"), "a redirect to a file"},
        {server->url("/redirect-loop"), "more than three redirects"},
        {server->url("/huge"), "a body over the cap"},
        {server->url("/silent"), "a server that never answers"},
        {server->wrong_host_url("/country"), "a certificate for another host"},
        {"http://127.0.0.1:9/country", "plain http"},
        {"file:///etc/passwd", "a file address"},
        {"https://nowhere.invalid/", "a host that does not resolve"},
    };
    for (const auto& c : cases) {
        const auto started = std::chrono::steady_clock::now();
        auto r = fetch(client, c.url);
        ASSERT_TRUE(r->done()) << c.why;
        EXPECT_FALSE(r->ok()) << c.why;
        EXPECT_FALSE(r->error().empty()) << c.why;
        EXPECT_TRUE(r->body().empty()) << c.why;
        // Well above the 1.5 second limit but below the 10 seconds fetch() would wait, so it shows
        // that the client's own limit ended the request.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << c.why;
    }
}

TEST_F(WebClient, WithoutTheTestAuthorityTheLocalCertificateIsRefused) {
    ka::WebLimits l = limits();
    l.ca_file.clear();  // the system's authorities know nothing of the test one
    ka::CurlWebClient client(l);
    auto r = fetch(client, server->url("/country"));
    ASSERT_TRUE(r->done());
    EXPECT_FALSE(r->ok());
}

TEST_F(WebClient, AClientGoingAwayEndsItsRequestsInFlight) {
    const auto started = std::chrono::steady_clock::now();
    {
        ka::WebLimits l = limits();
        // With 20 seconds allowed, ending within 5 can only come from the client's destruction and
        // not from the time limit.
        l.total = 20s;
        ka::CurlWebClient client(l);
        auto r = client.get(server->url("/silent"));
        // Gives the request time to get under way before the client is destroyed at the end of the
        // block.
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(OfflineWebClient, FailsEveryRequestAtOnce) {
    // There is no polling here: the request has to be done by the time get returns.
    ka::OfflineWebClient client;
    auto r = client.get("https://example.org/");
    EXPECT_TRUE(r->done());
    EXPECT_FALSE(r->ok());
}

}  // namespace
