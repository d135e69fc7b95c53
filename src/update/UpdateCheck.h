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
inline constexpr SourceText Connecting = TESSALY_TEXT("UpdateCheck", "Connection to a server...");
inline constexpr SourceText NotFound = TESSALY_TEXT("UpdateCheck", "Update is not found.");
inline constexpr SourceText ListError = AccessTexts::BadList;
inline constexpr SourceText Interrupted = AccessTexts::Cancelled;
inline constexpr SourceText Loading = TESSALY_TEXT("UpdateCheck", "Loading updates...");
// Followed by the access's own error text.
inline constexpr SourceText Error = TESSALY_TEXT("UpdateCheck", "Error: %1");
inline constexpr SourceText FileNotFound = TESSALY_TEXT("UpdateCheck", "Error: The file is not found.");
inline constexpr SourceText Saving = TESSALY_TEXT("UpdateCheck", "Save file: %1");
inline constexpr SourceText Saved = TESSALY_TEXT("UpdateCheck", "The file: %1 is saved.");
inline constexpr SourceText SignatureMismatch =
    TESSALY_TEXT("UpdateCheck", "The update's signature does not match. The file is not saved.");
inline constexpr SourceText FolderError = TESSALY_TEXT("UpdateCheck", "Error creation of a directory:  \"%1\".");
inline constexpr SourceText QuestionCaption = TESSALY_TEXT("UpdateCheck", "Software Update");
// The box breaks its lines at LF.
inline constexpr SourceText Question =
    TESSALY_TEXT("UpdateCheck", "Updating for the program \"%1\" is found.\nTo install updating ?");
} // namespace UpdateTexts

Message InstallQuestion();
// The saving texts name the file where it really goes.
Message SavingStatus(std::string_view path);
Message SavedStatus(std::string_view path);
Message FolderErrorText(std::string_view folder);

// Where the check shows what it does; the editor's status bar and message boxes, or standard error.
class UpdateHost {
public:
    virtual ~UpdateHost() = default;
    virtual void ShowStatus(const Message& text) = 0;
    // Lets the status text be painted before the next network step.
    virtual void PumpMessages() {}
    // The network steps begin (true) and end (false); the editor shows its progress with Cancel
    // in between.
    virtual void Waiting(bool /*waiting*/) {}
    virtual void ShowFolderError(const Message& text) = 0;
    virtual void ReportFileError(int code, const std::string& path) = 0;
};

// The server, the access to it, where the outcome is shown and the key a download must be signed
// with, for one check.
struct UpdateSession {
    IAccess& Access;
    std::string Server;
    UpdateHost& Host;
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
