#include "update/UpdateCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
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

} // namespace

std::string InstallQuestion(Language language)
{
    // The box breaks its lines at LF.
    return Pick(UpdateTexts::QuestionLead, language) + "\"" + std::string(AgentName) + "\"" +
           Pick(UpdateTexts::QuestionTail, language) + "\n" + Pick(UpdateTexts::QuestionAsk, language);
}

std::string SavingStatus(std::string_view path, Language language)
{
    return Pick(UpdateTexts::SavingLead, language) + Quoted(path);
}

std::string SavedStatus(std::string_view path, Language language)
{
    return Pick(UpdateTexts::SavedLead, language) + Quoted(path) + Pick(UpdateTexts::SavedTail, language);
}

std::string FolderErrorText(std::string_view folder, Language language)
{
    return Pick(UpdateTexts::FolderError, language) + "\"" + std::string(folder) + "\".";
}

ListCheck CheckUpdateList(UpdateSession& session, ListReader& reader)
{
    const Language language = session.InterfaceLanguage;
    ListCheck check;
    ResetListReader(reader);
    session.Host.ShowStatus(Pick(UpdateTexts::Connecting, language));
    session.Host.PumpMessages();
    std::string errorText;
    if (!session.Access.DownloadText(session.Server, UpdateListPath, reader.Text, errorText)) {
        session.Host.ShowStatus(errorText);
        return check;
    }
    check.Entry = FindUpdateEntry(reader, OwnVersion);
    switch (check.Entry.Verdict) {
    case ListVerdict::NoUpdate:
        session.Host.ShowStatus(Pick(UpdateTexts::NotFound, language));
        check.Outcome = ListOutcome::NoUpdate;
        break;
    case ListVerdict::ListError:
        session.Host.ShowStatus(Pick(UpdateTexts::ListError, language));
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
        host.ShowStatus(Pick(UpdateTexts::ListError, language));
        return result;
    }
    host.ShowStatus(Pick(UpdateTexts::Loading, language));
    host.PumpMessages();
    std::vector<std::uint8_t> buffer(DownloadBufferSize);
    std::string errorText;
    const std::size_t count =
        session.Access.DownloadData(session.Server, std::string(UpdateFilesPath) + fileName, buffer, errorText);
    if (!errorText.empty()) {
        host.ShowStatus(Pick(UpdateTexts::ErrorLead, language) + errorText);
        return result;
    }
    // A short answer is an error page, not an installer.
    if (count < 1024) {
        host.ShowStatus(Pick(UpdateTexts::FileNotFound, language));
        return result;
    }
    const std::span<const std::uint8_t> file(buffer.data(), count);

    std::vector<std::uint8_t> signature(SignatureSizeLimit);
    FetchOutcome signatureOutcome = FetchOutcome::NotReached;
    const std::size_t signatureCount = session.Access.DownloadData(
        session.Server, std::string(UpdateFilesPath) + fileName + ".minisig", signature, errorText, &signatureOutcome);
    // A signature that could not be fetched for want of a connection says so; one that is not
    // there, too large or not a signature of this file is a mismatch.
    if (signatureOutcome == FetchOutcome::NotReached || signatureOutcome == FetchOutcome::Broken) {
        host.ShowStatus(Pick(UpdateTexts::ErrorLead, language) + errorText);
        return result;
    }
    const std::string_view signatureText(reinterpret_cast<const char*>(signature.data()), signatureCount);
    if (signatureCount == 0 || VerifyMinisign(file, signatureText, session.PublicKey) != SignatureVerdict::Valid) {
        host.ShowStatus(Pick(UpdateTexts::SignatureMismatch, language));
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
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        return FileCreateError;
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::random_device random;
    std::string tempPath;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // A prefix of the name keeps the temporary name within the length limit.
        tempPath = folder + "." + name.substr(0, 64) + "." + std::to_string(random()) + ".part";
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno != EEXIST) {
            return FileCreateError;
        }
    }
    if (fd < 0) {
        return FileCreateError;
    }
    // Readable by all, executable by nobody, whatever the umask says.
    if (::fchmod(fd, 0644) != 0) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return FileCreateError;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(tempPath.c_str());
        return FileWriteError;
    }
    // The rename replaces a link of that name itself, never the file it points at.
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return FileCreateError;
    }
    return 0;
}

} // namespace tessaly
