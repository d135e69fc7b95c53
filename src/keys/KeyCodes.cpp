#include "keys/KeyCodes.h"

#include <vector>

#include "keys/KeyRecord.h"
#include "keys/KeyTypes.h"

namespace tessaly {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// The labels of the entry templates are translated; the runs of X are the input positions and
// stay as they are.
constexpr SourceText DallasTemplate = TESSALY_TEXT("KeyCodes", " type: XX code: XX XX XX XX XX XX crc: XX");
constexpr SourceText Code2Template = TESSALY_TEXT("KeyCodes", " code: XX XX XX XX");
constexpr SourceText Code3Template = TESSALY_TEXT("KeyCodes", " code: XX XX");
constexpr SourceText Code5Template = TESSALY_TEXT("KeyCodes", " code: XX XX XX XX XX");
constexpr SourceText Code6Template = TESSALY_TEXT("KeyCodes", " code: XX XX XX XX XX XX");
constexpr SourceText HidTemplate = TESSALY_TEXT("KeyCodes", " code: XXX-XXXXX");
constexpr std::u16string_view BankTemplateBlank = u" XX XX XX XX";
constexpr std::u16string_view BankTemplateHyphen = u" XX-XX-XX-XX";

constexpr std::size_t HidFacilityDigits = 3;
constexpr std::size_t HidNumberDigits = 5;

// One hexadecimal entry field: group g holds byte TopByte - g, or TopByte + g in stored order.
struct HexField {
    std::uint16_t EntryFieldPositions::*Start;
    std::size_t TopByte;
    std::size_t Groups;
    bool StoredOrder;
};

constexpr HexField DallasFields[] = {
    {&EntryFieldPositions::DallasModel, 0, 1, false},
    {&EntryFieldPositions::DallasSerial, 6, 6, false},
    {&EntryFieldPositions::DallasCrc, 7, 1, false},
};
constexpr HexField MetakomFields[] = {{&EntryFieldPositions::CodeField, 4, 4, false}};
constexpr HexField CyfralFields[] = {{&EntryFieldPositions::CodeField, 2, 2, false}};
constexpr HexField EmMarinFields[] = {{&EntryFieldPositions::CodeField, 5, 5, false}};
constexpr HexField IndalaFields[] = {{&EntryFieldPositions::CodeField, 4, 5, false}};
constexpr HexField HidProxFields[] = {{&EntryFieldPositions::CodeField, 6, 6, false}};
constexpr HexField TexcomFields[] = {{&EntryFieldPositions::CodeField, 5, 6, false}};
constexpr HexField BankFields[] = {{&EntryFieldPositions::BankField, 0, 4, true}};

std::span<const HexField> HexFieldsOf(std::uint8_t type)
{
    switch (LayoutOf(type)) {
    case CodeLayout::Dallas:
        return DallasFields;
    case CodeLayout::Metakom:
        return MetakomFields;
    case CodeLayout::Cyfral:
        return CyfralFields;
    case CodeLayout::EmMarin:
        return EmMarinFields;
    case CodeLayout::Indala:
        return IndalaFields;
    case CodeLayout::HidProx:
        return HidProxFields;
    case CodeLayout::Texcom:
        return TexcomFields;
    case CodeLayout::Banks:
    case CodeLayout::HidProxBanks:
    case CodeLayout::PhilipsBanks:
        return BankFields;
    case CodeLayout::HidH10301:
    case CodeLayout::None:
        break;
    }
    return {};
}

// A run of 'X' in a template: its first position (1-based) and length.
struct XRun {
    std::size_t Start;
    std::size_t Length;
};

std::vector<XRun> XRunsOf(std::u16string_view entryTemplate)
{
    std::vector<XRun> runs;
    for (std::size_t i = 0; i < entryTemplate.size(); ++i) {
        if (entryTemplate[i] != u'X') {
            continue;
        }
        if (i > 0 && entryTemplate[i - 1] == u'X') {
            ++runs.back().Length;
        } else {
            runs.push_back({i + 1, 1});
        }
    }
    return runs;
}

// The entry fields of a type in template order: where a field starts and which runs of its
// template it takes.
struct FieldRuns {
    std::uint16_t EntryFieldPositions::*Start;
    std::size_t First;
    std::size_t Count;
};

constexpr FieldRuns DallasRuns[] = {
    {&EntryFieldPositions::DallasModel, 0, 1},
    {&EntryFieldPositions::DallasSerial, 1, 6},
    {&EntryFieldPositions::DallasCrc, 7, 1},
};
// The HID template's two runs are one field: the facility and the card number.
constexpr FieldRuns HidRuns[] = {{&EntryFieldPositions::CodeField, 0, 2}};

std::span<const FieldRuns> FieldRunsOf(std::uint8_t type)
{
    static constexpr FieldRuns CodeRuns[] = {
        {&EntryFieldPositions::CodeField, 0, 2},
        {&EntryFieldPositions::CodeField, 0, 4},
        {&EntryFieldPositions::CodeField, 0, 5},
        {&EntryFieldPositions::CodeField, 0, 6},
    };
    switch (LayoutOf(type)) {
    case CodeLayout::Dallas:
        return DallasRuns;
    case CodeLayout::HidH10301:
        return HidRuns;
    case CodeLayout::Cyfral:
        return {&CodeRuns[0], 1};
    case CodeLayout::Metakom:
        return {&CodeRuns[1], 1};
    case CodeLayout::EmMarin:
    case CodeLayout::Indala:
        return {&CodeRuns[2], 1};
    case CodeLayout::HidProx:
    case CodeLayout::Texcom:
        return {&CodeRuns[3], 1};
    default:
        return {};
    }
}

// An English template as UTF-16; its letters are ASCII.
std::u16string Widened(const char* text)
{
    std::u16string wide;
    for (const char* c = text; *c != '\0'; ++c) {
        wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
    }
    return wide;
}

std::size_t FieldByte(const HexField& field, std::size_t group)
{
    return field.StoredOrder ? field.TopByte + group : field.TopByte - group;
}

std::uint8_t ByteAt(std::span<const std::uint8_t> bytes, std::size_t index)
{
    return index < bytes.size() ? bytes[index] : std::uint8_t{0};
}

void AppendHex(std::string& text, std::uint8_t value)
{
    text += HexDigits[value >> 4];
    text += HexDigits[value & 0x0F];
}

void AppendBank(std::string& text, std::span<const std::uint8_t> code, std::size_t bank)
{
    for (std::size_t i = 0; i < 4; ++i) {
        AppendHex(text, ByteAt(code, 4 + 4 * bank + i));
    }
}

// Positions are 1-based; 0 means the field was never selected and is left alone.
void PutChar(std::u16string& text, std::size_t position, char16_t ch)
{
    if (position == 0) {
        return;
    }
    if (text.size() < position) {
        text.resize(position, u' ');
    }
    text[position - 1] = ch;
}

char16_t CharAt(std::u16string_view text, std::size_t position)
{
    return position >= 1 && position <= text.size() ? text[position - 1] : u' ';
}

int DigitValue(char16_t ch, int base)
{
    int value = -1;
    if (ch >= u'0' && ch <= u'9') {
        value = ch - u'0';
    } else if (ch >= u'A' && ch <= u'F') {
        value = ch - u'A' + 10;
    } else if (ch >= u'a' && ch <= u'f') {
        value = ch - u'a' + 10;
    }
    return value < base ? value : -1;
}

bool ReadGroup(std::u16string_view text, std::size_t position, std::uint8_t& value)
{
    int digits[2] = {0, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        const char16_t ch = CharAt(text, position + i);
        if (ch == u' ') {
            continue;
        }
        digits[i] = DigitValue(ch, 16);
        if (digits[i] < 0) {
            return false;
        }
    }
    value = static_cast<std::uint8_t>(digits[0] * 16 + digits[1]);
    return true;
}

struct ParsedInteger {
    bool Valid = false;
    std::uint32_t Value = 0;
};

// Leading blanks, then decimal digits or X / 0X and hexadecimal digits, up to the end of the field.
ParsedInteger ParseIntegerField(std::u16string_view text, std::size_t position, std::size_t width)
{
    std::size_t i = 0;
    auto at = [&](std::size_t index) { return index < width ? CharAt(text, position + index) : u'\0'; };
    while (i < width && at(i) == u' ') {
        ++i;
    }
    std::uint32_t base = 10;
    if (at(i) == u'X' || at(i) == u'x') {
        base = 16;
        i += 1;
    } else if (at(i) == u'0' && (at(i + 1) == u'X' || at(i + 1) == u'x')) {
        base = 16;
        i += 2;
    }
    ParsedInteger result;
    std::size_t digits = 0;
    for (; i < width; ++i, ++digits) {
        const int digit = DigitValue(at(i), static_cast<int>(base));
        if (digit < 0) {
            break;
        }
        result.Value = result.Value * base + static_cast<std::uint32_t>(digit);
    }
    result.Valid = digits > 0 && i == width;
    return result;
}

void WriteDecimal(std::u16string& text, std::size_t position, unsigned value, std::size_t width)
{
    const std::string digits = PadLeftZeros(std::to_string(value), width);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        PutChar(text, position + i, static_cast<char16_t>(digits[i]));
    }
}

EntryCode ReadHidEntry(const EntryFieldPositions& positions, std::u16string_view text)
{
    EntryCode result;
    const std::size_t start = positions.CodeField;
    if (start == 0) {
        return result;
    }
    const ParsedInteger facility = ParseIntegerField(text, start, HidFacilityDigits);
    const ParsedInteger number = ParseIntegerField(text, start + HidFacilityDigits + 1, HidNumberDigits);
    if (!facility.Valid && !number.Valid) {
        return result;
    }
    HidEncode26(result.Code, 1, static_cast<std::uint8_t>(facility.Value % 256),
                static_cast<std::uint16_t>(number.Value % 65536));
    result.Accepted = true;
    return result;
}

} // namespace

SourceText EntryTemplate(std::uint8_t type)
{
    switch (LayoutOf(type)) {
    case CodeLayout::Dallas:
        return DallasTemplate;
    case CodeLayout::Metakom:
        return Code2Template;
    case CodeLayout::Cyfral:
        return Code3Template;
    case CodeLayout::EmMarin:
    case CodeLayout::Indala:
        return Code5Template;
    case CodeLayout::HidH10301:
        return HidTemplate;
    case CodeLayout::HidProx:
    case CodeLayout::Texcom:
        return Code6Template;
    default:
        return {};
    }
}

std::u16string ShownEntryTemplate(std::uint8_t type, std::u16string_view translated)
{
    const std::u16string source = Widened(EntryTemplate(type).Source);
    if (source.empty()) {
        return {};
    }
    const std::vector<XRun> sourceRuns = XRunsOf(source);
    const std::vector<XRun> runs = XRunsOf(translated);
    if (runs.size() != sourceRuns.size()) {
        return source;
    }
    // Each field must keep its runs and what lies between them, since its digits are written and
    // read at fixed steps from its first position.
    for (const FieldRuns& field : FieldRunsOf(type)) {
        const XRun& first = sourceRuns[field.First];
        const XRun& last = sourceRuns[field.First + field.Count - 1];
        const std::size_t width = last.Start + last.Length - first.Start;
        const std::size_t at = runs[field.First].Start;
        if (translated.substr(at - 1, width) != std::u16string_view(source).substr(first.Start - 1, width)) {
            return source;
        }
    }
    return std::u16string(translated);
}

EntryFieldPositions EntryFieldPositionsOf(std::uint8_t type, std::u16string_view shownTemplate)
{
    EntryFieldPositions positions;
    const std::vector<XRun> bankRuns = XRunsOf(BankTemplateBlank);
    positions.BankField = static_cast<std::uint16_t>(bankRuns.front().Start);
    const std::vector<XRun> runs = XRunsOf(shownTemplate);
    for (const FieldRuns& field : FieldRunsOf(type)) {
        if (field.First + field.Count <= runs.size()) {
            positions.*field.Start = static_cast<std::uint16_t>(runs[field.First].Start);
        }
    }
    return positions;
}

std::u16string_view BankEntryTemplate(int bank)
{
    if (bank >= 0 && bank <= 3) {
        return BankTemplateBlank;
    }
    if (bank >= 4 && bank <= 6) {
        return BankTemplateHyphen;
    }
    return {};
}

std::u16string BlankEntryText(std::u16string_view entryTemplate)
{
    std::u16string text(entryTemplate);
    for (char16_t& ch : text) {
        if (ch == u'X') {
            ch = u' ';
        }
    }
    return text;
}

std::string KeyCodeText(std::uint8_t type, std::span<const std::uint8_t> code)
{
    auto byte = [code](std::size_t index) { return ByteAt(code, index); };
    std::string text = " ";
    auto appendBytesDown = [&](std::size_t high, std::size_t low) {
        for (std::size_t i = high + 1; i-- > low;) {
            AppendHex(text, byte(i));
        }
    };
    auto appendBanks = [&](CodeLayout layout) {
        AppendBank(text, code, 0);
        for (std::size_t k = 1; k < MaxBanks(layout); ++k) {
            if (byte(1) > 4 * k) {
                text += ", ";
                AppendBank(text, code, k);
            }
        }
    };

    switch (LayoutOf(type)) {
    case CodeLayout::Dallas:
        AppendHex(text, byte(0));
        text += " - ";
        appendBytesDown(6, 1);
        text += " - ";
        AppendHex(text, byte(7));
        text += ' ';
        return text;
    case CodeLayout::Metakom:
        appendBytesDown(4, 1);
        text += ' ';
        return text;
    case CodeLayout::Cyfral:
        appendBytesDown(2, 1);
        text += ' ';
        return text;
    case CodeLayout::EmMarin:
        appendBytesDown(5, 1);
        text += " - ";
        text += SpeedName(byte(6));
        return text;
    case CodeLayout::HidH10301: {
        const HidCard card = HidDecode26(code, 1);
        text += PadLeftZeros(std::to_string(card.Facility), HidFacilityDigits);
        text += '-';
        text += PadLeftZeros(std::to_string(card.Number), HidNumberDigits);
        text += ' ';
        return text;
    }
    case CodeLayout::Banks:
        appendBanks(CodeLayout::Banks);
        text += " - ";
        text += SpeedName(byte(0));
        return text;
    case CodeLayout::Indala:
        appendBytesDown(4, 0);
        text += ' ';
        return text;
    case CodeLayout::HidProx:
        if (byte(6) >= 16) {
            text += HexDigits[byte(6) >> 4];
        }
        text += HexDigits[byte(6) & 0x0F];
        appendBytesDown(5, 1);
        text += ' ';
        return text;
    case CodeLayout::HidProxBanks:
        AppendBank(text, code, 0);
        text += ", ";
        AppendBank(text, code, 1);
        text += ", ";
        AppendBank(text, code, 2);
        text += ' ';
        return text;
    case CodeLayout::PhilipsBanks:
        appendBanks(CodeLayout::PhilipsBanks);
        text += " - ";
        text += SpeedName(byte(0));
        return text;
    case CodeLayout::Texcom:
        appendBytesDown(5, 0);
        text += ' ';
        return text;
    case CodeLayout::None:
        break;
    }
    return "-";
}

std::u16string KeyCodeToEntryText(const EntryFieldPositions& positions, std::uint8_t type,
                                  std::span<const std::uint8_t> code, std::u16string text)
{
    if (LayoutOf(type) == CodeLayout::HidH10301) {
        const std::size_t start = positions.CodeField;
        if (start == 0) {
            return text;
        }
        std::array<std::uint8_t, 8> frame{};
        for (std::size_t i = 0; i < frame.size(); ++i) {
            frame[i] = ByteAt(code, i);
        }
        // The high bits of byte 6 carry flags that are not part of the frame.
        frame[6] &= 0x1F;
        const HidCard card = HidDecode26(frame, 1);
        WriteDecimal(text, start, card.Facility, HidFacilityDigits);
        WriteDecimal(text, start + HidFacilityDigits + 1, card.Number, HidNumberDigits);
        return text;
    }
    for (const HexField& field : HexFieldsOf(type)) {
        const std::size_t start = positions.*field.Start;
        if (start == 0) {
            continue;
        }
        for (std::size_t g = 0; g < field.Groups; ++g) {
            const std::uint8_t value = ByteAt(code, FieldByte(field, g));
            PutChar(text, start + 3 * g, static_cast<char16_t>(HexDigits[value >> 4]));
            PutChar(text, start + 3 * g + 1, static_cast<char16_t>(HexDigits[value & 0x0F]));
        }
    }
    return text;
}

EntryCode EntryTextToKeyCode(const EntryFieldPositions& positions, std::uint8_t type, std::u16string_view text,
                             bool readCrc)
{
    if (LayoutOf(type) == CodeLayout::HidH10301) {
        return ReadHidEntry(positions, text);
    }
    const std::span<const HexField> fields = HexFieldsOf(type);
    EntryCode result;
    if (fields.empty()) {
        return result;
    }
    auto& code = result.Code;
    for (const HexField& field : fields) {
        if (field.Start == &EntryFieldPositions::DallasCrc && !readCrc) {
            continue;
        }
        const std::size_t start = positions.*field.Start;
        if (start == 0) {
            return {};
        }
        for (std::size_t g = 0; g < field.Groups; ++g) {
            if (!ReadGroup(text, start + 3 * g, code[FieldByte(field, g)])) {
                return {};
            }
        }
    }

    if (!FinishKeyCode(LayoutOf(type), code)) {
        return {};
    }
    result.Accepted = true;
    return result;
}

CodeLayout LayoutOf(std::uint8_t type)
{
    const KeyTypeRow* row = FindKeyType(type);
    return row != nullptr ? row->Layout : CodeLayout::None;
}

bool FinishKeyCode(CodeLayout layout, std::span<std::uint8_t> code)
{
    if (code.size() < 8) {
        return false;
    }
    switch (layout) {
    case CodeLayout::Metakom:
        code[0] = 1;
        code[7] = DallasCrc8(code, 7);
        return true;
    case CodeLayout::Cyfral:
        code[0] = 1;
        code[3] = 1;
        code[7] = DallasCrc8(code, 7);
        return true;
    case CodeLayout::Indala:
        code[7] = 0x80;
        return true;
    case CodeLayout::HidProx:
        // Byte 6 is one digit before the ten of bytes 5..1.
        return code[6] < 16;
    case CodeLayout::Dallas:
    case CodeLayout::EmMarin:
    case CodeLayout::HidH10301:
    case CodeLayout::Texcom:
    case CodeLayout::None:
    case CodeLayout::Banks:
    case CodeLayout::HidProxBanks:
    case CodeLayout::PhilipsBanks:
        break;
    }
    return true;
}

std::size_t MaxBanks(CodeLayout layout)
{
    switch (layout) {
    case CodeLayout::Banks:
        return 7;
    case CodeLayout::HidProxBanks:
        return 3;
    case CodeLayout::PhilipsBanks:
        return 4;
    default:
        return 0;
    }
}

bool FinishBankCode(std::uint8_t type, std::span<std::uint8_t> code, std::size_t banks, std::uint8_t rate)
{
    const KeyTypeRow* row = FindKeyType(type);
    const CodeLayout layout = row != nullptr ? row->Layout : CodeLayout::None;
    if (code.size() < 4 + 4 * MaxBanks(layout) || banks == 0 || banks > MaxBanks(layout)) {
        return false;
    }
    if (layout == CodeLayout::HidProxBanks) {
        // Its text shows neither rate nor count: all its banks at the rate its type presets.
        if (banks != MaxBanks(layout)) {
            return false;
        }
        rate = row->Editor.PresetRate;
    }
    code[0] = rate;
    code[1] = static_cast<std::uint8_t>(4 * banks);
    return true;
}

std::uint8_t DallasCrc8(std::span<const std::uint8_t> bytes, std::size_t count)
{
    std::uint8_t crc = 0;
    for (std::size_t i = 0; i < count && i < bytes.size(); ++i) {
        std::uint8_t value = bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            const bool mix = ((crc ^ value) & 1) != 0;
            crc = static_cast<std::uint8_t>(crc >> 1);
            if (mix) {
                crc ^= 0x8C;
            }
            value = static_cast<std::uint8_t>(value >> 1);
        }
    }
    return crc;
}

std::uint8_t ByteParity(std::uint8_t value)
{
    value ^= static_cast<std::uint8_t>(value >> 4);
    value ^= static_cast<std::uint8_t>(value >> 2);
    value ^= static_cast<std::uint8_t>(value >> 1);
    return static_cast<std::uint8_t>(value & 1);
}

bool MetakomParityOk(std::span<const std::uint8_t> code)
{
    for (std::size_t i = 1; i <= 4; ++i) {
        if (ByteParity(ByteAt(code, i)) != 0) {
            return false;
        }
    }
    return true;
}

bool IndalaCodeOk(std::span<const std::uint8_t> code)
{
    int zeroRun = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const std::uint8_t value = ByteAt(code, i);
        for (int bit = 0; bit < 8; ++bit) {
            if (((value >> bit) & 1) != 0) {
                zeroRun = 0;
            } else if (++zeroRun >= 23) {
                return false;
            }
        }
    }
    return true;
}

HidCard HidDecode26(std::span<const std::uint8_t> bytes, std::size_t start)
{
    std::array<std::uint8_t, 6> b{};
    for (std::size_t i = 0; i < b.size(); ++i) {
        b[i] = start < bytes.size() ? ByteAt(bytes.subspan(start), i) : std::uint8_t{0};
    }
    const bool evenOk = (ByteParity(b[2]) ^ (b[3] & 1) ^ ByteParity(b[1] & 0xE0)) == ((b[3] >> 1) & 1);
    const bool oddOk = (ByteParity(b[1] & 0x1F) ^ ByteParity(b[0] & 0xFE)) != (b[0] & 1);
    if (b[5] != 0 || b[4] != 0x20 || (b[3] & 0xFC) != 0x04 || !evenOk || !oddOk) {
        return {};
    }
    std::uint64_t frame = 0;
    for (std::size_t i = b.size(); i-- > 0;) {
        frame = (frame << 8) | b[i];
    }
    return {.Ok = true,
            .Facility = static_cast<std::uint8_t>(frame >> 17),
            .Number = static_cast<std::uint16_t>(frame >> 1)};
}

void HidEncode26(std::span<std::uint8_t> bytes, std::size_t start, std::uint8_t facility, std::uint16_t number)
{
    if (start > bytes.size() || bytes.size() - start < 6) {
        return;
    }
    const std::span<std::uint8_t> b = bytes.subspan(start, 6);
    b[0] = static_cast<std::uint8_t>((number & 0x7F) << 1);
    b[1] = static_cast<std::uint8_t>(number >> 7);
    b[2] = static_cast<std::uint8_t>(((number >> 15) & 1) | ((facility & 0x7F) << 1));
    b[3] = static_cast<std::uint8_t>(0x04 | (facility >> 7));
    b[4] = 0x20;
    b[5] = 0;
    const int even = ByteParity(b[2]) ^ (b[3] & 1) ^ ByteParity(b[1] & 0xE0);
    b[3] = static_cast<std::uint8_t>(b[3] | (even << 1));
    const int odd = 1 ^ ByteParity(b[1] & 0x1F) ^ ByteParity(b[0] & 0xFE);
    b[0] = static_cast<std::uint8_t>(b[0] | odd);
}

int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    return -1;
}

std::string PadLeftZeros(std::string text, std::size_t width)
{
    if (text.size() < width) {
        text.insert(0, width - text.size(), '0');
    }
    return text;
}

std::string DeviceCommentText(std::span<const std::uint8_t> bytes, std::size_t start)
{
    std::string text;
    for (std::size_t i = start; i < bytes.size() && text.size() < CommentCapacity && bytes[i] != 0; ++i) {
        text += static_cast<char>(bytes[i]);
    }
    return text;
}

std::string BcdText(std::uint8_t value)
{
    return {static_cast<char>(0x30 + (value >> 4)), static_cast<char>(0x30 + (value & 0x0F))};
}

std::string LogStampText(std::span<const std::uint8_t> bytes, std::size_t start)
{
    auto bcd = [&](std::size_t offset) {
        return BcdText(start < bytes.size() ? ByteAt(bytes.subspan(start), offset) : std::uint8_t{0});
    };
    return bcd(3) + "/" + bcd(4) + "/20" + bcd(5) + "   " + bcd(0) + ":" + bcd(1) + ":" + bcd(2);
}

} // namespace tessaly
