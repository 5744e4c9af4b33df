#pragma once
// Password-derived keys, AES-128-CBC with zero padding, and base64, over libcrypto.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/bytes.hpp"

namespace engine::crypto {

// PBKDF1 with SHA-256: T1 = SHA256(password || salt), Ti = SHA256(Ti-1) for i = 2..iterations;
// returns the first `length` bytes of the last T. Refuses (empty result and a warning)
// iterations below 1 and lengths above 32, the digest size.
Bytes pbkdf1Sha256(std::string_view password, ByteView salt, int iterations, std::size_t length);

// AES-128-CBC. The plaintext is padded with zero bytes up to a multiple of 16 (nothing is
// added when it already is one; empty stays empty). nullopt with a warning when the key or
// IV is not 16 bytes.
std::optional<Bytes> aes128CbcEncrypt(ByteView key16, ByteView iv16, ByteView plain);

// Returns the padded plaintext; trailing zero bytes are left for stripZeroPadding.
// nullopt with a warning when the key or IV is not 16 bytes or the ciphertext length is
// not a multiple of 16.
std::optional<Bytes> aes128CbcDecrypt(ByteView key16, ByteView iv16, ByteView cipher);

// Drops every trailing zero byte, including zeros that belonged to the plaintext.
Bytes stripZeroPadding(ByteView padded);

// Standard alphabet with '=' padding, no line breaks.
std::string base64Encode(ByteView data);

// Strict: the length must be a multiple of 4, only the standard alphabet, '=' only as the
// last one or two characters, unused bits zero, no white space. nullopt with a warning otherwise.
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace engine::crypto
