#include "ui/files/DesktopRecent.h"

#include <QString>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "database/AtomicFile.h"
#include "database/PrivateFolder.h"
#include "database/RegularFile.h"

namespace tessaly {

namespace {

const QString BookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString MimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
const QString FreedesktopOwner = QStringLiteral("http://freedesktop.org");
const QString AppName = QStringLiteral("Tessaly");
const QString AppExec = QStringLiteral("'tessaly %u'");

// Larger lists are not ours to rewrite (GLib's own stay far below).
constexpr qsizetype XbelLimit = 16 * 1024 * 1024;

QString Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '\'':
            out += QStringLiteral("&apos;");
            break;
        // Written as references, or a reader would take them for plain blanks.
        case '\t':
            out += QStringLiteral("&#9;");
            break;
        case '\n':
            out += QStringLiteral("&#10;");
            break;
        case '\r':
            out += QStringLiteral("&#13;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString FileUri(const std::string& path)
{
    return QStringLiteral("file://") + QString::fromLatin1(QByteArray::fromStdString(path).toPercentEncoding("/"));
}

// The bytes of the local file an href names; empty for anything else.
QByteArray LocalFileOf(QStringView href)
{
    if (!href.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        return {};
    }
    QStringView rest = href.mid(7);
    if (rest.startsWith(QLatin1String("localhost/"), Qt::CaseInsensitive)) {
        rest = rest.mid(9);
    }
    if (!rest.startsWith(u'/')) {
        return {};
    }
    return QByteArray::fromPercentEncoding(rest.toUtf8());
}

QString Stamp(const QDateTime& when)
{
    return when.toUTC().toString(Qt::ISODateWithMs);
}

// Where an element stands in the text: its start tag [Begin, StartEnd), its end tag [EndBegin, End)
// (empty for a tag closed in itself).
struct Span {
    qsizetype Begin = -1;
    qsizetype StartEnd = -1;
    qsizetype EndBegin = -1;
    qsizetype End = -1;
    QString Name; // as written, with its prefix
    QXmlStreamAttributes Attributes;
    QXmlStreamNamespaceDeclarations Declarations;
    bool Ours = false; // one of the elements we look for
    bool SelfClosed = false;
    bool Found() const { return Begin >= 0; }
    bool ClosedInItself() const { return SelfClosed; }
};

struct Edit {
    qsizetype At = 0;
    qsizetype Length = 0;
    QString Text;
};

// What the walk over the document found.
struct XbelLayout {
    Span Root;
    Span Bookmark; // ours
    Span Info;
    Span Metadata; // the freedesktop one
    Span Applications;
    Span Application; // ours
};

QString StartTag(const Span& element, const std::vector<std::pair<QString, QString>>& replaced, bool close)
{
    QString tag = QLatin1Char('<') + element.Name;
    for (const QXmlStreamNamespaceDeclaration& declaration : element.Declarations) {
        tag += declaration.prefix().isEmpty() ? QStringLiteral(" xmlns")
                                              : QStringLiteral(" xmlns:") + declaration.prefix().toString();
        tag += QStringLiteral("=\"") + Escaped(declaration.namespaceUri().toString()) + QLatin1Char('"');
    }
    std::vector<bool> used(replaced.size(), false);
    for (const QXmlStreamAttribute& attribute : element.Attributes) {
        QString value = attribute.value().toString();
        for (std::size_t i = 0; i < replaced.size(); ++i) {
            if (attribute.qualifiedName() == replaced[i].first) {
                value = replaced[i].second;
                used[i] = true;
            }
        }
        tag += QLatin1Char(' ') + attribute.qualifiedName().toString() + QStringLiteral("=\"") + Escaped(value) +
               QLatin1Char('"');
    }
    for (std::size_t i = 0; i < replaced.size(); ++i) {
        if (!used[i]) {
            tag += QLatin1Char(' ') + replaced[i].first + QStringLiteral("=\"") + Escaped(replaced[i].second) +
                   QLatin1Char('"');
        }
    }
    return tag + (close ? QStringLiteral("/>") : QStringLiteral(">"));
}

// Puts `content` at the end of an element's children; one closed in itself is opened for it.
Edit InsertInto(const Span& element, const QString& content)
{
    if (element.ClosedInItself()) {
        return {element.Begin, element.StartEnd - element.Begin,
                StartTag(element, {}, false) + content + QStringLiteral("</") + element.Name + QLatin1Char('>')};
    }
    return {element.EndBegin, 0, content};
}

QString ApplicationElement(const QString& modified, int count)
{
    return QStringLiteral("<bookmark:application name=\"%1\" exec=\"%2\" modified=\"%3\" count=\"%4\"/>")
        .arg(Escaped(AppName), Escaped(AppExec), modified, QString::number(count));
}

QString ApplicationsElement(const QString& modified)
{
    return QStringLiteral("<bookmark:applications>") + ApplicationElement(modified, 1) +
           QStringLiteral("</bookmark:applications>");
}

QString MetadataElement(const QString& modified)
{
    return QStringLiteral("<metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"") +
           QString::fromLatin1(DatabaseMimeType) + QStringLiteral("\"/>") + ApplicationsElement(modified) +
           QStringLiteral("</metadata>");
}

QString InfoElement(const QString& modified)
{
    return QStringLiteral("<info>") + MetadataElement(modified) + QStringLiteral("</info>");
}

QString NewDocument(const QString& href, const QString& now)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<xbel version=\"1.0\"\n"
                          "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
                          "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
                          ">\n") +
           QStringLiteral(
               "  <bookmark href=\"%1\" added=\"%2\" modified=\"%2\" visited=\"%2\">\n    %3\n  </bookmark>\n")
               .arg(Escaped(href), now, InfoElement(now)) +
           QStringLiteral("</xbel>");
}

// Walks the document and finds the root, our bookmark and what it holds; false for a document
// that is not a well-formed xbel list.
bool FindLayout(const QString& text, const QByteArray& path, XbelLayout& layout)
{
    QXmlStreamReader xml(text);
    std::vector<Span> open;
    // How far down the way to our application entry the walk stands: bookmark 1, info 2, metadata 3,
    // applications 4, application 5.
    int ours = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const qsizetype after = static_cast<qsizetype>(xml.characterOffset());
        if (token == QXmlStreamReader::StartDocument) {
            const QStringView encoding = xml.documentEncoding();
            if (!encoding.isEmpty() && encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) {
                return false;
            }
        } else if (token == QXmlStreamReader::DTD) {
            // Entities put text in the document that is not where the reader's offsets count it.
            if (!xml.entityDeclarations().isEmpty()) {
                return false;
            }
        } else if (token == QXmlStreamReader::StartElement) {
            // The reader's offset stands right after the tag's '>'; no '<' can come inside a tag.
            Span element;
            element.Begin = text.lastIndexOf(QLatin1Char('<'), after - 1);
            element.StartEnd = after;
            element.SelfClosed = after >= 2 && text[after - 2] == QLatin1Char('/');
            element.Name = xml.qualifiedName().toString();
            element.Attributes = xml.attributes();
            element.Declarations = xml.namespaceDeclarations();
            const std::size_t depth = open.size();
            const QStringView name = xml.name();
            const QStringView ns = xml.namespaceUri();
            if (depth == 0) {
                if (name != QLatin1String("xbel") || !ns.isEmpty()) {
                    return false;
                }
            } else if (depth == 1 && name == QLatin1String("bookmark") && ns.isEmpty() && !layout.Bookmark.Found() &&
                       LocalFileOf(element.Attributes.value(QLatin1String("href"))) == path) {
                ours = 1;
                element.Ours = true;
            } else if (depth == 2 && ours == 1 && name == QLatin1String("info") && ns.isEmpty() &&
                       !layout.Info.Found()) {
                ours = 2;
                element.Ours = true;
            } else if (depth == 3 && ours == 2 && name == QLatin1String("metadata") && ns.isEmpty() &&
                       element.Attributes.value(QLatin1String("owner")) == FreedesktopOwner &&
                       !layout.Metadata.Found()) {
                ours = 3;
                element.Ours = true;
            } else if (depth == 4 && ours == 3 && name == QLatin1String("applications") && ns == BookmarkNs &&
                       !layout.Applications.Found()) {
                ours = 4;
                element.Ours = true;
            } else if (depth == 5 && ours == 4 && name == QLatin1String("application") && ns == BookmarkNs &&
                       element.Attributes.value(QLatin1String("name")) == AppName && !layout.Application.Found()) {
                ours = 5;
                element.Ours = true;
            }
            open.push_back(std::move(element));
        } else if (token == QXmlStreamReader::EndElement) {
            if (open.empty()) {
                return false;
            }
            Span element = std::move(open.back());
            open.pop_back();
            if (element.SelfClosed) {
                element.EndBegin = element.End = element.StartEnd;
            } else {
                element.EndBegin = text.lastIndexOf(QLatin1Char('<'), after - 1);
                element.End = after;
            }
            const auto depth = static_cast<int>(open.size());
            if (depth == 0) {
                layout.Root = std::move(element);
            } else if (element.Ours) {
                Span* places[] = {&layout.Bookmark, &layout.Info, &layout.Metadata, &layout.Applications,
                                  &layout.Application};
                *places[depth - 1] = std::move(element);
                ours = depth - 1;
            }
        }
    }
    return !xml.hasError() && layout.Root.Found();
}

// Adds the root's declaration of a standard prefix to `declarations` when the root has none; false
// when the root binds the prefix to another namespace.
bool DeclarePrefix(const Span& root, const QString& prefix, const QString& uri, QString& declarations)
{
    for (const QXmlStreamNamespaceDeclaration& declaration : root.Declarations) {
        if (declaration.prefix() == prefix) {
            return declaration.namespaceUri() == uri;
        }
    }
    declarations += QStringLiteral(" xmlns:") + prefix + QStringLiteral("=\"") + uri + QLatin1Char('"');
    return true;
}

} // namespace

std::optional<QByteArray> MergeIntoXbel(const std::optional<QByteArray>& existing, const std::string& path,
                                        const QDateTime& when)
{
    const QString href = FileUri(path);
    const QString now = Stamp(when);
    if (!existing || existing->trimmed().isEmpty()) {
        return NewDocument(href, now).toUtf8() + '\n';
    }
    if (existing->size() > XbelLimit) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(*existing);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    XbelLayout layout;
    if (!FindLayout(text, QByteArray::fromStdString(path), layout)) {
        return std::nullopt;
    }

    // The text we add uses the standard prefixes; the root declares them unless it has them already.
    QString declarations;
    if (!DeclarePrefix(layout.Root, QStringLiteral("bookmark"), BookmarkNs, declarations) ||
        !DeclarePrefix(layout.Root, QStringLiteral("mime"), MimeNs, declarations)) {
        if (!layout.Application.Found() && !layout.Applications.Found()) {
            return std::nullopt;
        }
    }
    std::vector<Edit> edits;
    bool needsPrefixes = true;
    if (!layout.Bookmark.Found()) {
        const QString bookmark =
            QStringLiteral(
                "  <bookmark href=\"%1\" added=\"%2\" modified=\"%2\" visited=\"%2\">\n    %3\n  </bookmark>\n")
                .arg(Escaped(href), now, InfoElement(now));
        const Span& root = layout.Root;
        if (root.ClosedInItself()) {
            QString open = StartTag(root, {}, false);
            open.insert(open.size() - 1, declarations);
            edits.push_back(
                {root.Begin, root.StartEnd - root.Begin,
                 open + QLatin1Char('\n') + bookmark + QStringLiteral("</") + root.Name + QLatin1Char('>')});
            needsPrefixes = false;
        } else {
            edits.push_back(InsertInto(root, bookmark));
        }
    } else {
        const Span& bookmark = layout.Bookmark;
        const std::vector<std::pair<QString, QString>> stamps = {{QStringLiteral("modified"), now},
                                                                 {QStringLiteral("visited"), now}};
        if (layout.Application.Found()) {
            const Span& app = layout.Application;
            // A count that is no number starts again; one at the end of the numbers stays there.
            const qlonglong count =
                std::clamp(app.Attributes.value(QLatin1String("count")).toLongLong(), 0LL, 0x7FFFFFFELL) + 1;
            QString element =
                StartTag(app, {{QStringLiteral("modified"), now}, {QStringLiteral("count"), QString::number(count)}},
                         app.ClosedInItself());
            if (!app.ClosedInItself()) {
                element += text.mid(app.StartEnd, app.End - app.StartEnd);
            }
            edits.push_back({app.Begin, app.End - app.Begin, element});
            needsPrefixes = false;
        } else if (layout.Applications.Found()) {
            const QString prefix = layout.Applications.Name.section(QLatin1Char(':'), 0, -2);
            QString element = ApplicationElement(now, 1);
            if (prefix != QLatin1String("bookmark")) {
                element.replace(QStringLiteral("<bookmark:"),
                                prefix.isEmpty() ? QStringLiteral("<") : QLatin1Char('<') + prefix + QLatin1Char(':'));
            }
            edits.push_back(InsertInto(layout.Applications, element));
            needsPrefixes = false;
        } else if (layout.Metadata.Found()) {
            edits.push_back(InsertInto(layout.Metadata, ApplicationsElement(now)));
        } else if (layout.Info.Found()) {
            edits.push_back(InsertInto(layout.Info, MetadataElement(now)));
        } else if (!bookmark.ClosedInItself()) {
            edits.push_back(InsertInto(bookmark, InfoElement(now)));
        }
        if (bookmark.ClosedInItself()) {
            edits.push_back({bookmark.Begin, bookmark.StartEnd - bookmark.Begin,
                             StartTag(bookmark, stamps, false) + InfoElement(now) + QStringLiteral("</") +
                                 bookmark.Name + QLatin1Char('>')});
        } else {
            edits.push_back({bookmark.Begin, bookmark.StartEnd - bookmark.Begin, StartTag(bookmark, stamps, false)});
        }
    }
    if (needsPrefixes && !declarations.isEmpty()) {
        // Only a root with children gets here: its start tag ends in a plain '>'.
        edits.push_back({layout.Root.StartEnd - 1, 0, declarations});
    }
    // From the end back, so that each edit's place still holds; none of them overlap.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.At > b.At; });
    QString merged = text;
    for (const Edit& edit : edits) {
        merged.replace(edit.At, edit.Length, edit.Text);
    }
    return merged.toUtf8();
}

bool NoteInDesktopRecent(const std::string& xbelFile, const std::string& path, const QDateTime& when)
{
    const std::size_t slash = xbelFile.rfind('/');
    if (slash == std::string::npos || path.empty()) {
        return false;
    }
    std::optional<QByteArray> existing;
    struct stat info {};
    const bool exists = ::lstat(xbelFile.c_str(), &info) == 0;
    if (exists) {
        const std::optional<std::vector<std::uint8_t>> bytes =
            ReadRegularFileBytes(xbelFile, static_cast<std::size_t>(XbelLimit) + 1);
        if (!bytes) {
            return false; // there, but not to be read: not ours to replace
        }
        existing = QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
    } else if (errno != ENOENT || !MakePrivateFolder(xbelFile.substr(0, slash))) {
        return false;
    }
    const std::optional<QByteArray> merged = MergeIntoXbel(existing, path, when);
    if (!merged) {
        return false;
    }
    AtomicWriteHooks hooks;
    if (!exists) {
        hooks.Mode = 0600;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(merged->constData());
    return WriteFileAtomically(xbelFile, {data, static_cast<std::size_t>(merged->size())}, hooks) == 0;
}

} // namespace tessaly
