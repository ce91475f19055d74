// Starts tests/services/https_server.py for one test suite and stops it afterwards.
#pragma once
#include <csignal>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace knockabout::test {

// Runs a local Python HTTPS server as a child process for the life of the object and builds
// addresses on its two ports. The constructor waits for the script to print its process id and
// both ports; without all three numbers running() is false.
class HttpsTestServer {
public:
    HttpsTestServer() {
        // With exec the shell becomes python3, so pclose waits for the server itself.
        const std::string command = "exec python3 " + dir() + "/https_server.py";
        pipe_ = popen(command.c_str(), "r");
        if (pipe_ && std::fscanf(pipe_, "%d %d %d", &pid_, &port_, &wrong_host_port_) != 3) pid_ = 0;
    }
    ~HttpsTestServer() {
        // The signal goes first, since pclose waits until the child has ended.
        if (pid_ > 0) kill(pid_, SIGTERM);
        if (pipe_) pclose(pipe_);
    }
    bool running() const { return pid_ > 0; }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    std::string wrong_host_url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(wrong_host_port_) + path;
    }
    static std::string ca_file() { return dir() + "/certs/ca.pem"; }

private:
    static std::string dir() { return KNOCKABOUT_SOURCE_DIR "/tests/services"; }
    FILE* pipe_ = nullptr;
    int pid_ = 0, port_ = 0, wrong_host_port_ = 0;
};

}  // namespace knockabout::test
