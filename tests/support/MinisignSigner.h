#pragma once

#include <sodium.h>

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::test {

inline std::string Base64(std::span<const std::uint8_t> bytes)
{
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back(); // the NUL
    return text;
}

// A key pair made here with libsodium, writing what `minisign -G` and `minisign -S` write.
struct MinisignSigner {
    std::array<std::uint8_t, 8> KeyId{};
    std::array<std::uint8_t, 32> Public{};
    std::array<std::uint8_t, 64> Secret{};

    MinisignSigner()
    {
        if (sodium_init() < 0) {
            throw std::runtime_error("libsodium");
        }
        crypto_sign_keypair(Public.data(), Secret.data());
        randombytes_buf(KeyId.data(), KeyId.size());
    }

    // The base64 line of the .pub file.
    std::string PublicLine() const
    {
        std::vector<std::uint8_t> bytes{'E', 'd'};
        bytes.insert(bytes.end(), KeyId.begin(), KeyId.end());
        bytes.insert(bytes.end(), Public.begin(), Public.end());
        return Base64(bytes);
    }

    std::array<std::uint8_t, 64> SignBytes(std::span<const std::uint8_t> message) const
    {
        std::array<std::uint8_t, 64> signature{};
        crypto_sign_detached(signature.data(), nullptr, message.data(), message.size(), Secret.data());
        return signature;
    }

    // The .minisig text of `file`: pre-hashed ("ED") or legacy ("Ed").
    std::string Sign(std::span<const std::uint8_t> file, bool prehashed = true,
                     std::string_view trustedComment = "timestamp:1700000000\tfile:update.deb") const
    {
        std::array<std::uint8_t, 64> hash{};
        crypto_generichash(hash.data(), hash.size(), file.data(), file.size(), nullptr, 0);
        const std::array<std::uint8_t, 64> signature = prehashed ? SignBytes(hash) : SignBytes(file);
        std::vector<std::uint8_t> line{'E', static_cast<std::uint8_t>(prehashed ? 'D' : 'd')};
        line.insert(line.end(), KeyId.begin(), KeyId.end());
        line.insert(line.end(), signature.begin(), signature.end());
        std::vector<std::uint8_t> global(signature.begin(), signature.end());
        global.insert(global.end(), trustedComment.begin(), trustedComment.end());
        return "untrusted comment: signature from minisign secret key\n" + Base64(line) +
               "\ntrusted comment: " + std::string(trustedComment) + "\n" + Base64(SignBytes(global)) + "\n";
    }

    std::string Sign(std::string_view file, bool prehashed = true) const
    {
        return Sign(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), prehashed);
    }
};

} // namespace tessaly::test
