#include "keys/KeyCodeParse.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"

namespace tessaly {

namespace {

using CodeArea = std::array<std::uint8_t, CodeAreaSize>;

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

char Upper(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) {
            return false;
        }
    }
    return true;
}

// Hexadecimal digits of at most `bytes` bytes, most significant first, into a number.
std::optional<std::uint64_t> ReadHex(std::string_view text, std::size_t bytes)
{
    text = Trim(text);
    if (text.empty() || text.size() > 2 * bytes) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char ch : text) {
        const int digit = HexDigitValue(ch);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::optional<std::uint32_t> ReadDecimal(std::string_view text, std::size_t maxDigits)
{
    text = Trim(text);
    if (text.empty() || text.size() > maxDigits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint32_t>(ch - '0');
    }
    return value;
}

// Stores `count` bytes of `value` at code[low .. low+count-1], low byte first.
void PutLittle(CodeArea& code, std::size_t low, std::size_t count, std::uint64_t value)
{
    for (std::size_t i = 0; i < count; ++i) {
        code[low + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// "rest - RATE": the part before the last " - " and the rate name after it.
bool SplitRate(std::string_view text, std::string_view& rest, std::uint8_t& rate)
{
    const std::size_t dash = text.rfind('-');
    if (dash == std::string_view::npos) {
        return false;
    }
    const std::optional<std::uint8_t> speed = SpeedFromName(text.substr(dash + 1));
    if (!speed) {
        return false;
    }
    rest = text.substr(0, dash);
    rate = *speed;
    return true;
}

// The one-field layouts whose text is one hexadecimal number: its bytes, from code[Low] up.
struct HexNumber {
    std::size_t Low = 0;
    std::size_t Bytes = 0;
};

std::optional<HexNumber> HexNumberOf(CodeLayout layout)
{
    switch (layout) {
    case CodeLayout::Metakom:
        return HexNumber{1, 4};
    case CodeLayout::Cyfral:
        return HexNumber{1, 2};
    case CodeLayout::EmMarin:
        return HexNumber{1, 5};
    case CodeLayout::Indala:
        return HexNumber{0, 5};
    case CodeLayout::HidProx:
        return HexNumber{1, 6};
    case CodeLayout::Texcom:
        return HexNumber{0, 6};
    default:
        return std::nullopt;
    }
}

// A HID Prox text is one digit before the ten of bytes 5..1.
constexpr std::size_t HidProxDigits = 11;

// Banks written "B0, B1, ..." in stored byte order, at most `maxBanks` of them; returns their number.
std::optional<std::size_t> ReadBanks(std::string_view text, CodeArea& code, std::size_t maxBanks)
{
    const std::vector<std::string_view> banks = Split(text, ',');
    if (banks.size() > maxBanks) {
        return std::nullopt;
    }
    for (std::size_t k = 0; k < banks.size(); ++k) {
        const std::string_view bank = Trim(banks[k]);
        if (bank.size() != 8) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            const std::optional<std::uint64_t> byte = ReadHex(bank.substr(2 * i, 2), 1);
            if (!byte) {
                return std::nullopt;
            }
            code[4 + 4 * k + i] = static_cast<std::uint8_t>(*byte);
        }
    }
    return banks.size();
}

// A type name as its letters and digits alone, lowercase: "EM-Marin" and "em marin" are the same.
std::string NameLetters(std::string_view name)
{
    std::string letters;
    for (const char ch : name) {
        if ((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z')) {
            letters += ch;
        } else if (ch >= 'A' && ch <= 'Z') {
            letters += static_cast<char>(ch - 'A' + 'a');
        }
    }
    return letters;
}

// Levenshtein distance: the fewest characters to insert, delete or replace to turn one into the other.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::optional<std::uint8_t> KeyTypeFromName(std::string_view name)
{
    name = Trim(name);
    for (int code = 1; code <= 255; ++code) {
        const auto type = static_cast<std::uint8_t>(code);
        if (IsUsedType(type) && KeyTypeName(type) != "!UNKNOWN!" && SameIgnoringCase(KeyTypeName(type), name)) {
            return type;
        }
    }
    return std::nullopt;
}

std::vector<std::uint8_t> NamedKeyTypes()
{
    std::vector<std::uint8_t> types;
    for (int code = 1; code <= 255; ++code) {
        const auto type = static_cast<std::uint8_t>(code);
        if (IsUsedType(type) && KeyTypeName(type) != "!UNKNOWN!") {
            types.push_back(type);
        }
    }
    return types;
}

std::optional<std::uint8_t> NearestKeyType(std::string_view name)
{
    const std::string typed = NameLetters(name);
    if (typed.empty()) {
        return std::nullopt;
    }
    std::optional<std::uint8_t> nearest;
    std::size_t best = SIZE_MAX;
    for (const std::uint8_t type : NamedKeyTypes()) {
        // The whole name, its model before the brackets and the maker or form inside them.
        const std::string_view full = KeyTypeName(type);
        const std::size_t open = full.find(" (");
        std::vector<std::string_view> parts{full};
        if (open != std::string_view::npos && full.back() == ')') {
            parts.push_back(full.substr(0, open));
            parts.push_back(full.substr(open + 2, full.size() - open - 3));
        }
        // The whole name before a part of it, a part before a start, a start before a slip.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string form = NameLetters(parts[i]);
            std::size_t score = SIZE_MAX;
            if (form == typed) {
                score = i == 0 ? 0 : 1;
            } else if ((typed.size() >= 3 && form.starts_with(typed)) ||
                       (form.size() >= 4 && typed.starts_with(form))) {
                score = 2;
            } else if (const std::size_t distance = EditDistance(typed, form);
                       distance <= std::max<std::size_t>(1, form.size() / 4)) {
                score = 2 + distance;
            }
            if (score < best) {
                best = score;
                nearest = type;
            }
        }
    }
    return nearest;
}

std::optional<std::uint8_t> SpeedFromName(std::string_view name)
{
    name = Trim(name);
    for (int code = 0; code <= 8; ++code) {
        if (SameIgnoringCase(SpeedName(static_cast<std::uint8_t>(code)), name)) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return std::nullopt;
}

std::optional<CodeArea> KeyCodeFromText(std::uint8_t type, std::string_view text)
{
    CodeArea code{};
    text = Trim(text);
    // Reads `bytes` bytes of hexadecimal digits into code[low ..] and completes the layout's code.
    const auto readNumber = [&](std::string_view digits, std::size_t low,
                                std::size_t bytes) -> std::optional<CodeArea> {
        const auto value = ReadHex(digits, bytes);
        if (!value) {
            return std::nullopt;
        }
        PutLittle(code, low, bytes, *value);
        if (!FinishKeyCode(LayoutOf(type), code)) {
            return std::nullopt;
        }
        return code;
    };
    const auto readBanks = [&](std::string_view banksText, std::uint8_t rate) -> std::optional<CodeArea> {
        const auto banks = ReadBanks(banksText, code, MaxBanks(LayoutOf(type)));
        if (!banks || !FinishBankCode(type, code, *banks, rate)) {
            return std::nullopt;
        }
        return code;
    };
    std::string_view rest;
    std::uint8_t rate = 0;
    const std::optional<HexNumber> number = HexNumberOf(LayoutOf(type));
    switch (LayoutOf(type)) {
    case CodeLayout::Dallas: {
        const std::vector<std::string_view> parts = Split(text, '-');
        if (parts.size() != 3) {
            return std::nullopt;
        }
        const auto family = ReadHex(parts[0], 1);
        const auto serial = ReadHex(parts[1], 6);
        const auto crc = ReadHex(parts[2], 1);
        if (!family || !serial || !crc) {
            return std::nullopt;
        }
        code[0] = static_cast<std::uint8_t>(*family);
        PutLittle(code, 1, 6, *serial);
        code[7] = static_cast<std::uint8_t>(*crc);
        return code;
    }
    case CodeLayout::Metakom:
    case CodeLayout::Cyfral:
    case CodeLayout::Indala:
    case CodeLayout::Texcom:
        return readNumber(text, number->Low, number->Bytes);
    case CodeLayout::EmMarin:
        if (!SplitRate(text, rest, rate)) {
            return std::nullopt;
        }
        code[6] = rate;
        return readNumber(rest, number->Low, number->Bytes);
    case CodeLayout::HidH10301: {
        const std::vector<std::string_view> parts = Split(text, '-');
        if (parts.size() != 2) {
            return std::nullopt;
        }
        const auto facility = ReadDecimal(parts[0], 3);
        const auto card = ReadDecimal(parts[1], 5);
        if (!facility || !card || *facility > 255 || *card > 65535) {
            return std::nullopt;
        }
        HidEncode26(code, 1, static_cast<std::uint8_t>(*facility), static_cast<std::uint16_t>(*card));
        return code;
    }
    case CodeLayout::HidProx:
        return readNumber(text.size() > HidProxDigits ? std::string_view{} : text, number->Low, number->Bytes);
    case CodeLayout::Banks:
    case CodeLayout::PhilipsBanks:
        if (!SplitRate(text, rest, rate)) {
            return std::nullopt;
        }
        return readBanks(rest, rate);
    case CodeLayout::HidProxBanks:
        return readBanks(text, 0);
    case CodeLayout::None:
        if (FindKeyType(type) != nullptr && (text == "-" || text.empty())) {
            return code;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// Shown bytes 0x11, 0x22, ... from code[high] down to code[low], as the texts list them.
void FillShownDown(CodeArea& code, std::size_t high, std::size_t low)
{
    std::uint8_t next = 0x11;
    for (std::size_t i = high + 1; i-- > low;) {
        code[i] = next;
        next = static_cast<std::uint8_t>(next + 0x11);
    }
}

constexpr std::uint8_t ExampleRate = 6; // RF64, what a code typed without its rate gets

} // namespace

std::string KeyCodeExample(std::uint8_t type)
{
    const KeyTypeRow* row = FindKeyType(type);
    if (row == nullptr || row->Layout == CodeLayout::None) {
        return "-";
    }
    CodeArea code{};
    const CodeLayout layout = row->Layout;
    if (const std::optional<HexNumber> number = HexNumberOf(layout)) {
        if (layout == CodeLayout::HidProx) {
            FillShownDown(code, 5, 1);
            code[6] = 0x01; // its leading digit
        } else {
            FillShownDown(code, number->Low + number->Bytes - 1, number->Low);
        }
        if (layout == CodeLayout::EmMarin) {
            code[6] = ExampleRate;
        }
        FinishKeyCode(layout, code);
    } else if (layout == CodeLayout::Dallas) {
        code[0] = 0x01;
        FillShownDown(code, 6, 1);
        code[7] = DallasCrc8(code, 7);
    } else if (layout == CodeLayout::HidH10301) {
        HidEncode26(code, 1, 123, 4567);
    } else {
        // Two banks where the count is free, all of them where it is not.
        const std::size_t banks = layout == CodeLayout::HidProxBanks ? MaxBanks(layout) : 2;
        std::uint8_t next = 0x11;
        for (std::size_t i = 4; i < 4 + 4 * banks; ++i) {
            code[i] = next;
            next = static_cast<std::uint8_t>(next + 0x11);
        }
        FinishBankCode(type, code, banks, row->Editor.PresetRate != 0 ? row->Editor.PresetRate : ExampleRate);
    }
    return std::string(Trim(KeyCodeText(type, code)));
}

Message KeyCodeFormText(std::uint8_t type)
{
    const CodeLayout layout = LayoutOf(type);
    const std::string example = KeyCodeExample(type);
    if (const std::optional<HexNumber> number = HexNumberOf(layout)) {
        if (layout == CodeLayout::HidProx) {
            return Message(TESSALY_PLURAL("KeyCodeParse", "up to %n hexadecimal digits, for example %1"),
                           static_cast<long long>(HidProxDigits))
                .Arg(example);
        }
        return Message(TESSALY_PLURAL("KeyCodeParse", "%n hexadecimal digits, for example %1"),
                       static_cast<long long>(2 * number->Bytes))
            .Arg(example);
    }
    switch (layout) {
    case CodeLayout::Dallas:
        return Message(TESSALY_TEXT("KeyCodeParse", "a family code, a serial number and a CRC of 2, 12 and 2 "
                                                    "hexadecimal digits, separated by dashes, for example %1"))
            .Arg(example);
    case CodeLayout::HidH10301:
        return Message(TESSALY_TEXT("KeyCodeParse", "a facility code from 0 to 255 and a card number from 0 to "
                                                    "65535, separated by a dash, for example %1"))
            .Arg(example);
    case CodeLayout::Banks:
    case CodeLayout::PhilipsBanks:
        return Message(TESSALY_TEXT("KeyCodeParse", "1 to %1 banks of 8 hexadecimal digits separated by commas, and "
                                                    "the data rate after a dash, for example %2"))
            .Arg(std::to_string(MaxBanks(layout)))
            .Arg(example);
    case CodeLayout::HidProxBanks:
        return Message(TESSALY_PLURAL("KeyCodeParse",
                                      "%n banks of 8 hexadecimal digits separated by commas, for example %1"),
                       static_cast<long long>(MaxBanks(layout)))
            .Arg(example);
    default:
        // The types whose code has no text.
        return Message(TESSALY_TEXT("KeyCodeParse", "empty or a dash (-)"));
    }
}

} // namespace tessaly
