// The SQLite store.
#include "engine/store/sqlite_store.hpp"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/core/log.hpp"

namespace ka {

namespace {
// "KNOC": marks the file as a Knockabout profile, so a foreign database is never taken over.
constexpr int kApplicationId = 0x4B4E4F43;
constexpr int kSchemaVersion = 1;

std::string sqlite_message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::optional<long long> pragma_int(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<long long> out;
    if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return out;
}

// Why the file cannot serve as our profile, or empty when it can (creating the table if new).
std::string check_and_prepare(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) != SQLITE_OK) return sqlite_message(db);
    std::string verdict;
    if (sqlite3_step(s) == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else verdict = sqlite_message(db);
    sqlite3_finalize(s);
    if (verdict != "ok") return "integrity check: " + verdict;

    const auto app_id = pragma_int(db, "PRAGMA application_id");
    const auto tables = pragma_int(db, "SELECT count(*) FROM sqlite_master");
    if (!app_id || !tables) return sqlite_message(db);
    if (*app_id != kApplicationId) {
        if (*tables != 0) return "not a Knockabout profile (another program's database)";
        if (!exec(db, ("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str()) ||
            !exec(db, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str()))
            return sqlite_message(db);
    }
    if (!exec(db, "CREATE TABLE IF NOT EXISTS profile ("
                  " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY) WITHOUT ROWID"))
        return sqlite_message(db);
    if (!exec(db, "PRAGMA journal_mode = WAL") || !exec(db, "PRAGMA synchronous = NORMAL")) return sqlite_message(db);
    return {};
}

void move_aside(const std::filesystem::path& path, std::filesystem::path& moved_to) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    moved_to = path;
    moved_to += ".broken-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(path, moved_to, ec);
    for (const char* side : {"-wal", "-shm"}) {
        auto from = path, to = moved_to;
        from += side;
        to += side;
        std::error_code ignore;
        if (std::filesystem::exists(from, ignore)) std::filesystem::rename(from, to, ignore);
    }
    if (ec) log::error("profile store: could not move " + path.string() + " aside: " + ec.message());
}
}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = path;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        std::string problem = rc == SQLITE_OK ? "" : sqlite_message(db);
        if (problem.empty()) {
            sqlite3_busy_timeout(db, 2000);
            problem = check_and_prepare(db);
        }
        if (problem.empty()) {
            store->db_ = db;
            if (store->prepare()) return store;
            problem = sqlite_message(db);
            store->db_ = nullptr;
        }
        sqlite3_close(db);
        if (attempt == 1 || !std::filesystem::exists(path, ec)) {
            log::error("profile store: cannot create " + path.string() + ": " + problem);
            return nullptr;
        }
        std::filesystem::path moved;
        move_aside(path, moved);
        store->set_aside_ = moved;
        log::error("profile store " + path.string() + " is unreadable (" + problem + "); kept it as " +
                   moved.string() + " and started a fresh profile");
    }
    return nullptr;
}

bool SqliteStore::prepare() {
    return sqlite3_prepare_v3(db_, "SELECT kind, value FROM profile WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                              &select_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_,
                              "INSERT INTO profile(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK;
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

namespace {
// Resets the shared select when a read is done, so no read transaction stays open between frames
// (an open one would keep the write-ahead log from being checkpointed).
struct ResetAfter {
    sqlite3_stmt* s;
    ~ResetAfter() { sqlite3_reset(s); }
};
}  // namespace

sqlite3_stmt* SqliteStore::row(const std::string& key, ValueKind kind) const {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return sqlite3_column_int(select_, 0) == static_cast<int>(kind) ? select_ : nullptr;
    if (rc != SQLITE_DONE) log::error("profile store: reading " + key + " failed: " + sqlite_message(db_));
    return nullptr;
}

std::int32_t SqliteStore::get_int(const std::string& key, std::int32_t fallback) const {
    ResetAfter reset{select_};
    auto* s = row(key, ValueKind::Int);
    return s ? static_cast<std::int32_t>(sqlite3_column_int64(s, 1)) : fallback;
}

float SqliteStore::get_float(const std::string& key, float fallback) const {
    ResetAfter reset{select_};
    auto* s = row(key, ValueKind::Float);
    return s ? static_cast<float>(sqlite3_column_double(s, 1)) : fallback;
}

std::string SqliteStore::get_string(const std::string& key, const std::string& fallback) const {
    ResetAfter reset{select_};
    auto* s = row(key, ValueKind::String);
    if (!s) return fallback;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1))) : std::string();
}

bool SqliteStore::has(const std::string& key) const {
    ResetAfter reset{select_};
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(select_) == SQLITE_ROW;
}

void SqliteStore::write(const std::string& key, ValueKind kind, const std::function<void(sqlite3_stmt*)>& bind_value) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    bind_value(upsert_);
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        log::error("profile store: writing " + key + " failed: " + sqlite_message(db_));
    sqlite3_reset(upsert_);
}

void SqliteStore::set_int(const std::string& key, std::int32_t value) {
    write(key, ValueKind::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}
void SqliteStore::set_float(const std::string& key, float value) {
    write(key, ValueKind::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}
void SqliteStore::set_string(const std::string& key, const std::string& value) {
    write(key, ValueKind::String, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

std::vector<StoredValue> SqliteStore::entries() const {
    std::vector<StoredValue> out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM profile ORDER BY key", -1, &s, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(s) == SQLITE_ROW) {
        StoredValue v;
        v.key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        switch (static_cast<ValueKind>(sqlite3_column_int(s, 1))) {
            case ValueKind::Int: v.value = static_cast<std::int32_t>(sqlite3_column_int64(s, 2)); break;
            case ValueKind::Float: v.value = static_cast<float>(sqlite3_column_double(s, 2)); break;
            case ValueKind::String: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                v.value = std::string(t ? t : "");
                break;
            }
            default: continue;
        }
        out.push_back(std::move(v));
    }
    sqlite3_finalize(s);
    return out;
}

}  // namespace ka
