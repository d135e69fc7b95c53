#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/TempDir.h"
#include "ui/options/Skins.h"

namespace tessaly {
namespace {

double Luminance(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void WriteText(const std::string& path, const std::string& text)
{
    test::WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

const std::string Ocean = "# a dark blue skin\r\n"
                          "Window = #102030\r\n"
                          "WindowText=#F0F0F0\r\n"
                          "Base=#000814\n"
                          "Text=#FFFFFF\n"
                          "Highlight=#FFC300\n"
                          "HighlightedText=#000000\n";

class SkinsTest : public ::testing::Test {
protected:
    SkinsTest() : StartStyle(QApplication::style()->name()), StartPalette(QApplication::palette()) {}

    test::TempDir Dir;
    QString Folder = QString::fromStdString(Dir.Path());
    QString StartStyle;
    QPalette StartPalette;
};

TEST_F(SkinsTest, EveryInternalSkinIsListedSortedDistinctAndLegible)
{
    SkinEngine engine({Folder});
    const QStringList names = engine.SkinNames();
    ASSERT_EQ(names.size(), InternalSkinCount);
    EXPECT_EQ(names.front(), "Acryl (internal)");
    EXPECT_EQ(names.back(), "XPSilver (internal)");
    EXPECT_TRUE(names.contains("Office2007 Black (internal)"));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }));

    std::set<std::tuple<QRgb, QRgb, QRgb>> looks;
    int dark = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(name.endsWith(" (internal)"));
        const std::optional<QPalette> palette = engine.SkinPalette(name);
        ASSERT_TRUE(palette);
        const auto colour = [&palette](QPalette::ColorRole role) { return palette->color(QPalette::Active, role); };
        EXPECT_GE(Contrast(colour(QPalette::Text), colour(QPalette::Base)), 4.5);
        EXPECT_GE(Contrast(colour(QPalette::Text), colour(QPalette::AlternateBase)), 4.5);
        EXPECT_GE(Contrast(colour(QPalette::HighlightedText), colour(QPalette::Highlight)), 4.5);
        EXPECT_GE(Contrast(colour(QPalette::WindowText), colour(QPalette::Window)), 4.5);
        EXPECT_GE(Contrast(colour(QPalette::ButtonText), colour(QPalette::Button)), 4.5);
        EXPECT_GE(Contrast(colour(QPalette::ToolTipText), colour(QPalette::ToolTipBase)), 4.5);
        EXPECT_GE(Contrast(colour(QPalette::Link), colour(QPalette::Window)), 4.5);
        // Disabled texts differ from enabled ones but can still be made out.
        const QColor disabled = palette->color(QPalette::Disabled, QPalette::Text);
        EXPECT_NE(disabled, colour(QPalette::Text));
        EXPECT_GE(Contrast(disabled, colour(QPalette::Base)), 1.8);
        looks.insert({colour(QPalette::Window).rgb(), colour(QPalette::Base).rgb(), colour(QPalette::Highlight).rgb()});
        dark += colour(QPalette::Base).lightnessF() < 0.5 ? 1 : 0;
    }
    EXPECT_EQ(looks.size(), names.size());
    EXPECT_GE(dark, 3);
    EXPECT_LT(engine.SkinPalette("DarkGlass (internal)")->color(QPalette::Window).lightnessF(), 0.5);
}

// Draws a ticked radio button or check box of the skin as Fusion does, on the window's colour, and
// gives the contrast of the mark against the indicator's fill and of the indicator's edge against
// the window around it (the strongest pixel of each).
struct IndicatorContrast {
    double Mark;
    double Edge;
};

IndicatorContrast MeasureIndicator(QStyle& style, const QPalette& palette, QStyle::PrimitiveElement element)
{
    constexpr int Size = 13;
    constexpr int Pad = 4;
    QImage image(Size + 2 * Pad, Size + 2 * Pad, QImage::Format_RGB32);
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    image.fill(window);
    QStyleOptionButton option;
    option.palette = palette;
    option.rect = QRect(Pad, Pad, Size, Size);
    option.state = QStyle::State_Enabled | QStyle::State_On | QStyle::State_Active;
    {
        QPainter painter(&image);
        style.drawPrimitive(element, &option, &painter);
    }
    IndicatorContrast result{0, 0};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const bool inner = QRect(Pad + 3, Pad + 3, Size - 6, Size - 6).contains(x, y);
            const bool rim = !inner && option.rect.contains(x, y);
            if (inner) {
                result.Mark = std::max(result.Mark, Contrast(pixel, base));
            } else if (rim) {
                result.Edge = std::max(result.Edge, Contrast(pixel, window));
            }
        }
    }
    return result;
}

TEST_F(SkinsTest, EverySkinsRadioAndCheckIndicatorsStandOut)
{
    SkinEngine engine({Folder});
    const std::unique_ptr<QStyle> style(MakeSkinStyle());
    for (const QString& name : engine.SkinNames()) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<QPalette> palette = engine.SkinPalette(name);
        ASSERT_TRUE(palette);
        for (const QStyle::PrimitiveElement element : {QStyle::PE_IndicatorRadioButton, QStyle::PE_IndicatorCheckBox}) {
            const IndicatorContrast contrast = MeasureIndicator(*style, *palette, element);
            EXPECT_GE(contrast.Mark, 3.0) << (element == QStyle::PE_IndicatorCheckBox ? "check" : "radio");
            EXPECT_GE(contrast.Edge, 3.0) << (element == QStyle::PE_IndicatorCheckBox ? "check" : "radio");
        }
    }
}

// The menu bar's and the tool bar's backgrounds, drawn narrow and stretched, are the pixels Fusion
// draws over the whole width, in the start look and in every skin.
TEST_F(SkinsTest, BarBackgroundsAreFusionsOwnPixels)
{
    QMainWindow window;
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    tools->addAction(QStringLiteral("Cut"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.resize(830, 240);
    window.show();
    QCoreApplication::processEvents();
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> start(MakeStartStyle(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> skin(MakeSkinStyle());
    ASSERT_TRUE(fusion && start);
    const auto bars = [&](QStyle& style, const QPalette& palette) {
        for (QWidget* widget :
             {static_cast<QWidget*>(&window), static_cast<QWidget*>(tools), static_cast<QWidget*>(window.menuBar())}) {
            widget->setStyle(&style);
            widget->setPalette(palette);
        }
        return std::pair{window.menuBar()->grab().toImage(), tools->grab().toImage()};
    };
    SkinEngine engine({Folder});
    std::vector<std::tuple<std::string, QStyle*, QPalette>> looks{
        {"start look", start.get(), fusion->standardPalette()}};
    for (const QString& name : engine.SkinNames()) {
        looks.emplace_back(name.toStdString(), skin.get(), engine.SkinPalette(name).value_or(QPalette()));
    }
    for (const auto& [name, style, palette] : looks) {
        SCOPED_TRACE(name);
        const auto [menu, toolBar] = bars(*style, palette);
        const auto [fusionMenu, fusionToolBar] = bars(*fusion, palette);
        ASSERT_GT(menu.width(), 100);
        EXPECT_EQ(menu, fusionMenu);
        EXPECT_EQ(toolBar, fusionToolBar);
    }
    for (QWidget* widget :
         {static_cast<QWidget*>(&window), static_cast<QWidget*>(tools), static_cast<QWidget*>(window.menuBar())}) {
        widget->setStyle(nullptr);
    }
}

TEST_F(SkinsTest, SkinFiles)
{
    struct Case {
        const char* Label;
        std::string Text;
        bool Accepted;
    };
    const Case cases[] = {
        {"every required role, comments, CRLF, blanks", Ocean, true},
        {"lower-case hex",
         "Window=#aabbcc\nWindowText=#000000\nBase=#ffffff\nText=#000000\n"
         "Highlight=#000080\nHighlightedText=#ffffff\n",
         true},
        {"no Text", "Window=#102030\nWindowText=#F0F0F0\nBase=#000814\nHighlight=#FFC300\nHighlightedText=#000000\n",
         false},
        {"a bad digit",
         "Window=#10203G\nWindowText=#F0F0F0\nBase=#000814\nText=#FFFFFF\nHighlight=#FFC300\n"
         "HighlightedText=#000000\n",
         false},
        {"short colour",
         "Window=#123\nWindowText=#F0F0F0\nBase=#000814\nText=#FFFFFF\nHighlight=#FFC300\n"
         "HighlightedText=#000000\n",
         false},
        {"binary", std::string("\0\xff\x01=\n=#\n#=", 10), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        EXPECT_EQ(ReadSkinFile(Bytes(c.Text)).has_value(), c.Accepted);
    }
    const std::optional<SkinColours> ocean = ReadSkinFile(Bytes(Ocean));
    ASSERT_TRUE(ocean);
    EXPECT_EQ(ocean->Window, QColor(0x10, 0x20, 0x30));
    // What a file leaves out comes from what it gives.
    const QPalette palette = MakeSkinPalette(*ocean);
    EXPECT_EQ(palette.color(QPalette::Button), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(palette.color(QPalette::ButtonText), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(palette.color(QPalette::ToolTipText), QColor(0xFF, 0xFF, 0xFF));

    // In the folder: good files join the sorted list, the rest are not offered.
    WriteText(Dir.File("ocean.skin"), Ocean);
    WriteText(Dir.File("broken.skin"), cases[2].Text);
    WriteText(Dir.File("notes.txt"), Ocean);
    WriteText(Dir.File("BluePlastic (internal).skin"), Ocean);
    WriteText(Dir.File("huge.skin"), Ocean + std::string(70000, '#'));
    SkinEngine engine({Folder, Folder + "/missing"});
    const QStringList names = engine.SkinNames();
    ASSERT_EQ(names.size(), InternalSkinCount + 1);
    const qsizetype at = names.indexOf("ocean");
    ASSERT_GE(at, 1);
    EXPECT_EQ(names[at - 1], "NextAlpha (internal)");
    EXPECT_EQ(names[at + 1], "Office2003 (internal)");
    EXPECT_EQ(engine.SkinPalette("BluePlastic (internal)")->color(QPalette::Window), QColor(0xC8, 0xD8, 0xEC));
    EXPECT_FALSE(engine.SkinPalette("../ocean"));
    ASSERT_TRUE(engine.SwitchOn("ocean"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Base), QColor(0x00, 0x08, 0x14));
}

TEST_F(SkinsTest, SwitchingOffAndDestroyingTheEngineBringBackTheStartLook)
{
    {
        SkinEngine engine({Folder});
        ASSERT_TRUE(engine.SwitchOn("DarkGlass (internal)"));
        EXPECT_TRUE(engine.Active());
        EXPECT_TRUE(IsSkinStyle(QApplication::style()));
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x2B, 0x2F, 0x36));
        EXPECT_FALSE(engine.SwitchOn("NoSuchSkin"));
        EXPECT_EQ(engine.ActiveName(), "DarkGlass (internal)");
        engine.SwitchOff();
        EXPECT_FALSE(engine.Active());
        EXPECT_EQ(QApplication::style()->name(), StartStyle);
        EXPECT_EQ(QApplication::palette(), StartPalette);
        ASSERT_TRUE(engine.SwitchOn("wood (INTERNAL)")); // names match without regard to case
    }
    EXPECT_EQ(QApplication::palette(), StartPalette);
}

// The editor starts in its own wrapping of the application's style; switching a skin off brings that
// back, and the overflow icons either hands out are the plain style's own, read when first drawn.
TEST_F(SkinsTest, TheStartLookComesBackAndItsBarIconsAreTheStylesOwn)
{
    const QImage plain =
        QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 16).toImage();
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(MakeStartStyle(QStringLiteral("no such style")), nullptr);
    QApplication::setStyle(MakeStartStyle(StartStyle));
    {
        SkinEngine engine({Folder});
        for (const bool skinned : {false, true}) {
            SCOPED_TRACE(skinned ? "skin" : "start look");
            ASSERT_TRUE(!skinned || engine.SwitchOn("Wood (internal)"));
            const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
            EXPECT_FALSE(icon.isNull());
            const QImage drawn = icon.pixmap(16, 16).toImage();
            if (!skinned) {
                EXPECT_EQ(drawn, plain);
            } else {
                EXPECT_EQ(drawn.size(), plain.size());
            }
        }
        engine.SwitchOff();
        EXPECT_TRUE(IsStartStyle(QApplication::style()));
        EXPECT_FALSE(IsSkinStyle(QApplication::style()));
    }
    QApplication::setStyle(StartStyle);
    EXPECT_EQ(QApplication::style()->name(), StartStyle);
}

TEST_F(SkinsTest, StoredIndexPicksTheNthNameOrNoSkin)
{
    SkinEngine engine({Folder});
    const struct {
        std::int32_t Index;
        const char* Active; // empty: no skin
    } cases[] = {
        {1, "Acryl (internal)"}, {0, ""}, {39, "XPSilver (internal)"}, {-4, ""}, {10, "DarkGlass (internal)"}, {40, ""},
        {2147483647, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(ApplySkinIndex(engine, c.Index), *c.Active != '\0');
        EXPECT_EQ(engine.ActiveName(), c.Active);
        if (*c.Active == '\0') {
            EXPECT_EQ(QApplication::palette(), StartPalette);
        }
    }
}

} // namespace
} // namespace tessaly
