#include "database/ReadAhead.h"

#include <sched.h>

#include "database/DatabaseFile.h"
#include "database/FileError.h"

namespace tessaly {

namespace {

// Anything reported means the file is read again where its messages can be shown.
class Noticer : public FileErrorReporter {
public:
    void ReportFileError(int /*code*/, const std::string& /*path*/) override { Reported = true; }
    void ReportFileFailure(int /*code*/, const std::string& /*path*/, int /*systemError*/) override { Reported = true; }
    bool Reported = false;
};

} // namespace

DatabaseReadAhead::DatabaseReadAhead(std::vector<std::string> paths, int capacity) : Capacity(capacity)
{
    for (std::string& path : paths) {
        if (!path.empty()) {
            Entries.push_back({std::move(path), {}, nullptr});
        }
    }
    if (Entries.empty()) {
        return;
    }
    // The reader starts on another processor than this one: a new thread put beside its maker runs
    // first, and the window being made waited for as long as the files took to read.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int current = sched_getcpu();
    const auto here = static_cast<std::size_t>(current);
    if (current >= 0 && here < CPU_SETSIZE && sched_getaffinity(0, sizeof allowed, &allowed) == 0 &&
        CPU_ISSET(here, &allowed) && CPU_COUNT(&allowed) > 1) {
        CPU_CLR(here, &allowed);
        pthread_attr_setaffinity_np(&attributes, sizeof allowed, &allowed);
    }
    // The thread owns the entries until it is joined; nobody else looks at them before. Without a
    // thread nothing is read ahead: the window reads every file itself.
    Reading = pthread_create(
                  &Reader, &attributes,
                  [](void* self) -> void* {
                      static_cast<DatabaseReadAhead*>(self)->ReadAll();
                      return nullptr;
                  },
                  this) == 0;
    pthread_attr_destroy(&attributes);
}

void DatabaseReadAhead::ReadAll()
{
    for (Entry& entry : Entries) {
        const FileStamp before = StampOf(entry.Path);
        if (!before.Exists()) {
            continue;
        }
        auto slot = std::make_unique<FileSlot>();
        Noticer noticer;
        if (LoadDatabase(entry.Path, *slot, Capacity, true, noticer) && !noticer.Reported &&
            StampOf(entry.Path) == before) {
            entry.Stamp = before;
            slot->Disk = before;
            entry.Slot = std::move(slot);
        }
    }
}

void DatabaseReadAhead::Join()
{
    if (Reading) {
        pthread_join(Reader, nullptr);
        Reading = false;
    }
}

DatabaseReadAhead::~DatabaseReadAhead()
{
    Join();
}

std::unique_ptr<FileSlot> DatabaseReadAhead::Take(const std::string& path, int capacity)
{
    Join();
    for (Entry& entry : Entries) {
        if (entry.Path == path && entry.Slot != nullptr) {
            std::unique_ptr<FileSlot> slot = std::move(entry.Slot);
            if (capacity == Capacity && StampOf(path) == entry.Stamp) {
                return slot;
            }
        }
    }
    return nullptr;
}

} // namespace tessaly
