/*
 * Unpacks a ZIP held in memory through libarchive into a list of names and bytes. One reader walks
 * the archive forward, each header before its data, and both limits are checked on the way, so a
 * ZIP past a limit gives an exception and no partial list.
 */
#include "features/page_editor/zip_results.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::page_editor {

namespace {

struct ZipReaderFree
{
    void operator()(archive *a) const { archive_read_free(a); }
};

} // namespace

ZipResultError::ZipResultError(const QString &message) : std::runtime_error(message.toStdString())
{}

std::vector<ZipEntry> readZip(const QByteArray &zip, int maxEntries, qint64 maxBytes)
{
    // Frees the reader on the throwing paths too. The reader works on zip's own bytes, which must
    // stay unchanged until it is done.
    std::unique_ptr<archive, ZipReaderFree> reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_memory(reader.get(), zip.constData(), static_cast<size_t>(zip.size())) !=
        ARCHIVE_OK)
        throw ZipResultError(u"Hasil ZIP dari server tidak dapat dibaca."_s);
    std::vector<ZipEntry> entries;
    qint64 total = 0;
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // A warning still leaves a usable header, so only worse results end the reading.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            throw ZipResultError(u"Hasil ZIP dari server tidak dapat dibaca."_s);
        if (archive_entry_filetype(entry) != AE_IFREG)
            continue;
        if (static_cast<int>(entries.size()) >= maxEntries)
            throw ZipResultError(u"Hasil ZIP dari server berisi terlalu banyak berkas."_s);
        // The UTF-8 name is null when it cannot be converted; the raw name is then used, or an
        // empty one.
        const char *utf8 = archive_entry_pathname_utf8(entry);
        const char *raw = utf8 ? utf8 : archive_entry_pathname(entry);
        ZipEntry out{QString::fromUtf8(raw ? raw : ""), {}};
        // The size the entry claims is not trusted: the bytes are counted as they come.
        char buffer[64 * 1024];
        for (;;) {
            const la_ssize_t n = archive_read_data(reader.get(), buffer, sizeof buffer);
            if (n < 0)
                throw ZipResultError(u"Hasil ZIP dari server tidak dapat dibaca."_s);
            if (n == 0)
                break;
            // total runs across all entries and is tested before the block is kept.
            total += n;
            if (total > maxBytes)
                throw ZipResultError(u"Hasil ZIP dari server terlalu besar."_s);
            out.bytes.append(buffer, static_cast<qsizetype>(n));
        }
        entries.push_back(std::move(out));
    }
    return entries;
}

} // namespace velto::page_editor
