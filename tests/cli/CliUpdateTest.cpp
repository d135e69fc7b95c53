#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/Cli.h"
#include "cli/CliUpdate.h"
#include "support/HttpTestServer.h"
#include "support/MinisignSigner.h"
#include "support/TempDir.h"
#include "update/Minisign.h"
#include "update/QtAccess.h"

namespace tessaly {
namespace {

struct CliRun {
    int Status;
    std::string Out;
    std::string Err;
};

class CliUpdateTest : public ::testing::Test {
protected:
    CliRun Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), "check-update");
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCheckUpdate(args, out, err, &Fetcher);
        return {status, out.str(), err.str()};
    }
    // Against the test server, trusting the test's key.
    CliRun RunHere(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--server", Server.Url().toStdString(), "--public-key", Signer.PublicLine()});
        return Run(std::move(args));
    }
    void ServeSigned(const QByteArray& path, const QByteArray& file, const test::MinisignSigner& signer)
    {
        Server.Serve(path, 200, file);
        Server.Serve(path + ".minisig", 200, QByteArray::fromStdString(signer.Sign(file.toStdString())));
    }
    void ServeList(const QByteArray& entry)
    {
        Server.Serve("/update/swUpdate.ver", 200, "Tessaly\r\n[DB FIRMWARE UPDATE LIST]\r\n" + entry + "\r\n");
    }

    test::HttpTestServer Server;
    QtHttpFetcher Fetcher{{1.0 / 6, false}}; // 5 s without a byte
    test::TempDir Dir;
    test::MinisignSigner Signer;
};

TEST_F(CliUpdateTest, PrintsTheNewerVersionAndSavesItOnRequest)
{
    ServeList("V1.5  tessaly-1.5.deb");
    const QByteArray file(2000, 'p');
    ServeSigned("/update/tarvo/tessaly-1.5.deb", file, Signer);

    const CliRun check = RunHere({});
    EXPECT_EQ(check.Status, ExitSuccess);
    EXPECT_EQ(check.Out, "15 tessaly-1.5.deb\n");
    EXPECT_EQ(check.Err, "Connection to a server...\n");
    EXPECT_EQ(Server.Requests.size(), 1U) << "nothing is downloaded without --save";

    const std::string folder = Dir.File("new");
    const CliRun save = RunHere({"--save", folder});
    EXPECT_EQ(save.Status, ExitSuccess) << save.Err;
    const std::string saved = folder + "/tessaly-1.5.deb";
    EXPECT_EQ(save.Out, "15 tessaly-1.5.deb\n" + saved + "\n");
    EXPECT_EQ(save.Err, "Connection to a server...\nLoading updates...\nSave file: \"" + saved + "\"\nThe file: \"" +
                            saved + "\" is saved.\n");
    EXPECT_EQ(test::ReadBytes(folder + "/tessaly-1.5.deb").size(), 2000U);
    struct stat info {};
    ASSERT_EQ(::stat((folder + "/tessaly-1.5.deb").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0111, 0U);
}

TEST_F(CliUpdateTest, ExitStatusFollowsTheOutcome)
{
    const struct {
        QByteArray Entry;
        int Status;
        std::string LastLine;
    } cases[] = {
        {"V1.4  tessaly-1.4.deb", ExitSuccess, "Update is not found."},
        {"V1.5", ExitFailure, "Error in the list of accessible versions."},
        {"V1.5  ../../tessaly.deb", ExitFailure, "Error in the list of accessible versions."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entry.toStdString());
        ServeList(c.Entry);
        const CliRun run = RunHere({"--save", Dir.Path()});
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "Connection to a server...\n" + c.LastLine + "\n");
    }

    ServeList("V1.5  short.deb");
    Server.Serve("/update/tarvo/short.deb", 200, QByteArray(500, 's'));
    const CliRun shortFile = RunHere({"--save", Dir.Path()});
    EXPECT_EQ(shortFile.Status, ExitFailure);
    EXPECT_NE(shortFile.Err.find("Error: The file is not found.\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Dir.File("short.deb")));

    Server.Serve("/update/swUpdate.ver", 404, "<html>gone</html>");
    const CliRun missing = RunHere({});
    EXPECT_EQ(missing.Status, ExitFailure);
    EXPECT_EQ(missing.Err, "Connection to a server...\nError in the list of accessible versions.\n");
}

TEST_F(CliUpdateTest, OnlyAFileSignedWithTheTrustedKeyIsKept)
{
    ServeList("V1.5  tessaly-1.5.deb");
    const QByteArray file(3000, 'u');
    const test::MinisignSigner other;
    const std::string refused = "Loading updates...\nThe update's signature does not match. The file is not saved.\n";

    ServeSigned("/update/tarvo/tessaly-1.5.deb", file, other);
    CliRun run = RunHere({"--save", Dir.Path()});
    EXPECT_EQ(run.Status, ExitFailure);
    EXPECT_NE(run.Err.find(refused), std::string::npos) << run.Err;

    // No signature beside the file (the server's 404 page), or one that is no signature.
    for (const QByteArray& signature :
         {QByteArray(), QByteArray("untrusted comment: x\nRUQ=\n"), QByteArray(SignatureSizeLimit + 1, '\n')}) {
        SCOPED_TRACE(signature.left(30).toStdString());
        Server.Serve("/update/tarvo/tessaly-1.5.deb", 200, file);
        if (signature.isEmpty()) {
            Server.Serve("/update/tarvo/tessaly-1.5.deb.minisig", 404, "<html>Not Found</html>");
        } else {
            Server.Serve("/update/tarvo/tessaly-1.5.deb.minisig", 200, signature);
        }
        run = RunHere({"--save", Dir.Path()});
        EXPECT_EQ(run.Status, ExitFailure);
        EXPECT_NE(run.Err.find(refused), std::string::npos) << run.Err;
    }

    // The program's own key, until the owner sets the real one, trusts no test key.
    ServeSigned("/update/tarvo/tessaly-1.5.deb", file, Signer);
    run = Run({"--server", Server.Url().toStdString(), "--save", Dir.Path()});
    EXPECT_EQ(run.Status, ExitFailure);
    EXPECT_NE(run.Err.find(refused), std::string::npos) << run.Err;
    EXPECT_TRUE(std::filesystem::is_empty(Dir.Path()));
}

TEST_F(CliUpdateTest, BadUsage)
{
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--server"},
                                               {"--save"},
                                               {"--public-key"},
                                               {"--public-key", "RWQnot-a-key"},
                                               {"--server", "ftp://127.0.0.1/"},
                                               {"--server", "http://"},
                                               {"--server", "http://user:pw@127.0.0.1/"},
                                               {"--server", "http://127.0.0.1/?q"},
                                               {"extra"}}) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        const CliRun run = Run(args);
        EXPECT_EQ(run.Status, ExitUsage);
        EXPECT_NE(run.Err.find("Usage: tessaly-cli check-update"), std::string::npos);
    }
    EXPECT_TRUE(Server.Requests.empty());
}

TEST(CliUpdateCommand, TheToolRunsItWithARealProcess)
{
    // The built tool, against a port nobody listens on: the check runs and fails as reported.
    const std::string command = std::string(TESSALY_CLI_EXE) + " check-update --server http://127.0.0.1:1 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = ::pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), ExitFailure);
    EXPECT_EQ(output, "Connection to a server...\nThe server does not respond.\n");
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The built tool against the test server, the file signed by the minisign program itself.
TEST_F(CliUpdateTest, TheToolKeepsWhatMinisignSignedAndRefusesWhatItDidNot)
{
    if (std::system("minisign -v >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no minisign";
    }
    const std::string deb = Dir.File("tessaly-1.5.deb");
    const std::string contents(4096, 'r');
    std::ofstream(deb, std::ios::binary) << contents;
    const std::string keys = "-p " + Dir.File("k.pub") + " -s " + Dir.File("k.sec");
    ASSERT_EQ(std::system(("minisign -G -W " + keys + " </dev/null >/dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(
        std::system(("minisign -S -s " + Dir.File("k.sec") + " -m " + deb + " </dev/null >/dev/null 2>&1").c_str()), 0);
    const std::string publicLine = ReadText(Dir.File("k.pub")).substr(ReadText(Dir.File("k.pub")).find('\n') + 1);
    ServeList("V1.5  tessaly-1.5.deb");
    Server.Serve("/update/tarvo/tessaly-1.5.deb.minisig", 200, QByteArray::fromStdString(ReadText(deb + ".minisig")));

    const auto runTool = [&](const std::string& folder) {
        std::filesystem::create_directories(folder);
        QProcess tool;
        QEventLoop loop;
        QObject::connect(&tool, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        tool.start(TESSALY_CLI_EXE,
                   {"check-update", "--server", Server.Url(), "--public-key",
                    QString::fromStdString(publicLine).trimmed(), "--save", QString::fromStdString(folder)});
        loop.exec();
        return std::make_pair(tool.exitCode(), tool.readAllStandardError().toStdString());
    };
    Server.Serve("/update/tarvo/tessaly-1.5.deb", 200, QByteArray::fromStdString(contents));
    const auto kept = runTool(Dir.File("kept"));
    EXPECT_EQ(kept.first, ExitSuccess) << kept.second;
    EXPECT_EQ(ReadText(Dir.File("kept/tessaly-1.5.deb")), contents);

    Server.Serve("/update/tarvo/tessaly-1.5.deb", 200, QByteArray::fromStdString(contents + "!"));
    const auto refused = runTool(Dir.File("refused"));
    EXPECT_EQ(refused.first, ExitFailure);
    EXPECT_NE(refused.second.find("The update's signature does not match."), std::string::npos) << refused.second;
    EXPECT_TRUE(std::filesystem::is_empty(Dir.File("refused")));
}

} // namespace
} // namespace tessaly
