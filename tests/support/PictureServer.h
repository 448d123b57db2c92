#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "support/LoopbackServer.h"

namespace testsupport {

// A social-network picture service on 127.0.0.1: "/<id>/picture?type=square" answers a PNG whose
// colour is the id's, and "/file/<name>" the same for addresses given whole. Ids in `failing`
// answer 500; with `hold` set every answer waits until Release(). Requests are counted by path.
class PictureServer {
public:
    PictureServer();

    std::string BaseUrl() const { return http_.Url("/"); }
    std::string FileUrl(const std::string& name) const { return http_.Url("/file/" + name); }
    // How many requests reached this path ("/<id>/picture" or "/file/<name>").
    int Requests(const std::string& path) const;
    int TotalRequests() const;
    void Fail(const std::string& idOrName);
    void Hold() { hold_ = true; }
    void Release() { http_.Release(); }
    // The colour the server paints for an id or name.
    static uint8_t Shade(const std::string& idOrName);

private:
    LoopbackServer http_;
    mutable std::mutex mutex_;
    std::map<std::string, int> requests_;
    std::set<std::string> failing_;
    bool hold_ = false;
};

}  // namespace testsupport
