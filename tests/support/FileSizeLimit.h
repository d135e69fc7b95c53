#pragma once

#include <sys/resource.h>

#include <csignal>

namespace tessaly::test {

// While it lives, a file this process writes cannot grow past `bytes`: the write that would pass it
// fails (EFBIG), as on a full disk, instead of the process being killed by SIGXFSZ. The old limit
// and signal handler come back at the end of the scope, whatever the test did.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : PreviousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        Set = ::getrlimit(RLIMIT_FSIZE, &Previous) == 0;
        if (Set) {
            rlimit small = Previous;
            small.rlim_cur = bytes;
            Set = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
        }
    }
    ~FileSizeLimit()
    {
        if (Set) {
            ::setrlimit(RLIMIT_FSIZE, &Previous);
        }
        std::signal(SIGXFSZ, PreviousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set: the test cannot show what it means to.
    bool Active() const { return Set; }

private:
    void (*PreviousHandler)(int);
    rlimit Previous{};
    bool Set = false;
};

} // namespace tessaly::test
