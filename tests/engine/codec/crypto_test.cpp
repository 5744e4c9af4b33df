/*
 * Pins down AES-128-CBC, Base64 and PBKDF1 with SHA-256 against fixed answers, then checks how
 * each refuses bad input. The ciphers and the Base64 decoder report refusal through an optional
 * result, while key derivation returns empty bytes. The refusal tests create a log capture before
 * making their calls and then count warnings, so each refusal has to log exactly once. The hex
 * constants are shared by the cipher tests and never modified.
 */
#include "engine/codec/crypto.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/log_capture.hpp"

using testsupport::ScopedLogCapture;

namespace {

using engine::Bytes;
using engine::ByteView;
using engine::log::Level;
namespace crypto = engine::crypto;

// Reads two digits per byte, so "2b7e" gives 0x2b, 0x7e; an odd last digit is dropped. std::stoi
// throws if a pair starts with no hex digit, and for the constants below that would happen before
// any test runs.
Bytes hexBytes(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

// AES-128-CBC example vector: NIST SP 800-38A, F.2.1.
const Bytes kNistKey = hexBytes("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes kNistIv = hexBytes("000102030405060708090a0b0c0d0e0f");
// Four whole 16-byte blocks, so encrypting them adds no padding and the ciphertext has the same
// length.
const Bytes kNistPlain = hexBytes(
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710");
const Bytes kNistCipher = hexBytes(
    "7649abac8119b246cee98e9b12e9197d"
    "5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e22229516"
    "3ff1caa1681fac09120eca307586e1a7");

TEST(Aes128Cbc, MatchesTheKnownAnswer) {
  EXPECT_EQ(crypto::aes128CbcEncrypt(kNistKey, kNistIv, kNistPlain), kNistCipher);
  EXPECT_EQ(crypto::aes128CbcDecrypt(kNistKey, kNistIv, kNistCipher), kNistPlain);
  // The first block alone, and no padding block when the length is already whole.
  EXPECT_EQ(crypto::aes128CbcEncrypt(kNistKey, kNistIv, ByteView(kNistPlain).first(16)),
            Bytes(kNistCipher.begin(), kNistCipher.begin() + 16));
}

TEST(Aes128Cbc, RoundTripsWithZeroPadding) {
  // Sizes sit on either side of the 16-byte block edge, plus empty input and a longer run.
  for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 100u}) {
    SCOPED_TRACE(size);
    Bytes plain(size);
    // The last byte is nonzero for every size used, which stripping relies on. At size 100 the
    // byte at index 83 wraps to 0 (83 * 37 + 1 = 3072), so an interior zero must survive.
    for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<std::uint8_t>(i * 37 + 1);
    const auto cipher = crypto::aes128CbcEncrypt(kNistKey, kNistIv, plain);
    ASSERT_TRUE(cipher.has_value());
    // Rounds up to whole blocks: 0 stays 0, 16 stays 16, 17 becomes 32 and 100 becomes 112.
    EXPECT_EQ(cipher->size(), (size + 15) / 16 * 16);
    const auto padded = crypto::aes128CbcDecrypt(kNistKey, kNistIv, *cipher);
    ASSERT_TRUE(padded.has_value());
    // Must stop the test on a mismatch, since the comparisons below index padded by the
    // plaintext's size.
    ASSERT_EQ(padded->size(), cipher->size());
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), padded->begin()));
    EXPECT_TRUE(std::all_of(padded->begin() + static_cast<std::ptrdiff_t>(size), padded->end(),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(crypto::stripZeroPadding(*padded), plain);
  }
  // Zero padding cannot tell a plaintext's own trailing zeros from padding.
  EXPECT_EQ(crypto::stripZeroPadding(Bytes{1, 0, 2, 0, 0}), (Bytes{1, 0, 2}));
}

TEST(Aes128Cbc, RefusesBadSizes) {
  ScopedLogCapture log;
  const Bytes shortKey(15, 1);
  EXPECT_FALSE(crypto::aes128CbcEncrypt(shortKey, kNistIv, kNistPlain).has_value());
  EXPECT_FALSE(crypto::aes128CbcEncrypt(kNistKey, Bytes(17, 0), kNistPlain).has_value());
  EXPECT_FALSE(crypto::aes128CbcDecrypt(shortKey, kNistIv, kNistCipher).has_value());
  // 17 bytes is one block and a stray byte, which CBC cannot decrypt.
  EXPECT_FALSE(crypto::aes128CbcDecrypt(kNistKey, kNistIv, ByteView(kNistCipher).first(17)).has_value());
  EXPECT_EQ(log->count(Level::Warning), 4);
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  struct Case {
    Bytes data;
    const char* text;
  };
  // Covers each remainder modulo three, which decides between no, two or one "=". FB FF BF splits
  // into the six-bit values 62, 63, 62, 63, exercising both "+" and "/".
  const Case cases[] = {
      {engine::toBytes(""), ""},
      {engine::toBytes("f"), "Zg=="},
      {engine::toBytes("fo"), "Zm8="},
      {engine::toBytes("foo"), "Zm9v"},
      {engine::toBytes("foob"), "Zm9vYg=="},
      {engine::toBytes("fooba"), "Zm9vYmE="},
      {engine::toBytes("foobar"), "Zm9vYmFy"},
      {Bytes{0xFB, 0xFF, 0xBF}, "+/+/"},
      {Bytes{0, 0, 0, 0}, "AAAAAA=="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(crypto::base64Encode(c.data), c.text);
    EXPECT_EQ(crypto::base64Decode(c.text), c.data);
  }
}

TEST(Base64, RefusesMalformedText) {
  // Wrong lengths, misplaced padding, data after padding, whitespace and the URL-safe alphabet. In
  // "Zh==" the "h" is 33 (100001), whose low four bits belong to no byte.
  const char* cases[] = {
      "Zg", "Zg=", "Zm9vY", "Z===", "====", "=Zm8", "Zg=a", "Zm9vYg==Zm9v", "Zm9v\n", "Zm 9", "Zm8-", "Zm8_",
      "Zh==",  // bits after the last byte are not zero
      "Zm9=",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // A fresh capture per text keeps the expected count at one.
    ScopedLogCapture log;
    EXPECT_FALSE(crypto::base64Decode(text).has_value());
    EXPECT_EQ(log->count(Level::Warning), 1);
  }
}

TEST(Pbkdf1Sha256, MatchesDigestsComputedElsewhere) {
  const Bytes salt = engine::toBytes("salt");
  // printf 'passwordsalt' | openssl dgst -sha256
  EXPECT_EQ(crypto::pbkdf1Sha256("password", salt, 1, 32),
            hexBytes("7a37b85c8918eac19a9089c0fa5a2ab4dce3f90528dcdeec108b23ddf3607b99"));
  // The same piped through two more `openssl dgst -sha256 -binary`, first 16 bytes.
  EXPECT_EQ(crypto::pbkdf1Sha256("password", salt, 3, 16), hexBytes("ccc100e1fc9af1c58d4e1e974d91b67b"));
  EXPECT_TRUE(crypto::pbkdf1Sha256("password", salt, 3, 0).empty());
}

TEST(Pbkdf1Sha256, RefusesWhatItCannotDerive) {
  ScopedLogCapture log;
  // One SHA-256 digest has 32 bytes, so 33 cannot be supplied.
  EXPECT_TRUE(crypto::pbkdf1Sha256("password", engine::toBytes("salt"), 1, 33).empty());
  EXPECT_TRUE(crypto::pbkdf1Sha256("password", engine::toBytes("salt"), 0, 16).empty());
  // A zero-length request also returns empty bytes, so the warnings are what show a refusal here.
  EXPECT_EQ(log->count(Level::Warning), 2);
}

}  // namespace
