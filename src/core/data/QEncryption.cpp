/*
 * Implements a byte-wise stream cipher whose 256-byte key is stored ahead of the ciphertext. Both
 * directions fill Key, from random bytes or from the stream's first 256 bytes, mix it with
 * keySchedule, then XOR each data byte with Key at a running index. The index advances by the
 * plaintext byte plus one, so decryption must take the bytes in order from the same starting
 * index.
 */
#include "core/data/QEncryption.h"

#include <QRandomGenerator>

#include "core/platform/AppError.h"

namespace {
constexpr int kBlock = 256;
}

// Makes 256 passes over the key, XORing each entry with the entry at the running index and moving
// the index by the new entry; the final index seeds the data pass, so both directions get the same
// schedule from the same key bytes.
int TQEncryptor::keySchedule() {
  int keyIndex = 0;
  for (int round = 0; round < 256; ++round)
    for (int i = 0; i < 256; ++i) {
      Key[i] = static_cast<std::uint8_t>(Key[keyIndex] ^ Key[i]);
      keyIndex = (Key[i] + keyIndex) % 256;
    }
  return keyIndex;
}

void TQEncryptor::RandomizeKey() {
  QRandomGenerator rng = QRandomGenerator::securelySeeded();
  for (auto& b : Key) b = static_cast<std::uint8_t>(rng.bounded(255));  // 0 to 254
}

void TQEncryptor::DecryptData(QByteArray& data) {
  QByteArray out;
  Key.fill(0);
  try {
    // A stream shorter than 256 bytes fills only part of the key, the rest staying zero, and
    // yields no output, because the block loop starts at 256.
    const qsizetype keyLen = std::min<qsizetype>(kBlock, data.size());
    for (qsizetype i = 0; i < keyLen; ++i) Key[i] = static_cast<std::uint8_t>(data[i]);
    int keyIndex = keySchedule();
    out.reserve(std::max<qsizetype>(0, data.size() - kBlock));
    // Blocks of 256 bytes until the first short one; the index carries over.
    for (qsizetype pos = kBlock; pos <= data.size(); pos += kBlock) {
      const qsizetype n = std::min<qsizetype>(kBlock, data.size() - pos);
      for (qsizetype k = 0; k < n; ++k) {
        const auto p =
            static_cast<std::uint8_t>(Key[keyIndex] ^ static_cast<std::uint8_t>(data[pos + k]));
        // The index moves by the recovered plaintext byte, just as EncryptData moves it by the
        // byte before XOR.
        keyIndex = (p + keyIndex + 1) % 256;
        out.append(static_cast<char>(p));
      }
      if (n < kBlock) break;
    }
  } catch (AppError& e) {
    data = out;
    e.prefix(QStringLiteral("TAppEncryptionVer1.DecryptData : "));
    throw;
  }
  data = out;
}

void TQEncryptor::EncryptData(QByteArray& data) {
  QByteArray out;
  std::array<std::uint8_t, 256> keyBlock{};
  Key.fill(0);
  try {
    RandomizeKey();
    // The header must hold the key before keySchedule rewrites Key in place.
    keyBlock = Key;
    int keyIndex = keySchedule();
    out.reserve(data.size());
    // Using <= lets a length that is an exact multiple of 256 reach a last pass with n = 0, which
    // ends the loop; an empty input gives only the key block.
    for (qsizetype pos = 0; pos <= data.size(); pos += kBlock) {
      const qsizetype n = std::min<qsizetype>(kBlock, data.size() - pos);
      for (qsizetype k = 0; k < n; ++k) {
        const auto p = static_cast<std::uint8_t>(data[pos + k]);
        out.append(static_cast<char>(Key[keyIndex] ^ p));
        keyIndex = (p + keyIndex + 1) % 256;
      }
      if (n < kBlock) break;
    }
  } catch (AppError& e) {
    data = QByteArray(reinterpret_cast<const char*>(keyBlock.data()), 256) + out;
    e.prefix(QStringLiteral("TAppEncryptionVer1.EncryptData : "));
    throw;
  }
  // The unmixed key block comes first, so DecryptData can rebuild the schedule from those 256
  // bytes.
  data = QByteArray(reinterpret_cast<const char*>(keyBlock.data()), 256) + out;
}
