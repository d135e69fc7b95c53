#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessaly {

// The largest .minisig we read: two comment lines and two lines of base64, the trusted comment
// being the longest (minisign allows 8 KiB of it).
inline constexpr std::size_t SignatureSizeLimit = 16 * 1024;

// A minisign public key: the key id that names it in every signature it makes, and the Ed25519 key.
struct MinisignPublicKey {
    std::array<std::uint8_t, 8> KeyId{};
    std::array<std::uint8_t, 32> Key{};
};

// The base64 line of a minisign public key (what `minisign -P` takes), or the whole .pub file
// with its untrusted comment line first. Surrounding blanks and line ends are ignored.
std::optional<MinisignPublicKey> ReadMinisignPublicKey(std::string_view text);

// The four lines of a .minisig file.
struct MinisignSignature {
    // "ED": the signature is over the BLAKE2b-512 hash of the file; "Ed" (legacy): over the file.
    bool Prehashed = true;
    std::array<std::uint8_t, 8> KeyId{};
    std::array<std::uint8_t, 64> Signature{};
    std::string TrustedComment;
    // Over Signature followed by TrustedComment, so the comment cannot be changed either.
    std::array<std::uint8_t, 64> GlobalSignature{};
};

std::optional<MinisignSignature> ReadMinisignSignature(std::string_view text);

enum class SignatureVerdict {
    Valid,
    Malformed, // not a .minisig, or an algorithm we do not know
    OtherKey,  // made by a key other than the one given
    Mismatch,  // the file or the trusted comment is not what was signed
};

// Checks `signatureText` (a .minisig) over `file` against `key`: the key id, the file's signature
// and the trusted comment's global signature.
SignatureVerdict VerifyMinisign(std::span<const std::uint8_t> file, std::string_view signatureText,
                                const MinisignPublicKey& key);

} // namespace tessaly
