#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "ui/files/DesktopRecent.h"

namespace tessaly {
namespace {

const QDateTime FirstUse(QDate(2027, 1, 5), QTime(3, 40, 0), Qt::UTC);
const QDateTime SecondUse(QDate(2027, 1, 6), QTime(9, 15, 30), Qt::UTC);

// Another program's list as the desktop's libraries write it.
const char* const OtherProgramsList = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///home/u/report%20final.odt" added="2026-12-01T10:00:00.000000Z" modified="2026-12-02T11:00:00.000000Z" visited="2026-12-01T10:00:00.000000Z">
    <title>Report &amp; notes</title>
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="application/vnd.oasis.opendocument.text"/>
        <bookmark:groups>
          <bookmark:group>Office</bookmark:group>
        </bookmark:groups>
        <bookmark:applications>
          <bookmark:application name="Writer" exec="&apos;writer %u&apos;" modified="2026-12-02T11:00:00.000000Z" count="3"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)";

// The other program's bookmark, exactly as written.
std::string OtherBookmark()
{
    const std::string list = OtherProgramsList;
    const std::size_t begin = list.find("  <bookmark ");
    const std::size_t end = list.find("</bookmark>") + 11;
    return list.substr(begin, end - begin);
}

struct Bookmark {
    std::map<QString, QString> Attributes;
    QString Mime;
    std::map<QString, int> Counts; // application name: count
    std::map<QString, QString> Exec;
};

// What a namespace-aware reader finds in a list; fails the test when it is not well-formed.
std::map<QString, Bookmark> ReadList(const QByteArray& bytes)
{
    const QString bookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
    const QString mimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
    std::map<QString, Bookmark> found;
    QXmlStreamReader xml(bytes);
    QString current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("bookmark") && xml.namespaceUri().isEmpty()) {
            current = xml.attributes().value(QLatin1String("href")).toString();
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                found[current].Attributes[attribute.name().toString()] = attribute.value().toString();
            }
        } else if (xml.name() == QLatin1String("mime-type") && xml.namespaceUri() == mimeNs) {
            found[current].Mime = xml.attributes().value(QLatin1String("type")).toString();
        } else if (xml.name() == QLatin1String("application") && xml.namespaceUri() == bookmarkNs) {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            found[current].Counts[name] = xml.attributes().value(QLatin1String("count")).toInt();
            found[current].Exec[name] = xml.attributes().value(QLatin1String("exec")).toString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return found;
}

QByteArray Read(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

void Write(const std::string& path, const QByteArray& bytes)
{
    test::WriteBytes(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

unsigned ModeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST(DesktopRecentTest, ANewListHoldsOurBookmarkAndIsPrivate)
{
    test::TempDir dir;
    const std::string xbel = dir.File("share/recently-used.xbel");
    ASSERT_TRUE(NoteInDesktopRecent(xbel, "/home/u/keys & co.db", FirstUse));
    EXPECT_EQ(ModeOf(xbel), 0600u);
    const QByteArray bytes = Read(xbel);
    EXPECT_TRUE(bytes.contains(R"(exec="&apos;tessaly %u&apos;")"));
    const std::map<QString, Bookmark> list = ReadList(bytes);
    ASSERT_EQ(list.size(), 1u);
    const Bookmark& ours = list.at(QStringLiteral("file:///home/u/keys%20%26%20co.db"));
    EXPECT_EQ(ours.Mime, QString::fromLatin1(DatabaseMimeType));
    EXPECT_EQ(ours.Counts.at(QStringLiteral("Tessaly")), 1);
    EXPECT_EQ(ours.Attributes.at(QStringLiteral("added")), QStringLiteral("2027-01-05T03:40:00.000Z"));
    EXPECT_EQ(ours.Attributes.at(QStringLiteral("visited")), QStringLiteral("2027-01-05T03:40:00.000Z"));
}

TEST(DesktopRecentTest, OtherProgramsEntriesStayAsTheyAreAndOursIsUpdated)
{
    test::TempDir dir;
    const std::string xbel = dir.File("recently-used.xbel");
    Write(xbel, OtherProgramsList);
    ASSERT_EQ(::chmod(xbel.c_str(), 0644), 0);

    ASSERT_TRUE(NoteInDesktopRecent(xbel, "/home/u/keys.db", FirstUse));
    ASSERT_TRUE(NoteInDesktopRecent(xbel, "/home/u/keys.db", SecondUse));
    const QByteArray bytes = Read(xbel);
    EXPECT_TRUE(bytes.contains(QByteArray::fromStdString(OtherBookmark())));
    EXPECT_EQ(ModeOf(xbel), 0644u);
    const std::map<QString, Bookmark> list = ReadList(bytes);
    ASSERT_EQ(list.size(), 2u);
    const Bookmark& ours = list.at(QStringLiteral("file:///home/u/keys.db"));
    EXPECT_EQ(ours.Counts.at(QStringLiteral("Tessaly")), 2);
    EXPECT_EQ(ours.Attributes.at(QStringLiteral("added")), QStringLiteral("2027-01-05T03:40:00.000Z"));
    EXPECT_EQ(ours.Attributes.at(QStringLiteral("modified")), QStringLiteral("2027-01-06T09:15:30.000Z"));
    EXPECT_EQ(bytes.count("file:///home/u/keys.db"), 1);
}

TEST(DesktopRecentTest, AFileAnotherProgramUsedGetsOurApplicationBesideItsOwn)
{
    // The other program wrote the name escaped its own way; it is the same file.
    QByteArray list = OtherProgramsList;
    list.replace("file:///home/u/report%20final.odt", "file:///home/u/keys%20a.db");
    const std::optional<QByteArray> merged = MergeIntoXbel(list, "/home/u/keys a.db", FirstUse);
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->contains(R"(<bookmark:application name="Writer" exec="&apos;writer %u&apos;" )"
                                 R"(modified="2026-12-02T11:00:00.000000Z" count="3"/>)"));
    EXPECT_TRUE(merged->contains("<bookmark:group>Office</bookmark:group>"));
    EXPECT_TRUE(merged->contains("<title>Report &amp; notes</title>"));
    const std::map<QString, Bookmark> read = ReadList(*merged);
    ASSERT_EQ(read.size(), 1u);
    const Bookmark& shared = read.begin()->second;
    EXPECT_EQ(shared.Counts, (std::map<QString, int>{{QStringLiteral("Writer"), 3}, {QStringLiteral("Tessaly"), 1}}));
    EXPECT_EQ(shared.Exec.at(QStringLiteral("Tessaly")), QStringLiteral("'tessaly %u'"));
    EXPECT_EQ(shared.Attributes.at(QStringLiteral("added")), QStringLiteral("2026-12-01T10:00:00.000000Z"));
    EXPECT_EQ(shared.Attributes.at(QStringLiteral("visited")), QStringLiteral("2027-01-05T03:40:00.000Z"));
}

TEST(DesktopRecentTest, OurUseCountGoesOnFromWhatTheListSays)
{
    const std::pair<const char*, int> cases[] = {{"7", 8}, {"none", 1}, {"-3", 1}, {"2147483647", 2147483647}};
    for (const auto& [count, expected] : cases) {
        SCOPED_TRACE(count);
        const QByteArray list =
            QByteArray(R"(<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks">)"
                       R"(<bookmark href="file:///k.db"><info><metadata owner="http://freedesktop.org">)"
                       R"(<bookmark:applications><bookmark:application name="Tessaly" count=")") +
            count + R"("/></bookmark:applications></metadata></info></bookmark></xbel>)";
        const std::optional<QByteArray> merged = MergeIntoXbel(list, "/k.db", FirstUse);
        ASSERT_TRUE(merged);
        EXPECT_EQ(ReadList(*merged).at(QStringLiteral("file:///k.db")).Counts.at(QStringLiteral("Tessaly")), expected);
    }
}

TEST(DesktopRecentTest, SparseListsGetWhatOurEntryNeeds)
{
    struct Case {
        const char* Name;
        QByteArray List;
    };
    const std::vector<Case> cases = {
        {"no namespaces declared", R"(<?xml version="1.0"?><xbel version="1.0"></xbel>)"},
        {"a list closed in itself", R"(<xbel version="1.0"/>)"},
        {"our file without details", R"(<xbel version="1.0"><bookmark href="file:///k.db"/></xbel>)"},
        {"our file with an empty info",
         R"(<xbel version="1.0"><bookmark href="file:///k.db"><info/></bookmark></xbel>)"},
        {"other prefixes",
         R"(<xbel version="1.0" xmlns:b="http://www.freedesktop.org/standards/desktop-bookmarks"><bookmark )"
         R"(href="file:///k.db"><info><metadata owner="http://freedesktop.org"><b:applications><b:application )"
         R"(name="Other" count="1"/></b:applications></metadata></info></bookmark></xbel>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<QByteArray> merged = MergeIntoXbel(c.List, "/k.db", FirstUse);
        ASSERT_TRUE(merged);
        const std::map<QString, Bookmark> read = ReadList(*merged);
        ASSERT_EQ(read.count(QStringLiteral("file:///k.db")), 1u);
        EXPECT_EQ(read.at(QStringLiteral("file:///k.db")).Counts.at(QStringLiteral("Tessaly")), 1);
        // Our own list takes the next use as well.
        const std::optional<QByteArray> again = MergeIntoXbel(merged, "/k.db", SecondUse);
        ASSERT_TRUE(again);
        EXPECT_EQ(ReadList(*again).at(QStringLiteral("file:///k.db")).Counts.at(QStringLiteral("Tessaly")), 2);
    }
}

TEST(DesktopRecentTest, ADamagedListIsLeftWhole)
{
    struct Case {
        const char* Name;
        QByteArray List;
    };
    QByteArray huge = OtherProgramsList;
    huge.insert(huge.indexOf("</xbel>"), QByteArray(17 * 1024 * 1024, ' '));
    const std::vector<Case> cases = {
        {"cut short", QByteArray(OtherProgramsList).left(400)},
        {"not UTF-8", QByteArray(OtherProgramsList).replace("Report", "Rep\xFF\xFEort")},
        {"another document", R"(<?xml version="1.0"?><html><body/></html>)"},
        {"another encoding", R"(<?xml version="1.0" encoding="ISO-8859-1"?><xbel version="1.0"/>)"},
        {"the prefix bound elsewhere", R"(<xbel version="1.0" xmlns:bookmark="urn:other"/>)"},
        {"larger than any list", huge},
        {"entities declared",
         R"(<!DOCTYPE xbel [<!ENTITY e "<bookmark href='file:///x.db'/>">]><xbel version="1.0">&e;</xbel>)"},
    };
    test::TempDir dir;
    const std::string xbel = dir.File("recently-used.xbel");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Write(xbel, c.List);
        EXPECT_FALSE(NoteInDesktopRecent(xbel, "/home/u/keys.db", FirstUse));
        EXPECT_EQ(Read(xbel), c.List);
    }
}

} // namespace
} // namespace tessaly
