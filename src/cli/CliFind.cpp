#include "cli/CliFind.h"

#include <signal.h>

#include <atomic>
#include <cstring>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/CliKeys.h"
#include "database/FolderSearch.h"
#include "database/Workspace.h"
#include "device/KeyOperations.h"
#include "keys/Cp1251.h"
#include "keys/KeyCodeParse.h"
#include "keys/KeyCodes.h"

namespace tessaly {

namespace {

constexpr std::string_view FindUsage =
    "Usage: tessaly-cli [--device PATH] find [--mode 0|1|2] [--comment TEXT] [--code TEXT]\n"
    "                   [--key TYPE:CODE] [--read-key] PATH...\n";

// Set by the SIGINT handler while a search runs; the search looks at it between files.
std::atomic<bool> SearchInterrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void InterruptSearch(int)
{
    SearchInterrupted.store(true, std::memory_order_relaxed);
}

// SIGINT ends the search; a second one ends the program as usual. The handler found at the start
// is back in place afterwards.
class SearchInterruptGuard {
public:
    SearchInterruptGuard()
    {
        SearchInterrupted = false;
        struct sigaction action {};
        action.sa_handler = InterruptSearch;
        sigemptyset(&action.sa_mask);
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        Installed = sigaction(SIGINT, &action, &Previous) == 0;
    }
    ~SearchInterruptGuard()
    {
        if (Installed) {
            sigaction(SIGINT, &Previous, nullptr);
        }
        SearchInterrupted = false;
    }
    SearchInterruptGuard(const SearchInterruptGuard&) = delete;
    SearchInterruptGuard& operator=(const SearchInterruptGuard&) = delete;

private:
    struct sigaction Previous {};
    bool Installed = false;
};

// A text option as a query; nothing for a text outside the comments' code page.
std::optional<RecordQuery> TextQuery(const std::string& utf8, bool comments)
{
    const std::optional<std::string> bytes = EncodeUtf8ToCp1251(utf8);
    if (!bytes) {
        return std::nullopt;
    }
    return MakeRecordQuery(DecodeCp1251(*bytes), comments, !comments, false);
}

// A key to look for: a type and either a whole code or the first digits of its text.
struct KeyOption {
    std::uint8_t Type = 0;
    std::optional<KeyRecord> Whole;
    std::string Digits;

    bool Matches(const KeyRecord& record) const
    {
        return Whole ? RecordHoldsKey(record, Type, Whole->Code) : RecordKeyBeginsWith(record, Type, Digits);
    }
};

// TYPE:CODE, the type by its name or number and the code as the grid shows it, or its first
// hexadecimal digits (blanks and hyphens optional).
std::optional<KeyOption> ParseKeyOption(const std::string& text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view typeText = std::string_view(text).substr(0, colon);
    std::optional<std::uint8_t> type = KeyTypeFromName(typeText);
    if (!type && !typeText.empty() && typeText.size() <= 3 &&
        typeText.find_first_not_of("0123456789") == std::string_view::npos) {
        const int number = std::stoi(std::string(typeText));
        if (number < 256 && IsUsedType(static_cast<std::uint8_t>(number))) {
            type = static_cast<std::uint8_t>(number);
        }
    }
    if (!type) {
        return std::nullopt;
    }
    KeyOption key;
    key.Type = *type;
    const std::string_view codeText = std::string_view(text).substr(colon + 1);
    if (const auto code = KeyCodeFromText(*type, codeText)) {
        KeyRecord whole;
        whole.Type = *type;
        whole.Code = *code;
        key.Whole = whole;
        return key;
    }
    bool anyDigit = false;
    for (const char ch : codeText) {
        if (HexDigitValue(ch) >= 0) {
            anyDigit = true;
        } else if (ch != ' ' && ch != '-') {
            return std::nullopt;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    key.Digits = std::string(codeText);
    return key;
}

struct FindOptions {
    WorkMode Mode = DefaultWorkMode;
    std::optional<RecordQuery> Comment;
    std::optional<RecordQuery> Code;
    std::optional<KeyOption> Key;
    bool ReadKey = false;
    std::vector<std::string> Paths;
    bool TextOutsideCodePage = false; // a --comment or --code no record can hold
};

// Nothing on bad usage, said on `err`.
std::optional<FindOptions> ParseFindOptions(const std::vector<std::string>& args, std::ostream& err)
{
    FindOptions options;
    bool modeGiven = false;
    bool optionsEnd = false;
    const auto bad = [&err](std::string_view why) {
        if (!why.empty()) {
            err << "tessaly-cli find: " << why << '\n';
        }
        err << FindUsage;
        return std::nullopt;
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (optionsEnd || arg.empty() || arg[0] != '-') {
            if (arg.empty()) {
                return bad("an empty path");
            }
            options.Paths.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--mode" && !modeGiven) {
            const std::optional<WorkMode> mode = ReadModeOption(args, i);
            if (!mode) {
                return bad("the mode is 0, 1 or 2");
            }
            options.Mode = *mode;
            modeGiven = true;
        } else if ((arg == "--comment" || arg == "--code") && hasValue) {
            const bool comments = arg == "--comment";
            std::optional<RecordQuery>& query = comments ? options.Comment : options.Code;
            const std::string& text = args[++i];
            if (query || text.empty()) {
                return bad(query ? "each option once" : "an empty text finds every row");
            }
            query = TextQuery(text, comments);
            if (!query) {
                // Kept as a query that finds nothing, so the other options are still checked.
                options.TextOutsideCodePage = true;
                query = RecordQuery{};
            }
        } else if (arg == "--key" && hasValue && !options.Key) {
            options.Key = ParseKeyOption(args[++i]);
            if (!options.Key) {
                return bad("--key takes a type name or number, a colon and the code as the grid shows it or "
                           "its first digits (\"EM Marin 410x:1122334455 - RF64\", \"128:1122334455\")");
            }
        } else if (arg == "--read-key" && !options.ReadKey) {
            options.ReadKey = true;
        } else {
            return bad({});
        }
    }
    if (options.Key && options.ReadKey) {
        return bad("--key and --read-key both name a key");
    }
    if (!options.Comment && !options.Code && !options.Key && !options.ReadKey) {
        return bad("say what to find: --comment, --code, --key or --read-key");
    }
    if (options.Paths.empty()) {
        return bad("say where to look: one or more files or folders");
    }
    return options;
}

std::string SystemText(int error)
{
    return error == 0 ? std::string() : std::string(": ") + std::strerror(error);
}

// What the skipped files were, for the count at the end.
struct SkipCounts {
    std::size_t WrongSize = 0;
    std::size_t Special = 0;
    std::size_t Unreadable = 0;
    std::size_t Folders = 0;
    bool NamedFailed = false;
};

void PrintSkipCounts(std::ostream& err, const SkipCounts& counts)
{
    const std::size_t files = counts.WrongSize + counts.Special + counts.Unreadable;
    if (files != 0) {
        err << "Skipped " << files << (files == 1 ? " file" : " files") << " named *.db that "
            << (files == 1 ? "is" : "are") << " not a database:";
        const char* separator = " ";
        const auto part = [&](std::size_t count, std::string_view what) {
            if (count != 0) {
                err << separator << count << ' ' << what;
                separator = ", ";
            }
        };
        part(counts.WrongSize, "of another size");
        part(counts.Special, "not a regular file");
        part(counts.Unreadable, "unreadable");
        err << ".\n";
    }
    if (counts.Folders != 0) {
        err << "Skipped " << counts.Folders << (counts.Folders == 1 ? " folder that" : " folders that")
            << " could not be read.\n";
    }
}

void PrintHit(std::ostream& out, const FolderSearchHit& hit)
{
    const KeyRecord& record = hit.Record;
    out << EscapedField(hit.Path) << ':' << RowNumberText(hit.Row) << '\t';
    if (IsUsedType(record.Type)) {
        out << KeyTypeName(record.Type) << '\t' << KeyCodeText(record.Type, record.Code);
    } else {
        out << '\t';
    }
    out << '\t' << EscapedField(DecodeCp1251ToUtf8(CommentBytes(record))) << '\n';
}

} // namespace

int RunFindCommand(const std::vector<std::string>& args, DeviceBackend& backend, std::ostream& out, std::ostream& err,
                   const CliDeviceOptions& deviceOptions)
{
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
        out << FindUsage;
        return ExitSuccess;
    }
    std::optional<FindOptions> parsed = ParseFindOptions(args, err);
    if (!parsed) {
        return ExitUsage;
    }
    FindOptions& options = *parsed;
    if (options.ReadKey) {
        KeyMessage read;
        if (const int status = ReadKeyAtDevice(backend, err, deviceOptions, read); status != ExitSuccess) {
            return status;
        }
        KeyRecord whole;
        whole.Type = read.Type;
        whole.Code = read.Code;
        options.Key = KeyOption{read.Type, whole, {}};
        err << "Looking for " << KeyTypeName(read.Type) << '\t' << KeyCodeText(read.Type, read.Code) << '\n';
    }
    if (options.TextOutsideCodePage) {
        err << "No comment or code can hold a character of the text, so no row matches.\n";
    }

    FolderSearchRequest request;
    request.Paths = options.Paths;
    request.Rows = *CapacityForMode(options.Mode);
    request.Cancel = &SearchInterrupted;
    const std::optional<RecordTextMatcher> comment =
        options.Comment ? std::optional<RecordTextMatcher>(*options.Comment) : std::nullopt;
    const std::optional<RecordTextMatcher> code =
        options.Code ? std::optional<RecordTextMatcher>(*options.Code) : std::nullopt;
    request.Matches = [comment, code, key = options.Key](const KeyRecord& record) {
        return (!comment || (*comment)(record)) && (!code || (*code)(record)) && (!key || key->Matches(record));
    };

    SkipCounts counts;
    bool fileHadHits = false;
    FolderSearchCallbacks callbacks;
    callbacks.Hit = [&](const FolderSearchHit& hit) {
        PrintHit(out, hit);
        fileHadHits = true;
    };
    callbacks.Searched = [&](const std::string&) {
        // A script reading the hits sees each file's as soon as it is searched.
        if (fileHadHits) {
            out.flush();
            fileHadHits = false;
        }
    };
    callbacks.Skipped = [&](const FolderSearchSkipped& skipped) {
        if (skipped.Named) {
            counts.NamedFailed = true;
            const char* why = skipped.Reason == FolderSkip::WrongSize     ? " is not a database file"
                              : skipped.Reason == FolderSkip::SpecialFile ? " is not a regular file"
                                                                          : " cannot be read";
            err << "tessaly-cli find: " << skipped.Path << why << SystemText(skipped.SystemError) << '\n';
            return;
        }
        switch (skipped.Reason) {
        case FolderSkip::WrongSize:
            ++counts.WrongSize;
            break;
        case FolderSkip::SpecialFile:
            ++counts.Special;
            break;
        case FolderSkip::Unreadable:
            ++counts.Unreadable;
            err << "tessaly-cli find: " << skipped.Path << " cannot be read" << SystemText(skipped.SystemError) << '\n';
            break;
        case FolderSkip::UnreadableFolder:
            ++counts.Folders;
            err << "tessaly-cli find: the folder " << skipped.Path << " cannot be read"
                << SystemText(skipped.SystemError) << '\n';
            break;
        }
    };

    FolderSearchResult result;
    {
        const SearchInterruptGuard interrupt;
        result = SearchFolders(request, callbacks);
    }
    out.flush();
    if (result.Cancelled) {
        err << "Interrupted.\n";
        return ExitInterrupted;
    }
    PrintSkipCounts(err, counts);
    if (!out) {
        err << "tessaly-cli find: the results could not be written.\n";
        return ExitUsage;
    }
    if (counts.NamedFailed) {
        return ExitUsage;
    }
    return result.Hits != 0 ? ExitSuccess : ExitFailure;
}

} // namespace tessaly
