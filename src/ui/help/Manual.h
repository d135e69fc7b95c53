#pragma once

#include <QString>
#include <QStringList>

#include "keys/Language.h"

namespace tessaly {

// The manual's pages in reading order, as file names without ".md"; the first is its start page.
const QStringList& ManualPages();

// Where the manual's language folders are: an installed program's share/doc/tessaly/manual, a
// portable copy's "manual" folder beside the executable, else the source tree's docs/manual the
// program was built from. Empty when none of them holds the start page.
QString ManualFolder();

// The folder of one language's pages, English where the language has none.
QString ManualLanguageFolder(const QString& manual, Language language);

// The page that tells about a window or dialog, by its object name; the start page for others.
QString HelpPageFor(const QString& objectName);

} // namespace tessaly
