/*
 * Keeps the missing template's path twice, inside the what() text for logs and as a plain string
 * for callers.
 */
#pragma once

#include <stdexcept>
#include <string>

// No seasonal template at the resource path.
class SeasonalSkinException : public std::runtime_error {
public:
    explicit SeasonalSkinException(const std::string& path)
        : std::runtime_error("Seasonal skin template not found at path: " + path), path_(path) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
