// The real program handed a FIFO, a folder, a device or a socket by every command that reads a file:
// each ends within a second with the file's message and "not a regular file", and writes nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Programs.h"
#include "database/DatabaseFile.h"
#include "support/NonRegularFiles.h"

namespace tessaly {
namespace {

TEST(CliNonRegularFilesTest, EveryCommandRefusesAnythingButARegularFileAtOnce)
{
    test::NonRegularFiles nonRegular;
    const std::string good = nonRegular.File("good.db");
    test::WriteBytes(good, DatabaseImageBytes(SlotRecords{}, 500));
    const std::string out = nonRegular.File("out");
    // Commands with IN standing for the file that is not regular.
    const std::vector<std::vector<std::string>> commands = {
        {"show", "IN"},
        {"diff", "IN", good},
        {"diff", good, "IN"},
        {"import", "lark", "IN", out},
        {"import", "v103", "IN", out},
        {"import", "vizit", "IN", out},
        {"import", "text", "IN", out},
        {"import", "xlsx", "IN", out},
        {"import", "flipper", "IN", out}, // a folder is a folder of key files here
        {"export", "text", "IN", out},
        {"export", "xlsx", "IN", out},
        {"export", "flipper", "IN", out},
    };
    for (const std::vector<std::string>& command : commands) {
        for (const test::NonRegularFiles::Node& node : nonRegular.All()) {
            const bool folderOfKeys =
                command[1] == "flipper" && command[0] == "import" && std::filesystem::is_directory(node.Path);
            if (folderOfKeys) {
                continue;
            }
            std::vector<std::string> args = command;
            std::string line;
            for (std::string& arg : args) {
                arg = arg == "IN" ? node.Path : arg;
                line += " " + arg;
            }
            SCOPED_TRACE(line);
            const auto start = std::chrono::steady_clock::now();
            test::ChildProcess child = test::StartProgram(TESSALY_CLI_EXE, args, true);
            ASSERT_GT(child.Pid, 0);
            std::string told;
            const int status = test::FinishProgram(child, told, 1000);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
            EXPECT_EQ(status, command[0] == "diff" ? 2 : 1) << told;
            EXPECT_NE(told.find("not a regular file"), std::string::npos) << told;
            EXPECT_FALSE(std::filesystem::exists(out));
        }
    }
}

} // namespace
} // namespace tessaly
