// The simulated device reading the host's command reports, 65 bytes each from the input. The first
// byte lets the fuzzer have every command's checksum made right, so that commands are answered.
// Every reply carries a good checksum, a spoiled command is answered with status 0, and a record
// read gives back what the last accepted write put there.

#include <algorithm>
#include <vector>

#include "DeviceSimulator.h"
#include "FuzzSupport.h"
#include "device/Protocol.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::InputReader input(data, size);
    const bool sealCommands = (input.Byte() & 1) != 0;
    DeviceSimulator sim;
    std::vector<DeviceRecord> database = sim.Database;
    std::vector<DeviceRecord> log = sim.Log;
    while (input.Left() >= ReportSize) {
        const std::span<const std::uint8_t> bytes = input.Take(ReportSize);
        Report command{};
        std::copy(bytes.begin(), bytes.end(), command.begin());
        if (sealCommands) {
            command[ChecksumIndex] = ReportChecksum(command);
        }
        const SimulatorOutput output = sim.HandleReport(command);
        FUZZ_CHECK(output.Reply.has_value());
        const Report& reply = *output.Reply;
        FUZZ_CHECK(ReportChecksumOk(reply));
        if (output.Message) {
            FUZZ_CHECK(ReportChecksumOk(*output.Message));
        }
        const bool wellFormed = command[0] == 0 && ReportChecksumOk(command);
        if (!wellFormed) {
            FUZZ_CHECK(reply[1] == StatusNothing);
            continue;
        }
        const std::size_t index = command[2] | static_cast<std::size_t>(command[3]) << 8;
        const bool accepted = reply[1] == StatusAccepted;
        const bool recordCommand = command[1] == CommandReadRecord || command[1] == CommandWriteRecord ||
                                   command[1] == CommandReadLogRecord || command[1] == CommandReadOldRecord;
        FUZZ_CHECK(!accepted || !recordCommand || index < DeviceRecordCount);
        if (!accepted) {
            continue;
        }
        switch (command[1]) {
        case CommandWriteRecord:
            std::copy_n(command.begin() + 4, DeviceRecordSize, database[index].begin());
            break;
        case CommandClearLog:
            std::fill(log.begin(), log.end(), DeviceRecord{});
            break;
        case CommandReadRecord:
        case CommandReadLogRecord: {
            const DeviceRecord& expected = command[1] == CommandReadRecord ? database[index] : log[index];
            FUZZ_CHECK(reply[2] == command[2] && reply[3] == command[3]);
            FUZZ_CHECK(std::equal(expected.begin(), expected.end(), reply.begin() + 4));
            break;
        }
        default:
            break;
        }
    }
    return 0;
}
