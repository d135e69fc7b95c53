#include "update/UpdateList.h"

#include <cstring>

namespace tessaly {

void ResetListReader(ListReader& reader)
{
    reader.Position = 1;
}

bool ReadListLine(ListReader& reader, std::string& line)
{
    const std::string& text = reader.Text;
    const std::size_t n = text.size();
    if (n == 0 || reader.Position >= n) {
        return false;
    }
    // A line runs to the next LF but never takes the text's last character.
    const std::size_t start = reader.Position - 1;
    const void* found = std::memchr(text.data() + start, '\n', n - 1 - start);
    const std::size_t stop =
        found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : n - 1;
    line.clear();
    std::size_t from = start;
    while (from < stop) {
        const void* cr = std::memchr(text.data() + from, '\r', stop - from);
        const std::size_t end =
            cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text.data()) : stop;
        line.append(text, from, end - from);
        from = end + 1;
    }
    reader.Position = stop + 2;
    return true;
}

bool IsBareFileName(std::string_view name)
{
    if (name.empty() || name.size() > MaxFileNameBytes || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\') {
            return false;
        }
    }
    return true;
}

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

UpdateEntry FindUpdateEntry(ListReader& reader, int ownVersion)
{
    UpdateEntry entry;
    std::string line;
    if (!ReadListLine(reader, line)) {
        return entry;
    }
    bool header = false;
    while (ReadListLine(reader, line)) {
        if (line == UpdateListHeader) {
            header = true;
            break;
        }
    }
    if (!header) {
        return entry;
    }
    while (ReadListLine(reader, line)) {
        if (!line.empty() && line[0] == '[') {
            return entry;
        }
        // "V1.5": the version is the second and fourth characters; the name starts at the seventh.
        if (line.size() < 4 || line[0] != 'V' || !IsDigit(line[1]) || !IsDigit(line[3])) {
            continue;
        }
        entry.Version = (line[1] - '0') * 10 + (line[3] - '0');
        if (entry.Version <= ownVersion) {
            return entry;
        }
        entry.FileName = line.size() > 6 ? line.substr(6) : std::string();
        entry.Verdict = IsBareFileName(entry.FileName) ? ListVerdict::Newer : ListVerdict::ListError;
        return entry;
    }
    return entry;
}

} // namespace tessaly
