#include "database/FileError.h"

#include <cstring>

namespace tessaly {

std::string FileErrorMessage(int code, const std::string& path, Language language, int systemError)
{
    const bool russian = language == Language::Russian;
    const char* lead = "";
    switch (code) {
    case FileReadError:
        lead = russian ? "Ошибка чтения файа: " : "File read error:";
        break;
    case FileWriteError:
        lead = russian ? "Ошибка записи файа: " : "File write error:";
        break;
    case FileCreateError:
        lead = russian ? "Ошибка создания файла: " : "Create file error: ";
        break;
    case FileOpenError:
        lead = russian ? "Ошибка открытия файла: " : "Open file error: ";
        break;
    case WorkbookModuleMissing:
        lead = russian
                   ? "Поддержка книг Excel (tessaly_workbook.so) не установлена или не загружается, файл не записан: "
                   : "The workbook support (tessaly_workbook.so) is not installed or cannot be loaded; not written: ";
        break;
    default:
        break;
    }
    std::string message = std::string(lead) + "\"" + path + "\"";
    if (systemError != 0) {
        message.append("\n").append(std::strerror(systemError));
    }
    return message;
}

} // namespace tessaly
