#pragma once

#include <QObject>

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "database/FolderSearch.h"

namespace tessaly {

// The search of folders on a thread of its own. What it finds piles up here and is taken on the
// window's thread (Take) whenever Changed comes; one Changed at most waits in the event queue, so a
// search that finds much never floods it.
class FolderSearchRun : public QObject {
    Q_OBJECT

public:
    // More hits than the list can usefully show: the search stops there.
    static constexpr std::size_t MaxHits = 10000;

    explicit FolderSearchRun(QObject* parent = nullptr);
    // Cancels a search still running and waits for its thread.
    ~FolderSearchRun() override;

    // Starts a search over `paths` (a search still running is cancelled and waited for first).
    void Start(std::vector<std::string> paths, int rows, std::function<bool(const KeyRecord&)> matches);
    // Asks the running search to end; Changed follows with Finished set.
    void Cancel();
    bool Running() const { return Busy; }

    struct Progress {
        std::vector<FolderSearchHit> NewHits;
        std::size_t FilesSearched = 0;
        std::size_t Skipped = 0;
        // A path the search was given could not be searched.
        std::vector<std::string> NamedSkipped;
        bool Finished = false;
        bool Cancelled = false;
        // It stopped at MaxHits.
        bool Full = false;
    };
    // What came since the last Take.
    Progress Take();

signals:
    void Changed();

private:
    void Post();
    void Join();

    std::thread Worker;
    std::atomic<bool> CancelFlag{false};
    bool Busy = false;

    std::mutex Lock;
    Progress Pending;         // guarded by Lock
    std::size_t HitCount = 0; // guarded by Lock
    bool Posted = false;      // guarded by Lock
};

} // namespace tessaly
