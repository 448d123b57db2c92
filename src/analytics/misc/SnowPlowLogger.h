#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "analytics/SnowPlowAnalyticEvent.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

namespace Misc {

// A tester's copy of every record the pipeline forwards, in "LogAnalytics.txt" of the data
// folder; the pipeline writes to it only with the debug switch on and outside the editor. The
// file grows across runs. Appends run on a writer thread of their own, one after another, so
// entries land in the order logged; a failed append loses only itself.
class SnowPlowLogger : public PersistentMonoSingleton<SnowPlowLogger>, public ISelfInstantiatingMonoSingleton {
public:
    static constexpr const char* kFileName = "LogAnalytics.txt";

    ~SnowPlowLogger() override;

    void Log(const std::string& evName, const std::string& version, int32_t priority,
             const FHAnalytics::SnowPlowAnalyticEvent& ev);
    // Hands the file to the share sheet on the phones; the desktop has none, so nothing happens.
    void ShareFile();

    const std::string& path() const { return path_; }
    // Waits until every append started so far has ended (tests, quit).
    void Flush();

    // The text of one entry: the rule, the time stamp, name, version, priority and the parameters
    // as indented JSON, with e-mail addresses masked.
    static std::string Entry(const std::string& evName, const std::string& version, int32_t priority,
                             const engine::Json& parameters, const std::string& timeStamp);
    // "a***@example.com": enough for a tester to tell accounts apart.
    static std::string MaskEmail(const std::string& email);

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void Append(std::string text);
    void Run();
    void Stop();

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    bool warned_ = false;
    std::thread writer_;
};

}  // namespace Misc
