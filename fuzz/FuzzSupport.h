#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

// What every fuzz target shares: the libFuzzer entry point and a check that stops the run with a
// message, so a broken round trip shows as a crash with the input that caused it.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace tessaly::fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::abort();
}

// Hands out the bytes of one input from the front; past the end it gives zeros.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : Bytes(data, size) {}

    std::uint8_t Byte()
    {
        if (Bytes.empty()) {
            return 0;
        }
        const std::uint8_t value = Bytes.front();
        Bytes = Bytes.subspan(1);
        return value;
    }

    // Up to `count` bytes; fewer when the input ends first.
    std::span<const std::uint8_t> Take(std::size_t count)
    {
        const std::span<const std::uint8_t> part = Bytes.first(std::min(count, Bytes.size()));
        Bytes = Bytes.subspan(part.size());
        return part;
    }

    std::span<const std::uint8_t> Rest() const { return Bytes; }
    std::size_t Left() const { return Bytes.size(); }

    // The rest as UTF-16 code units, little-endian; an odd last byte is dropped.
    std::u16string RestAsUtf16() const
    {
        std::u16string text;
        for (std::size_t i = 0; i + 1 < Bytes.size(); i += 2) {
            text.push_back(static_cast<char16_t>(Bytes[i] | Bytes[i + 1] << 8));
        }
        return text;
    }

private:
    std::span<const std::uint8_t> Bytes;
};

} // namespace tessaly::fuzz

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            ::tessaly::fuzz::Fail(#condition, __FILE__, __LINE__);                                                     \
        }                                                                                                              \
    } while (false)
