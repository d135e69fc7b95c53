#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QWidget>

#include "database/Workspace.h"
#include "keys/KeyRecord.h"
#include "keys/Language.h"
#include "ui/grid/KeyGrid.h"
#include "ui/seams/Dialogs.h"

namespace tessaly::test {

// A dialog of the main window on its own: a window in the main window's place, one untitled file
// and the grid over it.
class GridFixture : public ::testing::Test {
protected:
    GridFixture()
    {
        Ws.CreateUntitledSlot();
        Grid.Refresh();
        Main.setGeometry(100, 100, 800, 600);
    }

    DialogContext Context()
    {
        return {Ws, Grid, [this] { return Lang; }};
    }
    // Counts the times the dialog asks the main window to refresh.
    template <typename Dialog>
    void CountRefreshes(Dialog& dialog)
    {
        QObject::connect(&dialog, &Dialog::RefreshNeeded, [this] { ++Refreshes; });
    }
    const KeyRecord& Record(int index) const { return Ws.Current()->Records[static_cast<std::size_t>(index)]; }

    QWidget Main;
    Workspace Ws;
    KeyGrid Grid{Ws, &Main};
    Language Lang = Language::English;
    int Refreshes = 0;
};

} // namespace tessaly::test
