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
    case WorkbookModuleMissing:
        lead = {"Поддержка книг Excel (tessaly_workbook.so) не установлена или не загружается, файл не записан: ",
                "The workbook support (tessaly_workbook.so) is not installed or cannot be loaded; not written: "};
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
