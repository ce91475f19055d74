// The store on SQLite. Durability: WAL journal with synchronous=NORMAL and one statement per write, so
// a value written before the app is killed (or crashes) is never lost; only a power cut or an OS crash
// may drop the last few writes. A corrupt or foreign file is moved aside under a unique name (never
// deleted) and a fresh profile starts. A healthy file that cannot be written (busy, read-only) is left
// alone: the store then runs read-only, keeping this run's changes in memory.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/store/memory_store.hpp"
#include "engine/store/store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace ka {

class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the store at path (its folder must exist). Never throws and never loses a file.
    // Returns nullptr, logged, when there is no usable store there at all: the path is not a regular
    // file, nothing can be created or read there, or a damaged file could not be moved aside.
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
    // True when this run's writes stay in memory: the file was busy or read-only at open, or went
    // bad while the game ran.
    bool read_only() const { return overlay_ != nullptr; }

private:
    SqliteStore() = default;
    // Takes the open connection with its statements; false (connection not taken) if they fail.
    bool adopt(sqlite3* db);
    bool prepare();
    sqlite3_stmt* row(const std::string& key, ValueKind kind) const;
    void write(const std::string& key, ValueKind kind, const std::function<void(sqlite3_stmt*)>& bind_value);
    // A write failed, or a read found the file corrupt: this run goes on in memory (a corrupt file is
    // set aside at the next start).
    void went_bad(int code, const std::string& what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::filesystem::path path_;
    std::optional<std::filesystem::path> set_aside_;
    mutable std::unique_ptr<MemoryStore> overlay_;  // this run's writes, when the file takes none
};

}  // namespace ka
