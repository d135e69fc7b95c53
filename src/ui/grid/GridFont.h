#pragma once

#include <QFont>
#include <QTableView>

#include <string>

namespace tessaly {

class Settings;

// The type and code columns fit their longest texts in the grid's font, header included (for the
// code, the longest of the single-code types). Columns already wider stay.
void FitColumnsToTexts(QTableView& grid);

// `base` with the family, size and style the settings name for the grid.
QFont GridFontFor(QFont base, const Settings& config);

// The grid's font as the settings name it. `appliedKey` remembers the font last applied, so that
// an unchanged font costs nothing; a font changed while the program runs widens the columns too.
void ApplyGridFont(QTableView& grid, const Settings& config, std::string& appliedKey);

} // namespace tessaly
