#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>
#include <QStyle>

#include <cstdint>
#include <optional>
#include <span>

namespace tessaly {

// The colours a skin is made of; what a skin leaves out is derived from these.
struct SkinColours {
    QColor Window;
    QColor WindowText;
    QColor Base;
    QColor Text;
    QColor Button;
    QColor ButtonText;
    QColor Highlight;
    QColor HighlightedText;
    QColor AlternateBase;
    QColor ToolTipBase;
    QColor ToolTipText;
    QColor Link;
};

QPalette MakeSkinPalette(const SkinColours& colours);

// The style the skins draw with: Fusion, with the frames of radio buttons and check boxes strong
// enough (3:1 against the window) to be seen on every skin, dark ones included.
QStyle* MakeSkinStyle();
bool IsSkinStyle(const QStyle* style);
// The style of that name as the editor starts with it: as it is, but that the icons its menu and tool
// bars ask for as they are made are read only when shown. Nothing for a name no style has.
QStyle* MakeStartStyle(const QString& name);
bool IsStartStyle(const QStyle* style);

// A skin file is a few "Role=#rrggbb" lines ('#' or ';' starts a comment). Window, WindowText,
// Base, Text, Highlight and HighlightedText are required; Button, ButtonText, AlternateBase,
// ToolTipBase, ToolTipText and Link are optional. Nothing when a required colour is missing or
// the file is not a skin file.
std::optional<SkinColours> ReadSkinFile(std::span<const std::uint8_t> bytes);

inline constexpr const char* SkinFileSuffix = "skin";
inline constexpr const char* InternalSkinSuffix = " (internal)";
inline constexpr int InternalSkinCount = 39;

// Skins as colour palettes over the Fusion style. The built-in skins are named "NAME (internal)";
// skin files "NAME.skin" found in the skin folders add the skin "NAME". Switching off brings back
// the style and palette the application had when the engine was made, as does destroying it.
class SkinEngine {
public:
    // The folders searched for skin files, each time the list is asked for.
    explicit SkinEngine(QStringList skinFolders = DefaultSkinFolders());
    ~SkinEngine();
    SkinEngine(const SkinEngine&) = delete;
    SkinEngine& operator=(const SkinEngine&) = delete;

    // "skins" beside the executable and in $XDG_DATA_HOME/tessaly (~/.local/share/tessaly).
    static QStringList DefaultSkinFolders();

    // Every skin, sorted without regard to case.
    QStringList SkinNames() const;
    std::optional<QPalette> SkinPalette(const QString& name) const;

    // False, leaving the look as it was, for a name that is not a skin.
    bool SwitchOn(const QString& name);
    void SwitchOff();
    bool Active() const { return !ActiveSkin.isEmpty(); }
    const QString& ActiveName() const { return ActiveSkin; }
    void RepaintAll();

private:
    std::optional<QPalette> FilePalette(const QString& name) const;

    QStringList Folders;
    QString StartStyle;
    bool StartWrapped = false;
    QPalette StartPalette;
    QString ActiveSkin;
};

// A stored skin index: 0 or less is no skin, n the n-th name of the list; beyond the list no skin.
// True when a skin is on afterwards.
bool ApplySkinIndex(SkinEngine& engine, std::int32_t index);

} // namespace tessaly
