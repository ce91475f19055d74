// The profile store: kinds, defaults, kind mismatch, reopening, damaged files and a kill after a write.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/store/memory_store.hpp"
#include "engine/store/sqlite_store.hpp"
#include "store/temp_dir.hpp"

using namespace ka;
namespace fs = std::filesystem;

namespace {
using ka::test::TempDir;

// Both stores must behave alike.
class StoreSemantics : public testing::TestWithParam<bool> {
protected:
    // Declared before store, so the store is destroyed, and its database closed, before the folder
    // object goes.
    TempDir dir;
    std::unique_ptr<KeyValueStore> store;
    void SetUp() override {
        // The parameter picks the store: true for SQLite on disk, false for memory.
        if (GetParam()) store = SqliteStore::open(dir.path / "profile.db");
        else store = std::make_unique<MemoryStore>();
        // A failure in SetUp keeps the test body from running with a null store.
        ASSERT_TRUE(store);
    }
};
}  // namespace

TEST_P(StoreSemantics, ReadsGiveTheDefaultUntilWrittenAndTheValueAfter) {
    EXPECT_EQ(store->get_int("Gem", 0), 0);
    EXPECT_EQ(store->get_int("LevelPlayer", 1), 1);
    EXPECT_FLOAT_EQ(store->get_float("TimeGiftOnLine", 900), 900);
    EXPECT_EQ(store->get_string("DATENOW", "01/01/0001"), "01/01/0001");
    EXPECT_FALSE(store->has("Gem"));

    store->set_int("Gem", 20);
    // 0.25 has an exact binary form, so no rounding can blur the comparison.
    store->set_float("Music", 0.25f);
    store->set_string("Name", "Tí Nị ✓");
    // The smallest 32-bit integer, written as a subtraction because 2147483648 on its own does not
    // fit an int.
    store->set_int("Neg", -2147483647 - 1);
    EXPECT_EQ(store->get_int("Gem", 0), 20);
    EXPECT_FLOAT_EQ(store->get_float("Music", 1), 0.25f);
    EXPECT_EQ(store->get_string("Name", "Player"), "Tí Nị ✓");
    EXPECT_EQ(store->get_int("Neg"), -2147483647 - 1);
    store->set_int("Gem", 40);  // replaces at once
    EXPECT_EQ(store->get_int("Gem"), 40);
}

TEST_P(StoreSemantics, AKeyReadWithAnotherKindGivesTheDefault) {
    store->set_string("Gem", "lots");
    // There is no conversion between kinds: the caller's default comes back, here 7 and then 1.5,
    // even though the key exists.
    EXPECT_EQ(store->get_int("Gem", 7), 7);
    EXPECT_FLOAT_EQ(store->get_float("Gem", 1.5f), 1.5f);
    store->set_int("Gem", 3);  // rewriting with a new kind takes over
    EXPECT_EQ(store->get_int("Gem", 7), 3);
    // The old text is gone once the key holds an integer, so the string read falls back to "x".
    EXPECT_EQ(store->get_string("Gem", "x"), "x");
    EXPECT_TRUE(store->has("Gem"));
}

TEST_P(StoreSemantics, KeysAreCaseSensitive) {
    store->set_int("Human_0", 1);
    EXPECT_EQ(store->get_int("human_0", 0), 0);
}

// Runs each test above on both stores and names the runs Memory and Sqlite in place of numbers.
INSTANTIATE_TEST_SUITE_P(MemoryAndSqlite, StoreSemantics, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqliteStore, ValuesSurviveReopeningAndAreListedSorted) {
    TempDir dir;
    const auto file = dir.path / "profile.db";
    {
        auto s = SqliteStore::open(file);
        ASSERT_TRUE(s);
        // Written in the order b, a, c, so that the sorted list below cannot come from the order
        // of writing.
        s->set_int("b", 2);
        s->set_float("a", 0.5f);
        s->set_string("c", "three");
    }
    auto s = SqliteStore::open(file);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->set_aside());
    const auto all = s->entries();
    // Checked with ASSERT because the lines below index the list.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "a");
    EXPECT_EQ(all[0].kind(), ValueKind::Float);
    // std::get throws if the value is of another kind, so this checks the stored kind as well as
    // the number.
    EXPECT_EQ(std::get<std::int32_t>(all[1].value), 2);
    EXPECT_EQ(std::get<std::string>(all[2].value), "three");
}

TEST(SqliteStore, AGarbageFileIsKeptAsideAndAFreshProfileStarts) {
    TempDir dir;
    const auto file = dir.path / "profile.db";
    {
        std::ofstream out(file, std::ios::binary);
        // The padding makes the file longer than a bare line of text, about 5,000 bytes with
        // nothing of a database in it.
        out << "this is not a database, it is a shopping list: eggs, milk" << std::string(5000, 'x');
    }
    // The capture has to exist before the open, which is where the damage is logged.
    LogCapture log;
    auto s = SqliteStore::open(file);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->set_aside());
    EXPECT_TRUE(fs::exists(*s->set_aside()));  // the old file is kept, not deleted
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(log.contains("kept it as"));
    EXPECT_EQ(s->get_int("Gem", 0), 0);
    s->set_int("Gem", 5);
    EXPECT_EQ(s->get_int("Gem"), 5);
}

TEST(SqliteStore, AnotherProgramsDatabaseIsNotTakenOver) {
    TempDir dir;
    const auto file = dir.path / "profile.db";
    // This file is a sound SQLite database with a table of another program, so it must be told
    // apart by its contents and not by damage.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE invoices(id INTEGER); INSERT INTO invoices VALUES (42);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    auto s = SqliteStore::open(file);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->set_aside());
    EXPECT_TRUE(log.contains("not a Knockabout profile"));
    // A fresh profile lists nothing, so no row of the other database has come across.
    EXPECT_TRUE(s->entries().empty());
}

TEST(SqliteStore, AnUnwritableLocationIsReportedNotCrashed) {
    LogCapture log;
    // Ordinary programs cannot create folders or files under /proc, so the open has to fail
    // whatever the user's rights.
    auto s = SqliteStore::open("/proc/knockabout/profile.db");
    EXPECT_FALSE(s);
    EXPECT_GE(log.errors(), 1);
}

TEST(SqliteStore, AValueWrittenBeforeAKillSurvivesIt) {
    TempDir dir;
    const auto file = dir.path / "profile.db";
    int ready[2];
    // The pipe lets the child say when its writes are done, so the kill needs no guessed delay.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child is the game: it writes a purchase, says so, then hangs until killed.
        auto s = SqliteStore::open(file);
        // _exit leaves the child without running the test program's exit handlers, which belong to
        // the parent.
        if (!s) _exit(2);
        s->set_int("Gem", 180);
        s->set_int("Human_7", 1);
        const char ok = 'w';
        // Sent only after both set_int calls have returned, so from here on both values must
        // survive.
        if (write(ready[1], &ok, 1) != 1) _exit(3);
        // The child never leaves this loop, so the store's destructor cannot run and save anything
        // late.
        for (;;) pause();
    }
    char got = 0;
    // Blocks until the child's byte arrives; killing it earlier could catch it before the writes.
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    // SIGKILL cannot be caught, so the child gets no chance to flush or close.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is truly gone, and its file locks with it, before the profile is
    // opened again.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    auto s = SqliteStore::open(file);
    ASSERT_TRUE(s);
    // Both values are checked, since the first could be saved and the second lost.
    EXPECT_EQ(s->get_int("Gem", 0), 180);
    EXPECT_EQ(s->get_int("Human_7", 0), 1);
}
