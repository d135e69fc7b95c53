#include "database/FileError.h"

#include <cstring>
#include <utility>

namespace tessaly {

namespace {

// The system's reason on a line of its own; none for 0.
Message Reason(int systemError)
{
    if (systemError == NotRegularFile) {
        return Message(TESSALY_TEXT("FileError", "not a regular file"));
    }
    if (systemError != 0) {
        return Message().Arg(std::strerror(systemError));
    }
    return {};
}

SourceText LeadOf(int code)
{
    switch (code) {
    case FileReadError:
        return TESSALY_TEXT("FileError", "File read error:\"%1\"");
    case FileWriteError:
        return TESSALY_TEXT("FileError", "File write error:\"%1\"");
    case FileCreateError:
        return TESSALY_TEXT("FileError", "Create file error: \"%1\"");
    case FileOpenError:
        return TESSALY_TEXT("FileError", "Open file error: \"%1\"");
    case WorkbookModuleMissing:
        return TESSALY_TEXT("FileError", "The workbook support (tessaly_workbook.so) is not installed or cannot be "
                                         "loaded; not written: \"%1\"");
    case FileBackupError:
        return TESSALY_TEXT("FileError", "Not saved, since the file cannot be rewritten in place without a backup: "
                                         "\"%1\"");
    default:
        break;
    }
    return {};
}

} // namespace

Message FileErrorMessage(int code, const std::string& path, int systemError)
{
    const SourceText lead = LeadOf(code);
    // A code without a text of its own still names the file.
    Message named = lead.Source[0] != '\0' ? Message(lead).Arg(path) : Message().Arg("\"" + path + "\"");
    return Message::Joined({std::move(named), Reason(systemError)}, "\n");
}

Message BackupRefusedMessage(const std::string& path, const std::string& folder, int systemError)
{
    const Message refused = FileErrorMessage(FileBackupError, path);
    if (folder.empty()) {
        return Message::Joined({refused, Message(TESSALY_TEXT("FileError", "No backup folder is known: neither "
                                                                           "XDG_STATE_HOME, HOME nor the user's "
                                                                           "account names a home folder."))},
                               "\n");
    }
    return Message::Joined(
        {refused, Message(TESSALY_TEXT("FileError", "The backup folder cannot be made or written: \"%1\"")).Arg(folder),
         Reason(systemError)},
        "\n");
}

} // namespace tessaly
