#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The phone's native share sheet for one picture file.
class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    // Offers the file at `path` to the apps that take pictures. Nothing comes back: the sheet
    // reports neither a share nor a cancel.
    virtual void ShareImage(const std::string& path) = 0;
};

// A desktop has no share sheet: the file is only named in the log.
class DesktopShareSheet : public IShareSheet {
public:
    void ShareImage(const std::string& path) override;
};

// Keeps every file handed over, for tests.
class RecordingShareSheet : public IShareSheet {
public:
    std::vector<std::string> shared;
    void ShareImage(const std::string& path) override { shared.push_back(path); }
};

// The share sheet the game uses; DesktopShareSheet until another is installed.
IShareSheet& ShareSheet();
// Replaces it (nullptr puts the desktop one back).
void InstallShareSheet(std::unique_ptr<IShareSheet> sheet);

}  // namespace platform
