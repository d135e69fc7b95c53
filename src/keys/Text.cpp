#include "keys/Text.h"

#include <cstring>
#include <utility>

namespace tessaly {

namespace {

struct EnglishPlural {
    const char* Context;
    const char* Source;
    const char* One;
};

// The English catalogue's form for one of each text with a count.
constexpr EnglishPlural EnglishPlurals[] = {
#include "EnglishPlurals.inc"
    {nullptr, nullptr, nullptr},
};

const char* EnglishPattern(const SourceText& text, long long count)
{
    if (text.Plural && count == 1) {
        for (const EnglishPlural& plural : EnglishPlurals) {
            if (plural.Context != nullptr && std::strcmp(plural.Context, text.Context) == 0 &&
                std::strcmp(plural.Source, text.Source) == 0) {
                return plural.One;
            }
        }
    }
    return text.Source;
}

} // namespace

Message& Message::Arg(std::string plain) &
{
    Args.push_back({std::move(plain), nullptr});
    return *this;
}

Message& Message::Arg(Message nested) &
{
    Args.push_back({{}, std::make_shared<const Message>(std::move(nested))});
    return *this;
}

Message&& Message::Arg(std::string plain) &&
{
    return std::move(Arg(std::move(plain)));
}

Message&& Message::Arg(Message nested) &&
{
    return std::move(Arg(std::move(nested)));
}

Message Message::Joined(std::vector<Message> parts, std::string separator)
{
    Message joined;
    joined.Separator = std::move(separator);
    for (Message& part : parts) {
        if (!part.Empty()) {
            joined.Arg(std::move(part));
        }
    }
    return joined;
}

std::string Message::Render(const PatternLookup& pattern) const
{
    std::vector<std::string> args;
    args.reserve(Args.size());
    for (const MessageArg& arg : Args) {
        args.push_back(arg.Nested ? arg.Nested->Render(pattern) : arg.Plain);
    }
    if (Text.Source[0] == '\0') {
        std::string joined;
        for (std::size_t i = 0; i < args.size(); ++i) {
            joined += (i == 0 ? "" : Separator) + args[i];
        }
        return joined;
    }
    return FillText(pattern(Text, Count), args, Count);
}

std::string Message::English() const
{
    return Render([](const SourceText& text, long long count) { return std::string(EnglishPattern(text, count)); });
}

std::string FillText(std::string_view pattern, const std::vector<std::string>& args, long long count)
{
    std::string text;
    text.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%' || i + 1 == pattern.size()) {
            text += c;
            continue;
        }
        const char next = pattern[i + 1];
        if (next == 'n' && count >= 0) {
            text += std::to_string(count);
            ++i;
        } else if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < args.size()) {
            text += args[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace tessaly
