#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "database/DatabaseFile.h"
#include "database/Workspace.h"
#include "support/FilledKey.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/RecordingReporter.h"
#include "ui/grid/KeyGrid.h"
#include "ui/search/FindAllCommand.h"
#include "ui/search/FindAllDialog.h"
#include "ui/window/MainWindow.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

using test::Key;

class FindDuplicatesTest : public test::MainWindowFixture {
protected:
    FindDuplicatesTest() { CloseWithoutSavingAtEnd = true; }

    std::string WriteDatabase(const std::string& name, const SlotRecords& records)
    {
        FileSlot slot;
        slot.Records = records;
        test::RecordingReporter reporter;
        const std::string path = Dir.File(name);
        EXPECT_TRUE(SaveDatabase(path, slot, MaxRecords, reporter));
        return path;
    }

    FindAllDialog& Dialog() { return Form->FindAll().Dialog(); }
    // The listed rows as file and row texts.
    std::vector<std::pair<QString, QString>> Listed()
    {
        std::vector<std::pair<QString, QString>> rows;
        QTreeWidget& list = Dialog().Hits();
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            rows.emplace_back(list.topLevelItem(i)->text(FindAllDialog::FileColumn),
                              list.topLevelItem(i)->text(FindAllDialog::RowColumn));
        }
        return rows;
    }

    test::NoDevice Device;
};

TEST_F(FindDuplicatesTest, ListsKeysStoredTwiceInTheTabOrAcrossTabsAndGoesToTheChosenRow)
{
    SlotRecords a{};
    a[1] = Key(1, 0x11, "front door");
    a[7] = Key(1, 0x11, "spare");
    a[8] = Key(2, 0x11, "same bytes, other type");
    a[20] = Key(128, 0x55, "cellar");
    SlotRecords b{};
    b[300] = Key(128, 0x55, "cellar copy");
    StartFiles = {WriteDatabase("a.db", a), WriteDatabase("b.db", b)};
    StartWindow(Device.Link());
    Form->Ws().SelectSlot(0);
    Form->Files().SelectCurrentTab();
    Form->RefreshView();

    Form->Action(Command::FindDuplicates)->trigger();
    ASSERT_TRUE(Dialog().isVisible());
    EXPECT_EQ(Dialog().windowTitle(), "Duplicate keys");
    EXPECT_TRUE(Dialog().CurrentFileButton().isChecked());
    EXPECT_FALSE(Dialog().TextEdit().isVisible());
    using Rows = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(Listed(), (Rows{{"a", "001"}, {"a", "007"}}));
    EXPECT_EQ(Dialog().Hits().topLevelItem(1)->text(FindAllDialog::CommentColumn), "spare");
    EXPECT_EQ(Dialog().CountLine().text(), "1 key is stored more than once.");

    Dialog().AllFilesButton().click();
    EXPECT_EQ(Listed(), (Rows{{"a", "001"}, {"a", "007"}, {"a", "020"}, {"b", "300"}}));
    EXPECT_EQ(Dialog().CountLine().text(), "2 keys are stored more than once.");

    // Enter on the other tab's row shows that tab with the row selected.
    QTreeWidget& list = Dialog().Hits();
    list.setCurrentItem(list.topLevelItem(3));
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(Form->Ws().CurrentSlot(), 1);
    EXPECT_EQ(Form->Tabs().currentIndex(), 1);
    EXPECT_EQ(Form->Grid().SelectedRecords(), (std::pair{300, 300}));

    // In the tab that has none, in Russian; Find in all files shows its own controls again.
    Form->SetInterfaceLanguage(Language::Russian);
    Dialog().CurrentFileButton().setChecked(true);
    Form->Action(Command::FindDuplicates)->trigger();
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Dialog().CountLine().text(), "Повторяющихся ключей нет.");
    EXPECT_EQ(Dialog().windowTitle(), "Повторяющиеся ключи");
    Dialog().AllFilesButton().click();
    EXPECT_EQ(Dialog().CountLine().text(), "2 ключа записаны больше одного раза.");
    Dialog().reject();
    Form->Action(Command::FindInAllFiles)->trigger();
    EXPECT_TRUE(Dialog().TextEdit().isVisible());
    EXPECT_FALSE(Dialog().AllFilesButton().isVisible());
}

} // namespace
} // namespace tessaly
