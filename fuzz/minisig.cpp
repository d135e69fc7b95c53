// A .minisig as the update server sends it, checked against a fixed key over a fixed file. Any
// bytes are a refusal but a real signature, and a signature that verifies is one by that key, of
// that file alone.

#include <sodium.h>

#include <string>

#include "FuzzSupport.h"
#include "update/Minisign.h"

using namespace tessaly;

namespace {

constexpr std::string_view SignedFile = "tessaly fuzz update";

// The key of the seed inputs: Ed25519 from the seed 0, 1, ..., 31, key id 1, 2, ..., 8.
MinisignPublicKey SeedKey()
{
    if (sodium_init() < 0) {
        std::abort();
    }
    unsigned char seed[crypto_sign_SEEDBYTES];
    for (std::size_t i = 0; i < sizeof seed; ++i) {
        seed[i] = static_cast<unsigned char>(i);
    }
    unsigned char secret[crypto_sign_SECRETKEYBYTES];
    MinisignPublicKey key;
    crypto_sign_seed_keypair(key.Key.data(), secret, seed);
    for (std::size_t i = 0; i < key.KeyId.size(); ++i) {
        key.KeyId[i] = static_cast<std::uint8_t>(i + 1);
    }
    return key;
}

std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MinisignPublicKey key = SeedKey();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<MinisignSignature> signature = ReadMinisignSignature(text);
    FUZZ_CHECK(!signature || signature->TrustedComment.find('\n') == std::string::npos);
    const SignatureVerdict verdict = VerifyMinisign(Bytes(SignedFile), text, key);
    FUZZ_CHECK(signature.has_value() == (verdict != SignatureVerdict::Malformed));
    if (verdict == SignatureVerdict::Valid) {
        FUZZ_CHECK(signature->KeyId == key.KeyId);
        const std::string other = std::string(SignedFile) + "!";
        FUZZ_CHECK(VerifyMinisign(Bytes(other), text, key) == SignatureVerdict::Mismatch);
    }
    // The same bytes as a public key: read or refused, never more.
    const std::optional<MinisignPublicKey> asKey = ReadMinisignPublicKey(text);
    FUZZ_CHECK(!asKey || size >= 56);
    return 0;
}
