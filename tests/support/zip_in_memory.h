#pragma once

#include <QByteArray>

#include <archive.h>
#include <archive_entry.h>

#include <utility>
#include <vector>

namespace velto::test {

// A ZIP archive in memory holding the entries in the given order (name, bytes), for the sticker
// archives the tests, the benchmark and the demo hand to the importer. Whoever includes it links
// libarchive.
inline QByteArray zipInMemory(const std::vector<std::pair<QByteArray, QByteArray>> &entries)
{
    qsizetype total = 4096;
    for (const auto &entry : entries)
        total += entry.second.size() + 512;
    QByteArray zip(total, '\0');
    size_t used = 0;
    archive *writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_open_memory(writer, zip.data(), static_cast<size_t>(zip.size()), &used);
    for (const auto &[name, data] : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.constData());
        archive_entry_set_size(entry, data.size());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_write_header(writer, entry);
        archive_write_data(writer, data.constData(), static_cast<size_t>(data.size()));
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    zip.truncate(static_cast<qsizetype>(used));
    return zip;
}

} // namespace velto::test
