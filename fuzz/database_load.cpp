// A database file as the Open command and the start-up reopening read it, in both record counts.
// Whatever the bytes, the rows hold the file's whole records (up to 500) and, after them, the bytes
// of a trailing part record, and nothing else. The same bytes also go through the real load and
// save on a scratch file (not every input: see below): a file of whole records, at least as many as the work mode's
// count, saves back byte for byte, and every save starts with the records that were read.

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "database/DatabaseFile.h"
#include "database/Workspace.h"

namespace {

using namespace tessaly;

class NullReporter : public FileErrorReporter {
public:
    void ReportFileError(int, const std::string&) override {}
};

// A folder of this process for the scratch files, in memory where the system has such a folder that
// this process can write (a container or a chroot may have none, or a read-only one), else in the
// temporary folder.
struct Scratch {
    Scratch()
    {
        std::error_code ignored;
        for (const std::filesystem::path& parent :
             {std::filesystem::path("/dev/shm"), std::filesystem::temp_directory_path(ignored)}) {
            if (parent.empty()) {
                continue;
            }
            std::string name = (parent / "tessaly-fuzz-XXXXXX").string();
            if (::mkdtemp(name.data()) != nullptr) {
                Folder = name;
                return;
            }
        }
        fuzz::Fail("no folder for the scratch files can be made", __FILE__, __LINE__);
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    std::filesystem::path Folder;
};

// memcmp rather than a loop over bytes: the fuzzer's comparison hook on each byte would take most
// of the run.
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t count)
{
    return count == 0 || std::memcmp(a, b, count) == 0;
}

DatabaseImageResult CheckImage(std::span<const std::uint8_t> file, int capacity)
{
    static SlotRecords records;
    const DatabaseImageResult result = ReadDatabaseImage(file, capacity, records);

    const std::size_t whole = std::min(file.size() / KeyRecordSize, records.size());
    FUZZ_CHECK(result.WholeRecords == static_cast<int>(whole));
    FUZZ_CHECK(result.Complete == (whole >= static_cast<std::size_t>(capacity)));
    FUZZ_CHECK(result.Success == (result.Complete || whole >= static_cast<std::size_t>(MinLoadRecords)));

    // The rows are the file's bytes: KeyRecord has no padding, its bytes are the record's.
    const auto* rows = reinterpret_cast<const std::uint8_t*>(records.data());
    const std::size_t size = records.size() * KeyRecordSize;
    std::size_t filled = whole * KeyRecordSize;
    FUZZ_CHECK(SameBytes(file.data(), rows, filled));
    if (whole < records.size()) {
        const std::size_t rest = std::min(file.size() - filled, KeyRecordSize);
        FUZZ_CHECK(SameBytes(file.data() + filled, rows + filled, rest));
        filled += rest;
    }
    static const std::array<std::uint8_t, MaxRecords * KeyRecordSize> zeros{};
    FUZZ_CHECK(SameBytes(rows + filled, zeros.data(), size - filled));
    return result;
}

// In one read: a loop over characters would be instrumented byte by byte.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void CheckLoadAndSave(std::span<const std::uint8_t> file, int capacity, const DatabaseImageResult& image)
{
    static const Scratch scratch;
    static NullReporter reporter;
    const std::string in = (scratch.Folder / "in.db").string();
    const std::string out = (scratch.Folder / "out.db").string();
    {
        std::ofstream write(in, std::ios::binary | std::ios::trunc);
        write.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    static FileSlot slot;
    FUZZ_CHECK(LoadDatabase(in, slot, capacity, true, reporter) == image.Success);
    if (!image.Success) {
        return;
    }
    FUZZ_CHECK(SaveDatabase(out, slot, capacity, reporter));
    const std::vector<std::uint8_t> saved = ReadAll(out);
    const std::size_t whole = static_cast<std::size_t>(image.WholeRecords) * KeyRecordSize;
    FUZZ_CHECK(saved.size() % KeyRecordSize == 0 && saved.size() >= whole &&
               saved.size() >= static_cast<std::size_t>(capacity) * KeyRecordSize);
    FUZZ_CHECK(SameBytes(file.data(), saved.data(), whole));
    if (file.size() % KeyRecordSize == 0 && file.size() <= MaxRecords * KeyRecordSize && image.Complete) {
        FUZZ_CHECK(saved.size() == file.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    // The files go through the disk (a flush and a rename each save), ten times slower than the rest:
    // every file of whole records takes that way, of the others one in eight.
    const bool throughFiles = size % KeyRecordSize == 0 || data[size - 1] % 8 == 0;
    for (const int capacity : {*CapacityForMode(WorkMode::Lark), MaxRecords}) {
        const DatabaseImageResult image = CheckImage(file, capacity);
        if (throughFiles) {
            CheckLoadAndSave(file, capacity, image);
        }
    }
    return 0;
}
