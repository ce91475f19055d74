// Profiles that are damaged, foreign or out of reach: the store never crashes and never loses a file.
// Only real damage is set aside (under a name no earlier copy has); a healthy file that is busy or
// not a file at all is left exactly as it was.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/log.hpp"
#include "engine/store/sqlite_store.hpp"
#include "store/temp_dir.hpp"

using namespace ka;
namespace fs = std::filesystem;

namespace {
using ka::test::TempDir;

// Puts broken, foreign, locked and misplaced files where a profile should be, opens them with
// SqliteStore, and checks what the store gives back, what it logs and what is left on disk. The
// helpers read and write whole files as bytes, so a file set aside can be compared with what was
// there before. Each test works in its own TempDir and captures the log where messages matter.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next line opens it.
void write_all(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A real profile with a few hundred values, closed cleanly, as bytes.
std::string healthy_profile(const fs::path& dir) {
    // The values alone come to 400 times 40, or 16,000 bytes, so the file spans several pages and
    // there is plenty to damage. The store is closed by its inner block before the file is read.
    const fs::path file = dir / "healthy.db";
    {
        auto s = SqliteStore::open(file);
        for (int i = 0; i < 400; ++i) s->set_string("Key_" + std::to_string(i), std::string(40, 'a' + i % 26));
    }
    return read_all(file);
}

// Returns void because the ASSERT macros need it; a failure leaves this helper but not the test
// that called it.
void run_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// SQLite may keep -wal and -shm files beside a database. They are left out, so one profile set
// aside counts as one.
int broken_copies(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".broken-") != std::string::npos &&
            e.path().extension() != ".db-wal" && e.path().string().find("-shm") == std::string::npos &&
            e.path().string().find("-wal") == std::string::npos)
            ++n;
    return n;
}

}  // namespace

TEST(DamagedStore, EveryMutatedFileOpensAsAFreshProfileWithTheOldOneKept) {
    TempDir dir;
    const std::string healthy = healthy_profile(dir.path);
    // The fixed seed gives the same damage on every run.
    std::mt19937 rng(7);
    std::string noise(20000, '\0');
    for (auto& c : noise) c = static_cast<char>(rng());
    std::string scrambled_pages = healthy;
    // Starts at byte 4196, so the first 4096 bytes, SQLite's header among them, stay intact. After
    // that every 97th byte is replaced, about 42 in each 4096.
    for (std::size_t i = 4096 + 100; i < scrambled_pages.size(); i += 97) scrambled_pages[i] = static_cast<char>(rng());
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The SQLite header takes the first 100 bytes of a file, so the third case looks right at the
    // start and the damage has to be found further on.
    const Case cases[] = {
        {"truncated to half", healthy.substr(0, healthy.size() / 2)},
        {"random bytes", noise},
        {"a header and then noise", healthy.substr(0, 100) + noise},
        {"scrambled pages", scrambled_pages},
    };
    for (const auto& c : cases) {
        const fs::path file = dir.path / (std::string(c.what) + ".db");
        write_all(file, c.bytes);
        // A new capture for each case, made before the open, so that exactly one error can be
        // expected below.
        LogCapture log;
        auto s = SqliteStore::open(file);
        ASSERT_TRUE(s) << c.what;
        ASSERT_TRUE(s->set_aside()) << c.what;
        EXPECT_EQ(read_all(*s->set_aside()), c.bytes) << c.what;  // kept byte for byte
        EXPECT_EQ(log.errors(), 1) << c.what;
        EXPECT_TRUE(log.contains("is damaged")) << c.what;
        EXPECT_FALSE(s->read_only()) << c.what;
        // The fresh profile must also take writes, not merely open.
        s->set_int("Gem", 9);
        EXPECT_EQ(s->get_int("Gem"), 9) << c.what;
    }
}

TEST(DamagedStore, StrangeValuesInAHealthyProfileReadAsDefaultsOrAsWritten) {
    TempDir dir;
    const fs::path file = dir.path / "profile.db";
    { auto s = SqliteStore::open(file); }
    // 4 << 20 is 4,194,304 characters, to show that a long value comes back whole.
    const std::string huge(4 << 20, 'g');
    // Plain SQL gets past the store's own typing: text and a blob under number kinds, a number
    // under the string kind, a kind the store does not know, and an integer far beyond 32 bits.
    // The reads of Level and Music expect no particular value; they only have to return.
    run_sql(file, "INSERT INTO profile VALUES ('Gem', 1, 'lots'), ('Music', 2, x'00ff'), ('Name', 3, 42), "
                  "('Odd', 99, 1), ('Level', 1, 9223372036854775807)");
    {
        auto s = SqliteStore::open(file);
        s->set_string("Huge", huge);
    }
    auto s = SqliteStore::open(file);
    ASSERT_TRUE(s);
    // Odd values are not damage, so the file must stay in place.
    EXPECT_FALSE(s->set_aside());
    EXPECT_EQ(s->get_int("Gem", 5), 0);          // text where a number was promised reads as 0, no crash
    EXPECT_EQ(s->get_string("Name", "x"), "42");  // a number written under the string kind reads as its text
    EXPECT_EQ(s->get_int("Odd", 3), 3);           // an unknown kind is never a value of any kind
    EXPECT_EQ(s->get_string("Huge", ""), huge);
    (void)s->get_int("Level", 0);
    (void)s->get_float("Music", 0);
    for (const auto& e : s->entries()) EXPECT_NE(e.key, "Odd");
}

TEST(DamagedStore, ABusyProfileIsLeftAloneAndTheRunGoesOnReadOnly) {
    TempDir dir;
    const fs::path file = dir.path / "profile.db";
    {
        auto s = SqliteStore::open(file);
        s->set_int("Gem", 120);
    }
    const std::string before = read_all(file);
    sqlite3* holder = nullptr;  // another program holds the file locked for writing
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &holder), SQLITE_OK);
    // In WAL mode other connections could still read, so the journal mode is changed first; the
    // exclusive transaction then shuts out readers as well as writers.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA journal_mode = DELETE; PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        auto s = SqliteStore::open(file);
        EXPECT_EQ(broken_copies(dir.path), 0);  // nothing set aside
        // Opening may give nothing or a read-only store. Both are accepted, and the log check
        // below allows a message for either.
        if (s) {
            EXPECT_TRUE(s->read_only());
            s->set_int("Gem", 5);  // kept for this run only
            EXPECT_EQ(s->get_int("Gem"), 5);
        }
        EXPECT_TRUE(log.contains("left it alone") || log.contains("read-only"));
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    // Under locking_mode EXCLUSIVE the lock outlasts the COMMIT and is let go when the connection
    // closes, so this must come before the reopening.
    sqlite3_close(holder);
    auto s = SqliteStore::open(file);
    ASSERT_TRUE(s);
    // Seeing 120 and not 5 also shows that the read-only run wrote nothing to the file.
    EXPECT_EQ(s->get_int("Gem"), 120);  // the saved profile is whole
}

TEST(DamagedStore, APathThatIsNotARegularFileIsRefusedAndLeftAlone) {
    TempDir dir;
    // A folder under the profile's own name, with a file inside to show that its contents are not
    // touched.
    const fs::path folder = dir.path / "profile.db";
    fs::create_directory(folder);
    write_all(folder / "inside.txt", "keep me");
    LogCapture log;
    EXPECT_FALSE(SqliteStore::open(folder));
    EXPECT_FALSE(SqliteStore::open("/dev/null"));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(read_all(folder / "inside.txt"), "keep me");
    EXPECT_TRUE(fs::exists("/dev/null"));
    EXPECT_TRUE(log.contains("not a regular file"));
}

TEST(DamagedStore, TwoBreakagesInTheSameSecondKeepBothCopies) {
    TempDir dir;
    const fs::path file = dir.path / "profile.db";
    // The rounds run fast enough to fall within one second, so a name made from the time alone
    // could repeat and replace an earlier copy. Three rounds must leave three copies.
    for (int i = 0; i < 3; ++i) {
        write_all(file, "garbage number " + std::to_string(i) + std::string(3000, 'x'));
        ASSERT_TRUE(SqliteStore::open(file));
    }
    EXPECT_EQ(broken_copies(dir.path), 3);
}

TEST(DamagedStore, AMissingFolderIsNotCreated) {
    TempDir dir;
    LogCapture log;
    EXPECT_FALSE(SqliteStore::open(dir.path / "no-such-folder" / "profile.db"));
    EXPECT_FALSE(fs::exists(dir.path / "no-such-folder"));
    EXPECT_GE(log.errors(), 1);
}
