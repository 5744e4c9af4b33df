/*
 * Enciphers and deciphers short texts under a password. Both directions derive the same key and IV
 * through DeriveKey, so text written by one can be read by the other only with the identical
 * password. Each failing step logs a line and returns an empty string, which callers must treat as
 * failure.
 */
#include "foundation/lib/CryptUtil.hpp"

#include <optional>
#include <string>

#include "engine/codec/crypto.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace {

struct KeyAndIV {
  engine::Bytes key;
  engine::Bytes iv;
};

// Key and IV are the first and the next 16 bytes of one 32-byte derivation; the salt is the
// password's length in UTF-16 units, written in decimal.
std::optional<KeyAndIV> DeriveKey(std::string_view password) {
  // Units, not bytes, are counted: "é" is two bytes in UTF-8 but one unit, giving the salt "1".
  // Counting bytes would derive another key for such passwords.
  const std::string salt = std::to_string(engine::text::utf16Length(password));
  const engine::Bytes derived = engine::crypto::pbkdf1Sha256(password, engine::toBytes(salt), 100, 32);
  // The split below needs all 32 bytes; a shorter result would put its iterators out of range.
  if (derived.size() != 32) return std::nullopt;
  return KeyAndIV{engine::Bytes(derived.begin(), derived.begin() + 16), engine::Bytes(derived.begin() + 16, derived.end())};
}

}  // namespace

std::string CryptUtil::AESEncryptString(std::string_view plainString, std::string_view password) {
  const std::optional<KeyAndIV> k = DeriveKey(password);
  if (!k) {
    engine::log::error("CryptUtil: no key could be derived from the password; nothing enciphered");
    return "";
  }
  const std::optional<engine::Bytes> cipher = engine::crypto::aes128CbcEncrypt(k->key, k->iv, engine::toBytes(plainString));
  if (!cipher) {
    engine::log::error("CryptUtil: enciphering failed; nothing enciphered");
    return "";
  }
  return engine::crypto::base64Encode(*cipher);
}

std::string CryptUtil::AESDecryptString(std::string_view encryptedString, std::string_view password) {
  const std::optional<engine::Bytes> cipher = engine::crypto::base64Decode(encryptedString);
  if (!cipher) {
    engine::log::warn("CryptUtil: the enciphered text is not Base64; nothing deciphered");
    return "";
  }
  const std::optional<KeyAndIV> k = DeriveKey(password);
  if (!k) {
    engine::log::error("CryptUtil: no key could be derived from the password; nothing deciphered");
    return "";
  }
  // Success here does not prove the password right: no padding or checksum is verified, so a wrong
  // one usually gives garbage text instead of nullopt.
  const std::optional<engine::Bytes> plain = engine::crypto::aes128CbcDecrypt(k->key, k->iv, *cipher);
  if (!plain) {
    engine::log::warn("CryptUtil: the enciphered text is not whole cipher blocks; nothing deciphered");
    return "";
  }
  // Strips the zero padding: a 5-byte text fills its 16-byte block with 11 zeros. Padding cannot
  // be told from NULs belonging to the text, so those are lost too, and a plain text of nothing
  // but NULs comes back empty.
  std::size_t begin = 0;
  std::size_t end = plain->size();
  while (begin < end && (*plain)[begin] == 0) ++begin;
  while (end > begin && (*plain)[end - 1] == 0) --end;
  // Through UTF-16 and back, so bytes that are not UTF-8 become U+FFFD.
  const std::string_view raw(reinterpret_cast<const char*>(plain->data()) + begin, end - begin);
  return engine::text::utf16ToUtf8(engine::text::utf8ToUtf16(raw));
}
