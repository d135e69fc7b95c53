#include "database/FileError.h"

#include <cstring>

namespace tessaly {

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
    default:
        break;
    }
    std::string message = std::string(lead.Pick(language)) + "\"" + path + "\"";
    if (systemError != 0) {
        message.append("\n").append(std::strerror(systemError));
    }
    return message;
}

} // namespace tessaly
