#pragma once

#include <functional>

class QWidget;

namespace tessaly {

// Runs `work` once, after the paint pass in which `window` or a child of it is first painted, or
// half a second after the call when nothing was painted by then (a window started minimized): for
// what the start would otherwise wait on. Nothing runs when the window is gone first.
void AfterFirstPaint(QWidget& window, std::function<void()> work);

} // namespace tessaly
