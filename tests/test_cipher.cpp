#include <gtest/gtest.h>

#include "Fixture.h"
#include "core/data/QEncryption.h"

TEST(Cipher, ZeroKeyBlockLeavesPlainTextUnchanged) {
  const QByteArray plain = "CREATE TABLE X (A INTEGER);\r\nINSERT INTO X VALUES(1);";
  QByteArray data = QByteArray(256, '\0') + plain;
  TQEncryptor().DecryptData(data);
  EXPECT_EQ(data, plain);
}

TEST(Cipher, RoundTripsEveryLengthAroundTheBlockSize) {
  for (int n : {0, 1, 255, 256, 257, 512, 1000}) {
    QByteArray plain(n, '\0');
    for (int i = 0; i < n; ++i) plain[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    QByteArray data = plain;
    TQEncryptor enc;
    enc.EncryptData(data);
    ASSERT_EQ(data.size(), n + 256) << n;
    for (int i = 0; i < 256; ++i) {
      ASSERT_NE(static_cast<unsigned char>(data[i]), 255) << "key byte " << i;
    }
    if (n >= 16) {
      EXPECT_NE(data.mid(256), plain) << n;
    }
    TQEncryptor dec;
    dec.DecryptData(data);
    EXPECT_EQ(data, plain) << n;
  }
}

TEST(Cipher, TwoEncipheringsDifferAndBothDecipher) {
  const QByteArray plain = "SELECT 1;";
  QByteArray a = plain, b = plain;
  TQEncryptor().EncryptData(a);
  TQEncryptor().EncryptData(b);
  EXPECT_NE(a, b);
  TQEncryptor().DecryptData(a);
  TQEncryptor().DecryptData(b);
  EXPECT_EQ(a, plain);
  EXPECT_EQ(b, plain);
}

TEST(Cipher, FilesOfAKeyBlockOrLessGiveAnEmptyScript) {
  for (int n : {0, 10, 256}) {
    QByteArray data(n, '\x07');
    TQEncryptor().DecryptData(data);
    EXPECT_TRUE(data.isEmpty()) << n;
  }
}

TEST(Cipher, ShippedDbEncHoldsTheCreationScript) {
  QByteArray data = shippedDbEnc();
  ASSERT_GT(data.size(), 256);
  TQEncryptor().DecryptData(data);
  EXPECT_TRUE(data.contains("CREATE TABLE Users")) << data.left(200).toStdString();
  EXPECT_TRUE(data.contains("'External Appointment'"));
}
