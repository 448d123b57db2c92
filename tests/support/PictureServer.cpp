/*
 * Answers picture requests on the server's threads while the test reads counts and adds failures
 * from its own, so the mutex guards both containers. Both routes share one handler, keyed by the
 * id or name in the path.
 */
#include "support/PictureServer.h"

#include "support/PictureBytes.h"

namespace testsupport {

PictureServer::PictureServer() {
    auto answer = [this](const std::string& key, const httplib::Request& req, httplib::Response& res) {
        bool fails = false;
        {
            // The lock ends before the wait below, so a test can still read the counts while
            // answers are held. A held request is already counted.
            std::lock_guard lock(mutex_);
            ++requests_[req.path];
            fails = failing_.count(key) > 0;
        }
        if (hold_) http_.Hold();
        if (fails) {
            res.status = 500;
            return;
        }
        res.set_content(PngBytes(4, 4, engine::Color32(Shade(key), 0, 0)), "image/png");
    };
    http_.server().Get(R"(/([^/]+)/picture)", [answer](const httplib::Request& req, httplib::Response& res) {
        answer(req.matches[1], req, res);
    });
    http_.server().Get(R"(/file/([^/]+))", [answer](const httplib::Request& req, httplib::Response& res) {
        answer(req.matches[1], req, res);
    });
    http_.Start();
}

int PictureServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

int PictureServer::TotalRequests() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [path, count] : requests_) total += count;
    return total;
}

void PictureServer::Fail(const std::string& idOrName) {
    std::lock_guard lock(mutex_);
    failing_.insert(idOrName);
}

// A stable hash mapped to 40 to 239, used as the red channel. For "a": 17 * 31 + 97 = 624, 624 %
// 200 = 24, so the shade is 64.
uint8_t PictureServer::Shade(const std::string& idOrName) {
    unsigned sum = 17;
    for (char c : idOrName) sum = sum * 31 + static_cast<unsigned char>(c);
    return static_cast<uint8_t>(40 + sum % 200);
}

}  // namespace testsupport
