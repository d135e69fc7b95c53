// The floor of the folder search: lists the folders for *.db files and reads each file whole with
// one thread per core, doing nothing with the bytes. Plain POSIX and the standard library only.
//
//     find_floor THREADS FOLDER...

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

void List(const std::string& folder, std::vector<std::string>& files)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::size_t length = std::strlen(entry->d_name);
        if (entry->d_name[0] == '.') {
            continue;
        }
        const std::string path = folder + "/" + entry->d_name;
        if (entry->d_type == DT_DIR) {
            List(path, files);
        } else if (length > 3 && std::strcmp(entry->d_name + length - 3, ".db") == 0) {
            files.push_back(path);
        }
    }
    closedir(dir);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return 2;
    }
    const unsigned threads = static_cast<unsigned>(std::atoi(argv[1]));
    std::vector<std::string> files;
    for (int i = 2; i < argc; ++i) {
        List(argv[i], files);
    }
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> bytes{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            std::vector<char> buffer(1 << 16);
            std::size_t read = 0;
            for (std::size_t i; (i = next.fetch_add(1)) < files.size();) {
                const int fd = open(files[i].c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0) {
                    continue;
                }
                for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) {
                    read += static_cast<std::size_t>(n);
                }
                close(fd);
            }
            bytes += read;
        });
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    return bytes.load() != 0 ? 0 : 1;
}
