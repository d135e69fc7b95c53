#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "BenchMain.h"
#include "update/UpdateList.h"

namespace tessaly::bench {

const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"ReadListLine1MB", "Memchr1MB"},
    };
    return ratios;
}

namespace {

// A list of about 1 MB in the server's form: CR LF line ends, entries of a few dozen characters,
// the NUL of the download at its end.
std::string MegabyteList()
{
    std::string text = "Tessaly update list\r\n[DB FIRMWARE UPDATE LIST]\r\n";
    for (int i = 0; text.size() < (1u << 20); ++i) {
        text += "V1." + std::to_string(i % 10) + "  tessaly-setup-1." + std::to_string(i % 10) + "-build" +
                std::to_string(i) + ".deb\r\n";
    }
    text += '\0';
    return text;
}

// The floor: one pass over the same bytes finding every line feed.
void Memchr1MB(benchmark::State& state)
{
    const std::string text = MegabyteList();
    for (auto _ : state) {
        std::size_t lines = 0;
        const char* at = text.data();
        const char* end = text.data() + text.size();
        while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
            ++lines;
            at = static_cast<const char*>(found) + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(Memchr1MB);

void ReadListLine1MB(benchmark::State& state)
{
    ListReader reader;
    reader.Text = MegabyteList();
    std::string line;
    for (auto _ : state) {
        std::size_t lines = 0;
        ResetListReader(reader);
        while (ReadListLine(reader, line)) {
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(line.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reader.Text.size()));
}
BENCHMARK(ReadListLine1MB);

} // namespace
} // namespace tessaly::bench
