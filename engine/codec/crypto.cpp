/*
 * Hashes passwords into keys, runs AES-128-CBC and converts base64, all through libcrypto's EVP
 * functions. The functions share no state, so they can be called in any order. Encryption and
 * decryption both pass checkKeyIv and then meet in runCbc, which knows nothing of padding:
 * encryption adds the zeros beforehand, and decryption leaves them for stripZeroPadding. Refused
 * input is logged as a warning and reported through an empty result or nullopt, not an exception.
 */
#include "engine/codec/crypto.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/log.hpp"

namespace engine::crypto {
namespace {

constexpr std::size_t kAesBlock = 16;
constexpr std::size_t kSha256Size = 32;

// Lets CipherCtx free the context on every return path of runCbc, the failing ones included.
struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// EVP takes the key and IV as bare pointers and reads 16 bytes from each, so the sizes must be
// checked before runCbc. `who` puts the public function's name in the log.
bool checkKeyIv(const char* who, ByteView key, ByteView iv) {
  if (key.size() != kAesBlock || iv.size() != kAesBlock) {
    log::warn(std::string(who) + ": key and IV must be 16 bytes (got " + std::to_string(key.size()) +
              " and " + std::to_string(iv.size()) + ")");
    return false;
  }
  return true;
}

// One CBC pass without cipher padding; `in` is already a multiple of the block size.
// EVP lengths are int, so the input is fed in slices.
std::optional<Bytes> runCbc(const char* who, bool encrypt, ByteView key, ByteView iv, ByteView in) {
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  // Padding is on by default in EVP. Left on, encryption would append a whole extra block to
  // aligned input, and decryption would reject data whose end is not PKCS padding.
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
    log::error(std::string(who) + ": libcrypto could not set up AES-128-CBC");
    return std::nullopt;
  }
  // The spare block is room EVP may ask for beyond the input length; the final resize drops it.
  Bytes out(in.size() + kAesBlock);
  std::size_t written = 0;
  // 1 GiB fits an int and is a multiple of 16, so no slice splits a block. The context carries the
  // CBC chaining from one slice to the next.
  constexpr std::size_t kSlice = std::size_t{1} << 30;
  for (std::size_t at = 0; at < in.size(); at += kSlice) {
    const std::size_t n = std::min(kSlice, in.size() - at);
    int got = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data() + written, &got, in.data() + at, static_cast<int>(n)) != 1) {
      log::error(std::string(who) + ": AES-128-CBC update failed");
      return std::nullopt;
    }
    written += static_cast<std::size_t>(got);
  }
  int got = 0;
  // With padding off this adds no bytes and fails if a partial block is left over. Empty input
  // skips the loop and comes back as an empty value, not nullopt.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &got) != 1) {
    log::error(std::string(who) + ": AES-128-CBC final failed");
    return std::nullopt;
  }
  out.resize(written + static_cast<std::size_t>(got));
  return out;
}

// Returns the six-bit value 0 to 63, or -1 for anything else. '=' also gives -1, which is how
// base64Decode refuses padding in the middle of a text.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::optional<Bytes> refuseBase64(const std::string& why) {
  log::warn("crypto::base64Decode: " + why);
  return std::nullopt;
}

}  // namespace

Bytes pbkdf1Sha256(std::string_view password, ByteView salt, int iterations, std::size_t length) {
  if (iterations < 1) {
    log::warn("crypto::pbkdf1Sha256: iterations must be at least 1 (got " + std::to_string(iterations) + ")");
    return {};
  }
  if (length > kSha256Size) {
    log::warn("crypto::pbkdf1Sha256: length " + std::to_string(length) + " exceeds the 32-byte digest");
    return {};
  }
  Bytes first(password.begin(), password.end());
  first.insert(first.end(), salt.begin(), salt.end());
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(first.data(), first.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
    log::error("crypto::pbkdf1Sha256: SHA-256 failed");
    return {};
  }
  // Starts at 1 because the hash of password and salt was the first iteration; with iterations ==
  // 1 the loop does not run.
  for (int i = 1; i < iterations; ++i) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> next{};
    // `size` is both the input length and the output length, and stays 32. Only that part of the
    // larger array is hashed.
    if (EVP_Digest(digest.data(), size, next.data(), &size, EVP_sha256(), nullptr) != 1) {
      log::error("crypto::pbkdf1Sha256: SHA-256 failed");
      return {};
    }
    digest = next;
  }
  return Bytes(digest.begin(), digest.begin() + static_cast<std::ptrdiff_t>(length));
}

std::optional<Bytes> aes128CbcEncrypt(ByteView key16, ByteView iv16, ByteView plain) {
  if (!checkKeyIv("crypto::aes128CbcEncrypt", key16, iv16)) return std::nullopt;
  Bytes padded(plain.begin(), plain.end());
  // Rounds up to whole blocks: 17 bytes become (17 + 15) / 16 * 16 = 32, while 16 stay 16 and 0
  // stay 0.
  padded.resize((plain.size() + kAesBlock - 1) / kAesBlock * kAesBlock, 0);
  return runCbc("crypto::aes128CbcEncrypt", true, key16, iv16, padded);
}

std::optional<Bytes> aes128CbcDecrypt(ByteView key16, ByteView iv16, ByteView cipher) {
  if (!checkKeyIv("crypto::aes128CbcDecrypt", key16, iv16)) return std::nullopt;
  if (cipher.size() % kAesBlock != 0) {
    log::warn("crypto::aes128CbcDecrypt: ciphertext length " + std::to_string(cipher.size()) +
              " is not a multiple of 16");
    return std::nullopt;
  }
  return runCbc("crypto::aes128CbcDecrypt", false, key16, iv16, cipher);
}

Bytes stripZeroPadding(ByteView padded) {
  // Scans back from the end, so inner zeros survive: 5 0 7 0 0 becomes 5 0 7. All-zero input
  // becomes empty.
  std::size_t n = padded.size();
  while (n > 0 && padded[n - 1] == 0) --n;
  return Bytes(padded.begin(), padded.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string base64Encode(ByteView data) {
  std::string out;
  // Four characters for each started group of three bytes: 4 bytes give 6 / 3 * 4 = 8.
  out.resize((data.size() + 2) / 3 * 4);
  // EVP_EncodeBlock takes an int length: encode in slices of whole 3-byte groups.
  constexpr std::size_t kSlice = std::size_t{3} << 28;
  std::size_t written = 0;
  for (std::size_t at = 0; at < data.size(); at += kSlice) {
    const std::size_t n = std::min(kSlice, data.size() - at);
    // EVP_EncodeBlock also writes a NUL after its output. The next slice overwrites it, and the
    // last one lands on the string's own terminator.
    written += static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                                                        data.data() + at, static_cast<int>(n)));
  }
  out.resize(written);
  return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) {
    return refuseBase64("length " + std::to_string(text.size()) + " is not a multiple of 4");
  }
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  // Non-empty text has at least 4 characters here and padding is at most 2, so dataChars - 1 below
  // is a valid index.
  const std::size_t dataChars = text.size() - padding;
  for (std::size_t i = 0; i < dataChars; ++i) {
    if (base64Value(text[i]) < 0) {
      return refuseBase64("character " + std::to_string(static_cast<unsigned char>(text[i])) + " at " +
                          std::to_string(i) + " is not in the alphabet");
    }
  }
  if (padding > 0) {
    // The bits after the last whole byte must be zero, or two texts would decode alike.
    const int last = base64Value(text[dataChars - 1]);
    // With "==" the last character gives 2 bits to the byte and 4 are unused; with "=" 2 are
    // unused. "TQ==" passes (Q is 16, low four bits 0), "TR==" is refused (R is 17).
    if ((padding == 2 && (last & 0x0F) != 0) || (padding == 1 && (last & 0x03) != 0)) {
      return refuseBase64("unused bits before the padding are not zero");
    }
  }
  Bytes out(text.size() / 4 * 3);
  // A multiple of 4, so no group is split and '=' can only appear in the last slice.
  constexpr std::size_t kSlice = std::size_t{4} << 28;
  std::size_t written = 0;
  for (std::size_t at = 0; at < text.size(); at += kSlice) {
    const std::size_t n = std::min(kSlice, text.size() - at);
    const int got = EVP_DecodeBlock(out.data() + written, reinterpret_cast<const unsigned char*>(text.data() + at),
                                    static_cast<int>(n));
    if (got < 0) return refuseBase64("libcrypto refused the text");
    written += static_cast<std::size_t>(got);
  }
  // EVP_DecodeBlock counts three bytes for every group, padded or not. "TQ==" reports 3, and
  // taking off 2 leaves the one real byte.
  out.resize(written - padding);
  return out;
}

}  // namespace engine::crypto
