// The desktop's list of recently used files is written by every program of the session: the
// merge takes any bytes, and what it gives back it can merge into again.

#include <QDateTime>
#include <QXmlStreamReader>

#include "FuzzSupport.h"
#include "ui/files/DesktopRecent.h"

using namespace tessaly;

namespace {

bool WellFormed(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
    }
    return !xml.hasError();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray list(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
    const std::optional<QByteArray> merged = MergeIntoXbel(list, "/home/u/keys & <more>.db", when);
    if (!merged) {
        return 0;
    }
    FUZZ_CHECK(WellFormed(*merged));
    // Our entry is there now: the next use of the file only brings it up to date.
    FUZZ_CHECK(MergeIntoXbel(merged, "/home/u/keys & <more>.db", when.addSecs(60)).has_value());
    // Another file needs the list's prefixes, which it may have bound elsewhere.
    if (const std::optional<QByteArray> other = MergeIntoXbel(merged, "/home/u/other.db", when)) {
        FUZZ_CHECK(WellFormed(*other));
    }
    return 0;
}
