#include "database/FileError.h"

#include <cstring>

namespace tessaly {

namespace {

void AppendReason(std::string& message, int systemError, Language language)
{
    if (systemError == NotRegularFile) {
        message.append("\n").append(BiText{"не обычный файл", "not a regular file"}.Pick(language));
    } else if (systemError != 0) {
        message.append("\n").append(std::strerror(systemError));
    }
}

} // namespace

std::string FileErrorMessage(int code, const std::string& path, Language language, int systemError)
{
    BiText lead{};
    switch (code) {
    case FileReadError:
        lead = {"Ошибка чтения файа: ", "File read error:"};
        break;
    case FileWriteError:
        lead = {"Ошибка записи файа: ", "File write error:"};
        break;
    case FileCreateError:
        lead = {"Ошибка создания файла: ", "Create file error: "};
        break;
    case FileOpenError:
        lead = {"Ошибка открытия файла: ", "Open file error: "};
        break;
    case WorkbookModuleMissing:
        lead = {"Поддержка книг Excel (tessaly_workbook.so) не установлена или не загружается, файл не записан: ",
                "The workbook support (tessaly_workbook.so) is not installed or cannot be loaded; not written: "};
        break;
    case FileBackupError:
        lead = {"Файл не записан, так как его нельзя переписать на месте без резервной копии: ",
                "Not saved, since the file cannot be rewritten in place without a backup: "};
        break;
    default:
        break;
    }
    std::string message = std::string(lead.Pick(language)) + "\"" + path + "\"";
    AppendReason(message, systemError, language);
    return message;
}

std::string BackupRefusedMessage(const std::string& path, const std::string& folder, Language language, int systemError)
{
    std::string message = FileErrorMessage(FileBackupError, path, language);
    if (folder.empty()) {
        message += BiText{"\nПапка резервных копий неизвестна: ни XDG_STATE_HOME, ни HOME, ни учётная запись "
                          "пользователя не называют домашнюю папку.",
                          "\nNo backup folder is known: neither XDG_STATE_HOME, HOME nor the user's account "
                          "names a home folder."}
                       .Pick(language);
        return message;
    }
    message += std::string(BiText{"\nПапку резервных копий не удаётся создать или записать: \"",
                                  "\nThe backup folder cannot be made or written: \""}
                               .Pick(language)) +
               folder + "\"";
    AppendReason(message, systemError, language);
    return message;
}

} // namespace tessaly
