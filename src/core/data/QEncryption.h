#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

// The program's stream cipher for DB.ENC: a 256-byte key block followed by the
// enciphered text. "Streams" here are byte arrays, replaced in place.
class TQEncryptor {
 public:
  void DecryptData(QByteArray& data);
  void EncryptData(QByteArray& data);
  void RandomizeKey();

  std::array<std::uint8_t, 256> Key{};

 private:
  int keySchedule();  // answers the index the data pass starts from
};
