#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/Lines.h"
#include "support/MinisignSigner.h"
#include "support/TempDir.h"
#include "update/Minisign.h"
#include "update/QtAccess.h"

namespace tessaly {
namespace {

std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

MinisignPublicKey KeyOf(const test::MinisignSigner& signer)
{
    const std::optional<MinisignPublicKey> key = ReadMinisignPublicKey(signer.PublicLine());
    EXPECT_TRUE(key.has_value());
    return key.value_or(MinisignPublicKey{});
}

using test::Lines;

std::string Joined(const std::vector<std::string>& lines, const char* end = "\n")
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

TEST(MinisignTest, BothVariantsVerifyAndNothingElseDoes)
{
    const test::MinisignSigner signer;
    const MinisignPublicKey key = KeyOf(signer);
    const std::string file = "the update's bytes\n" + std::string(3000, '\x7f');
    std::string tampered = file;
    tampered[1500] ^= 1;

    for (const bool prehashed : {true, false}) {
        SCOPED_TRACE(prehashed ? "ED" : "Ed");
        const std::string signature = signer.Sign(file, prehashed);
        const std::vector<std::string> lines = Lines(signature);
        ASSERT_EQ(lines.size(), 4U);
        EXPECT_EQ(VerifyMinisign(Bytes(file), signature, key), SignatureVerdict::Valid);
        EXPECT_EQ(VerifyMinisign(Bytes(file), Joined(lines, "\r\n"), key), SignatureVerdict::Valid);
        EXPECT_EQ(VerifyMinisign(Bytes(tampered), signature, key), SignatureVerdict::Mismatch);
        EXPECT_EQ(VerifyMinisign(Bytes(""), signature, key), SignatureVerdict::Mismatch);

        // The trusted comment is covered by the global signature, and that by the key.
        std::vector<std::string> comment = lines;
        comment[2] += " (edited)";
        EXPECT_EQ(VerifyMinisign(Bytes(file), Joined(comment), key), SignatureVerdict::Mismatch);
        std::vector<std::string> global = lines;
        global[3] = Lines(signer.Sign(tampered, prehashed))[3];
        EXPECT_EQ(VerifyMinisign(Bytes(file), Joined(global), key), SignatureVerdict::Mismatch);
        // The untrusted comment is not.
        std::vector<std::string> untrusted = lines;
        untrusted[0] = "untrusted comment: anything";
        EXPECT_EQ(VerifyMinisign(Bytes(file), Joined(untrusted), key), SignatureVerdict::Valid);
    }
}

TEST(MinisignTest, AnotherKeyIsRefused)
{
    const test::MinisignSigner trusted;
    const test::MinisignSigner other;
    const std::string file(2000, 'f');
    EXPECT_EQ(VerifyMinisign(Bytes(file), other.Sign(file), KeyOf(trusted)), SignatureVerdict::OtherKey);
    // Another key that claims the trusted key's id.
    test::MinisignSigner impostor;
    impostor.KeyId = trusted.KeyId;
    EXPECT_EQ(VerifyMinisign(Bytes(file), impostor.Sign(file), KeyOf(trusted)), SignatureVerdict::Mismatch);
}

TEST(MinisignTest, MalformedSignaturesAreRefused)
{
    const test::MinisignSigner signer;
    const std::string file(2000, 'f');
    const std::vector<std::string> good = Lines(signer.Sign(file));
    const auto with = [&](std::size_t index, std::string line) {
        std::vector<std::string> lines = good;
        lines[index] = std::move(line);
        return Joined(lines);
    };
    std::vector<std::uint8_t> raw(74);
    sodium_base642bin(raw.data(), raw.size(), good[1].data(), good[1].size(), nullptr, nullptr, nullptr,
                      sodium_base64_VARIANT_ORIGINAL);
    raw[1] = 'X';
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"empty", ""},
        {"three lines", Joined({good[0], good[1], good[2]})},
        {"no untrusted prefix", with(0, "comment: x")},
        {"no trusted prefix", with(2, "comment: x")},
        {"bad base64", with(1, "RUQ!" + good[1].substr(4))},
        {"no padding", with(3, good[3].substr(0, good[3].size() - 2))},
        {"short signature", with(1, good[1].substr(0, 40))},
        {"long signature", with(1, good[1] + "AAAA")},
        {"blank in base64", with(1, good[1] + " ")},
        {"other algorithm", with(1, test::Base64(raw))},
        {"huge", Joined(good) + std::string(SignatureSizeLimit, '\n')},
        {"binary", std::string("\0\xff\n\0\n\0\n\0\n", 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(ReadMinisignSignature(c.Text).has_value());
        EXPECT_EQ(VerifyMinisign(Bytes(file), c.Text, KeyOf(signer)), SignatureVerdict::Malformed);
    }
}

TEST(MinisignTest, PublicKeysAreReadFromTheLineOrTheFile)
{
    const test::MinisignSigner signer;
    const std::string line = signer.PublicLine();
    for (const std::string& text :
         {line, "  " + line + "\r\n", "untrusted comment: minisign public key\n" + line + "\n"}) {
        const std::optional<MinisignPublicKey> key = ReadMinisignPublicKey(text);
        ASSERT_TRUE(key.has_value()) << text;
        EXPECT_EQ(key->KeyId, signer.KeyId);
        EXPECT_EQ(key->Key, signer.Public);
    }
    std::string otherAlgorithm = line;
    otherAlgorithm[1] = 'X'; // "Et" for "Ed"
    for (const std::string& text : {std::string(), std::string("RWQ"), line.substr(0, 50), line + "AAAA",
                                    otherAlgorithm, std::string("untrusted comment: x\n"), "comment\n" + line}) {
        EXPECT_FALSE(ReadMinisignPublicKey(text).has_value()) << text;
    }
    // The key built into the program must at least be one, and the placeholder trusts nobody, not
    // even a signature that names its key id.
    const std::optional<MinisignPublicKey> builtIn = ReadMinisignPublicKey(UpdatePublicKey);
    ASSERT_TRUE(builtIn.has_value());
    test::MinisignSigner impostor;
    impostor.KeyId = builtIn->KeyId;
    const std::string file(2000, 'i');
    EXPECT_EQ(VerifyMinisign(Bytes(file), impostor.Sign(file), *builtIn), SignatureVerdict::Mismatch);
}

TEST(MinisignTest, WhatTheMinisignToolSignsVerifies)
{
    if (std::system("minisign -v >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no minisign";
    }
    test::TempDir dir;
    const std::string file = dir.File("tessaly-1.5.deb");
    const std::string contents(5000, 'm');
    std::ofstream(file, std::ios::binary) << contents;
    const std::string keys = "-p " + dir.File("k.pub") + " -s " + dir.File("k.sec");
    ASSERT_EQ(std::system(("minisign -G -W " + keys + " </dev/null >/dev/null 2>&1").c_str()), 0);
    std::ifstream pub(dir.File("k.pub"));
    const std::string pubText((std::istreambuf_iterator<char>(pub)), std::istreambuf_iterator<char>());
    const std::optional<MinisignPublicKey> key = ReadMinisignPublicKey(pubText);
    ASSERT_TRUE(key.has_value());
    for (const char* legacy : {"", " -l"}) {
        SCOPED_TRACE(legacy);
        ASSERT_EQ(std::system(("minisign -S" + std::string(legacy) + " -s " + dir.File("k.sec") + " -m " + file +
                               " </dev/null >/dev/null 2>&1")
                                  .c_str()),
                  0);
        std::ifstream sig(file + ".minisig");
        const std::string sigText((std::istreambuf_iterator<char>(sig)), std::istreambuf_iterator<char>());
        EXPECT_EQ(ReadMinisignSignature(sigText).value_or(MinisignSignature{}).Prehashed, *legacy == '\0');
        EXPECT_EQ(VerifyMinisign(Bytes(contents), sigText, *key), SignatureVerdict::Valid);
        EXPECT_EQ(VerifyMinisign(Bytes(contents + "x"), sigText, *key), SignatureVerdict::Mismatch);
    }
}

} // namespace
} // namespace tessaly
