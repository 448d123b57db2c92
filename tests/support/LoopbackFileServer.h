#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "support/LoopbackServer.h"

namespace testsupport {

// A content host on 127.0.0.1: serves the files put in by path below `root` ("/bundles/"), 404 for
// any other, books every path asked for, and points KAssetLoader's bundle folder at `bundlesFolder`
// on itself while alive.
class LoopbackFileServer {
public:
    LoopbackFileServer(std::string_view root, std::string contentType, std::string_view bundlesFolder);
    ~LoopbackFileServer();
    LoopbackFileServer(const LoopbackFileServer&) = delete;
    LoopbackFileServer& operator=(const LoopbackFileServer&) = delete;

    void Put(const std::string& path, std::string content);
    // The paths asked for below the root, in order.
    std::vector<std::string> Requested() const;
    void ClearRequested();

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> requested_;
    std::string contentType_;
    std::string savedUrl_;
    LoopbackServer http_;
};

}  // namespace testsupport
