/*
 * Turns a relative name without extension into a file under one folder, then reads, lists or
 * replaces it. LoadBytes and LoadJson build on LoadText, which calls Locate and then ReadWhole.
 * CheckPath judges the text of a path before the disk is touched, while CheckInside judges the
 * resolved location, since a link can lead elsewhere even when the text has no "..". Only the
 * folder name is kept between calls, so each lookup searches the disk again.
 */
#include "engine/ResourceRoot.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 8> kPreferred = {".json", ".txt", ".xml", ".bytes",
                                                        ".csv",  ".png", ".jpg", ".jpeg"};

// Gives the index in kPreferred, lower being better; an unlisted extension gets 8, behind all
// listed ones. The match is case-sensitive, so ".JSON" also ranks 8.
size_t Rank(const std::string& extension) {
    auto it = std::find(kPreferred.begin(), kPreferred.end(), extension);
    return static_cast<size_t>(std::distance(kPreferred.begin(), it));
}

Result<std::string> ReadWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure{"cannot open " + file};
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Failure{"cannot read " + file};
    return data;
}

std::string Joined(std::string_view folder, const std::string& name) {
    return folder.empty() ? name : std::string(folder) + "/" + name;
}

}  // namespace

Result<void> ResourceRoot::CheckPath(std::string_view path) {
    auto refuse = [&](const char* why) {
        return Result<void>::Fail("Resource path '" + std::string(path) + "' refused: " + why);
    };
    if (path.empty()) return refuse("empty");
    if (path.front() == '/') return refuse("absolute");
    // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
    // stop before it.
    if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) {
        return refuse("backslash, colon or NUL");
    }
    size_t start = 0;
    // The bound is <= so that the part after a final slash is visited too: "a/" gives "a" and then
    // an empty part ending at size(), which is allowed, while "a//b" has its empty part before the
    // end and is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") return refuse("leaves the folder");
        if (part == ".") return refuse("has a '.' part");
        if (part.empty() && end != path.size()) return refuse("has an empty part");
        start = end + 1;
    }
    return {};
}

Result<void> ResourceRoot::CheckInside(const std::string& file) const {
    std::error_code ec;
    // weakly_canonical follows links in the part of the path that exists and accepts a missing
    // tail, so Write can check a target that is not there yet.
    fs::path root = fs::weakly_canonical(folder_, ec);
    fs::path real = fs::weakly_canonical(file, ec);
    if (ec) return Failure{"cannot resolve " + file};
    // A folder given as "/data/" may otherwise end in an empty component that has no match in the
    // file's path.
    if (!root.has_filename()) root = root.parent_path();
    // Compares whole components, not characters, so /data/res2 does not count as inside /data/res.
    auto [rootEnd, realIt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (rootEnd != root.end()) return Failure{"Resource file " + file + " lies outside " + folder_};
    return {};
}

Result<std::string> ResourceRoot::Locate(std::string_view path) const {
    if (auto checked = CheckPath(path); !checked) {
        Log::Warning(checked.error());
        return Failure{checked.error()};
    }
    fs::path relative(path);
    fs::path dir = fs::path(folder_) / relative.parent_path();
    std::string stem = relative.filename().string();
    std::string best;
    std::string bestExtension;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        fs::path name = it->path().filename();
        if (name.stem().string() != stem) continue;
        std::string extension = name.extension().string();
        bool better = best.empty() || Rank(extension) < Rank(bestExtension) ||
                      (Rank(extension) == Rank(bestExtension) && extension < bestExtension);
        if (better) {
            best = it->path().string();
            bestExtension = extension;
        }
    }
    // For "level12.json" the wanted stem is "level12.json" itself, which the stem "level12" of
    // that file does not match, so the path is tried literally once the search finds nothing.
    if (best.empty()) {
        fs::path exact = fs::path(folder_) / relative;
        if (fs::is_regular_file(exact, ec)) best = exact.string();
    }
    if (best.empty()) return Failure{"Resource '" + std::string(path) + "' not found in " + folder_};
    // Only the winner is checked; if it is a link leading outside, the lookup fails and does not
    // fall back to the next extension.
    if (auto inside = CheckInside(best); !inside) return Failure{inside.error()};
    return best;
}

Result<std::string> ResourceRoot::LoadText(std::string_view path) const {
    auto file = Locate(path);
    if (!file) return Failure{file.error()};
    auto data = ReadWhole(*file);
    if (!data) return Failure{"Resource '" + std::string(path) + "': " + data.error()};
    return data;
}

Result<Bytes> ResourceRoot::LoadBytes(std::string_view path) const {
    auto text = LoadText(path);
    if (!text) return Failure{text.error()};
    return Bytes(text->begin(), text->end());
}

Result<Json> ResourceRoot::LoadJson(std::string_view path) const {
    auto text = LoadText(path);
    if (!text) return Failure{text.error()};
    auto json = JsonRecord::ParseText(*text);
    if (!json) return Failure{"Resource '" + std::string(path) + "': " + json.error()};
    return json;
}

Result<std::vector<ResourceEntry>> ResourceRoot::List(std::string_view folder) const {
    if (!folder.empty()) {
        // One trailing slash is dropped, so "Game/" lists like "Game" and entry paths get no
        // double slash; "/" becomes empty and CheckPath refuses it.
        if (folder.back() == '/') folder.remove_suffix(1);
        if (auto checked = CheckPath(folder); !checked) return Failure{checked.error()};
    }
    fs::path dir = fs::path(folder_) / fs::path(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return Failure{"Resource folder '" + std::string(folder) + "' not found in " + folder_};
    if (auto inside = CheckInside(dir.string()); !inside) return Failure{inside.error()};
    std::vector<ResourceEntry> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path name = it->path().filename();
        if (it->is_directory(ec)) {
            entries.push_back({name.string(), Joined(folder, name.string()), "", true});
        } else if (it->is_regular_file(ec)) {
            std::string stem = name.stem().string();
            // Files sharing a stem give one entry each with the same path, which Locate then
            // resolves to the best-ranked extension.
            entries.push_back({stem, Joined(folder, stem), name.extension().string(), false});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const ResourceEntry& a, const ResourceEntry& b) {
        // Names compare character by character, so level10 comes before level2.
        return a.name != b.name ? a.name < b.name : a.extension < b.extension;
    });
    return entries;
}

Result<void> ResourceRoot::Write(std::string_view pathWithExtension, ByteView data) const {
    if (auto checked = CheckPath(pathWithExtension); !checked) return checked;
    fs::path target = fs::path(folder_) / fs::path(pathWithExtension);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return Failure{"cannot create " + target.parent_path().string() + ": " + ec.message()};
    if (auto inside = CheckInside(target.string()); !inside) return inside;
    std::string temp = target.string() + ".part";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure{"cannot write " + temp + ": " + std::strerror(errno)};
    size_t done = 0;
    while (done < data.size()) {
        // write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on
        // from done; empty data skips it and gives an empty file.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // fsync comes before the rename, so the target's name is not moved onto data that has not been
    // flushed.
    bool ok = done == data.size() && ::fsync(fd) == 0;
    // close stands to the left of && so that the descriptor is released even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        fs::remove(temp, ec);
        return Failure{"cannot write " + temp};
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return Failure{"cannot replace " + target.string()};
    }
    return {};
}

}  // namespace engine
