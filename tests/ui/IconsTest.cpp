#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "ui/look/AppIcon.h"
#include "ui/look/Icons.h"

namespace tessaly {
namespace {

bool HasDrawing(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128) {
                return true;
            }
        }
    }
    return false;
}

// The drawings are built into PNGs at a few sizes; every size a menu, tab or tool bar asks for
// still gets a drawing of that size (the SVG beyond the biggest PNG), normal and disabled.
TEST(IconsTest, OwnIconsDrawAtEverySizeAsked)
{
    const char* const names[] = {"database-download", "database-upload", "document-close", "document-new",
                                 "document-open",     "document-save",   "edit-copy",      "edit-cut",
                                 "edit-find",         "edit-find-next",  "edit-paste",     "lock-key",
                                 "modified",          "read-keys",       "write-keys"};
    for (const char* name : names) {
        const QIcon icon = OwnIcon(name);
        for (const int size : {16, 22, 24, 32, 48, 64, 96}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(size));
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                const QPixmap pixmap = icon.pixmap(QSize(size, size), mode);
                ASSERT_FALSE(pixmap.isNull());
                EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(size, size));
                EXPECT_TRUE(HasDrawing(pixmap));
            }
        }
    }
}

TEST(IconsTest, WindowIconArrivesAfterTheFirstPaint)
{
    QApplication::setWindowIcon(QIcon());
    QWidget window;
    SetUpWindowIconAfterFirstPaint(window);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::windowIcon().isNull(), 3000);
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), AppIcon().availableSizes());
    EXPECT_FALSE(window.windowIcon().isNull());
}

} // namespace
} // namespace tessaly
