/*
 * Reads a fixed version record from a named section of an ELF file. ReadFileVersionBlock checks
 * the ident bytes (the magic, and little-endian only) and picks the 32- or 64-bit header types.
 * sectionNamed then walks the section header table and looks up each name in the section-name
 * string table. The first section with the wanted name gives its bytes, whose leading part is
 * copied into a FileVersionBlock and kept only if the signature matches. Any short read, bound or
 * mismatch gives nothing.
 */
#include "platform/file_version.h"

#include <QFile>

#include <cstring>
#include <elf.h>

namespace platform {
namespace detail_version {

template <typename Ehdr, typename Shdr>
std::optional<QByteArray> sectionNamed(QFile &f, const char *wanted) {
    Ehdr eh;
    if (!f.seek(0) || f.read(reinterpret_cast<char *>(&eh), sizeof eh) != sizeof eh)
        return std::nullopt;
    // Refuses files with no section table, entries whose size differs from Shdr (the table is
    // indexed by sizeof(Shdr) below), or a name-table index out of range.
    if (eh.e_shoff == 0 || eh.e_shentsize != sizeof(Shdr) || eh.e_shnum == 0 || eh.e_shstrndx >= eh.e_shnum)
        return std::nullopt;
    const qint64 count = eh.e_shnum;
    if (count > 65535)
        return std::nullopt;
    QByteArray table(static_cast<qsizetype>(count * sizeof(Shdr)), Qt::Uninitialized);
    if (!f.seek(static_cast<qint64>(eh.e_shoff)) || f.read(table.data(), table.size()) != table.size())
        return std::nullopt;
    auto header = [&](qint64 i) {
        Shdr s;
        std::memcpy(&s, table.constData() + i * sizeof(Shdr), sizeof s);
        return s;
    };
    const Shdr names = header(eh.e_shstrndx);
    // A 1 MiB cap keeps a corrupt size from forcing a huge allocation.
    if (names.sh_size > (1u << 20))
        return std::nullopt;
    QByteArray strtab(static_cast<qsizetype>(names.sh_size), Qt::Uninitialized);
    if (!f.seek(static_cast<qint64>(names.sh_offset)) || f.read(strtab.data(), strtab.size()) != strtab.size())
        return std::nullopt;
    const qsizetype wantedLen = static_cast<qsizetype>(std::strlen(wanted));
    for (qint64 i = 0; i < count; ++i) {
        const Shdr s = header(i);
        // Keeps strcmp inside the table: either it differs sooner or it reaches offset sh_name
        // plus the wanted length, which this check puts in range.
        if (static_cast<std::uint64_t>(s.sh_name) + static_cast<std::uint64_t>(wantedLen) >= static_cast<std::uint64_t>(strtab.size()))
            continue;
        if (std::strcmp(strtab.constData() + s.sh_name, wanted) != 0)
            continue;
        // A matching section with no file bytes or over 4096 bytes ends the search with nothing,
        // without looking further.
        if (s.sh_type == SHT_NOBITS || s.sh_size > 4096)
            return std::nullopt;
        QByteArray data(static_cast<qsizetype>(s.sh_size), Qt::Uninitialized);
        if (!f.seek(static_cast<qint64>(s.sh_offset)) || f.read(data.data(), data.size()) != data.size())
            return std::nullopt;
        return data;
    }
    return std::nullopt;
}

} // namespace detail_version

std::optional<FileVersionBlock> ReadFileVersionBlock(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    unsigned char ident[EI_NIDENT];
    if (f.read(reinterpret_cast<char *>(ident), EI_NIDENT) != EI_NIDENT || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    if (ident[EI_DATA] != ELFDATA2LSB)
        return std::nullopt;
    std::optional<QByteArray> data;
    if (ident[EI_CLASS] == ELFCLASS64)
        data = detail_version::sectionNamed<Elf64_Ehdr, Elf64_Shdr>(f, ".pilo_version");
    else if (ident[EI_CLASS] == ELFCLASS32)
        data = detail_version::sectionNamed<Elf32_Ehdr, Elf32_Shdr>(f, ".pilo_version");
    if (!data || data->size() < static_cast<qsizetype>(sizeof(FileVersionBlock)))
        return std::nullopt;
    FileVersionBlock block;
    std::memcpy(&block, data->constData(), sizeof block);
    if (block.signature != FileVersionSignature)
        return std::nullopt;
    return block;
}

QString FormatFileVersion(const FileVersionBlock &b) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(b.fileVersionMS >> 16)
        .arg(b.fileVersionMS & 0xFFFFu)
        .arg(b.fileVersionLS >> 16)
        .arg(b.fileVersionLS & 0xFFFFu);
}

} // namespace platform
