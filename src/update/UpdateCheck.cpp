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

std::string InstallQuestion(Language language)
{
    // The box breaks its lines at LF.
    return std::string(UpdateTexts::QuestionLead.Pick(language)) + "\"" + std::string(AgentName) + "\"" +
           std::string(UpdateTexts::QuestionTail.Pick(language)) + "\n" +
           std::string(UpdateTexts::QuestionAsk.Pick(language));
}

std::string SavingStatus(std::string_view path, Language language)
{
    return std::string(UpdateTexts::SavingLead.Pick(language)) + Quoted(path);
}

std::string SavedStatus(std::string_view path, Language language)
{
    return std::string(UpdateTexts::SavedLead.Pick(language)) + Quoted(path) +
           std::string(UpdateTexts::SavedTail.Pick(language));
}

std::string FolderErrorText(std::string_view folder, Language language)
{
    return std::string(UpdateTexts::FolderError.Pick(language)) + "\"" + std::string(folder) + "\".";
}

ListCheck CheckUpdateList(UpdateSession& session, ListReader& reader)
{
    const Language language = session.InterfaceLanguage;
    ListCheck check;
    ResetListReader(reader);
    session.Host.ShowStatus(std::string(UpdateTexts::Connecting.Pick(language)));
    std::string errorText;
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
        session.Host.ShowStatus(std::string(UpdateTexts::NotFound.Pick(language)));
        check.Outcome = ListOutcome::NoUpdate;
        break;
    case ListVerdict::ListError:
        session.Host.ShowStatus(std::string(UpdateTexts::ListError.Pick(language)));
        break;
    case ListVerdict::Newer:
        check.Outcome = ListOutcome::Newer;
        break;
    }
    return check;
}

DownloadResult DownloadUpdate(UpdateSession& session, const std::string& fileName, const std::string& folder)
{
    const Language language = session.InterfaceLanguage;
    UpdateHost& host = session.Host;
    DownloadResult result;
    if (!IsBareFileName(fileName)) {
        host.ShowStatus(std::string(UpdateTexts::ListError.Pick(language)));
        return result;
    }
    host.ShowStatus(std::string(UpdateTexts::Loading.Pick(language)));
    std::optional<WaitingForServer> waiting(host);
    host.PumpMessages();
    std::vector<std::uint8_t> buffer(DownloadBufferSize);
    std::string errorText;
    FetchOutcome fileOutcome = FetchOutcome::NotReached;
    const std::size_t count = session.Access.DownloadData(session.Server, std::string(UpdateFilesPath) + fileName,
                                                          buffer, errorText, &fileOutcome);
    if (fileOutcome == FetchOutcome::Cancelled) {
        host.ShowStatus(std::string(UpdateTexts::Interrupted.Pick(language)));
        return result;
    }
    if (!errorText.empty()) {
        host.ShowStatus(std::string(UpdateTexts::ErrorLead.Pick(language)) + errorText);
        return result;
    }
    // A short answer is an error page, not an installer.
    if (count < 1024) {
        host.ShowStatus(std::string(UpdateTexts::FileNotFound.Pick(language)));
        return result;
    }
    const std::span<const std::uint8_t> file(buffer.data(), count);

    std::vector<std::uint8_t> signature(SignatureSizeLimit);
    FetchOutcome signatureOutcome = FetchOutcome::NotReached;
    const std::size_t signatureCount = session.Access.DownloadData(
        session.Server, std::string(UpdateFilesPath) + fileName + ".minisig", signature, errorText, &signatureOutcome);
    waiting.reset();
    if (signatureOutcome == FetchOutcome::Cancelled) {
        host.ShowStatus(std::string(UpdateTexts::Interrupted.Pick(language)));
        return result;
    }
    // A signature that could not be fetched for want of a connection says so; one that is not
    // there, too large or not a signature of this file is a mismatch.
    if (signatureOutcome == FetchOutcome::NotReached || signatureOutcome == FetchOutcome::Broken) {
        host.ShowStatus(std::string(UpdateTexts::ErrorLead.Pick(language)) + errorText);
        return result;
    }
    const std::string_view signatureText(reinterpret_cast<const char*>(signature.data()), signatureCount);
    if (signatureCount == 0 || VerifyMinisign(file, signatureText, session.PublicKey) != SignatureVerdict::Valid) {
        host.ShowStatus(std::string(UpdateTexts::SignatureMismatch.Pick(language)));
        return result;
    }

    const std::string path = folder + "/" + fileName;
    host.ShowStatus(SavingStatus(path, language));
    if (!EnsureFolder(folder)) {
        host.ShowFolderError(FolderErrorText(folder, language));
        return result;
    }
    if (const int code = SaveUpdateFile(path, file); code != 0) {
        host.ReportFileError(code, path);
        return result;
    }
    host.ShowStatus(SavedStatus(path, language));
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
