#include "update/UpdateCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "database/AtomicFile.h"
#include "database/FileError.h"

namespace tessaly {

namespace {

std::string Quoted(std::string_view path)
{
    std::string text;
    text.reserve(path.size() + 2);
    text += '"';
    text += path;
    text += '"';
    return text;
}

bool IsWritableFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The host's progress is up for as long as this lives.
class WaitingForServer {
public:
    explicit WaitingForServer(UpdateHost& host) : Host(host) { Host.Waiting(true); }
    ~WaitingForServer() { Host.Waiting(false); }
    WaitingForServer(const WaitingForServer&) = delete;
    WaitingForServer& operator=(const WaitingForServer&) = delete;

private:
    UpdateHost& Host;
};

} // namespace

Message InstallQuestion()
{
    return Message(UpdateTexts::Question).Arg(std::string(AgentName));
}

Message SavingStatus(std::string_view path)
{
    return Message(UpdateTexts::Saving).Arg(Quoted(path));
}

Message SavedStatus(std::string_view path)
{
    return Message(UpdateTexts::Saved).Arg(Quoted(path));
}

Message FolderErrorText(std::string_view folder)
{
    return Message(UpdateTexts::FolderError).Arg(std::string(folder));
}

ListCheck CheckUpdateList(UpdateSession& session, ListReader& reader)
{
    ListCheck check;
    ResetListReader(reader);
    session.Host.ShowStatus(Message(UpdateTexts::Connecting));
    Message errorText;
    bool fetched = false;
    {
        const WaitingForServer waiting(session.Host);
        session.Host.PumpMessages();
        fetched = session.Access.DownloadText(session.Server, UpdateListPath, reader.Text, errorText);
    }
    if (!fetched) {
        session.Host.ShowStatus(errorText);
        return check;
    }
    check.Entry = FindUpdateEntry(reader, OwnVersion);
    switch (check.Entry.Verdict) {
    case ListVerdict::NoUpdate:
        session.Host.ShowStatus(Message(UpdateTexts::NotFound));
        check.Outcome = ListOutcome::NoUpdate;
        break;
    case ListVerdict::ListError:
        session.Host.ShowStatus(Message(UpdateTexts::ListError));
        break;
    case ListVerdict::Newer:
        check.Outcome = ListOutcome::Newer;
        break;
    }
    return check;
}

DownloadResult DownloadUpdate(UpdateSession& session, const std::string& fileName, const std::string& folder)
{
    UpdateHost& host = session.Host;
    DownloadResult result;
    if (!IsBareFileName(fileName)) {
        host.ShowStatus(Message(UpdateTexts::ListError));
        return result;
    }
    host.ShowStatus(Message(UpdateTexts::Loading));
    std::optional<WaitingForServer> waiting(host);
    host.PumpMessages();
    std::vector<std::uint8_t> buffer(DownloadBufferSize);
    Message errorText;
    FetchOutcome fileOutcome = FetchOutcome::NotReached;
    const std::size_t count = session.Access.DownloadData(session.Server, std::string(UpdateFilesPath) + fileName,
                                                          buffer, errorText, &fileOutcome);
    if (fileOutcome == FetchOutcome::Cancelled) {
        host.ShowStatus(Message(UpdateTexts::Interrupted));
        return result;
    }
    if (!errorText.Empty()) {
        host.ShowStatus(Message(UpdateTexts::Error).Arg(errorText));
        return result;
    }
    // A short answer is an error page, not an installer.
    if (count < 1024) {
        host.ShowStatus(Message(UpdateTexts::FileNotFound));
        return result;
    }
    const std::span<const std::uint8_t> file(buffer.data(), count);

    std::vector<std::uint8_t> signature(SignatureSizeLimit);
    FetchOutcome signatureOutcome = FetchOutcome::NotReached;
    const std::size_t signatureCount = session.Access.DownloadData(
        session.Server, std::string(UpdateFilesPath) + fileName + ".minisig", signature, errorText, &signatureOutcome);
    waiting.reset();
    if (signatureOutcome == FetchOutcome::Cancelled) {
        host.ShowStatus(Message(UpdateTexts::Interrupted));
        return result;
    }
    // A signature that could not be fetched for want of a connection says so; one that is not
    // there, too large or not a signature of this file is a mismatch.
    if (signatureOutcome == FetchOutcome::NotReached || signatureOutcome == FetchOutcome::Broken) {
        host.ShowStatus(Message(UpdateTexts::Error).Arg(errorText));
        return result;
    }
    const std::string_view signatureText(reinterpret_cast<const char*>(signature.data()), signatureCount);
    if (signatureCount == 0 || VerifyMinisign(file, signatureText, session.PublicKey) != SignatureVerdict::Valid) {
        host.ShowStatus(Message(UpdateTexts::SignatureMismatch));
        return result;
    }

    const std::string path = folder + "/" + fileName;
    host.ShowStatus(SavingStatus(path));
    if (!EnsureFolder(folder)) {
        host.ShowFolderError(FolderErrorText(folder));
        return result;
    }
    if (const int code = SaveUpdateFile(path, file); code != 0) {
        host.ReportFileError(code, path);
        return result;
    }
    host.ShowStatus(SavedStatus(path));
    result.Saved = true;
    result.Path = path;
    return result;
}

std::string ChooseDownloadFolder(const std::string& programFolder, const std::string& dataFolder)
{
    const std::string beside = programFolder + "/software";
    if (Exists(beside) ? IsWritableFolder(beside) : IsWritableFolder(programFolder)) {
        return beside;
    }
    return dataFolder + "/software";
}

bool EnsureFolder(const std::string& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode);
    }
    return ::mkdir(folder.c_str(), 0755) == 0 ||
           (errno == EEXIST && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

int SaveUpdateFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    AtomicWriteHooks options;
    // Readable by all, executable by nobody, whatever the umask says; a link of that name is
    // replaced itself, never the file it points at.
    options.Mode = 0644;
    options.FollowLinks = false;
    return WriteFileAtomically(path, bytes, options);
}

} // namespace tessaly
