#include "ui/options/Skins.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "database/PrivateFolder.h"
#include "database/RegularFile.h"
#include "ui/look/Icons.h"

namespace tessaly {

namespace {

struct InternalSkin {
    const char* Name;
    QRgb Window;
    QRgb WindowText;
    QRgb Base;
    QRgb Text;
    QRgb Button;
    QRgb Highlight;
    QRgb HighlightedText;
};

// Every pair of text and background here keeps a contrast of at least 4.5:1.
// clang-format off
constexpr InternalSkin InternalSkins[] = {
    {"Acryl", 0xE8ECF2, 0x1A1A1A, 0xFFFFFF, 0x101010, 0xDDE3EC, 0x3A6EA5, 0xFFFFFF},
    {"Beijing", 0xF3E6D0, 0x3A1A00, 0xFFFBF2, 0x2A1200, 0xE8D3AE, 0xA3211E, 0xFFFFFF},
    {"BlueGauze", 0xDCE8F5, 0x0F2340, 0xF7FBFF, 0x0F2340, 0xC9DCF0, 0x2F5F9E, 0xFFFFFF},
    {"BlueGlass", 0xCFE0F4, 0x0B1F3A, 0xFFFFFF, 0x0B1F3A, 0xB7D0EE, 0x1E5AA8, 0xFFFFFF},
    {"BlueIce", 0xE6F2FA, 0x12344D, 0xFFFFFF, 0x12344D, 0xD0E7F5, 0x2A73AD, 0xFFFFFF},
    {"BluePlastic", 0xC8D8EC, 0x10203A, 0xF4F8FD, 0x10203A, 0xAFC6E4, 0x274F8F, 0xFFFFFF},
    {"Calcium", 0xEEEEEA, 0x202020, 0xFFFFFF, 0x202020, 0xE0E0DA, 0x5A6878, 0xFFFFFF},
    {"Cappuccino", 0xE9DCCB, 0x3B2A1A, 0xFBF6EF, 0x3B2A1A, 0xDCC8AE, 0x7A5230, 0xFFFFFF},
    {"Cold", 0xE4EAEE, 0x1C2A33, 0xFAFCFD, 0x1C2A33, 0xD3DDE3, 0x3F6E86, 0xFFFFFF},
    {"DarkGlass", 0x2B2F36, 0xE6E8EB, 0x1E2126, 0xE6E8EB, 0x3A3F47, 0x5A9BE0, 0x000000},
    {"Elegant", 0xECE9E4, 0x262320, 0xFFFFFF, 0x262320, 0xDEDAD3, 0x5C4B6E, 0xFFFFFF},
    {"Golden", 0xF2E7C4, 0x3A2D00, 0xFFFDF3, 0x3A2D00, 0xE6D496, 0x7E6100, 0xFFFFFF},
    {"GrayPlastic", 0xD6D6D6, 0x1E1E1E, 0xF5F5F5, 0x1E1E1E, 0xC4C4C4, 0x4F4F4F, 0xFFFFFF},
    {"Ledenets", 0xF6E1EA, 0x3A0F22, 0xFFF8FB, 0x3A0F22, 0xEEC6D6, 0xA82D64, 0xFFFFFF},
    {"LikeOperaStyle", 0xE3E3E3, 0x202020, 0xFFFFFF, 0x202020, 0xD2D2D2, 0xB3261E, 0xFFFFFF},
    {"LongHorn", 0xD9E4EC, 0x14222E, 0xFFFFFF, 0x14222E, 0xC3D3DF, 0x3C6A8C, 0xFFFFFF},
    {"MacMetal", 0xD4D4D4, 0x111111, 0xF2F2F2, 0x111111, 0xBEBEBE, 0x2F6BCB, 0xFFFFFF},
    {"MacOS", 0xECECEC, 0x1D1D1F, 0xFFFFFF, 0x1D1D1F, 0xE0E0E0, 0x0A60D0, 0xFFFFFF},
    {"Neutral", 0xE9E6DF, 0x2A2824, 0xFFFFFF, 0x2A2824, 0xDAD6CC, 0x59636E, 0xFFFFFF},
    {"Neutral2", 0xE2E4E1, 0x23262A, 0xFBFCFA, 0x23262A, 0xD2D5D0, 0x4E6A59, 0xFFFFFF},
    {"NextAlpha", 0xD8D5CF, 0x1A1A1A, 0xF6F5F2, 0x1A1A1A, 0xC8C4BB, 0x2E5E4E, 0xFFFFFF},
    {"Office2003", 0xDCE6F4, 0x0D1F3C, 0xFFFFFF, 0x0D1F3C, 0xC4D6EE, 0xFFD68C, 0x000000},
    {"Office2007 Black", 0x3B3E43, 0xEDEDED, 0x2A2C30, 0xEDEDED, 0x4A4E55, 0xE8A33D, 0x000000},
    {"Office2007 Blue", 0xD5E3F5, 0x15325E, 0xFFFFFF, 0x15325E, 0xBFD4EF, 0xFFD27A, 0x000000},
    {"Opus", 0xE5DED3, 0x2F2418, 0xFCFAF6, 0x2F2418, 0xD6CBB9, 0x6E3B2A, 0xFFFFFF},
    {"Pulsar", 0x262A33, 0xD8DEE9, 0x1B1E24, 0xD8DEE9, 0x343946, 0x9B7FF0, 0x000000},
    {"Snow Leopard", 0xE8E8E8, 0x1C1C1C, 0xFFFFFF, 0x1C1C1C, 0xD9D9D9, 0x3468B8, 0xFFFFFF},
    {"Steam", 0x3E4637, 0xDDE3D5, 0x2F3529, 0xE4E9DD, 0x4C5844, 0xC4B550, 0x000000},
    {"TheFrog", 0xDDEBD3, 0x1C3311, 0xF8FCF5, 0x1C3311, 0xC7DDB8, 0x3A7021, 0xFFFFFF},
    {"Topaz", 0xF0E3D0, 0x3A2508, 0xFFFBF5, 0x3A2508, 0xE3CDA8, 0x8E5410, 0xFFFFFF},
    {"TV-b", 0x1F2A3A, 0xDCE6F2, 0x162030, 0xDCE6F2, 0x2C3A50, 0x3FA1E0, 0x000000},
    {"Vista", 0xDEE7F0, 0x0F1E2D, 0xFFFFFF, 0x0F1E2D, 0xCBD9E6, 0x1E6FC8, 0xFFFFFF},
    {"Winter2003", 0xE4ECF5, 0x1A2A40, 0xFFFFFF, 0x1A2A40, 0xD0DDEC, 0x4A6C9C, 0xFFFFFF},
    {"WLM", 0xE3EEF7, 0x17324A, 0xFFFFFF, 0x17324A, 0xCCE0EF, 0x2872AA, 0xFFFFFF},
    {"WMP 2008", 0x1C1E22, 0xE4E6EA, 0x121316, 0xE4E6EA, 0x2A2D33, 0x4C9BE0, 0x000000},
    {"WMP11", 0x202428, 0xE2E7EC, 0x15181B, 0xE2E7EC, 0x30363C, 0x3B8ED0, 0x000000},
    {"Wood", 0xDCC7A6, 0x2E1C08, 0xFBF3E6, 0x2E1C08, 0xC9AE85, 0x6B3F14, 0xFFFFFF},
    {"XPLuna", 0xECE9D8, 0x000000, 0xFFFFFF, 0x000000, 0xE0DCC6, 0x316AC5, 0xFFFFFF},
    {"XPSilver", 0xE0DFE3, 0x000000, 0xFFFFFF, 0x000000, 0xD1D0D6, 0xB2B4BF, 0x000000},
};
// clang-format on
static_assert(std::size(InternalSkins) == InternalSkinCount);

constexpr qsizetype SkinFileLimit = 64 * 1024;

QColor Mix(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

bool IsDark(const QColor& colour)
{
    return colour.lightnessF() < 0.5;
}

SkinColours FromInternal(const InternalSkin& skin)
{
    SkinColours colours;
    colours.Window = QColor::fromRgb(skin.Window);
    colours.WindowText = QColor::fromRgb(skin.WindowText);
    colours.Base = QColor::fromRgb(skin.Base);
    colours.Text = QColor::fromRgb(skin.Text);
    colours.Button = QColor::fromRgb(skin.Button);
    colours.ButtonText = colours.WindowText;
    colours.Highlight = QColor::fromRgb(skin.Highlight);
    colours.HighlightedText = QColor::fromRgb(skin.HighlightedText);
    return colours;
}

QString InternalName(const InternalSkin& skin)
{
    return QString::fromLatin1(skin.Name) + QLatin1String(InternalSkinSuffix);
}

std::optional<QColor> ParseColour(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    QRgb value = 0;
    for (char c : text.substr(1)) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + static_cast<QRgb>(digit);
    }
    return QColor::fromRgb(value);
}

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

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

// A style as it is, but for two things its bars cost at start-up.
// The icon of the overflow button that menu bars and tool bars ask for as they are made: reading it
// from its file makes Qt load every image plugin it has. The icon is the style's own, read when the
// button is first shown (a bar seldom overflows).
// Fusion's backgrounds of the menu bar and of a horizontal tool bar: a gradient from top to bottom
// and lines the whole width of the window. Qt draws such a line pixel by pixel and hands every 96
// pixels or more to its thread pool, which cost the first paint more than the rest of the bars.
// Drawn by Fusion in pieces narrower than that, side by side, they are the same pixels.
class LaterBarIcons : public QProxyStyle {
public:
    explicit LaterBarIcons(QStyle* base) : QProxyStyle(base) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (!DrawnInPieces(element, option, painter, widget)) {
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton) {
            return QProxyStyle::standardIcon(icon, option, widget);
        }
        // The bars ask again when their style changes, so a style gone by then gives no icon.
        const QPointer<QStyle> base(baseStyle());
        const QPointer<const QWidget> bar(widget);
        return IconWhenShown(
            [base, bar, icon] { return base != nullptr ? base->standardIcon(icon, nullptr, bar) : QIcon(); });
    }

private:
    bool DrawnInPieces(ControlElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const
    {
        // Pieces meet on whole device pixels: at a whole device pixel ratio without scaling.
        const qreal ratio =
            painter != nullptr && painter->device() != nullptr ? painter->device()->devicePixelRatio() : 0;
        if (option == nullptr || ratio < 1 || ratio != std::floor(ratio) ||
            painter->transform().type() > QTransform::TxTranslate || baseStyle() == nullptr ||
            baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
            return false;
        }
        const int piece = 64 / static_cast<int>(ratio);
        if (piece < 1 || option->rect.width() <= piece) {
            return false;
        }
        const auto inPieces = [&](auto narrow) {
            const QRect whole = option->rect;
            for (int left = whole.left(); left <= whole.right(); left += piece) {
                narrow.rect = QRect(left, whole.top(), std::min(piece, whole.right() - left + 1), whole.height());
                QProxyStyle::drawControl(element, &narrow, painter, widget);
            }
            return true;
        };
        if (const auto* bar = qstyleoption_cast<const QStyleOptionToolBar*>(option);
            element == CE_ToolBar && bar != nullptr && (bar->state & State_Horizontal) != 0) {
            return inPieces(*bar);
        }
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            element == CE_MenuBarEmptyArea && item != nullptr) {
            return inPieces(*item);
        }
        return false;
    }
};

// The application's own style, with its bar icons read when shown.
class StartLook : public LaterBarIcons {
public:
    using LaterBarIcons::LaterBarIcons;
};

// The name of a style, or of the style under one of ours.
QString StyleName(const QStyle* style)
{
    const auto* ours = dynamic_cast<const LaterBarIcons*>(style);
    return ours != nullptr && ours->baseStyle() != nullptr ? ours->baseStyle()->name() : style->name();
}

// Fusion draws these frames a shade darker than the window, which on a light window gives about
// 2:1 and on a dark one next to nothing. The frame is drawn again in the window's text colour mixed
// into the window just far enough for 3:1 (a little over, as the round frame is smoothed into the window).
class SkinStyle : public LaterBarIcons {
public:
    SkinStyle() : LaterBarIcons(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        LaterBarIcons::drawPrimitive(element, option, painter, widget);
        if ((element != PE_IndicatorRadioButton && element != PE_IndicatorCheckBox) || option == nullptr) {
            return;
        }
        const QColor window = option->palette.color(QPalette::Window);
        const QColor text = option->palette.color(QPalette::WindowText);
        QColor frame = text;
        for (int step = 1; step < 10; ++step) {
            const QColor mixed = Mix(window, text, step / 10.0);
            if (Contrast(mixed, window) >= 3.6) {
                frame = mixed;
                break;
            }
        }
        if ((option->state & State_Enabled) == 0) {
            return; // a disabled control may look faint
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(frame, 1));
        painter->setBrush(Qt::NoBrush);
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (element == PE_IndicatorRadioButton) {
            const qreal side = std::min(box.width(), box.height());
            painter->drawEllipse(QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side));
        } else {
            painter->drawRect(box);
        }
        painter->restore();
    }
};

bool IsFusion(const QStyle* style)
{
    return IsSkinStyle(style);
}

} // namespace

QStyle* MakeSkinStyle()
{
    return new SkinStyle;
}

bool IsSkinStyle(const QStyle* style)
{
    return dynamic_cast<const SkinStyle*>(style) != nullptr;
}

QStyle* MakeStartStyle(const QString& name)
{
    QStyle* base = QStyleFactory::create(name);
    return base != nullptr ? new StartLook(base) : nullptr;
}

bool IsStartStyle(const QStyle* style)
{
    return dynamic_cast<const StartLook*>(style) != nullptr;
}

QPalette MakeSkinPalette(const SkinColours& given)
{
    SkinColours c = given;
    const bool dark = IsDark(c.Base);
    if (!c.Button.isValid()) {
        c.Button = c.Window;
    }
    if (!c.ButtonText.isValid()) {
        c.ButtonText = c.WindowText;
    }
    if (!c.AlternateBase.isValid()) {
        c.AlternateBase = Mix(c.Base, c.Window, 0.5);
    }
    if (!c.ToolTipBase.isValid()) {
        c.ToolTipBase = c.Base;
    }
    if (!c.ToolTipText.isValid()) {
        c.ToolTipText = c.Text;
    }
    if (!c.Link.isValid()) {
        c.Link = dark ? QColor(0x8C, 0xC4, 0xFF) : QColor(0x00, 0x33, 0xCC);
    }

    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, const QColor& colour) {
        palette.setColor(QPalette::All, role, colour);
    };
    set(QPalette::Window, c.Window);
    set(QPalette::WindowText, c.WindowText);
    set(QPalette::Base, c.Base);
    set(QPalette::AlternateBase, c.AlternateBase);
    set(QPalette::Text, c.Text);
    set(QPalette::Button, c.Button);
    set(QPalette::ButtonText, c.ButtonText);
    set(QPalette::Highlight, c.Highlight);
    set(QPalette::HighlightedText, c.HighlightedText);
    set(QPalette::ToolTipBase, c.ToolTipBase);
    set(QPalette::ToolTipText, c.ToolTipText);
    set(QPalette::PlaceholderText, Mix(c.Text, c.Base, 0.4));
    set(QPalette::Link, c.Link);
    set(QPalette::LinkVisited, c.Link);
    set(QPalette::BrightText, dark ? QColor(Qt::black) : QColor(Qt::white));
    // Fusion draws bevels and frames from these.
    set(QPalette::Light, c.Button.lighter(dark ? 160 : 125));
    set(QPalette::Midlight, c.Button.lighter(dark ? 130 : 110));
    set(QPalette::Mid, c.Button.darker(dark ? 120 : 130));
    set(QPalette::Dark, c.Button.darker(dark ? 160 : 200));
    set(QPalette::Shadow, QColor(0, 0, 0));
    // Disabled texts fade towards their background but stay visible.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Mix(c.WindowText, c.Window, 0.5));
    palette.setColor(QPalette::Disabled, QPalette::Text, Mix(c.Text, c.Base, 0.5));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Mix(c.ButtonText, c.Button, 0.5));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, Mix(c.Highlight, c.Window, 0.5));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, Mix(c.HighlightedText, c.Window, 0.3));
    return palette;
}

std::optional<SkinColours> ReadSkinFile(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > static_cast<std::size_t>(SkinFileLimit)) {
        return std::nullopt;
    }
    struct Role {
        std::string_view Key;
        QColor SkinColours::*Field;
        bool Required;
    };
    static constexpr std::array<Role, 12> Roles{{
        {"Window", &SkinColours::Window, true},
        {"WindowText", &SkinColours::WindowText, true},
        {"Base", &SkinColours::Base, true},
        {"Text", &SkinColours::Text, true},
        {"Highlight", &SkinColours::Highlight, true},
        {"HighlightedText", &SkinColours::HighlightedText, true},
        {"Button", &SkinColours::Button, false},
        {"ButtonText", &SkinColours::ButtonText, false},
        {"AlternateBase", &SkinColours::AlternateBase, false},
        {"ToolTipBase", &SkinColours::ToolTipBase, false},
        {"ToolTipText", &SkinColours::ToolTipText, false},
        {"Link", &SkinColours::Link, false},
    }};
    SkinColours colours;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || line[0] == ';' || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::optional<QColor> colour = ParseColour(Trimmed(line.substr(equals + 1)));
        for (const Role& role : Roles) {
            if (role.Key == key && colour) {
                colours.*role.Field = *colour;
            }
        }
    }
    for (const Role& role : Roles) {
        if (role.Required && !(colours.*role.Field).isValid()) {
            return std::nullopt;
        }
    }
    return colours;
}

SkinEngine::SkinEngine(QStringList skinFolders)
    : Folders(std::move(skinFolders)), StartStyle(StyleName(QApplication::style())),
      StartWrapped(IsStartStyle(QApplication::style())), StartPalette(QApplication::palette())
{
}

SkinEngine::~SkinEngine()
{
    if (Active()) {
        SwitchOff();
    }
}

QStringList SkinEngine::DefaultSkinFolders()
{
    QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/skins")};
    // The program's folder among the user's data, where its other files live when it is installed.
    const QString data = QFile::decodeName(QByteArray::fromStdString(UserBaseFolder(UserFolderKind::Data)));
    if (!data.isEmpty()) {
        folders.append(data + QStringLiteral("/tessaly/skins"));
    }
    return folders;
}

QStringList SkinEngine::SkinNames() const
{
    QStringList names;
    names.reserve(InternalSkinCount);
    for (const InternalSkin& skin : InternalSkins) {
        names.append(InternalName(skin));
    }
    const auto known = [&names](const QString& name) {
        return std::any_of(names.begin(), names.end(), [&name](const QString& n) { return SameName(n, name); });
    };
    for (const QString& folder : Folders) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.") + QLatin1String(SkinFileSuffix)}, QDir::Files);
        for (const QFileInfo& file : files) {
            const QString name = file.completeBaseName();
            if (!name.isEmpty() && !known(name) && FilePalette(name)) {
                names.append(name);
            }
        }
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

std::optional<QPalette> SkinEngine::FilePalette(const QString& name) const
{
    for (const QString& folder : Folders) {
        // A FIFO or a device of the skin's name is not waited for.
        const std::optional<std::string> bytes = ReadRegularFileStart(
            QFile::encodeName(folder + QLatin1Char('/') + name + QLatin1Char('.') + QLatin1String(SkinFileSuffix))
                .toStdString(),
            SkinFileLimit + 1);
        if (!bytes) {
            continue;
        }
        const std::optional<SkinColours> colours =
            ReadSkinFile({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
        if (colours) {
            return MakeSkinPalette(*colours);
        }
    }
    return std::nullopt;
}

std::optional<QPalette> SkinEngine::SkinPalette(const QString& name) const
{
    for (const InternalSkin& skin : InternalSkins) {
        if (SameName(InternalName(skin), name)) {
            return MakeSkinPalette(FromInternal(skin));
        }
    }
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.'))) {
        return std::nullopt;
    }
    return FilePalette(name);
}

bool SkinEngine::SwitchOn(const QString& name)
{
    const std::optional<QPalette> palette = SkinPalette(name);
    if (!palette) {
        return false;
    }
    if (!IsFusion(QApplication::style())) {
        QApplication::setStyle(MakeSkinStyle());
    }
    // The same colours again (the window starts in the skin it finds on) change nothing.
    if (*palette != QApplication::palette()) {
        QApplication::setPalette(*palette);
    }
    ActiveSkin = name;
    return true;
}

void SkinEngine::SwitchOff()
{
    const QStyle* current = QApplication::style();
    if (IsSkinStyle(current) || IsStartStyle(current) != StartWrapped ||
        StyleName(current).compare(StartStyle, Qt::CaseInsensitive) != 0) {
        if (QStyle* style = StartWrapped ? MakeStartStyle(StartStyle) : QStyleFactory::create(StartStyle)) {
            QApplication::setStyle(style);
        }
    }
    QApplication::setPalette(StartPalette);
    ActiveSkin.clear();
}

void SkinEngine::RepaintAll()
{
    // A window's repaint takes its children along.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->update();
        }
    }
}

bool ApplySkinIndex(SkinEngine& engine, std::int32_t index)
{
    if (index > 0) {
        const QStringList names = engine.SkinNames();
        if (index <= names.size() && engine.SwitchOn(names[index - 1])) {
            return true;
        }
    }
    engine.SwitchOff();
    return false;
}

} // namespace tessaly
