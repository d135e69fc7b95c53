#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "cli/Cli.h"
#include "cli/CliUpdate.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"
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
    CliRun RunHere(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--server", Server.Url().toStdString()});
        return Run(std::move(args));
    }
    void ServeList(const QByteArray& entry)
    {
        Server.Serve("/update/swUpdate.ver", 200, "Tessaly\r\n[DB FIRMWARE UPDATE LIST]\r\n" + entry + "\r\n");
    }

    test::HttpTestServer Server;
    QtHttpFetcher Fetcher{{5000, false}};
    test::TempDir Dir;
};

TEST_F(CliUpdateTest, PrintsTheNewerVersionAndSavesItOnRequest)
{
    ServeList("V1.5  tessaly-1.5.deb");
    const QByteArray file(2000, 'p');
    Server.Serve("/update/tarvo/tessaly-1.5.deb", 200, file);

    const CliRun check = RunHere({});
    EXPECT_EQ(check.Status, ExitSuccess);
    EXPECT_EQ(check.Out, "15 tessaly-1.5.deb\n");
    EXPECT_EQ(check.Err, "Connection to a server...\n");
    EXPECT_EQ(Server.Requests.size(), 1U) << "nothing is downloaded without --save";

    const std::string folder = Dir.File("new");
    const CliRun save = RunHere({"--save", folder});
    EXPECT_EQ(save.Status, ExitSuccess) << save.Err;
    EXPECT_EQ(save.Out, "15 tessaly-1.5.deb\n" + folder + "/tessaly-1.5.deb\n");
    EXPECT_EQ(save.Err, "Connection to a server...\nLoading updatings...\nSave file: \"\\software\\tessaly-1.5.deb\"\n"
                        "The file: \"\\software\\tessaly-1.5.deb\" is saved.\n");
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
    EXPECT_EQ(missing.Err, "Connection to a server...\nThe server does not respond.\n");
}

TEST_F(CliUpdateTest, BadUsage)
{
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--server"},
                                               {"--save"},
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

} // namespace
} // namespace tessaly
