#include "update/Minisign.h"

#include <sodium.h>

#include <algorithm>
#include <vector>

namespace tessaly {

namespace {

constexpr std::string_view UntrustedPrefix = "untrusted comment: ";
constexpr std::string_view TrustedPrefix = "trusted comment: ";
constexpr std::size_t SignatureLineBytes = 2 + 8 + 64;
constexpr std::size_t PublicKeyBytes = 2 + 8 + 32;

static_assert(crypto_sign_PUBLICKEYBYTES == 32 && crypto_sign_BYTES == 64);
static_assert(crypto_generichash_BYTES_MAX == 64);

bool Initialised()
{
    // Safe to call again and from any thread; only a failure to initialise returns -1.
    return sodium_init() >= 0;
}

// The next line, without its CR LF or LF; false at the end of the text.
bool NextLine(std::string_view& text, std::string_view& line)
{
    if (text.empty()) {
        return false;
    }
    const std::size_t end = text.find('\n');
    line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Standard base64 with its padding, decoding to exactly `size` bytes.
bool DecodeExactly(std::string_view text, std::uint8_t* out, std::size_t size)
{
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(out, size, text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        return false;
    }
    return length == size && end == text.data() + text.size();
}

} // namespace

std::optional<MinisignPublicKey> ReadMinisignPublicKey(std::string_view text)
{
    if (!Initialised()) {
        return std::nullopt;
    }
    text = Trimmed(text);
    std::string_view line;
    if (text.starts_with(UntrustedPrefix)) {
        NextLine(text, line);
        text = Trimmed(text);
    }
    std::uint8_t bytes[PublicKeyBytes];
    if (!DecodeExactly(text, bytes, sizeof bytes) || bytes[0] != 'E' || bytes[1] != 'd') {
        return std::nullopt;
    }
    MinisignPublicKey key;
    std::copy_n(bytes + 2, key.KeyId.size(), key.KeyId.begin());
    std::copy_n(bytes + 2 + key.KeyId.size(), key.Key.size(), key.Key.begin());
    return key;
}

std::optional<MinisignSignature> ReadMinisignSignature(std::string_view text)
{
    if (!Initialised() || text.size() > SignatureSizeLimit) {
        return std::nullopt;
    }
    std::string_view untrusted;
    std::string_view signatureLine;
    std::string_view trusted;
    std::string_view globalLine;
    if (!NextLine(text, untrusted) || !untrusted.starts_with(UntrustedPrefix) || !NextLine(text, signatureLine) ||
        !NextLine(text, trusted) || !trusted.starts_with(TrustedPrefix) || !NextLine(text, globalLine)) {
        return std::nullopt;
    }
    std::uint8_t bytes[SignatureLineBytes];
    if (!DecodeExactly(signatureLine, bytes, sizeof bytes) || bytes[0] != 'E' || (bytes[1] != 'D' && bytes[1] != 'd')) {
        return std::nullopt;
    }
    MinisignSignature signature;
    signature.Prehashed = bytes[1] == 'D';
    std::copy_n(bytes + 2, signature.KeyId.size(), signature.KeyId.begin());
    std::copy_n(bytes + 2 + signature.KeyId.size(), signature.Signature.size(), signature.Signature.begin());
    trusted.remove_prefix(TrustedPrefix.size());
    signature.TrustedComment.assign(trusted);
    if (!DecodeExactly(globalLine, signature.GlobalSignature.data(), signature.GlobalSignature.size())) {
        return std::nullopt;
    }
    return signature;
}

SignatureVerdict VerifyMinisign(std::span<const std::uint8_t> file, std::string_view signatureText,
                                const MinisignPublicKey& key)
{
    const std::optional<MinisignSignature> signature = ReadMinisignSignature(signatureText);
    if (!signature) {
        return SignatureVerdict::Malformed;
    }
    if (signature->KeyId != key.KeyId) {
        return SignatureVerdict::OtherKey;
    }
    bool valid = false;
    if (signature->Prehashed) {
        std::uint8_t hash[crypto_generichash_BYTES_MAX];
        valid = crypto_generichash(hash, sizeof hash, file.data(), file.size(), nullptr, 0) == 0 &&
                crypto_sign_verify_detached(signature->Signature.data(), hash, sizeof hash, key.Key.data()) == 0;
    } else {
        valid = crypto_sign_verify_detached(signature->Signature.data(), file.data(), file.size(), key.Key.data()) == 0;
    }
    if (!valid) {
        return SignatureVerdict::Mismatch;
    }
    std::vector<std::uint8_t> signedComment(signature->Signature.begin(), signature->Signature.end());
    signedComment.insert(signedComment.end(), signature->TrustedComment.begin(), signature->TrustedComment.end());
    if (crypto_sign_verify_detached(signature->GlobalSignature.data(), signedComment.data(), signedComment.size(),
                                    key.Key.data()) != 0) {
        return SignatureVerdict::Mismatch;
    }
    return SignatureVerdict::Valid;
}

} // namespace tessaly
