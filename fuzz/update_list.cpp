// The update list as the server sends it. Its lines are the body split at LF without any CR, and
// an offered update is newer than this program and has a name that stays in the download folder.

#include <string>

#include "FuzzSupport.h"
#include "update/UpdateList.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    ListReader reader;
    reader.Text = body;
    reader.Text += '\0';

    std::string joined;
    std::string line;
    std::size_t count = 0;
    while (ReadListLine(reader, line)) {
        FUZZ_CHECK(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
        joined += (count++ == 0 ? "" : "\n") + line;
        FUZZ_CHECK(count <= size + 1);
    }
    // A final LF ends the last line rather than starting an empty one.
    const std::size_t end = !body.empty() && body.back() == '\n' ? body.size() - 1 : body.size();
    std::string expected;
    for (std::size_t i = 0; i < end; ++i) {
        if (body[i] != '\r') {
            expected += body[i];
        }
    }
    FUZZ_CHECK(joined == expected);

    ResetListReader(reader);
    const UpdateEntry entry = FindUpdateEntry(reader);
    FUZZ_CHECK(entry.Verdict == ListVerdict::NoUpdate || entry.Version > OwnVersion);
    FUZZ_CHECK(entry.Verdict != ListVerdict::Newer || IsBareFileName(entry.FileName));
    return 0;
}
