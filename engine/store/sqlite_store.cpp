// The SQLite store.
#include "engine/store/sqlite_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/core/log.hpp"

namespace ka {

namespace fs = std::filesystem;

namespace {
// "KNOC": marks the file as a Knockabout profile, so a foreign database is never taken over.
constexpr int kApplicationId = 0x4B4E4F43;
// Stored as user_version when an empty file is claimed; a file that already carries the
// application id keeps its own.
constexpr int kSchemaVersion = 1;
// How long SQLite retries a locked database before a call reports it busy.
constexpr int kBusyWaitMs = 2000;

// sqlite3_open_v2 leaves a null handle when it cannot allocate one, hence the fixed text.
std::string sqlite_message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff is 11, SQLITE_CORRUPT. Without the mask such codes would pass for an unreachable file.
bool is_corruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Why a file cannot serve as our profile: damaged (set it aside) or out of reach (leave it alone).
struct Problem {
    enum class Kind { None, Corrupt, OutOfReach } kind = Kind::None;
    std::string text;
    // True means failure, so "if (auto p = step()) return p;" hands the first problem up and
    // carries on otherwise.
    explicit operator bool() const { return kind != Kind::None; }
};

// Whatever is not corruption counts as out of reach, so a busy or read-only file is not moved
// aside. The message is copied here because the connection is closed before open() logs it.
Problem from_code(sqlite3* db, int code) {
    return {is_corruption(code) ? Problem::Kind::Corrupt : Problem::Kind::OutOfReach, sqlite_message(db)};
}

Problem exec(sqlite3* db, const std::string& sql) {
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Problem{} : from_code(db, rc);
}

Problem pragma_int(sqlite3* db, const char* sql, long long& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return from_code(db, rc);
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return rc == SQLITE_ROW ? Problem{} : from_code(db, rc);
}

// The full integrity check: the profile is small, and the quick check passes some damaged files.
Problem integrity(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &s, nullptr);
    if (rc != SQLITE_OK) return from_code(db, rc);
    rc = sqlite3_step(s);
    // Copied into a string because finalizing the statement frees the column text.
    std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) return from_code(db, rc);
    if (verdict != "ok") return {Problem::Kind::Corrupt, "integrity check: " + verdict};
    return {};
}

// Checks the file is ours and healthy; a writable one gets its table and settings on first use.
Problem check_and_prepare(sqlite3* db, bool writable) {
    if (auto p = integrity(db)) return p;
    long long app_id = 0, tables = 0;
    if (auto p = pragma_int(db, "PRAGMA application_id", app_id)) return p;
    if (auto p = pragma_int(db, "SELECT count(*) FROM sqlite_master", tables)) return p;
    // A new file has no tables and no id, so it may be claimed; tables under another id mean the
    // data belongs to someone else.
    if (app_id != kApplicationId) {
        if (tables != 0) return {Problem::Kind::Corrupt, "not a Knockabout profile (another program's database)"};
        if (!writable) return {Problem::Kind::OutOfReach, "an empty file that cannot be written"};
        // The id goes in before the table. If the run stops between the two, the next open sees
        // its own id and creates the table; in the other order it would find a table without the
        // id and take the file for a foreign one.
        if (auto p = exec(db, "PRAGMA application_id = " + std::to_string(kApplicationId))) return p;
        if (auto p = exec(db, "PRAGMA user_version = " + std::to_string(kSchemaVersion))) return p;
    }
    if (!writable) return {};
    if (auto p = exec(db, "CREATE TABLE IF NOT EXISTS profile ("
                          " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY) WITHOUT ROWID"))
        return p;
    if (auto p = exec(db, "PRAGMA journal_mode = WAL")) return p;
    // Unlike WAL mode, which the file remembers, this setting belongs to the connection and has to
    // be made on each open.
    return exec(db, "PRAGMA synchronous = NORMAL");
}

// The handle is the caller's to close even when a problem is returned, since SQLite usually
// provides one on failure so that the error can be read.
Problem open_db(const fs::path& path, bool writable, sqlite3*& db) {
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    const int rc = sqlite3_open_v2(path.string().c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return from_code(db, rc);
    sqlite3_extended_result_codes(db, 1);
    // Set before the checks, so that their own queries also wait for a lock.
    sqlite3_busy_timeout(db, kBusyWaitMs);
    return check_and_prepare(db, writable);
}

// A name no earlier broken copy has: the time in milliseconds, and a counter if that is taken too.
fs::path aside_name(const fs::path& path) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    for (int n = 0;; ++n) {
        fs::path candidate = path;
        // Appending to the file name keeps the copy in the same directory, so the rename does not
        // have to cross file systems.
        candidate += ".broken-" + std::to_string(ms) + (n ? "-" + std::to_string(n) : "");
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !ec) return candidate;
    }
}

bool move_aside(const fs::path& path, fs::path& moved_to, std::string& why) {
    moved_to = aside_name(path);
    std::error_code ec;
    fs::rename(path, moved_to, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // SQLite finds these files by the database's name. Left behind, they would sit beside the
    // fresh database, and the set-aside copy would lose commits still in its write-ahead log.
    // Failures are ignored because the main file has already moved.
    for (const char* side : {"-wal", "-shm"}) {
        fs::path from = path, to = moved_to;
        from += side;
        to += side;
        std::error_code ignore;
        if (fs::exists(from, ignore)) fs::rename(from, to, ignore);
    }
    return true;
}
}  // namespace

// Makes at most two passes. A damaged file is moved aside in the first, and the second creates a
// fresh one at the same path; a file out of reach is not moved but tried again read-only. Returns
// nullptr when neither way gives a usable store.
std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link is refused as well. A path with
    // nothing there passes and is created below.
    const auto status = fs::symlink_status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        log::error("profile store " + path.string() + " is not a regular file; left it alone, and this run keeps "
                   "its profile in memory only");
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = path;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        Problem problem = open_db(path, true, db);
        if (!problem) {
            // On success the store owns the connection. On failure adopt() has let go of it, so
            // the close below is the only one.
            if (store->adopt(db)) return store;
            problem = {Problem::Kind::OutOfReach, sqlite_message(db)};
        }
        sqlite3_close(db);

        const bool present = fs::exists(path, ec);
        if (problem.kind == Problem::Kind::OutOfReach) {
            // Busy, read-only or locked: a healthy file must not be touched. Read it if we can.
            db = nullptr;
            // The read-only open repeats the integrity and ownership checks, so a foreign or
            // damaged file is not read either.
            if (present && !open_db(path, false, db) && store->adopt(db)) {
                // With the overlay in place from the start, the setters go straight to memory and
                // do not try the file.
                store->overlay_ = std::make_unique<MemoryStore>();
                log::error("profile store " + path.string() + " cannot be written (" + problem.text +
                           "); running read-only: this run's changes are kept in memory only");
                return store;
            }
            sqlite3_close(db);
            log::error("profile store " + path.string() + " cannot be opened (" + problem.text +
                       "); left it alone, and this run keeps its profile in memory only");
            return nullptr;
        }
        // A fresh file that fails as well ends the attempts, and with no file present there is
        // nothing to move aside.
        if (attempt == 1 || !present) {
            log::error("profile store " + path.string() + " cannot be created (" + problem.text +
                       "); this run keeps its profile in memory only");
            return nullptr;
        }
        fs::path moved;
        std::string why;
        if (!move_aside(path, moved, why)) {
            log::error("profile store " + path.string() + " is damaged (" + problem.text + ") and could not be moved "
                       "aside (" + why + "); left it as it is, and this run keeps its profile in memory only");
            return nullptr;
        }
        store->set_aside_ = moved;
        log::error("profile store " + path.string() + " is damaged (" + problem.text + "); kept it as " +
                   moved.string() + " and started a fresh profile");
    }
    return nullptr;
}

// Takes the connection over only if both statements prepare. Otherwise it finalizes whatever was
// prepared, since sqlite3_close refuses to close a connection with live statements, and leaves the
// handle to the caller.
bool SqliteStore::adopt(sqlite3* db) {
    db_ = db;
    if (prepare()) return true;
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    db_ = nullptr;
    return false;
}

// Fails if the profile table is missing, which a read-only open does not create. The upsert
// replaces kind along with value, so a key can change type.
bool SqliteStore::prepare() {
    return sqlite3_prepare_v3(db_, "SELECT kind, value FROM profile WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                              &select_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_,
                              "INSERT INTO profile(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK;
}

// Statements go before the connection, which would otherwise stay open.
SqliteStore::~SqliteStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

// Switches the store to memory for the rest of the run; an existing overlay makes this a no-op, so
// the switch is logged once. The value being written is not saved here: the setter does that after
// write() returns.
void SqliteStore::went_bad(int code, const std::string& what) const {
    if (overlay_) return;
    overlay_ = std::make_unique<MemoryStore>();
    if (is_corruption(code))
        log::error("profile store " + path_.string() + " went bad while " + what + " (" + sqlite_message(db_) +
                   "); this run's changes are kept in memory only, and the file is set aside at the next start");
    else
        log::error("profile store " + path_.string() + " takes no more writes (" + sqlite_message(db_) +
                   "); this run's changes are kept in memory only");
}

namespace {
// Resets the shared select when a read is done, so no read transaction stays open between frames
// (an open one would keep the write-ahead log from being checkpointed).
struct ResetAfter {
    sqlite3_stmt* s;
    ~ResetAfter() { sqlite3_reset(s); }
};
}  // namespace

// Returns the shared select standing on the key's row, or nullptr if the key is missing, has
// another kind or cannot be read. Callers hold a ResetAfter and must copy the value out before it
// runs.
sqlite3_stmt* SqliteStore::row(const std::string& key, ValueKind kind) const {
    // SQLite rejects new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(select_);
    // Kinds are not converted: a key stored as Int gives the fallback when read through get_float.
    if (rc == SQLITE_ROW) return sqlite3_column_int(select_, 0) == static_cast<int>(kind) ? select_ : nullptr;
    // SQLITE_DONE just means no such key. Of the real errors only corruption turns on the overlay;
    // after a busy read, say, the store keeps using the file.
    if (rc != SQLITE_DONE) {
        log::error("profile store: reading " + key + " failed: " + sqlite_message(db_));
        if (is_corruption(rc)) went_bad(rc, "reading " + key);
    }
    return nullptr;
}

std::int32_t SqliteStore::get_int(const std::string& key, std::int32_t fallback) const {
    // A key in the overlay hides the file's row even if its type differs, so an older value does
    // not show through.
    if (overlay_ && overlay_->has(key)) return overlay_->get_int(key, fallback);
    ResetAfter reset{select_};
    auto* s = row(key, ValueKind::Int);
    return s ? static_cast<std::int32_t>(sqlite3_column_int64(s, 1)) : fallback;
}

float SqliteStore::get_float(const std::string& key, float fallback) const {
    if (overlay_ && overlay_->has(key)) return overlay_->get_float(key, fallback);
    ResetAfter reset{select_};
    auto* s = row(key, ValueKind::Float);
    return s ? static_cast<float>(sqlite3_column_double(s, 1)) : fallback;
}

// The text belongs to the statement, so the returned string is built before ResetAfter resets it.
// The byte count is asked for after the text, when it refers to the UTF-8 form. A null value gives
// an empty string, not the fallback.
std::string SqliteStore::get_string(const std::string& key, const std::string& fallback) const {
    if (overlay_ && overlay_->has(key)) return overlay_->get_string(key, fallback);
    ResetAfter reset{select_};
    auto* s = row(key, ValueKind::String);
    if (!s) return fallback;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1))) : std::string();
}

// Ignores the kind, so it can be true where a getter returns its fallback. A failed read counts as
// absent.
bool SqliteStore::has(const std::string& key) const {
    if (overlay_ && overlay_->has(key)) return true;
    ResetAfter reset{select_};
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(select_) == SQLITE_ROW;
}

// bind_value fills parameter 3, the only one whose type varies. Any failure, a lock outlasting the
// busy wait included, turns on the overlay for the rest of the run.
void SqliteStore::write(const std::string& key, ValueKind kind, const std::function<void(sqlite3_stmt*)>& bind_value) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    bind_value(upsert_);
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) {
        log::error("profile store: writing " + key + " failed: " + sqlite_message(db_));
        went_bad(rc, "writing " + key);
    }
    sqlite3_reset(upsert_);
}

void SqliteStore::set_int(const std::string& key, std::int32_t value) {
    if (overlay_) return overlay_->set_int(key, value);
    write(key, ValueKind::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
    // The overlay can only exist here if write() has just failed and created it. Storing the value
    // again keeps it: if set_int("a", 5) fails on disk, get_int("a") still returns 5 from memory.
    if (overlay_) overlay_->set_int(key, value);
}
void SqliteStore::set_float(const std::string& key, float value) {
    if (overlay_) return overlay_->set_float(key, value);
    write(key, ValueKind::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
    if (overlay_) overlay_->set_float(key, value);
}
void SqliteStore::set_string(const std::string& key, const std::string& value) {
    if (overlay_) return overlay_->set_string(key, value);
    // Capturing by reference is enough because write() calls the lambda before it returns.
    write(key, ValueKind::String, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
    if (overlay_) overlay_->set_string(key, value);
}

// Merges file and overlay, the overlay winning. With a and c in the file and b and c in the
// overlay, the result is a from the file, then b and c from memory. If the query cannot be
// prepared, only overlay entries are returned.
std::vector<StoredValue> SqliteStore::entries() const {
    std::vector<StoredValue> out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM profile ORDER BY key", -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            StoredValue v;
            v.key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (overlay_ && overlay_->has(v.key)) continue;
            switch (static_cast<ValueKind>(sqlite3_column_int(s, 1))) {
                case ValueKind::Int: v.value = static_cast<std::int32_t>(sqlite3_column_int64(s, 2)); break;
                case ValueKind::Float: v.value = static_cast<float>(sqlite3_column_double(s, 2)); break;
                case ValueKind::String: {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                    v.value = std::string(t ? t : "");
                    break;
                }
                // Continues the row loop, leaving out a row whose kind is unknown.
                default: continue;
            }
            out.push_back(std::move(v));
        }
    }
    sqlite3_finalize(s);
    if (overlay_) {
        auto mine = overlay_->entries();
        out.insert(out.end(), mine.begin(), mine.end());
        // Overlay entries were appended after the file's rows, so key order has to be restored.
        std::sort(out.begin(), out.end(), [](const StoredValue& a, const StoredValue& b) { return a.key < b.key; });
    }
    return out;
}

}  // namespace ka
