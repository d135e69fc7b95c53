#include "ui/search/FolderSearchRun.h"

#include <QMetaObject>

#include <utility>

namespace tessaly {

FolderSearchRun::FolderSearchRun(QObject* parent) : QObject(parent)
{
}

FolderSearchRun::~FolderSearchRun()
{
    Join();
}

void FolderSearchRun::Join()
{
    CancelFlag = true;
    if (Worker.joinable()) {
        Worker.join();
    }
}

void FolderSearchRun::Start(std::vector<std::string> paths, int rows, std::function<bool(const KeyRecord&)> matches)
{
    Join();
    {
        const std::lock_guard guard(Lock);
        Pending = Progress{};
        HitCount = 0;
        Posted = false;
    }
    CancelFlag = false;
    Busy = true;
    FolderSearchRequest request;
    request.Paths = std::move(paths);
    request.Rows = rows;
    request.Matches = std::move(matches);
    request.Cancel = &CancelFlag;
    Worker = std::thread([this, request = std::move(request)] {
        FolderSearchCallbacks callbacks;
        callbacks.Hit = [this](const FolderSearchHit& hit) {
            const std::lock_guard guard(Lock);
            if (HitCount == MaxHits) {
                Pending.Full = true;
                CancelFlag = true;
                return;
            }
            ++HitCount;
            Pending.NewHits.push_back(hit);
            Post();
        };
        callbacks.Skipped = [this](const FolderSearchSkipped& skipped) {
            const std::lock_guard guard(Lock);
            ++Pending.Skipped;
            if (skipped.Named) {
                Pending.NamedSkipped.push_back(skipped.Path);
            }
            Post();
        };
        callbacks.Searched = [this](const std::string&) {
            const std::lock_guard guard(Lock);
            ++Pending.FilesSearched;
            Post();
        };
        const FolderSearchResult result = SearchFolders(request, callbacks);
        const std::lock_guard guard(Lock);
        Pending.Finished = true;
        Pending.Cancelled = result.Cancelled && !Pending.Full;
        Post();
    });
}

void FolderSearchRun::Cancel()
{
    CancelFlag = true;
}

void FolderSearchRun::Post()
{
    if (Posted) {
        return;
    }
    Posted = true;
    QMetaObject::invokeMethod(
        this, [this] { emit Changed(); }, Qt::QueuedConnection);
}

FolderSearchRun::Progress FolderSearchRun::Take()
{
    Progress taken;
    {
        const std::lock_guard guard(Lock);
        taken.NewHits.swap(Pending.NewHits);
        taken.NamedSkipped.swap(Pending.NamedSkipped);
        taken.FilesSearched = Pending.FilesSearched;
        taken.Skipped = Pending.Skipped;
        taken.Finished = Pending.Finished;
        taken.Cancelled = Pending.Cancelled;
        taken.Full = Pending.Full;
        Posted = false;
    }
    if (taken.Finished && Busy) {
        Busy = false;
        // The thread has nothing left to do but return.
        if (Worker.joinable()) {
            Worker.join();
        }
    }
    return taken;
}

} // namespace tessaly
