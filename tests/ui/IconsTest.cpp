#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

#include "support/TempDir.h"
#include "ui/look/AppIcon.h"
#include "ui/look/Icons.h"
#include "ui/seams/FirstPaint.h"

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

// What waits for the first paint runs once, after it; for a window never shown, half a second after
// it was asked for; for a window gone first, never.
TEST(IconsTest, WorkAfterTheFirstPaintRunsOnceAndOnlyThen)
{
    {
        QWidget window;
        int runs = 0;
        bool painted = false;
        AfterFirstPaint(window, [&] {
            ++runs;
            painted = window.isVisible();
        });
        QTest::qWait(50);
        EXPECT_EQ(runs, 0) << "nothing was painted yet";
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 3000);
        EXPECT_TRUE(painted);
        window.update();
        QTest::qWait(600);
        EXPECT_EQ(runs, 1);
    }
    {
        QWidget hidden;
        int runs = 0;
        AfterFirstPaint(hidden, [&runs] { ++runs; });
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 3000);
    }
    int runs = 0;
    {
        auto gone = std::make_unique<QWidget>();
        AfterFirstPaint(*gone, [&runs] { ++runs; });
    }
    QTest::qWait(600);
    EXPECT_EQ(runs, 0);
}

// The desktop's theme gives an icon it has; without a desktop Qt names its fallback theme, which
// is not looked in, and our own drawing stands.
TEST(IconsTest, ThemeIconsComeFromANamedThemeOnly)
{
    test::TempDir dir;
    const QString root = QString::fromStdString(dir.Path());
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Plain/16x16/actions")));
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("hicolor/16x16/actions")));
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    for (const char* theme : {"Plain", "hicolor"}) {
        const std::string index = "[Icon Theme]\nName=x\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\n";
        test::WriteBytes(dir.File(std::string(theme) + "/index.theme"), {index.begin(), index.end()});
        ASSERT_TRUE(red.save(root + QLatin1Char('/') + QLatin1String(theme) +
                             QStringLiteral("/16x16/actions/document-open.png")));
    }
    const QStringList paths = QIcon::themeSearchPaths();
    const QString name = QIcon::themeName();
    QIcon::setThemeSearchPaths({root});
    const auto redAt = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage().pixelColor(8, 8) == Qt::red; };
    QIcon::setThemeName(QStringLiteral("Plain"));
    EXPECT_TRUE(redAt(ThemeIcon("document-open")));
    QIcon::setThemeName(QStringLiteral("hicolor"));
    EXPECT_FALSE(redAt(ThemeIcon("document-open")));
    EXPECT_TRUE(HasDrawing(ThemeIcon("document-open").pixmap(16, 16)));
    QIcon::setThemeName(name);
    QIcon::setThemeSearchPaths(paths);
}

} // namespace
} // namespace tessaly
