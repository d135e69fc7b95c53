#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>

#include "support/TempDir.h"

namespace {

// The offscreen platform warns about window features it lacks; nothing a test should see.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    qt_message_output(type, context, message);
}

// The user's folders of data (device copies, skins), settings and state, as the editor finds them in
// the environment, pointed at an empty folder of their own for each test: a test that counts the
// device copies must not see those of the tests before it, and no test writes into the home folder of
// whoever runs them. Between tests they point at the process's own.
class UserFoldersPerTest : public ::testing::EmptyTestEventListener {
public:
    explicit UserFoldersPerTest(std::string between) : Between(std::move(between)) { Point(Between); }

private:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        Folders = std::make_unique<tessaly::test::TempDir>();
        Point(Folders->Path());
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        Point(Between);
        Folders.reset();
    }
    static void Point(const std::string& root)
    {
        for (const auto& [name, folder] : {std::pair{"XDG_DATA_HOME", "/data"}, std::pair{"XDG_CONFIG_HOME", "/config"},
                                           std::pair{"XDG_STATE_HOME", "/state"}}) {
            setenv(name, (root + folder).c_str(), 1);
        }
    }

    std::string Between;
    std::unique_ptr<tessaly::test::TempDir> Folders;
};

} // namespace

int main(int argc, char** argv)
{
    // GUI tests never need a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(FilterMessages);
    const tessaly::test::TempDir folders;
    auto* perTest = new UserFoldersPerTest(folders.Path());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(perTest); // which owns it
    return RUN_ALL_TESTS();
}
