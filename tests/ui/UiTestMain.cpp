#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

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

} // namespace

int main(int argc, char** argv)
{
    // GUI tests never need a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(FilterMessages);
    // The editor copies the device into the user's data folder before each write: a test's own.
    const tessaly::test::TempDir data;
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
