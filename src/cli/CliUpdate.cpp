#include "cli/CliUpdate.h"

#include <QCoreApplication>
#include <QUrl>

#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/CliCommon.h"
#include "database/FileError.h"
#include "update/Minisign.h"
#include "update/QtAccess.h"
#include "update/UpdateCheck.h"

namespace tessaly {

namespace {

constexpr std::string_view Usage =
    "Usage: tessaly-cli check-update [--server URL] [--public-key KEY] [--save DIR]\n"
    "  --server URL       an http:// or https:// server to ask instead of the update server\n"
    "  --public-key KEY   the minisign public key (the base64 line of its .pub file) the download\n"
    "                     must be signed with, instead of the program's own\n"
    "  --save DIR         download a newer version into DIR, keep it only when its signature\n"
    "                     verifies, and print the saved path\n";

// A base URL the paths of the server are appended to: no credentials, query or fragment.
bool IsServerUrl(const std::string& text)
{
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(text), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty() && url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

class StderrHost : public UpdateHost {
public:
    explicit StderrHost(std::ostream& err) : Err(err) {}
    void ShowStatus(const Message& status) override
    {
        // The editor empties its status panel for an empty list; here that would print nothing.
        const std::string text = status.English();
        Err << (text.empty() ? std::string("tessaly-cli: the server sent an empty list") : text) << '\n';
    }
    void ShowFolderError(const Message& text) override { Err << text.English() << '\n'; }
    void ReportFileError(int code, const std::string& path) override
    {
        Err << FileErrorMessage(code, path).English() << '\n';
    }

private:
    std::ostream& Err;
};

} // namespace

int RunCheckUpdate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, HttpFetcher* fetcher)
{
    std::string server = UpdateServer;
    std::string publicKey = UpdatePublicKey;
    std::string saveFolder;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            out << Usage;
            return ExitSuccess;
        }
        if ((arg == "--server" || arg == "--save" || arg == "--public-key") && i + 1 < args.size() &&
            !args[i + 1].empty()) {
            (arg == "--server" ? server : arg == "--save" ? saveFolder : publicKey) = args[++i];
            continue;
        }
        err << Usage;
        return ExitUsage;
    }
    if (!IsServerUrl(server)) {
        err << "tessaly-cli: not an http:// or https:// server address: " << server << '\n' << Usage;
        return ExitUsage;
    }
    const std::optional<MinisignPublicKey> key = ReadMinisignPublicKey(publicKey);
    if (!key) {
        err << "tessaly-cli: not a minisign public key: " << publicKey << '\n' << Usage;
        return ExitUsage;
    }

    // Qt Network needs an application object; the arguments must outlive it.
    int argc = 1;
    char name[] = "tessaly-cli";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    std::unique_ptr<QtHttpFetcher> ownFetcher;
    if (fetcher == nullptr) {
        ownFetcher = std::make_unique<QtHttpFetcher>();
        fetcher = ownFetcher.get();
    }

    StderrHost host(err);
    IAccess access(*fetcher);
    UpdateSession session{access, server, host, *key};
    ListReader reader;
    const ListCheck check = CheckUpdateList(session, reader);
    if (check.Outcome == ListOutcome::Failed) {
        return ExitFailure;
    }
    if (check.Outcome == ListOutcome::NoUpdate) {
        return ExitSuccess;
    }
    out << check.Entry.Version << ' ' << check.Entry.FileName << '\n';
    if (saveFolder.empty()) {
        return ExitSuccess;
    }
    out.flush();
    const DownloadResult saved = DownloadUpdate(session, check.Entry.FileName, saveFolder);
    if (!saved.Saved) {
        return ExitFailure;
    }
    out << saved.Path << '\n';
    return ExitSuccess;
}

} // namespace tessaly
