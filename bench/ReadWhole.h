#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace tessaly::bench {

// A floor of the file loads: the file opened with the given flags and read() into the buffer with
// plain system calls; false unless the buffer filled.
inline bool ReadWhole(const std::string& path, int flags, void* buffer, std::size_t size)
{
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::size_t got = 0;
    while (got < size) {
        const ssize_t count = read(fd, static_cast<char*>(buffer) + got, size - got);
        if (count <= 0) {
            break;
        }
        got += static_cast<std::size_t>(count);
    }
    close(fd);
    return got == size;
}

} // namespace tessaly::bench
