// The text and workbook imports over any bytes; a table that was accepted must export again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "exchange/Exchange.h"
#include "exchange/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static tessaly::SlotRecords records;
    const std::span<const std::uint8_t> bytes(data, size);
#if defined(TESSALY_FUZZ_WORKBOOK)
    const tessaly::ExchangeFormat format = tessaly::ExchangeFormat::Workbook;
#else
    const tessaly::ExchangeFormat format = tessaly::ExchangeFormat::Text;
#endif
    const tessaly::ExchangeProblem problem = tessaly::ImportRecordBytes(format, bytes, 500, records);
    // A refusal's text names the form of whatever type the row had, or the type name meant.
    static_cast<void>(tessaly::ExchangeProblemText(problem).English());
    if (problem.Error == tessaly::ExchangeError::None) {
        static_cast<void>(tessaly::DallasCrcWarning(tessaly::DallasCrcMismatches(records)).English());
        // What was read must survive its own text form unchanged.
        static tessaly::SlotRecords again;
        const std::string text =
            tessaly::WriteTextTable(tessaly::RecordsToTable(records, 500, tessaly::Language::English));
        const tessaly::ExchangeProblem back =
            tessaly::ImportRecordBytes(tessaly::ExchangeFormat::Text,
                                       {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, 500, again);
        if (back.Error != tessaly::ExchangeError::None) {
            std::abort();
        }
        // Every row comes back as it was read; rows of no bytes at all are not written.
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (again[i].Type != records[i].Type || again[i].Code != records[i].Code ||
                tessaly::CommentBytes(again[i]) != tessaly::CommentBytes(records[i])) {
                std::abort();
            }
        }
    }
    return 0;
}
