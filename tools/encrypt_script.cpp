// Enciphers a creation script into the DB.ENC format: a fresh key block, then the text.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "core/data/QEncryption.h"
#include "core/platform/AppError.h"

// Reads the whole script named by the first argument, enciphers it in place with TQEncryptor and
// writes it to the second path, truncating any old file. Exits 2 on a wrong argument count, 1 when
// reading, enciphering or writing fails; a short write counts as failure.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: pellora_encrypt <script.sql> <DB.ENC>\n");
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  QByteArray data = in.readAll();
  try {
    TQEncryptor().EncryptData(data);
  } catch (const AppError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(data) != data.size()) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
