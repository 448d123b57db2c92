/*
 * Serves files from memory over HTTP and redirects the asset loader to them for the object's
 * lifetime. Requests are answered on the server's threads while the test calls Put and Requested
 * on its own, so `files_` and `requested_` are touched under `mutex_`.
 */
#include "support/LoopbackFileServer.h"

#include "foundation/KAssetLoader.h"

namespace testsupport {

LoopbackFileServer::LoopbackFileServer(std::string_view root, std::string contentType,
                                       std::string_view bundlesFolder)
    : contentType_(std::move(contentType)), savedUrl_(KAssetLoader::bundlesFolderUrl) {
    // The group takes what follows the root: with "/bundles/", a request for "/bundles/a/b.json"
    // looks up "a/b.json". A request for the bare root does not match and is not booked.
    http_.server().Get(std::string(root) + "(.+)",
                       [this](const httplib::Request& request, httplib::Response& response) {
                           const std::string path = request.matches[1].str();
                           std::lock_guard lock(mutex_);
                           // Booked before the lookup, so paths answered with 404 are listed as
                           // well.
                           requested_.push_back(path);
                           auto found = files_.find(path);
                           if (found == files_.end()) {
                               response.status = 404;
                               return;
                           }
                           response.set_content(found->second, contentType_);
                       });
    http_.Start();
    // The URL contains the port, which is known once Start has bound it.
    KAssetLoader::bundlesFolderUrl = http_.Url(bundlesFolder);
}

// `http_` is the last member and so is destroyed first, which joins the server thread before the
// lock and the maps it uses go.
LoopbackFileServer::~LoopbackFileServer() {
    KAssetLoader::bundlesFolderUrl = savedUrl_;
}

void LoopbackFileServer::Put(const std::string& path, std::string content) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(content);
}

std::vector<std::string> LoopbackFileServer::Requested() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

void LoopbackFileServer::ClearRequested() {
    std::lock_guard lock(mutex_);
    requested_.clear();
}

}  // namespace testsupport
