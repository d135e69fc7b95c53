#pragma once

#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tessaly::test {

// A tmpfs mounted on a folder and filled up, where the test may mount one (root, a mount namespace
// that allows it); unmounted at the end.
class FullFolder {
public:
    explicit FullFolder(const std::string& path) : Path(path)
    {
        std::filesystem::create_directory(path);
        Mounted = ::mount("tessaly-test", path.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (Mounted) {
            std::ofstream fill(path + "/fill", std::ios::binary);
            const std::string block(4096, 'x');
            for (int i = 0; i < 64 && fill.write(block.data(), static_cast<std::streamsize>(block.size())); ++i) {
                fill.flush();
            }
        }
    }
    ~FullFolder()
    {
        if (Mounted) {
            ::umount(Path.c_str());
        }
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool Usable() const { return Mounted; }

private:
    std::string Path;
    bool Mounted = false;
};

// TMPDIR set for the life of the object, then put back.
class TmpdirSetting {
public:
    explicit TmpdirSetting(const std::string& value)
    {
        if (const char* old = std::getenv("TMPDIR")) {
            Old = old;
        }
        ::setenv("TMPDIR", value.c_str(), 1);
    }
    ~TmpdirSetting()
    {
        if (Old) {
            ::setenv("TMPDIR", Old->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    TmpdirSetting(const TmpdirSetting&) = delete;
    TmpdirSetting& operator=(const TmpdirSetting&) = delete;

private:
    std::optional<std::string> Old;
};

// The TMPDIR values a save must not depend on, made in `dir`: a missing folder, a file, and a full
// file system when one can be mounted (`full` then holds it).
inline std::vector<std::pair<std::string, std::string>> BadTmpdirs(const TempDir& dir, std::optional<FullFolder>& full)
{
    WriteBytes(dir.File("plain-file"), {'x'});
    std::vector<std::pair<std::string, std::string>> cases{{"missing folder", dir.File("no-such-folder")},
                                                           {"a file", dir.File("plain-file")}};
    full.emplace(dir.File("full"));
    if (full->Usable()) {
        cases.emplace_back("full file system", dir.File("full"));
    }
    return cases;
}

} // namespace tessaly::test
