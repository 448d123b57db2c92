/*
 * Drives a SQLite-backed key-value store against real files in a temporary folder: values are set,
 * saved and read back through another store on the same folder, so the checks cover what reached
 * the disk. The first group runs without an app and plants text, foreign databases or altered
 * headers where the store expects its file, to see when it moves a file aside, leaves it alone or
 * works in memory. In that group inner scopes close one store or connection before its bytes are
 * read or another opens the file. The second group checks how pausing, quitting and shutting down
 * an app affect unsaved values.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/KeyValueStore.h"
#include "engine/Prefs.h"
#include "support/EngineFixture.h"
#include "support/TempStore.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using testsupport::TempDir;

namespace {

// Binary mode keeps the bytes exact for the before-and-after comparisons. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream closes when the function returns, so a store opened next
// sees the complete data.
void WriteFile(const fs::path& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// Finds the files the store has set aside, recognised by ".damaged-" in their names.
std::vector<fs::path> MovedAside(const TempDir& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        // SQLite keeps "-wal" and "-shm" files beside a database. Skipping them makes one database
        // count once even when its companions were renamed with it.
        bool journal = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.find(".damaged-") != std::string::npos && !journal) found.push_back(entry.path());
    }
    return found;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    // Many tests provoke errors on purpose, so console output is off while they run; the log
    // capture still counts the messages. The destructor turns the console on whatever its state
    // was before.
    KeyValueStoreTest() { engine::Log::SetConsoleEnabled(false); }
    ~KeyValueStoreTest() override { engine::Log::SetConsoleEnabled(true); }
    // Must name the same file that a store given only the folder opens, since tests plant and
    // compare files through this path.
    fs::path File() const { return dir.path() / KeyValueStore::DefaultFileName; }
    TempDir dir;
    engine::LogCapture log;
};

}  // namespace

TEST_F(KeyValueStoreTest, ValuesSurviveClosingAndReopening) {
    const std::string text = "héllo \"world\"\n\0tail";
    {
        KeyValueStore store(dir.str());
        store.SetString("name", text);
        store.SetString("empty", "");
        store.SetInt("min", std::numeric_limits<int32_t>::min());
        store.SetInt("lives", 5);
        // 0.1 has no exact binary form, so the exact comparison after reopening passes only if the
        // float comes back unchanged. The next value, -3.4e38, lies close to the lowest a float
        // can hold.
        store.SetFloat("volume", 0.1f);
        store.SetFloat("big", -3.4e38f);
        // The same key is written twice with different kinds before one save; the later text must
        // fully replace the number.
        store.SetInt("replaced", 1);
        store.SetString("replaced", "now text");
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.PendingCount(), 0u);
        EXPECT_TRUE(store.persistent());
    }
    KeyValueStore again(dir.str());
    EXPECT_EQ(again.GetString("name"), text);
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_EQ(again.GetString("empty", "default"), "");
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(again.GetInt("lives"), 5);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetFloat("big"), -3.4e38f);
    EXPECT_EQ(again.GetString("replaced"), "now text");
    // Missing keys and keys of another kind give the caller's default.
    EXPECT_FALSE(again.HasKey("nothing"));
    EXPECT_EQ(again.GetInt("nothing", 42), 42);
    EXPECT_EQ(again.GetInt("replaced", -1), -1);
    // Kinds are not converted: the key holds the integer 5, yet asking for a float gives the
    // default 2.5, not 5.0.
    EXPECT_EQ(again.GetFloat("lives", 2.5f), 2.5f);
    EXPECT_EQ(again.GetString("lives", "d"), "d");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The first store is closed before the fork because an SQLite connection must not be carried into
// a child process. The parent opens its own store only after the child is dead.
TEST_F(KeyValueStoreTest, KilledProcessKeepsOnlyWhatWasFlushed) {
    {
        KeyValueStore first(dir.str());
        first.SetInt("old", 1);
        first.SetInt("removed later", 1);
        ASSERT_TRUE(first.Save());
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store(dir.str());
        store.SetInt("flushed", 1);
        store.SetString("changed after flush", "before");
        // The last save before the kill. The changes below it, both deletions included, exist only
        // in the child's memory, and SIGKILL lets no destructor run that could still write them.
        store.Save();
        store.SetString("changed after flush", "after");
        store.SetInt("never flushed", 1);
        store.DeleteKey("removed later");
        store.DeleteAll();
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the signal ended the child; a normal exit would not test a crash.
    ASSERT_TRUE(WIFSIGNALED(status));

    KeyValueStore after(dir.str());
    EXPECT_EQ(after.GetInt("old"), 1);
    EXPECT_EQ(after.GetInt("flushed"), 1);
    EXPECT_EQ(after.GetString("changed after flush"), "before");
    EXPECT_FALSE(after.HasKey("never flushed"));
    // The key is still there because DeleteKey and DeleteAll came after the child's last save.
    // Unsaved deletions are lost just like unsaved writes.
    EXPECT_TRUE(after.HasKey("removed later"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // An abrupt end must not be mistaken for damage, or a crash would cost the player the saved
    // values.
    EXPECT_TRUE(MovedAside(dir).empty());
}

TEST_F(KeyValueStoreTest, DamagedOrForeignFileIsMovedAsideAndTheStoreWorks) {
    // Makes a valid database with someone else's table. SQLite opens it without complaint, so the
    // store has to notice by its contents that the file is not its own.
    auto makeForeign = [](const fs::path& file) {
        sqlite3* db = nullptr;
        sqlite3_open(file.string().c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE photos (id INTEGER); INSERT INTO photos VALUES (1);", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    };
    auto makeCorruptStore = [this](const fs::path& file) {
        {
            KeyValueStore store(dir.str());
            // 500 values of 200 bytes come to about 100,000 bytes, well beyond the 12,288 that the
            // scribbling below reaches.
            for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'x'));
            store.Save();
        }
        std::string bytes = ReadFile(file);
        // Scribble over the second page onward, keeping the header intact.
        for (size_t i = 4096; i < bytes.size() && i < 4096 * 3; ++i) bytes[i] = static_cast<char>(i * 7);
        WriteFile(file, bytes);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"text file",
         [](const fs::path& f) { WriteFile(f, "this is not a database at all, just some text"); }},
        {"random bytes", [](const fs::path& f) { WriteFile(f, std::string(5000, '\x5a')); }},
        {"foreign database", makeForeign},
        {"corrupt store", makeCorruptStore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder. Without emptying it, the file moved aside by the previous
        // case would break the count of one below.
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove(entry.path());
        log.Clear();
        c.make(File());
        // Taken after the file is made and before a store touches it, as the reference for the
        // copy set aside.
        const std::string original = ReadFile(File());

        {
            KeyValueStore store(dir.str());
            EXPECT_TRUE(store.persistent());
            // The corrupt case did save this key, so its absence shows that the store starts
            // afresh and does not salvage values from the damaged file.
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("fresh", 7);
            EXPECT_TRUE(store.Save());
        }
        EXPECT_EQ(log.CountContaining("moved aside", engine::LogLevel::Error), 1);
        auto aside = MovedAside(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), original);  // the old bytes are kept for inspection
        EXPECT_EQ(KeyValueStore(dir.str()).GetInt("fresh"), 7);
    }
}

// A store that does not wait for the disk (a simulated run's) is made, checked and read like
// any other: a new file becomes a store, a text file is moved aside.
TEST_F(KeyValueStoreTest, AStoreThatDoesNotWaitForTheDiskIsMadeAndCheckedLikeAnother) {
    {
        KeyValueStore store(dir.str(), KeyValueStore::DefaultFileName, KeyValueStore::Sync::Off);
        EXPECT_TRUE(store.persistent());
        store.SetInt("lives", 4);
        EXPECT_TRUE(store.Save());
    }
    // Reopened with the default sync setting: the two settings must produce interchangeable files.
    EXPECT_EQ(KeyValueStore(dir.str()).GetInt("lives"), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove(entry.path());
    WriteFile(File(), "not a database");
    {
        KeyValueStore store(dir.str(), KeyValueStore::DefaultFileName, KeyValueStore::Sync::Off);
        EXPECT_TRUE(store.persistent());
        store.SetInt("fresh", 7);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(log.CountContaining("moved aside", engine::LogLevel::Error), 1);
    EXPECT_EQ(MovedAside(dir).size(), 1u);
    EXPECT_EQ(KeyValueStore(dir.str()).GetInt("fresh"), 7);
}

// What a process killed while making its store can leave: our header and no table yet.
TEST_F(KeyValueStoreTest, AStoreKilledWhileItWasMadeIsMadeAgainWithoutComplaint) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().string().c_str(), &db), SQLITE_OK);
        // Sets header values but creates no table. The file already carries the store's mark, so
        // it must be completed quietly and not set aside like a foreign database.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA application_id=1297238870; PRAGMA user_version=1;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    {
        KeyValueStore store(dir.str());
        EXPECT_TRUE(store.persistent());
        store.SetInt("lives", 4);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(KeyValueStore(dir.str()).GetInt("lives"), 4);
    EXPECT_TRUE(MovedAside(dir).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(KeyValueStoreTest, AStoreOfANewerVersionIsLeftUntouchedAndNothingIsSaved) {
    {
        KeyValueStore older(dir.str());
        older.SetString("userData", "from the newer game");
        ASSERT_TRUE(older.Save());
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().string().c_str(), &db), SQLITE_OK);
        // Version 7 is above the 1 used for the store's own header in the previous test. The
        // checkpoint moves the write-ahead log into the main file and empties it, so comparing the
        // main file's bytes later covers the whole change.
        sqlite3_exec(db, "PRAGMA user_version=7; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    const std::string before = ReadFile(File());
    {
        KeyValueStore store(dir.str());
        EXPECT_TRUE(store.writtenByNewerVersion());
        EXPECT_FALSE(store.persistent());
        // Values still work for the running session, but Save returns false because nothing may be
        // written over the newer file.
        store.SetInt("lives", 3);
        EXPECT_EQ(store.GetInt("lives"), 3);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_TRUE(MovedAside(dir).empty());
    EXPECT_EQ(log.CountContaining("newer version", engine::LogLevel::Error), 1);
}

TEST_F(KeyValueStoreTest, UnopenableFileIsLeftAloneAndTheStoreRunsInMemory) {
    // SQLite cannot open a folder as a database. Unlike a damaged file, this is not moved aside;
    // the store reports the problem and keeps its values in memory.
    fs::create_directories(File());  // a folder where the file should be
    KeyValueStore store(dir.str());
    EXPECT_FALSE(store.persistent());
    store.SetInt("lives", 3);
    EXPECT_EQ(store.GetInt("lives"), 3);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(MovedAside(dir).empty());
    EXPECT_EQ(log.CountContaining("in memory only", engine::LogLevel::Error), 1);
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    {
        KeyValueStore store(dir.str());
        for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
        store.Save();
        // The key is already in the file, so its deletion has to be saved as well; the next store
        // checks that it was. Deleting an absent key on the line below has no effect.
        store.DeleteKey("a");
        store.DeleteKey("not there");
        EXPECT_FALSE(store.HasKey("a"));
        store.Save();
    }
    {
        KeyValueStore store(dir.str());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        // Order matters within one batch: the deletion wipes b and c, and the key set after it
        // must remain once both are saved together.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        store.SetInt("after", 2);  // a write after DeleteAll survives it
        store.Save();
    }
    KeyValueStore store(dir.str());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 2);
}

// Supplies the running app and its data folder, which the plain store fixture does without.
class KeyValueStoreAppTest : public testsupport::EngineTest {};

TEST_F(KeyValueStoreAppTest, FlushesOnPauseAndAtQuit) {
    testsupport::TempStore temp;
    temp.store().SetInt("paused", 1);
    // Saying "not paused" must not flush, so one change stays pending. Only the switch to paused
    // brings the count to 0.
    app->SetPaused(false);
    EXPECT_EQ(temp.store().PendingCount(), 1u);
    app->SetPaused(true);
    EXPECT_EQ(temp.store().PendingCount(), 0u);
    EXPECT_EQ(temp.Reopen()->GetInt("paused"), 1);

    temp.store().SetInt("quit", 1);
    app.reset();  // quits
    EXPECT_EQ(temp.Reopen()->GetInt("quit"), 1);
    // The store outlives the App and stays usable.
    temp.store().SetInt("later", 1);
    EXPECT_TRUE(temp.store().Save());
}

TEST_F(KeyValueStoreAppTest, AStoreTouchedWhileTheAppShutsDownStaysDetachedAndOutlivesIt) {
    // Shutdown comes first, so the store is touched when the app can no longer take it on. It
    // stays detached, and the explicit Save below is what writes the value.
    app->Shutdown();
    testsupport::TempStore temp;
    temp.store().SetInt("last", 1);
    EXPECT_FALSE(temp.store().attached());
    app.reset();
    EXPECT_TRUE(temp.store().Save());
    EXPECT_EQ(temp.Reopen()->GetInt("last"), 1);
}

TEST_F(KeyValueStoreAppTest, PrefsOpensInTheDataFolder) {
    // Closing first makes the next call open the store anew, in this test's data folder. No
    // explicit open is needed.
    engine::Prefs::Close();
    engine::Prefs::SetString("greeting", "hi");
    engine::Prefs::SetInt("level", 12);
    engine::Prefs::SetFloat("volume", 0.5f);
    EXPECT_TRUE(engine::Prefs::HasKey("level"));
    EXPECT_EQ(engine::Prefs::GetInt("level"), 12);
    EXPECT_EQ(engine::Prefs::GetFloat("volume"), 0.5f);
    EXPECT_TRUE(engine::Prefs::Save());
    EXPECT_EQ(engine::Prefs::Store().path(), (data.path() / "prefs.sqlite").string());
    engine::Prefs::DeleteKey("greeting");
    EXPECT_EQ(engine::Prefs::GetString("greeting", "none"), "none");
    engine::Prefs::DeleteAll();
    EXPECT_FALSE(engine::Prefs::HasKey("level"));
    engine::Prefs::Close();
    EXPECT_TRUE(fs::exists(data.path() / "prefs.sqlite"));
}
