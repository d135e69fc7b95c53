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
