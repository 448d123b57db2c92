/*
 * Checks an address and, if it is accepted, passes it to the installed opener or to xdg-open.
 * OpenUrl runs IsAllowed before picking either, so a replacement opener also receives accepted
 * addresses only. The opener sits in one static slot shared by all callers, and an empty one
 * selects xdg-open.
 */
#include "foundation/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace {

// An empty result means no valid scheme, which IsAllowed refuses because the list has no empty
// entry. Otherwise the result is as long as the scheme in the address, so its size can index into
// the address.
std::string LowerScheme(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(url.substr(0, colon));
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    for (char& c : scheme) {
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return scheme;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    bool printable = !url.empty() && std::all_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F;
    });
    if (!printable) return false;
    std::string scheme = LowerScheme(url);
    if (std::find(AllowedSchemes.begin(), AllowedSchemes.end(), scheme) == AllowedSchemes.end()) return false;
    if (scheme == "http" || scheme == "https") {
        std::string_view rest = url.substr(scheme.size() + 1);
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    }
    // At least one character must follow the colon: "market:" has 7, which is not more than 6 + 1.
    return url.size() > scheme.size() + 1;
}

bool UrlOpener::OpenUrl(std::string_view url) {
    if (!IsAllowed(url)) {
        std::string scheme = LowerScheme(url);
        engine::Log::Warning("UrlOpener: refused an address with the scheme '" +
                             (scheme.empty() ? std::string("none") : scheme) + "'");
        return false;
    }
    SystemOpener& open = opener();
    bool opened = open ? open(std::string(url)) : OpenWithXdgOpen(std::string(url));
    if (!opened) engine::Log::Warning("UrlOpener: the system could not open the address");
    return opened;
}

void UrlOpener::SetSystemOpener(SystemOpener replacement) {
    opener() = std::move(replacement);
}

UrlOpener::SystemOpener& UrlOpener::opener() {
    static SystemOpener current;
    return current;
}

bool UrlOpener::OpenWithXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    // The argument vector takes writable char pointers, so the texts are copied into local
    // strings.
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so errno is not read; 0 says that the process
    // was started, not that the address was shown.
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::Log::Warning(std::string("UrlOpener: cannot start xdg-open: ") + std::strerror(error));
        return false;
    }
    // xdg-open may wait for the browser; reap it without holding anyone up.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
