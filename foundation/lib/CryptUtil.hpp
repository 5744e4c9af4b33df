#pragma once
// CryptUtil: the cipher text of the enciphered configuration resource. AES-128-CBC with zero
// padding under a key and IV derived from a password (PBKDF1, SHA-256, 100 rounds, salted
// with the password's length in decimal), carried as Base64. It exists to read and write
// that one format; it is weak by today's standards and protects nothing else.

#include <string>
#include <string_view>

class CryptUtil {
 public:
  CryptUtil() = delete;

  // Base64 of the cipher bytes of the UTF-8 text; "" (logged) when the cipher fails.
  static std::string AESEncryptString(std::string_view plainString, std::string_view password);
  // The text back, NUL characters trimmed from both ends; "" (logged) for text that is not
  // Base64 or not whole cipher blocks.
  static std::string AESDecryptString(std::string_view encryptedString, std::string_view password);
};
