#pragma once
// The version block of an executable: a fixed record in the ELF section
// ".pilo_version", laid out like the fixed file-version record of the
// platform the module came from (signature, structure version, then the file
// version as two 32-bit words: major.minor and release.build, 16 bits each).
// The build writes it into pilo_f from the project version (CMake's
// project(VERSION a.b.c.d)); see platform/version_block.cpp.in.
#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

struct FileVersionBlock {
    std::uint32_t signature;        // FileVersionSignature
    std::uint32_t structVersion;    // 0x00010000
    std::uint32_t fileVersionMS;    // major << 16 | minor
    std::uint32_t fileVersionLS;    // release << 16 | build
};

constexpr std::uint32_t FileVersionSignature = 0xFEEF04BDu;

// Defines the version block of the executable it is compiled into.
#define PILO_DEFINE_VERSION_BLOCK(major, minor, release, build)                                    \
    extern "C" __attribute__((used, section(".pilo_version")))                                     \
    const ::platform::FileVersionBlock pilo_version_block = {                                           \
        ::platform::FileVersionSignature, 0x00010000u,                                                  \
        (std::uint32_t(major) << 16) | (std::uint32_t(minor) & 0xFFFFu),                           \
        (std::uint32_t(release) << 16) | (std::uint32_t(build) & 0xFFFFu)}

// Reads the version block of the ELF file; nothing when the file has none
// (no such section, a wrong signature, not an ELF file, unreadable).
std::optional<FileVersionBlock> ReadFileVersionBlock(const QString &path);

// "%d.%d.%d.%d" of the block's four 16-bit parts.
QString FormatFileVersion(const FileVersionBlock &block);

} // namespace platform
