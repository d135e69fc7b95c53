#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>

#include <memory>

#include "DeviceSimulator.h"
#include "SimulatorBackend.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/WorkspaceEdits.h"
#include "ui/grid/KeyGrid.h"
#include "ui/window/MainWindow.h"

namespace tessaly {
namespace {

// The editor over the in-process simulator; waits are answered at once.
class DeviceWiringTest : public test::MainWindowFixture {
protected:
    DeviceWiringTest() { CloseWithoutSavingAtEnd = true; }

    MainWindow& Start()
    {
        Link.Hooks().Sleep = [](unsigned) {};
        return StartWindow(Link);
    }

    bool DeviceCommandsEnabled() const
    {
        return Form->Action(Command::KeysRead)->isEnabled() && Form->Action(Command::DataBaseRead)->isEnabled() &&
               Form->Action(Command::DataBaseWrite)->isEnabled() && Form->Action(Command::ClearLog)->isEnabled();
    }

    DeviceSimulator Sim;
    SimulatorBackend Backend{Sim};
    Device Transport{Backend};
    DeviceLink Link{Transport};
};

TEST_F(DeviceWiringTest, StartUpConnectsAndEnablesTheDeviceCommands)
{
    MainWindow& form = Start();
    EXPECT_TRUE(Link.DeviceOnline);
    EXPECT_EQ(form.StatusPanel(4).text(), "Work mode: Tarvo Heron (OnLine)");
    EXPECT_TRUE(DeviceCommandsEnabled());
    EXPECT_FALSE(form.Action(Command::KeysWrite)->isEnabled()); // the top row is empty

    // Closing raises the shutdown flag and lets the device go.
    Config.SetSavePolicy(SaveDiscard);
    form.close();
    EXPECT_TRUE(Link.ShutdownFlag);
    EXPECT_FALSE(Transport.DeviceOpen());
    Form.reset();
}

TEST_F(DeviceWiringTest, UnplugAndReplug)
{
    MainWindow& form = Start();
    ASSERT_TRUE(Link.DeviceOnline);
    Sim.Unplug();
    form.WMDeviceChange();
    EXPECT_FALSE(Transport.DeviceOpen());
    EXPECT_FALSE(Link.DeviceOnline);
    EXPECT_EQ(form.StatusPanel(4).text(), "Work mode: Tarvo Heron (OffLine)");
    EXPECT_FALSE(DeviceCommandsEnabled());

    Sim.Plug();
    form.WMDeviceChange();
    EXPECT_TRUE(Link.DeviceOnline);
    EXPECT_TRUE(DeviceCommandsEnabled());

    // Another device's arrival: the handle stays, the device is asked again who it is.
    const int opens = Backend.Opens;
    const std::size_t commands = Sim.Commands.size();
    form.WMDeviceChange();
    EXPECT_EQ(Backend.Opens, opens);
    EXPECT_GT(Sim.Commands.size(), commands);
    EXPECT_TRUE(Link.DeviceOnline);
}

TEST_F(DeviceWiringTest, AnotherModelSetsItsCapacityAndKeepsTheRecords)
{
    MainWindow& form = Start();
    test::PutType(form.Ws(), form.Ws().CurrentSlot(), 0, 1);
    test::PutType(form.Ws(), form.Ws().CurrentSlot(), 300, 128);
    form.RefreshView();
    EXPECT_EQ(form.StatusPanel(1).text(), "Used cells: 2");

    Sim.Unplug();
    form.WMDeviceChange();
    Sim.ModelLetter = 'B';
    Sim.FirmwareText = "3.86";
    Sim.Plug();
    form.WMDeviceChange();
    EXPECT_TRUE(Link.DeviceOnline);
    EXPECT_EQ(Config.WorkMode(), WorkMode::Lark);
    EXPECT_EQ(form.Ws().Capacity(), 100);
    EXPECT_EQ(form.Grid().model()->rowCount(), 100);
    EXPECT_EQ(form.StatusPanel(3).text(), "Total: 100");
    EXPECT_EQ(form.StatusPanel(4).text(), "Work mode: Tarvo Lark (OnLine)");
    EXPECT_EQ(form.Ws().Current()->Records[0].Type, 1);
    EXPECT_EQ(form.Ws().Current()->Records[300].Type, 128);    // hidden, not lost
    EXPECT_FALSE(form.Action(Command::ClearLog)->isEnabled()); // the log needs work mode 2
}

TEST_F(DeviceWiringTest, OldFirmwareIsRefusedWithItsMessage)
{
    Sim.ModelLetter = 'f';
    Sim.FirmwareText = "1.18";
    Messages.Answers = {PromptAnswer::Ok};
    MainWindow& form = Start();
    EXPECT_FALSE(Link.DeviceOnline);
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_EQ(Messages.History[0].Text, "Requires Tarvo Wren version 1.19 and above.");
    EXPECT_EQ(Messages.History[0].Icon, PromptIcon::Error);
    EXPECT_EQ(Config.WorkMode(), WorkMode::Wren); // the model still sets the work mode
    EXPECT_EQ(form.StatusPanel(4).text(), "Work mode: Tarvo Wren (OffLine)");
    EXPECT_FALSE(DeviceCommandsEnabled());
}

} // namespace
} // namespace tessaly
