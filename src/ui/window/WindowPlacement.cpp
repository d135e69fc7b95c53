#include "ui/window/WindowPlacement.h"

#include <algorithm>

namespace tessaly {

namespace {

// The part of the window's top edge that must lie on a screen for the user to take hold of it.
constexpr int GripWidth = 64;
constexpr int GripHeight = 16;

bool TopEdgeOn(const QRect& frame, const QRect& area)
{
    const QRect edge(frame.left(), frame.top(), frame.width(), std::min(GripHeight, frame.height()));
    const QRect shown = edge & area;
    return shown.width() >= std::min(GripWidth, frame.width()) &&
           shown.height() >= std::min(GripHeight, frame.height());
}

long long OverlapArea(const QRect& a, const QRect& b)
{
    const QRect shared = a & b;
    return shared.isEmpty() ? 0 : static_cast<long long>(shared.width()) * shared.height();
}

QSize FittedSize(QSize size, const QRect& area, QSize minimum)
{
    const int width = std::clamp(size.width(), minimum.width(), std::max(minimum.width(), area.width()));
    const int height = std::clamp(size.height(), minimum.height(), std::max(minimum.height(), area.height()));
    return {width, height};
}

} // namespace

Placement PlaceOnScreens(const QRect& saved, const QString& screenName, std::span<const ScreenArea> screens,
                         QSize minimum)
{
    if (screens.empty()) {
        return {QRect(saved.topLeft(), saved.size().expandedTo(minimum)), -1};
    }
    // Still reachable where it was: it stays, on the screen that shows most of it.
    int best = -1;
    long long bestOverlap = -1;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (TopEdgeOn(saved, screens[i].Available)) {
            const long long overlap = OverlapArea(saved, screens[i].Available);
            if (overlap > bestOverlap) {
                best = static_cast<int>(i);
                bestOverlap = overlap;
            }
        }
    }
    if (best >= 0) {
        const QRect& area = screens[static_cast<std::size_t>(best)].Available;
        return {QRect(saved.topLeft(), FittedSize(saved.size(), area, minimum)), best};
    }
    int target = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (!screenName.isEmpty() && screens[i].Name == screenName) {
            target = static_cast<int>(i);
            break;
        }
    }
    const QRect& area = screens[static_cast<std::size_t>(target)].Available;
    const QSize size = FittedSize(saved.size(), area, minimum);
    // Moved as little as it takes to lie whole on the screen (from its top left when larger).
    const int x = std::max(area.left(), std::min(saved.left(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(saved.top(), area.bottom() + 1 - size.height()));
    return {QRect(QPoint(x, y), size), target};
}

} // namespace tessaly
