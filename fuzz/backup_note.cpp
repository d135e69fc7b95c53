// The note beside a backup of an in-place save, as the editor's start reads it from the state
// folder. Whatever the bytes, reading ends; a note that reads writes back as one that reads the same.

#include "FuzzSupport.h"
#include "database/AtomicFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessaly;
    const std::optional<BackupNote> note = ParseBackupNote({data, size});
    if (note) {
        FUZZ_CHECK(!note->Target.empty());
        const std::string text = BackupNoteText(*note);
        const std::optional<BackupNote> again =
            ParseBackupNote({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        FUZZ_CHECK(again && *again == *note);
    }
    return 0;
}
