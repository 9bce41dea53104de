#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The fixed file-version record: 13 unsigned 32-bit fields, the signature first.
struct FixedFileInfo {
  std::array<std::uint32_t, 13> fields{};
  std::uint32_t signature() const { return fields[0]; }
  std::uint32_t fileVersionMS() const { return fields[2]; }
  std::uint32_t fileVersionLS() const { return fields[3]; }
};

constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BDu;
constexpr std::uint32_t kFixedFileInfoStrucVersion = 0x00010000u;

// Finds the record in the bytes of the file; throws the system-style error when the file
// cannot be read or holds none.
FixedFileInfo ReadFixedFileInfo(const QString& path);
QString GetFileVersionText(const QString& path);
QString GetFileBuildNumber(const QString& path);

// The record of this program, as the build compiled it in.
const FixedFileInfo& compiledFileInfo();
// The record's bytes as they stand in a file (for writing test files).
QByteArray fixedFileInfoBytes(std::uint16_t major, std::uint16_t minor, std::uint16_t release,
                              std::uint16_t build);
