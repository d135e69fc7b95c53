#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "database/FileError.h"
#include "support/FileSizeLimit.h"
#include "support/MinisignSigner.h"
#include "support/TempDir.h"
#include "update/UpdateCheck.h"

namespace tessaly {
namespace {

// Answers each URL from a table; anything else is out of reach.
class CannedFetcher : public HttpFetcher {
public:
    FetchResult Fetch(const std::string& url, std::size_t limit) override
    {
        Urls.push_back(url);
        Limits.push_back(limit);
        // The user's Cancel while this one is under way.
        if (url == CancelAt) {
            Cancel();
            return {FetchOutcome::Cancelled, 0, {}};
        }
        const auto found = Results.find(url);
        return found != Results.end() ? found->second : FetchResult{};
    }
    std::map<std::string, FetchResult> Results;
    std::string CancelAt;
    std::vector<std::string> Urls;
    std::vector<std::size_t> Limits;
};

class RecordingHost : public UpdateHost {
public:
    // What the command-line tool would show.
    void ShowStatus(const Message& text) override { Statuses.push_back(text.English()); }
    void ShowFolderError(const Message& text) override { FolderErrors.push_back(text.English()); }
    void ReportFileError(int code, const std::string& path) override { FileErrors.emplace_back(code, path); }
    void Waiting(bool waiting) override { WaitingSteps.push_back(waiting); }
    std::vector<std::string> Statuses;
    std::vector<bool> WaitingSteps;
    std::vector<std::string> FolderErrors;
    std::vector<std::pair<int, std::string>> FileErrors;
};

constexpr const char* Server = "http://mirror.test/base/";

FetchResult Complete(std::string body)
{
    return {FetchOutcome::Complete, 200, std::move(body)};
}

FetchResult Failed(FetchOutcome outcome, int status, std::string body = {})
{
    return {outcome, status, std::move(body)};
}

std::string Bytes(std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<char>(i * 7 + 3);
    }
    return bytes;
}

class UpdateCheckTest : public ::testing::Test {
protected:
    ListCheck CheckList()
    {
        ListReader reader;
        return CheckUpdateList(Session, reader);
    }

    // The file at `url` and its signature beside it.
    void ServeSigned(const std::string& url, const std::string& body)
    {
        Fetcher.Results[url] = Complete(body);
        Fetcher.Results[url + ".minisig"] = Complete(Signer.Sign(body));
    }

    CannedFetcher Fetcher;
    IAccess Access{Fetcher};
    RecordingHost Host;
    test::MinisignSigner Signer;
    UpdateSession Session{Access, Server, Host, *ReadMinisignPublicKey(Signer.PublicLine())};
    test::TempDir Dir;
};

TEST_F(UpdateCheckTest, FetchOutcomesBecomeTheListStatus)
{
    const std::string listUrl = "http://mirror.test/base/update/swUpdate.ver";
    const struct {
        FetchResult Result;
        ListOutcome Outcome;
        std::string Status;
    } cases[] = {
        {Failed(FetchOutcome::NotReached, 0), ListOutcome::Failed, "The server does not respond."},
        {Failed(FetchOutcome::NotReached, 0), ListOutcome::Failed, "The server does not respond."},
        {Failed(FetchOutcome::BadStatus, 404, "<html>"), ListOutcome::Failed,
         "Error in the list of accessible versions."},
        {Failed(FetchOutcome::BadStatus, 500), ListOutcome::Failed, "Error in the list of accessible versions."},
        {Failed(FetchOutcome::Broken, 200), ListOutcome::Failed, "Access to a server is closed."},
        {Failed(FetchOutcome::Broken, 200), ListOutcome::Failed, "Access to a server is closed."},
        {Failed(FetchOutcome::TooLarge, 200), ListOutcome::Failed, "The server's answer is too large."},
        {Complete(""), ListOutcome::Failed, ""},
        {Complete("abc"), ListOutcome::NoUpdate, "Update is not found."},
        {Complete("abc"), ListOutcome::NoUpdate, "Update is not found."},
        {Complete("x\n[DB FIRMWARE UPDATE LIST]\nV1.5\n"), ListOutcome::Failed,
         "Error in the list of accessible versions."},
        {Complete("x\n[DB FIRMWARE UPDATE LIST]\nV1.5  a/b\n"), ListOutcome::Failed,
         "Error in the list of accessible versions."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Status);
        Fetcher.Results[listUrl] = c.Result;
        Host.Statuses.clear();
        EXPECT_EQ(CheckList().Outcome, c.Outcome);
        ASSERT_EQ(Host.Statuses.size(), 2U);
        EXPECT_EQ(Host.Statuses[0], "Connection to a server...");
        EXPECT_EQ(Host.Statuses[1], c.Status);
    }
    EXPECT_EQ(Fetcher.Limits.back(), TextSizeLimit);
}

TEST_F(UpdateCheckTest, ACancelledFetchEndsTheCheckAndFetchesNothingMore)
{
    const std::string list = "http://mirror.test/base/update/swUpdate.ver";
    const std::string file = "http://mirror.test/base/update/tarvo/a.deb";
    Fetcher.Results[list] = Complete("x\n[DB FIRMWARE UPDATE LIST]\nV1.5  a.deb\n");
    ServeSigned(file, Bytes(4096));
    const struct {
        std::string CancelAt;
        std::string Status;
    } cases[] = {
        {list, "Updating is interrupted."},
        {file, "Updating is interrupted."},
        {file + ".minisig", "Updating is interrupted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.CancelAt);
        Fetcher.Resume();
        Fetcher.CancelAt = c.CancelAt;
        Fetcher.Urls.clear();
        Host.Statuses.clear();
        Host.WaitingSteps.clear();
        const ListCheck check = CheckList();
        if (c.CancelAt == list) {
            EXPECT_EQ(check.Outcome, ListOutcome::Failed);
        } else {
            ASSERT_EQ(check.Outcome, ListOutcome::Newer);
            EXPECT_FALSE(DownloadUpdate(Session, check.Entry.FileName, Dir.File("software")).Saved);
        }
        EXPECT_EQ(Fetcher.Urls.back(), c.CancelAt) << "fetched after the cancel";
        EXPECT_EQ(Host.Statuses.back(), c.Status);
        // The progress was put away after each of its steps.
        ASSERT_FALSE(Host.WaitingSteps.empty());
        EXPECT_EQ(Host.WaitingSteps.size() % 2, 0U);
        EXPECT_FALSE(Host.WaitingSteps.back());
        // A check that goes on after the cancel sends nothing.
        EXPECT_FALSE(DownloadUpdate(Session, "a.deb", Dir.File("software")).Saved);
        EXPECT_EQ(Fetcher.Urls.back(), c.CancelAt);
    }
    EXPECT_FALSE(std::filesystem::exists(Dir.File("software")));
}

// The moments a fetch becomes too slow: fewer than 1 KiB in the last 60 s.
TEST(SlowFetchLimitTest, TheWindowMustHoldEnoughBytes)
{
    const struct {
        const char* Name;
        std::vector<std::pair<std::int64_t, std::size_t>> Arrivals;
        std::int64_t Deadline;
    } cases[] = {
        {"nothing", {}, 60000},
        {"short of 1 KiB", {{10, 1023}}, 60000},
        {"1 KiB at once", {{10, 1024}}, 60010},
        {"1 KiB in two pieces", {{10, 512}, {50000, 512}}, 60010},
        {"the older pieces fall out", {{10, 512}, {50000, 512}, {70000, 1024}}, 130000},
        {"from the oldest piece still needed", {{10, 512}, {50000, 512}, {70000, 512}}, 110000},
        {"a byte every 29 s", {{29000, 1}, {58000, 1}, {87000, 1}}, 60000},
        {"a steady line", {{1000, 400}, {2000, 400}, {3000, 400}, {4000, 400}}, 62000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SlowFetchLimit limit(0, FetchSlowWindowMs, FetchSlowBytes);
        for (const auto& [time, count] : c.Arrivals) {
            limit.Arrived(time, count);
        }
        EXPECT_EQ(limit.DeadlineMs(), c.Deadline);
    }
}

TEST_F(UpdateCheckTest, TheDownloadedTextEndsWithOneNul)
{
    Fetcher.Results["http://h/p"] = Complete("abc");
    std::string text;
    Message error(AccessTexts::Closed);
    ASSERT_TRUE(Access.DownloadText("http://h", "/p", text, error));
    EXPECT_EQ(text, std::string("abc\0", 4));
    EXPECT_TRUE(error.Empty());
}

TEST_F(UpdateCheckTest, PathsAreEncodedIntoTheUrl)
{
    EXPECT_EQ(JoinUrl("http://h:81/", "/update/tarvo/a b#?%.deb"), "http://h:81/update/tarvo/a%20b%23%3F%25.deb");
    EXPECT_EQ(JoinUrl("https://h/m", "/update/tarvo/файл"), "https://h/m/update/tarvo/%D1%84%D0%B0%D0%B9%D0%BB");
}

TEST_F(UpdateCheckTest, SavesAWholeDownloadReadableAndNotExecutable)
{
    const std::string url = "http://mirror.test/base/update/tarvo/tessaly-1.5.deb";
    const std::string folder = Dir.File("software");
    const std::string body = Bytes(2000);
    ServeSigned(url, body);
    const mode_t oldMask = ::umask(0);
    const DownloadResult result = DownloadUpdate(Session, "tessaly-1.5.deb", folder);
    ::umask(oldMask);
    ASSERT_TRUE(result.Saved);
    EXPECT_EQ(result.Path, folder + "/tessaly-1.5.deb");
    ASSERT_EQ(Fetcher.Limits.size(), 2U);
    EXPECT_EQ(Fetcher.Limits[0], DownloadBufferSize);
    const std::vector<std::uint8_t> saved = test::ReadBytes(result.Path);
    EXPECT_EQ(std::string(saved.begin(), saved.end()), body);
    struct stat info {};
    ASSERT_EQ(::stat(result.Path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644U);
    EXPECT_EQ(Fetcher.Urls.back(), url + ".minisig");
    EXPECT_EQ(Fetcher.Limits.back(), SignatureSizeLimit);
    EXPECT_EQ(Host.Statuses, (std::vector<std::string>{"Loading updates...", "Save file: \"" + result.Path + "\"",
                                                       "The file: \"" + result.Path + "\" is saved."}));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    // Again into the existing folder: the old file is replaced, an executable bit does not survive.
    ASSERT_EQ(::chmod(result.Path.c_str(), 0755), 0);
    ServeSigned(url, Bytes(1024));
    ASSERT_TRUE(DownloadUpdate(Session, "tessaly-1.5.deb", folder).Saved);
    EXPECT_EQ(Host.Statuses.back(), "The file: \"" + result.Path + "\" is saved.");
    EXPECT_EQ(test::ReadBytes(result.Path).size(), 1024U);
    ASSERT_EQ(::stat(result.Path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644U);
}

TEST_F(UpdateCheckTest, ADownloadThatIsNoFileSavesNothing)
{
    const std::string url = "http://mirror.test/base/update/tarvo/a.deb";
    const struct {
        FetchResult Result;
        std::string Status;
    } cases[] = {
        {Complete(Bytes(500)), "Error: The file is not found."},
        {Complete(Bytes(1023)), "Error: The file is not found."},
        {Complete(""), "Error: The file is not found."},
        {Failed(FetchOutcome::BadStatus, 404, Bytes(5000)), "Error: The file is not found."},
        {Failed(FetchOutcome::Broken, 200), "Error: Access to a server is closed."},
        {Failed(FetchOutcome::NotReached, 0), "Error: The server does not respond."},
        {Failed(FetchOutcome::TooLarge, 200), "Error: The server's answer is too large."},
        {Failed(FetchOutcome::NoFetcher, 0),
         "Error: The program's network part (tessaly_network.so) is not installed or cannot be loaded."},
        // A fetcher that ignored its limit does not get past the buffer either.
        {Complete(std::string(DownloadBufferSize + 1, 'x')), "Error: The server's answer is too large."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Status);
        Fetcher.Results[url] = c.Result;
        Host.Statuses.clear();
        EXPECT_FALSE(DownloadUpdate(Session, "a.deb", Dir.File("software")).Saved);
        ASSERT_FALSE(Host.Statuses.empty());
        EXPECT_EQ(Host.Statuses.back(), c.Status);
    }
    EXPECT_FALSE(std::filesystem::exists(Dir.File("software")));
}

TEST_F(UpdateCheckTest, AFileWhoseSignatureDoesNotVerifyIsNotSaved)
{
    const std::string url = "http://mirror.test/base/update/tarvo/a.deb";
    const std::string body = Bytes(4096);
    std::string tampered = body;
    tampered[100] ^= 0x20;
    const test::MinisignSigner other;
    std::string malformed = Signer.Sign(body);
    malformed[60] = '*';
    const std::string mismatch = "The update's signature does not match. The file is not saved.";
    const struct {
        const char* Name;
        FetchResult Signature;
        std::string Status;
    } cases[] = {
        {"another key", Complete(other.Sign(body)), mismatch},
        {"a tampered file", Complete(Signer.Sign(tampered)), mismatch},
        {"missing", Failed(FetchOutcome::BadStatus, 404, "<html>Not Found</html>"), mismatch},
        {"empty", Complete(""), mismatch},
        {"malformed", Complete(malformed), mismatch},
        {"too large", Failed(FetchOutcome::TooLarge, 200), mismatch},
        {"server gone", Failed(FetchOutcome::NotReached, 0), "Error: The server does not respond."},
        {"cut short", Failed(FetchOutcome::Broken, 200), "Error: Access to a server is closed."},
    };
    Fetcher.Results[url] = Complete(body);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Fetcher.Results[url + ".minisig"] = c.Signature;
        Host.Statuses.clear();
        EXPECT_FALSE(DownloadUpdate(Session, "a.deb", Dir.File("software")).Saved);
        ASSERT_FALSE(Host.Statuses.empty());
        EXPECT_EQ(Host.Statuses.back(), c.Status);
    }
    EXPECT_FALSE(std::filesystem::exists(Dir.File("software")));
    EXPECT_TRUE(Host.FileErrors.empty());
}

TEST_F(UpdateCheckTest, FolderAndFileErrorsAreReported)
{
    const std::string url = "http://mirror.test/base/update/tarvo/a.deb";
    ServeSigned(url, Bytes(4096));

    // A file where the folder's parent should be: the folder cannot be made.
    test::WriteBytes(Dir.File("plain"), {1});
    const std::string folder = Dir.File("plain") + "/software";
    EXPECT_FALSE(DownloadUpdate(Session, "a.deb", folder).Saved);
    EXPECT_EQ(Host.FolderErrors, std::vector<std::string>{"Error creation of a directory:  \"" + folder + "\"."});

    // A folder where the file should be: it cannot be created.
    std::filesystem::create_directories(Dir.File("software/a.deb"));
    EXPECT_FALSE(DownloadUpdate(Session, "a.deb", Dir.File("software")).Saved);
    ASSERT_EQ(Host.FileErrors.size(), 1U);
    EXPECT_EQ(Host.FileErrors[0], std::make_pair(static_cast<int>(FileCreateError), Dir.File("software/a.deb")));
}

TEST_F(UpdateCheckTest, AWriteErrorLeavesNoPartialFile)
{
    const std::string url = "http://mirror.test/base/update/tarvo/a.deb";
    const std::string folder = Dir.File("software");
    ServeSigned(url, Bytes(200000));
    // A file size limit makes the write fail half way, as a full disk would.
    DownloadResult result;
    {
        const test::FileSizeLimit limit(65536);
        ASSERT_TRUE(limit.Active());
        result = DownloadUpdate(Session, "a.deb", folder);
    }

    EXPECT_FALSE(result.Saved);
    ASSERT_EQ(Host.FileErrors.size(), 1U);
    EXPECT_EQ(Host.FileErrors[0], std::make_pair(static_cast<int>(FileWriteError), folder + "/a.deb"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 0);
}

TEST_F(UpdateCheckTest, ABadNameIsNeverJoinedToTheFolder)
{
    for (const char* name : {"../a.deb", "a/b.deb", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DownloadUpdate(Session, name, Dir.File("software")).Saved);
        EXPECT_EQ(Host.Statuses.back(), "Error in the list of accessible versions.");
    }
    EXPECT_TRUE(Fetcher.Urls.empty());
}

TEST_F(UpdateCheckTest, TheDownloadFolderIsBesideTheProgramWhenWritable)
{
    const std::string program = Dir.File("program");
    const std::string data = Dir.File("data");
    std::filesystem::create_directories(program);
    EXPECT_EQ(ChooseDownloadFolder(program, data), program + "/software");
    std::filesystem::create_directories(program + "/software");
    EXPECT_EQ(ChooseDownloadFolder(program, data), program + "/software");
    // "software" taken by a file, or a program folder that is not there: the user's data folder.
    std::filesystem::remove(program + "/software");
    test::WriteBytes(program + "/software", {1});
    EXPECT_EQ(ChooseDownloadFolder(program, data), data + "/software");
    EXPECT_EQ(ChooseDownloadFolder(Dir.File("missing"), data), data + "/software");
    if (!test::IsRoot()) {
        std::filesystem::remove(program + "/software");
        ::chmod(program.c_str(), 0555);
        EXPECT_EQ(ChooseDownloadFolder(program, data), data + "/software");
        ::chmod(program.c_str(), 0755);
    }
}

} // namespace
} // namespace tessaly
