#include <benchmark/benchmark.h>
#include <sodium.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "BenchMain.h"
#include "update/Minisign.h"
#include "update/UpdateList.h"

namespace tessaly::bench {

const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"ReadListLine1MB", "MemchrLines1MB"},
        {"VerifyPrehashed10MiB", "SodiumVerifyPrehashed10MiB"},
        {"VerifyLegacy10MiB", "SodiumVerifyLegacy10MiB"},
    };
    return ratios;
}

namespace {

// A list of about 1 MB in the server's form: CR LF line ends, entries of a few dozen characters,
// the NUL of the download at its end.
std::string MegabyteList()
{
    std::string text = "Tessaly update list\r\n[DB FIRMWARE UPDATE LIST]\r\n";
    for (int i = 0; text.size() < (1u << 20); ++i) {
        text += "V1." + std::to_string(i % 10) + "  tessaly-setup-1." + std::to_string(i % 10) + "-build" +
                std::to_string(i) + ".deb\r\n";
    }
    text += '\0';
    return text;
}

// The floor: one pass over the same bytes finding every line feed, each line copied out without its
// carriage returns as the reader hands it over.
void MemchrLines1MB(benchmark::State& state)
{
    const std::string text = MegabyteList();
    std::string line;
    for (auto _ : state) {
        std::size_t lines = 0;
        const char* at = text.data();
        const char* end = text.data() + text.size() - 1; // the NUL closes the text
        while (at < end) {
            const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
            const char* stop = found != nullptr ? static_cast<const char*>(found) : end;
            line.clear();
            for (const char* from = at; from < stop;) {
                const void* cr = std::memchr(from, '\r', static_cast<std::size_t>(stop - from));
                const char* cut = cr != nullptr ? static_cast<const char*>(cr) : stop;
                line.append(from, cut);
                from = cut + 1;
            }
            ++lines;
            at = stop + 1;
        }
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(line.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(MemchrLines1MB);

void ReadListLine1MB(benchmark::State& state)
{
    ListReader reader;
    reader.Text = MegabyteList();
    std::string line;
    for (auto _ : state) {
        std::size_t lines = 0;
        ResetListReader(reader);
        while (ReadListLine(reader, line)) {
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(line.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reader.Text.size()));
}
BENCHMARK(ReadListLine1MB);

// A downloaded update of the largest size, with its signature in both forms minisign writes.
struct SignedUpdate {
    std::vector<std::uint8_t> File;
    MinisignPublicKey Key;
    std::string Prehashed;
    std::string Legacy;
};

std::string Base64(const std::vector<std::uint8_t>& bytes)
{
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();
    return text;
}

std::string SignatureText(const SignedUpdate& update, const unsigned char* secret, bool prehashed)
{
    unsigned char hash[crypto_generichash_BYTES_MAX];
    crypto_generichash(hash, sizeof hash, update.File.data(), update.File.size(), nullptr, 0);
    std::vector<std::uint8_t> line{'E', static_cast<std::uint8_t>(prehashed ? 'D' : 'd')};
    line.insert(line.end(), update.Key.KeyId.begin(), update.Key.KeyId.end());
    unsigned char signature[crypto_sign_BYTES];
    if (prehashed) {
        crypto_sign_detached(signature, nullptr, hash, sizeof hash, secret);
    } else {
        crypto_sign_detached(signature, nullptr, update.File.data(), update.File.size(), secret);
    }
    line.insert(line.end(), signature, signature + sizeof signature);
    const std::string comment = "timestamp:1700000000\tfile:tessaly-1.5.deb";
    std::vector<std::uint8_t> global(signature, signature + sizeof signature);
    global.insert(global.end(), comment.begin(), comment.end());
    std::vector<std::uint8_t> globalSignature(crypto_sign_BYTES);
    crypto_sign_detached(globalSignature.data(), nullptr, global.data(), global.size(), secret);
    return "untrusted comment: signature\n" + Base64(line) + "\ntrusted comment: " + comment + "\n" +
           Base64(globalSignature) + "\n";
}

const SignedUpdate& TenMiB()
{
    static const SignedUpdate update = [] {
        if (sodium_init() < 0) {
            std::abort();
        }
        SignedUpdate made;
        made.File.resize(DownloadBufferSize - 10);
        randombytes_buf(made.File.data(), made.File.size());
        unsigned char secret[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(made.Key.Key.data(), secret);
        made.Prehashed = SignatureText(made, secret, true);
        made.Legacy = SignatureText(made, secret, false);
        return made;
    }();
    return update;
}

// The floors: libsodium called directly on the same signature text, its two lines decoded from
// base64 and both signatures checked: the file's (over the BLAKE2b-512 hash of the file for a
// pre-hashed one, over the whole file for a legacy one) and the trusted comment's.
void SodiumVerify(benchmark::State& state, const std::string& text)
{
    const SignedUpdate& update = TenMiB();
    for (auto _ : state) {
        std::size_t lineStarts[4] = {};
        for (std::size_t line = 1, at = 0; line < 4; ++line) {
            at = text.find('\n', at) + 1;
            lineStarts[line] = at;
        }
        const auto lineOf = [&text, &lineStarts](std::size_t line) {
            const std::size_t end = text.find('\n', lineStarts[line]);
            return std::string_view(text).substr(lineStarts[line], end - lineStarts[line]);
        };
        unsigned char signatureLine[2 + 8 + crypto_sign_BYTES];
        unsigned char global[crypto_sign_BYTES];
        std::size_t length = 0;
        const std::string_view encodedLine = lineOf(1);
        const std::string_view encodedGlobal = lineOf(3);
        bool valid = sodium_base642bin(signatureLine, sizeof signatureLine, encodedLine.data(), encodedLine.size(),
                                       nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) == 0 &&
                     length == sizeof signatureLine &&
                     sodium_base642bin(global, sizeof global, encodedGlobal.data(), encodedGlobal.size(), nullptr,
                                       &length, nullptr, sodium_base64_VARIANT_ORIGINAL) == 0 &&
                     length == sizeof global && std::memcmp(signatureLine + 2, update.Key.KeyId.data(), 8) == 0;
        const unsigned char* signature = signatureLine + 10;
        if (valid && signatureLine[1] == 'D') {
            unsigned char hash[crypto_generichash_BYTES_MAX];
            valid = crypto_generichash(hash, sizeof hash, update.File.data(), update.File.size(), nullptr, 0) == 0 &&
                    crypto_sign_verify_detached(signature, hash, sizeof hash, update.Key.Key.data()) == 0;
        } else if (valid) {
            valid = crypto_sign_verify_detached(signature, update.File.data(), update.File.size(),
                                                update.Key.Key.data()) == 0;
        }
        const std::string_view comment = lineOf(2).substr(std::string_view("trusted comment: ").size());
        std::vector<unsigned char> signedComment(signature, signature + crypto_sign_BYTES);
        signedComment.insert(signedComment.end(), comment.begin(), comment.end());
        valid = valid && crypto_sign_verify_detached(global, signedComment.data(), signedComment.size(),
                                                     update.Key.Key.data()) == 0;
        if (!valid) {
            state.SkipWithError("the signature did not verify");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(update.File.size()));
}

void SodiumVerifyPrehashed10MiB(benchmark::State& state)
{
    SodiumVerify(state, TenMiB().Prehashed);
}
BENCHMARK(SodiumVerifyPrehashed10MiB);

void SodiumVerifyLegacy10MiB(benchmark::State& state)
{
    SodiumVerify(state, TenMiB().Legacy);
}
BENCHMARK(SodiumVerifyLegacy10MiB);

void Verify(benchmark::State& state, const std::string& signature)
{
    const SignedUpdate& update = TenMiB();
    for (auto _ : state) {
        if (VerifyMinisign(update.File, signature, update.Key) != SignatureVerdict::Valid) {
            state.SkipWithError("the signature did not verify");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(update.File.size()));
}

void VerifyPrehashed10MiB(benchmark::State& state)
{
    Verify(state, TenMiB().Prehashed);
}
BENCHMARK(VerifyPrehashed10MiB);

void VerifyLegacy10MiB(benchmark::State& state)
{
    Verify(state, TenMiB().Legacy);
}
BENCHMARK(VerifyLegacy10MiB);

} // namespace
} // namespace tessaly::bench
