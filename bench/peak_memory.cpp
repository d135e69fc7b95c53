// Runs a program and writes the peak resident memory of its process, in KiB, to OUT.
// peak_memory OUT PROGRAM [ARGUMENT...]; the exit status is the program's.
//
// A process started with vfork or posix_spawn carries its parent's high-water mark over the exec, so
// the benchmark's own size would hide the program's; forked from this small process, it starts clean.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        return 2;
    }
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        return 125;
    }
    if (std::FILE* out = std::fopen(argv[1], "w")) {
        std::fprintf(out, "%ld\n", usage.ru_maxrss);
        std::fclose(out);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 126;
}
