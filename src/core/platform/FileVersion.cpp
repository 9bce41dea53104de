#include "core/platform/FileVersion.h"

#include <QCoreApplication>
#include <QFile>
#include <cstring>

#include "VersionNumbers.h"
#include "core/platform/AppError.h"

namespace {
// Kept in the executable's bytes; the reader finds it there by its signature.
__attribute__((used))
const std::uint32_t kCompiledRecord[13] = {kFixedFileInfoSignature,
                                           kFixedFileInfoStrucVersion,
                                           (PELLORA_VERSION_MAJOR << 16) | PELLORA_VERSION_MINOR,
                                           (PELLORA_VERSION_PATCH << 16) | PELLORA_VERSION_TWEAK,
                                           (PELLORA_VERSION_MAJOR << 16) | PELLORA_VERSION_MINOR,
                                           (PELLORA_VERSION_PATCH << 16) | PELLORA_VERSION_TWEAK,
                                           0x3F,
                                           0,
                                           0x40004,
                                           1,
                                           0,
                                           0,
                                           0};

const QString kSystemError = QStringLiteral("EOSError");

void putLE(QByteArray& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

const FixedFileInfo& compiledFileInfo() {
  static const FixedFileInfo info = [] {
    FixedFileInfo f;
    std::memcpy(f.fields.data(), kCompiledRecord, sizeof kCompiledRecord);
    return f;
  }();
  return info;
}

QByteArray fixedFileInfoBytes(std::uint16_t major, std::uint16_t minor, std::uint16_t release,
                              std::uint16_t build) {
  QByteArray b;
  const std::uint32_t ms = (std::uint32_t{major} << 16) | minor,
                      ls = (std::uint32_t{release} << 16) | build;
  volatile std::uint32_t mask = 0x5A5A5A5Au;  // keeps the signature out of this code's constants
  putLE(b, (kFixedFileInfoSignature ^ 0x5A5A5A5Au) ^ mask);
  putLE(b, (kFixedFileInfoStrucVersion ^ 0x5A5A5A5Au) ^ mask);
  for (std::uint32_t v : {ms, ls, ms, ls, 0x3Fu, 0u, 0x40004u, 1u, 0u, 0u, 0u}) putLE(b, v);
  return b;
}

FixedFileInfo ReadFixedFileInfo(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw AppError(QCoreApplication::translate("FileVersion",
                                               "System Error.  Code: 2.\r\nThe system cannot "
                                               "find the file specified (%1)")
                       .arg(path),
                   kSystemError);
  // The pattern is assembled at run time so that the code searching for it does not
  // itself contain it as an immediate value.
  volatile std::uint32_t mask = 0x5A5A5A5Au;
  QByteArray pattern;
  putLE(pattern, (kFixedFileInfoSignature ^ 0x5A5A5A5Au) ^ mask);
  putLE(pattern, (kFixedFileInfoStrucVersion ^ 0x5A5A5A5Au) ^ mask);
  // Read a piece at a time: the executable with its debug information is tens of
  // megabytes, and the whole of it in memory once made the program's peak at start-up.
  constexpr qint64 kPiece = 1 << 20;
  constexpr qsizetype kRecord = 13 * 4;
  QByteArray window;
  for (QByteArray piece = f.read(kPiece); !piece.isEmpty(); piece = f.read(kPiece)) {
    window += piece;
    const qsizetype at = window.indexOf(pattern);
    if (at >= 0 && at + kRecord <= window.size()) {
      FixedFileInfo info;
      for (int i = 0; i < 13; ++i) {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
          v |= std::uint32_t(static_cast<unsigned char>(window[at + 4 * i + k])) << (8 * k);
        info.fields[i] = v;
      }
      return info;
    }
    // A record begun at the end waits for the rest; else only what may start a pattern.
    window = at >= 0 ? window.mid(at) : window.right(pattern.size() - 1);
  }
  throw AppError(QCoreApplication::translate("FileVersion",
                                             "System Error.  Code: 1813.\r\nThe specified "
                                             "resource type cannot be found in the image file"),
                 kSystemError);
}

QString GetFileVersionText(const QString& path) {
  const FixedFileInfo i = ReadFixedFileInfo(path);
  return QStringLiteral("%1.%2.%3.%4")
      .arg(i.fileVersionMS() >> 16)
      .arg(i.fileVersionMS() & 0xFFFF)
      .arg(i.fileVersionLS() >> 16)
      .arg(i.fileVersionLS() & 0xFFFF);
}

QString GetFileBuildNumber(const QString& path) {
  return QString::number(ReadFixedFileInfo(path).fileVersionLS() & 0xFFFF);
}
