// The store on SQLite in WAL mode: one statement per write, so a value written before the app is
// paused survives it being killed. A corrupt or foreign file is moved aside (never deleted) and a
// fresh profile starts.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/store/store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace ka {

class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the store at path. Never throws for a bad file: it is set aside and replaced.
    // Returns nullptr only when no store can be created there at all (an unwritable folder), logged.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& path);
    ~SqliteStore() override;

    std::int32_t get_int(const std::string& key, std::int32_t fallback = 0) const override;
    float get_float(const std::string& key, float fallback = 0) const override;
    std::string get_string(const std::string& key, const std::string& fallback = "") const override;
    void set_int(const std::string& key, std::int32_t value) override;
    void set_float(const std::string& key, float value) override;
    void set_string(const std::string& key, const std::string& value) override;
    bool has(const std::string& key) const override;
    std::vector<StoredValue> entries() const override;

    // Where a damaged file was moved to during open, if one was.
    const std::optional<std::filesystem::path>& set_aside() const { return set_aside_; }

private:
    SqliteStore() = default;
    bool prepare();
    sqlite3_stmt* row(const std::string& key, ValueKind kind) const;
    void write(const std::string& key, ValueKind kind, const std::function<void(sqlite3_stmt*)>& bind_value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::filesystem::path path_;
    std::optional<std::filesystem::path> set_aside_;
};

}  // namespace ka
