#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "keys/Language.h"
#include "update/Access.h"
#include "update/Minisign.h"
#include "update/UpdateList.h"

namespace tessaly {

namespace UpdateTexts {
inline constexpr BiText Connecting{"Подключение к серверу...", "Connection to a server..."};
inline constexpr BiText NotFound{"Обновлений не найденно.", "Update is not found."};
inline constexpr BiText ListError = AccessTexts::BadList;
inline constexpr BiText Interrupted = AccessTexts::Cancelled;
inline constexpr BiText Loading{"Загрузка обновлений...", "Loading updatings..."};
inline constexpr BiText ErrorLead{"Ошибка: ", "Error: "};
inline constexpr BiText FileNotFound{"Ошибка: Файл не найден.", "Error: The file is not found."};
// The first letter of the Russian text is a Latin C.
inline constexpr BiText SavingLead{"Cохранение файла: ", "Save file: "};
inline constexpr BiText SavedLead{"Файл: ", "The file: "};
inline constexpr BiText SavedTail{" сохранен.", " is saved."};
inline constexpr BiText SignatureMismatch{"Подпись обновления не совпадает. Файл не сохранён.",
                                          "The update's signature does not match. The file is not saved."};
inline constexpr BiText FolderError{"Ошибка создания директории: ", "Error creation of a directory:  "};
inline constexpr BiText QuestionCaption{"Обновление ПО", "Software Update"};
inline constexpr BiText QuestionLead{"Найдено обновление для программы ", "Updating for the program "};
inline constexpr BiText QuestionTail{".", " is found."};
inline constexpr BiText QuestionAsk{"Установить обновление ?", "To instal updating ?"};
} // namespace UpdateTexts

std::string InstallQuestion(Language language);
// The saving texts name the file where it really goes.
std::string SavingStatus(std::string_view path, Language language);
std::string SavedStatus(std::string_view path, Language language);
std::string FolderErrorText(std::string_view folder, Language language);

// Where the check shows what it does; the editor's status bar and message boxes, or standard error.
class UpdateHost {
public:
    virtual ~UpdateHost() = default;
    virtual void ShowStatus(const std::string& text) = 0;
    // Lets the status text be painted before the next network step.
    virtual void PumpMessages() {}
    // The network steps begin (true) and end (false); the editor shows its progress with Cancel
    // in between.
    virtual void Waiting(bool /*waiting*/) {}
    virtual void ShowFolderError(const std::string& text) = 0;
    virtual void ReportFileError(int code, const std::string& path) = 0;
};

// The server, the access to it, where the outcome is shown and the key a download must be signed
// with, for one check.
struct UpdateSession {
    IAccess& Access;
    std::string Server;
    UpdateHost& Host;
    Language InterfaceLanguage = Language::English;
    MinisignPublicKey PublicKey{};
};

enum class ListOutcome { Failed, NoUpdate, Newer };
struct ListCheck {
    ListOutcome Outcome = ListOutcome::Failed;
    UpdateEntry Entry;
};

// Fetches the list into `reader` and reads it, showing each step and each outcome but the offer. A
// fetch the user cancelled ends it as Failed with the Interrupted status.
ListCheck CheckUpdateList(UpdateSession& session, ListReader& reader);

struct DownloadResult {
    bool Saved = false;
    std::string Path;
};

// Downloads the offered file and its signature `fileName`.minisig from the same folder of the
// server, and saves the file as `folder`/`fileName` only when the signature verifies against the
// session's key, creating `folder` (one level) when it is missing. The file is saved whole or not
// at all, readable by all and never executable; a missing signature is one that does not match.
DownloadResult DownloadUpdate(UpdateSession& session, const std::string& fileName, const std::string& folder);

// The download folder: "software" in the program's folder when that can be written, else
// "software" in the user's data folder.
std::string ChooseDownloadFolder(const std::string& programFolder, const std::string& dataFolder);

// Creates the folder when it is missing (its parent must exist); true when it is a folder now.
bool EnsureFolder(const std::string& folder);

// Replaces `path` with `bytes` through a temporary file in the same folder, mode 0644. Returns 0, or
// FileCreateError / FileWriteError with nothing left behind.
int SaveUpdateFile(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace tessaly
