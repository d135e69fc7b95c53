#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <span>

namespace tessaly {

// A screen as the window can use it: its name and the part of it that panels leave free.
struct ScreenArea {
    QString Name;
    QRect Available;
};

struct Placement {
    QRect Frame;
    int Screen = -1; // the index of the screen it is on; -1 without screens
};

// Where a window kept at `saved` on the screen `screenName` goes on the screens there are now
// (the first is the primary one). It stays where it was while its top edge can be reached on a
// screen; otherwise it moves onto its own screen, or the primary one when that is gone. Either way
// it is no larger than that screen and no smaller than `minimum`.
Placement PlaceOnScreens(const QRect& saved, const QString& screenName, std::span<const ScreenArea> screens,
                         QSize minimum);

} // namespace tessaly
