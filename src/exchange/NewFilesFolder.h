#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessaly {

// Makes `folder` with the folders above it that are missing, each 0755 (less the umask), and
// flushes the entry of each one it made. 0, or the errno of the failure.
int MakeFolders(const std::string& folder);

// Adds new files to one folder, as an export of many small files does: each file appears whole
// under its name or not at all, never in place of a file that is there, and the folder is flushed
// once, by Finish(), rather than after every file. Files start unnamed where the file system allows,
// so a crash leaves nothing behind; elsewhere they are written under a hidden temporary name first.
class NewFilesFolder {
public:
    // False: hidden temporary files from the start, as on a file system without unnamed ones.
    explicit NewFilesFolder(bool unnamed = true) : UnnamedWorks(unnamed) {}
    ~NewFilesFolder();
    NewFilesFolder(const NewFilesFolder&) = delete;
    NewFilesFolder& operator=(const NewFilesFolder&) = delete;

    // 0, or the errno of the failure.
    int Open(const std::string& folder);
    int Fd() const { return DirFd; }

    enum class Outcome {
        Written,
        Taken,  // something has that name already: nothing was written
        Failed, // nothing was written
    };
    struct Failure {
        int Code = 0;  // FileCreateError or FileWriteError
        int Error = 0; // the errno
    };
    // Writes `bytes`, flushed to disk, as the new file `name` of the folder, mode 0666 less the umask.
    Outcome Add(const std::string& name, std::span<const std::uint8_t> bytes, Failure& failure);

    // Flushes the folder, so the names of the files added stay after a crash. 0, or the errno.
    int Finish();

private:
    // False when the file system has no unnamed files (or no way to name them): nothing was done.
    bool AddUnnamed(const std::string& name, std::span<const std::uint8_t> bytes, Failure& failure, Outcome& outcome);
    Outcome AddNamed(const std::string& name, std::span<const std::uint8_t> bytes, Failure& failure);

    int DirFd = -1;
    bool UnnamedWorks = true;
    unsigned Counter = 0;
};

} // namespace tessaly
