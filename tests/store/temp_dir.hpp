// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#pragma once
#include <unistd.h>

#include <filesystem>

namespace ka::test {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        char tmpl[] = "/tmp/knockabout-store-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

}  // namespace ka::test
