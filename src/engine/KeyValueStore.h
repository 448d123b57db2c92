#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class App;

// The small store the platform keeps on the device: text, 32-bit integer and 32-bit float values
// by key. One SQLite file (WAL mode); the whole contents live in memory, and writes since the
// last flush are written in one transaction by Save(), when the application pauses and when it
// quits. A process that dies between a write and the next flush loses only the unflushed
// writes. A damaged or foreign file is moved aside (with a log line) and the store starts empty;
// a good file is never overwritten or truncated, nor is one a newer version of the game made.
class KeyValueStore {
public:
    static constexpr const char* DefaultFileName = "prefs.sqlite";

    // Opens (or creates) `folder`/`fileName`. Never fails: when even a fresh file cannot be made
    // the store keeps working in memory and says so in the log.
    explicit KeyValueStore(const std::string& folder, const std::string& fileName = DefaultFileName);
    // The same, with flushes that do not wait for the disk from the file's creation on (see
    // SetSyncToDisk).
    enum class Sync { ToDisk, Off };
    KeyValueStore(const std::string& folder, const std::string& fileName, Sync sync);
    // Flushes what is pending.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A key that holds a value of another kind reads as missing.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool HasKey(std::string_view key) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending change in one transaction. False (and the changes stay pending for the
    // next try) when the disk refuses them.
    bool Save();

    // Flushes on pause and at quit of `app`; done by the constructor when an App is running.
    void AttachToApp(App& app);
    void DetachFromApp();
    bool attached() const { return app_ != nullptr; }

    // Whether a flush waits for the disk (the default). Off only for stores thrown away with
    // their folder, such as a simulated run's: a crash may then lose or tear the last writes.
    void SetSyncToDisk(bool on);

    const std::string& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }
    // The file was made by a newer version of the game: it is left as it is and nothing of this
    // run is saved.
    bool writtenByNewerVersion() const { return writtenByNewerVersion_; }
    size_t PendingCount() const;

private:
    using Value = std::variant<std::string, int32_t, float>;

    void Open();
    bool OpenFile(std::string& why);
    bool CheckFile(std::string& why, bool& damaged);
    bool LoadAll(std::string& why, bool& damaged);
    void MoveAside(const std::string& why);
    void CloseDb();
    void Set(std::string_view key, Value value);
    bool Flush();

    std::string path_;
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys changed since the last flush: a value to write, or none for a delete.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    bool writtenByNewerVersion_ = false;
    bool syncToDisk_ = true;
    App* app_ = nullptr;
    uint64_t pauseToken_ = 0;
    uint64_t quitToken_ = 0;
};

}  // namespace engine
