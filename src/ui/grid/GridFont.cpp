#include "ui/grid/GridFont.h"

#include <QHeaderView>

#include <algorithm>
#include <array>

#include "database/Settings.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "keys/KeyTypes.h"
#include "ui/look/Texts.h"

namespace tessaly {

namespace {

constexpr int CellTextPadding = 12;

} // namespace

void FitColumnsToTexts(QTableView& grid)
{
    const QFontMetrics cells(grid.font());
    const QFontMetrics header(grid.horizontalHeader()->font());
    int typeWidth = 0;
    int codeWidth = 0;
    for (const LanguageRow& language : LanguageRows) {
        typeWidth = std::max(typeWidth, header.horizontalAdvance(Tr(Texts::HeaderType, language.Id)));
        codeWidth = std::max(codeWidth, header.horizontalAdvance(Tr(Texts::HeaderCode, language.Id)));
    }
    for (int type = 0; type < 256; ++type) {
        const auto code = static_cast<std::uint8_t>(type);
        if (!IsUsedType(code)) {
            continue;
        }
        const std::string_view name = KeyTypeName(code);
        typeWidth = std::max(typeWidth, cells.horizontalAdvance(FromUtf8(name)));
        // A multi-bank key's list grows with its banks, up to most of a screen: it is elided.
        if (IsMultiBankType(code)) {
            continue;
        }
        for (const int fill : {0x00, 0x88, 0xFF}) {
            std::array<std::uint8_t, CodeAreaSize> area{};
            area.fill(static_cast<std::uint8_t>(fill));
            codeWidth = std::max(codeWidth, cells.horizontalAdvance(QString::fromStdString(KeyCodeText(code, area))));
        }
    }
    QHeaderView* columns = grid.horizontalHeader();
    columns->resizeSection(1, std::max(columns->sectionSize(1), typeWidth + CellTextPadding));
    columns->resizeSection(2, std::max(columns->sectionSize(2), codeWidth + CellTextPadding));
}

namespace {

std::int32_t GridFontSize(const Settings& config)
{
    const std::int32_t size = config.GridFontSize();
    return size < 1 || size > 200 ? 8 : size;
}

} // namespace

QFont GridFontFor(QFont base, const Settings& config)
{
    const std::int32_t style = config.GridFontStyle();
    base.setFamily(FromUtf8(config.GridFontName()));
    base.setPointSize(GridFontSize(config));
    if (style >= 0 && style <= 3) {
        base.setItalic((style & 1) != 0);
        base.setBold((style & 2) != 0);
    }
    return base;
}

void ApplyGridFont(QTableView& grid, const Settings& config, std::string& appliedKey)
{
    const std::int32_t size = GridFontSize(config);
    const std::string key =
        config.GridFontName() + '\n' + std::to_string(config.GridFontStyle()) + '\n' + std::to_string(size);
    if (key == appliedKey) {
        return;
    }
    const bool fontChanged = !appliedKey.empty();
    appliedKey = key;
    const QFont font = GridFontFor(grid.font(), config);
    grid.setFont(font);
    const int rowHeight = std::max(2 * size, QFontMetrics(font).height() + 2);
    grid.verticalHeader()->setMinimumSectionSize(1);
    grid.verticalHeader()->setDefaultSectionSize(rowHeight);
    // The stored width suits the font the file was made with; the row number must stay readable.
    const int numberWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("000")) + 10;
    if (grid.columnWidth(0) < numberWidth) {
        grid.setColumnWidth(0, numberWidth);
    }
    // A larger font chosen while the program runs must not leave the key types and codes cut off;
    // at start-up the stored widths are kept as the user left them.
    if (fontChanged) {
        FitColumnsToTexts(grid);
    }
}

} // namespace tessaly
