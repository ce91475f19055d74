// The child journals every write around the store call (begin before, done after) through a pipe;
// the parent knows exactly which writes had returned when the kill came.
#include "durability/kill_harness.hpp"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/store/sqlite_store.hpp"
#include "game/profile/profile.hpp"

namespace knockabout::test {

namespace {

// Forks a game that writes its profile, kills it after a random delay and compares the database
// with what the child reported. In the child, JournalingStore sends a "B" line before each store
// write and a "D" line after it. Once the child is killed, the parent reads the pipe to its end,
// folds the lines into one Expectation per key, checks the file and looks up each key. The file
// stays between rounds, so a new child continues from the data the last one left. Both sides turn
// values into text the same way, so they compare as strings.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        // Doubling backslashes keeps a real line break, sent as \n, apart from a backslash
        // followed by the letter n, sent as \\n.
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// Hexadecimal notation is exact, so 0.5 becomes 0x1p-1 and no rounding can hide or invent a
// difference between two floats.
std::string float_text(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
}

// Writes through to the store, telling the parent before and after each write.
class JournalingStore final : public ka::KeyValueStore {
public:
    // Owns the inner store but only borrows the descriptor, which it never closes.
    JournalingStore(std::unique_ptr<ka::KeyValueStore> inner, int fd) : inner_(std::move(inner)), fd_(fd) {}
    std::int32_t get_int(const std::string& k, std::int32_t f) const override { return inner_->get_int(k, f); }
    float get_float(const std::string& k, float f) const override { return inner_->get_float(k, f); }
    std::string get_string(const std::string& k, const std::string& f) const override {
        return inner_->get_string(k, f);
    }
    void set_int(const std::string& k, std::int32_t v) override {
        around(k, "i", std::to_string(v), [&] { inner_->set_int(k, v); });
    }
    void set_float(const std::string& k, float v) override {
        around(k, "f", float_text(v), [&] { inner_->set_float(k, v); });
    }
    void set_string(const std::string& k, const std::string& v) override {
        around(k, "s", escape(v), [&] { inner_->set_string(k, v); });
    }
    bool has(const std::string& k) const override { return inner_->has(k); }
    std::vector<ka::StoredValue> entries() const override { return inner_->entries(); }

private:
    template <class F>
    void around(const std::string& key, const char* kind, const std::string& value, F write) {
        // The order carries the proof. A kill before "D" leaves the write open, even if the store
        // had already finished it, so the parent accepts the old or the new value; after "D" only
        // the new one will do.
        send("B " + key + " " + kind + " " + value + "\n");
        write();
        send("D\n");
    }
    void send(const std::string& line) {
        std::size_t done = 0;
        while (done < line.size()) {
            // A pipe may take only part of a line, so the rest is sent in further calls. If the
            // pipe fails the child exits, since writes the parent cannot hear of would spoil the
            // comparison.
            const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
            if (n <= 0) _exit(3);
            done += static_cast<std::size_t>(n);
        }
    }
    std::unique_ptr<ka::KeyValueStore> inner_;
    int fd_;
};

// Runs in the forked child and has no normal way out. Failures leave through _exit, which skips
// the exit handlers and stdio buffers inherited from the parent.
[[noreturn]] void play_until_killed(const std::filesystem::path& file, int fd, std::uint64_t seed) {
    ka::log::set_quiet(true);
    auto store = ka::SqliteStore::open(file);
    if (!store) _exit(4);
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.seed = seed;
    config.web = std::make_unique<ka::OfflineWebClient>();
    config.store = std::make_unique<JournalingStore>(std::move(store), fd);
    Runtime game(std::move(config));
    Profile p(game.store());
    for (long round = 0;; ++round) {
        p.set(keys::GamePlay, 1);
        p.set(keys::Round, 0);
        p.set(keys::Map, 2);
        p.set(keys::MapChange, 2);
        if (!game.open("2")) _exit(5);
        // 2400 frames make 40 s of game time, with a payout every 20 frames, so 120 payouts a
        // round.
        for (int frame = 0; frame < 60 * 40; ++frame) {
            game.step(1.f / 60.f);
            // Payouts as the results screens make them: a few keys, often.
            if (frame % 20 == 0) {
                p.add(keys::Gem, 1);
                // The quotes and the line break put the escaping to work: unescaped, the break
                // would split one journal record into two lines.
                p.set(keys::Name, "Runner \"" + std::to_string(round) + "\"\nline two");
            }
        }
    }
}

// What the journal says about one key in one round. With "5" acknowledged and "6" pending, the
// file may hold 5 or 6; 4 counts as a lost write.
struct Expectation {
    std::string kind, acked;            // the last write that returned
    std::optional<std::string> pending;  // a write begun but not returned when the kill came
};

std::string stored_as_text(sqlite3* db, const std::string& key, const std::string& kind) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT kind, value FROM profile WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // Stands for a missing row, so an acknowledged key that has vanished shows up as a mismatch.
    std::string out = "<absent>";
    if (sqlite3_step(s) == SQLITE_ROW) {
        if (kind == "i") out = std::to_string(sqlite3_column_int64(s, 1));
        else if (kind == "f") out = float_text(static_cast<float>(sqlite3_column_double(s, 1)));
        else out = escape(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    }
    sqlite3_finalize(s);
    return out;
}

bool healthy(const std::filesystem::path& file, std::string& why) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        why = "cannot open";
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    // The text belongs to the statement, so it is copied into why before the statement is
    // finalized.
    why = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "no answer";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return why == "ok";
}

}  // namespace

KillReport kill_while_writing(const std::filesystem::path& dir, int kills, std::uint64_t seed) {
    KillReport report;
    const auto file = dir / "profile.db";
    std::mt19937_64 schedule(seed);
    std::uniform_int_distribution<int> delay_ms(20, 900);
    for (int k = 0; k < kills; ++k) {
        int fds[2];
        if (pipe(fds) != 0) {
            report.problems.push_back("no pipe");
            break;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDERR_FILENO);
            // Never returns, so the child cannot fall through into the parent's code. The seed
            // moves with k: seed 11 gives the third child 13.
            play_until_killed(file, fds[1], seed + static_cast<std::uint64_t>(k));
        }
        // The parent has to drop its own write end, or the read loop below would never see the end
        // of the pipe after the child dies.
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms(schedule)));
        kill(child, SIGKILL);
        std::string journal;
        char buf[65536];
        // Bytes already in the pipe outlive the killed writer, so nothing it reported is missing
        // here.
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) journal.append(buf, static_cast<std::size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ++report.kills;

        std::map<std::string, Expectation> expected;
        std::istringstream lines(journal);
        std::string line, open_key;
        while (std::getline(lines, line)) {
            if (line.rfind("B ", 0) == 0) {
                std::istringstream f(line.substr(2));
                std::string key, kind;
                f >> key >> kind;
                std::string value;
                std::getline(f, value);
                // Extraction stops at the space before the value. Just that one is removed, so
                // leading spaces in the value itself survive; the key must hold no whitespace.
                if (!value.empty() && value[0] == ' ') value.erase(0, 1);
                expected[key].kind = kind;
                expected[key].pending = value;
                open_key = key;
            } else if (line == "D" && !open_key.empty()) {
                auto& e = expected[open_key];
                // "B k i 5" followed by "D" makes 5 the acknowledged value of k and leaves nothing
                // pending. A later "B" for k replaces only the pending value until its own "D"
                // arrives.
                e.acked = *e.pending;
                e.pending.reset();
                ++report.writes_seen;
                open_key.clear();
            }
        }

        std::string why;
        // Runs ahead of the store's own open, so it judges the file as the kill left it. A failure
        // ends the whole run, with kills one ahead of reopened.
        if (!healthy(file, why)) {
            report.problems.push_back("kill " + std::to_string(k) + ": integrity check: " + why);
            break;
        }
        {
            ka::log::set_quiet(true);
            // The block closes this store before the plain read-only connection below is opened.
            auto reopened = ka::SqliteStore::open(file);
            if (!reopened || reopened->set_aside() || reopened->read_only()) {
                report.problems.push_back("kill " + std::to_string(k) + ": the store did not reopen as it was");
                break;
            }
        }
        ++report.reopened;
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        for (const auto& [key, e] : expected) {
            if (e.acked.empty() && e.pending) continue;  // never returned: absent or written, both fine
            const std::string now = stored_as_text(db, key, e.kind);
            if (now == e.acked || (e.pending && now == *e.pending)) continue;
            ++report.writes_lost;
            report.problems.push_back("kill " + std::to_string(k) + ": " + key + " is " + now + ", expected " + e.acked);
        }
        sqlite3_close(db);
    }
    return report;
}

}  // namespace knockabout::test
