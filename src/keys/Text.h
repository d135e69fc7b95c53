#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// A text of the program as written in English. The editor's catalogues (translations/*.ts) find
// its translation by context and source; the command-line tool shows the source as it stands.
// Arguments are written %1 to %9, a count %n (a text with a count has plural forms).
struct SourceText {
    const char* Context = "";
    const char* Source = "";
    // Tells two equal sources of one context apart when they translate differently.
    const char* Disambiguation = nullptr;
    bool Plural = false;
};

} // namespace tessaly

// Marks a text for the catalogues; the translation tools read these names (see scripts/translations).
#define TESSALY_TEXT(context, source) (::tessaly::SourceText{context, source, nullptr, false})
#define TESSALY_TEXT_AS(context, source, disambiguation) (::tessaly::SourceText{context, source, disambiguation, false})
#define TESSALY_PLURAL(context, source) (::tessaly::SourceText{context, source, nullptr, true})

namespace tessaly {

struct Message;

// One argument of a message: words of no language (a path, a number, a code) or a message that is
// translated in its turn.
struct MessageArg {
    std::string Plain;
    std::shared_ptr<const Message> Nested;
};

// What a layer without catalogues reports: a text with its arguments, translated by the editor and
// shown in English by the command-line tool. A message without a text joins its arguments with
// Separator, for reports made of a varying number of lines.
struct Message {
    SourceText Text{};
    std::vector<MessageArg> Args;
    long long Count = -1;
    std::string Separator;

    Message() = default;
    explicit Message(SourceText text) : Text(text) {}
    Message(SourceText text, long long count) : Text(text), Count(count) {}

    // Builders: Message(text).Arg(path).Arg(Message(reason)).
    Message& Arg(std::string plain) &;
    Message& Arg(Message nested) &;
    Message&& Arg(std::string plain) &&;
    Message&& Arg(Message nested) &&;

    bool Empty() const { return Text.Source[0] == '\0' && Args.empty(); }
    // The pattern of a text in some language, the form for `count` where it has plural forms.
    using PatternLookup = std::function<std::string(const SourceText& text, long long count)>;
    // The message with every text's pattern from `pattern`, the arguments filled in.
    std::string Render(const PatternLookup& pattern) const;
    // The message in English, as the command-line tool shows it.
    std::string English() const;

    // Parts joined by `separator`; empty parts are left out.
    static Message Joined(std::vector<Message> parts, std::string separator);
};

// Puts `args` at %1..%9 and `count` at %n of a UTF-8 pattern; a "%" followed by anything else
// stays as it is, and an argument's own text is not searched again.
std::string FillText(std::string_view pattern, const std::vector<std::string>& args, long long count);

} // namespace tessaly
