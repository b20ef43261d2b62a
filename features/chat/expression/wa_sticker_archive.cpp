/*
 * Unpacks sticker archives held in memory and writes sticker pictures out as scratch files for an
 * upload. extractWaStickers() hands the bytes to readWaLevel(), which walks the ZIP entries once,
 * gathers texts and pictures under the given limits, and calls itself for a nested archive when
 * the outer one has no pictures. The resulting (name, bytes) pairs are in the form
 * writeTempStickers() takes; it cleans each name and leaves the write itself to
 * writeScratchSticker() on the work pool. webpInfo() and stickerDigest() are pure functions on the
 * bytes. Failures to read or write surface as WaArchiveError, whose text is shown in Indonesian.
 */
#include "features/chat/expression/wa_sticker_archive.h"

#include "core/app_paths.h"
#include "core/clock.h"
#include "core/work_pool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <QCoroFuture>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

struct WaArchiveFree
{
    void operator()(archive *a) const { archive_read_free(a); }
};

// Cuts at the last separator of either kind, so "a/b\c.webp" gives "c.webp". A path that ends in a
// separator gives an empty name, which readWaLevel() skips.
QString waBaseName(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString waExtension(const QString &base)
{
    const qsizetype dot = base.lastIndexOf(u'.');
    return dot < 0 ? QString() : base.mid(dot + 1).toLower();
}

// A text file of the archive: UTF-8 with bad sequences replaced, without byte-order marks,
// trimmed.
// A title or author file's text, at most maxChars long: the pack form shows it in one line.
QString waText(const QByteArray &bytes, qsizetype maxChars)
{
    QString text = QString::fromUtf8(bytes);
    // The marks are removed wherever they stand, and before trimming, so that blanks behind a
    // leading mark go as well.
    text.remove(QChar(0xFEFF));
    text = text.trimmed();
    if (text.size() > maxChars) {
        // A high surrogate in the last kept place has its other half just past the cut. With
        // maxChars 100 and such a unit at index 99, 99 units are kept instead of half a character.
        // The second trim removes a blank the cut may have left at the end.
        text.truncate(text[maxChars - 1].isHighSurrogate() ? maxChars - 1 : maxChars);
        text = text.trimmed();
    }
    return text;
}

const QString kUnreadable = u"Arsip rusak atau bukan berkas ZIP."_s;

// Reads one archive level; depth is 0 for the outer archive and 1 for a nested one, where further
// archives are ignored. The reader works directly on the memory of bytes, so bytes must stay alive
// and unchanged until the function returns.
WaBundle readWaLevel(const QByteArray &bytes, const WaArchiveLimits &limits, int depth)
{
    if (bytes.size() > limits.archiveBytes)
        throw WaArchiveError(u"Arsip terlalu besar."_s);
    std::unique_ptr<archive, WaArchiveFree> reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_memory(reader.get(), bytes.constData(),
                                 static_cast<size_t>(bytes.size())) != ARCHIVE_OK)
        throw WaArchiveError(kUnreadable);
    WaBundle out;
    std::vector<std::pair<QString, QByteArray>> webp;
    std::vector<std::pair<QString, QByteArray>> png;
    QByteArray nested;
    qint64 total = 0;
    int seen = 0;
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // A warning still delivers a usable entry; any other status means the archive cannot be
        // followed further.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            throw WaArchiveError(kUnreadable);
        // Entries past the bound are not read at all.
        if (++seen > limits.entries)
            break;
        if (archive_entry_filetype(entry) != AE_IFREG)
            continue;
        const char *utf8 = archive_entry_pathname_utf8(entry);
        // libarchive gives no UTF-8 name when it cannot convert the stored one. The raw bytes are
        // then decoded, with bad sequences replaced, so the entry is not lost over its name.
        const char *raw = utf8 ? utf8 : archive_entry_pathname(entry);
        const QString path = QString::fromUtf8(raw ? raw : "");
        const QString base = waBaseName(path);
        if (base.isEmpty() || base.startsWith(u'.') || path.contains(u"__MACOSX"_s))
            continue;
        const QString ext = waExtension(base);
        const QString lower = base.toLower();
        const bool isTitle = lower == u"title.txt"_s;
        const bool isAuthor = lower == u"author.txt"_s;
        const bool isNested = ext == u"wastickers"_s || ext == u"zip"_s;
        // Only the first nested archive can ever be used, and only one level deep.
        const bool wanted = isTitle || isAuthor || ext == u"webp"_s || ext == u"png"_s ||
                            (isNested && depth == 0 && nested.isEmpty());
        if (!wanted)
            continue;
        // An entry that says it is larger than the bound is skipped without extracting it.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits.entryBytes)
            continue;
        QByteArray data;
        bool tooLarge = false;
        char buffer[64 * 1024];
        for (;;) {
            const la_ssize_t n = archive_read_data(reader.get(), buffer, sizeof buffer);
            if (n < 0)
                throw WaArchiveError(kUnreadable);
            if (n == 0)
                break;
            // The size an entry claims is not trusted: the bytes are counted as they come.
            total += n;
            if (total > limits.totalBytes)
                throw WaArchiveError(u"Isi arsip terlalu besar."_s);
            // Passing the entry bound drops just this entry, while passing the total above ends
            // the whole read. With the default limits, an entry without a declared size that
            // delivers 17 MiB is dropped once it passes 16 MiB, and the bytes read until then
            // still count towards the total. The next header call skips what is left of it.
            if (data.size() + n > limits.entryBytes) {
                tooLarge = true;
                break;
            }
            data.append(buffer, static_cast<qsizetype>(n));
        }
        if (tooLarge)
            continue;
        if (isTitle)
            out.title = waText(data, kWaMaxTitleChars);
        else if (isAuthor)
            out.author = waText(data, kWaMaxAuthorChars);
        else if (ext == u"webp"_s)
            webp.emplace_back(base, std::move(data));
        else if (ext == u"png"_s)
            png.emplace_back(base, std::move(data));
        else
            nested = std::move(data);
    }
    // The nested level's result replaces this one entirely, so a title or author found beside the
    // nested archive is not carried over.
    if (webp.empty() && png.empty() && !nested.isEmpty())
        return readWaLevel(nested, limits, depth + 1);
    // Names compare by code unit and not by number: "10.webp" comes before "2.webp".
    const auto byName = [](const auto &a, const auto &b) { return a.first < b.first; };
    std::sort(webp.begin(), webp.end(), byName);
    std::sort(png.begin(), png.end(), byName);
    out.files = webp.empty() ? std::move(png) : std::move(webp);
    return out;
}

} // namespace

// The message is stored as UTF-8, which is what text() decodes; the two must stay in step.
WaArchiveError::WaArchiveError(const QString &text) : std::runtime_error(text.toStdString()) {}

WaBundle extractWaStickers(const QByteArray &bytes, const WaArchiveLimits &limits)
{
    return readWaLevel(bytes, limits, 0);
}

// A RIFF header takes 12 bytes, the first chunk's tag bytes 12 to 15 and its size bytes 16 to 19.
// Only the extended form, VP8X, can announce animation: bit 2 of its flags at byte 20, hence the
// need for 21 bytes. Flags 0x12 give true, 0x10 false. The simple forms hold one still picture.
std::optional<bool> webpInfo(const QByteArray &bytes)
{
    if (bytes.size() < 16 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WEBP")
        return std::nullopt;
    const QByteArray tag = bytes.mid(12, 4);
    if (tag == "VP8X")
        return bytes.size() >= 21 ? std::optional<bool>((bytes[20] & 2) != 0) : std::nullopt;
    if (tag == "VP8 " || tag == "VP8L")
        return false;
    return std::nullopt;
}

QString sanitizedStickerName(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                           (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' || c == u'-';
        if (!plain)
            c = u'_';
    }
    return out;
}

QString stickerDigest(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QCoro::Task<std::vector<StickerFile>>
writeTempStickers(std::vector<std::pair<QString, QByteArray>> files)
{
    // A folder of its own under the private temporary folder; names come from the archive only
    // after sanitising, so none can leave it.
    const QString folder = core::AppPaths::privateTempDir() + u"/stiker-impor-"_s +
                           QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) +
                           u'-' + QUuid::createUuid().toString(QUuid::Id128);
    // The lambda owns the folder name and the pictures, so the work pool thread depends on nothing
    // in this coroutine.
    auto write = [folder, files = std::move(files)] {
        std::vector<StickerFile> out;
        try {
            core::AppPaths::makePrivateFolder(folder);
        } catch (const std::runtime_error &) {
            throw WaArchiveError(u"Folder sementara tidak dapat dibuat."_s);
        }
        // The index keeps files apart when two names are equal after sanitising: the eighth
        // picture becomes "007-" plus its name.
        for (size_t i = 0; i < files.size(); ++i) {
            const QString name = sanitizedStickerName(files[i].first);
            const QString path =
                folder + u'/' + QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')) + u'-' + name;
            writeScratchSticker(path, files[i].second);
            out.push_back({path, name, QString()});
        }
        return out;
    };
    std::vector<StickerFile> written = co_await core::runInWorkPool(std::move(write));
    co_return written;
}

void writeScratchSticker(const QString &path, const QByteArray &bytes)
{
    // The folder lies in the private temporary folder; whatever lies at the name goes first (a
    // link is removed, not followed).
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    QFile file(path);
    // NewOnly makes the open fail if something appears at the path after the removal. The flush is
    // part of the test because a write error may show only when the buffer is emptied.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw WaArchiveError(u"Berkas sementara tidak dapat ditulis."_s);
}

} // namespace velto::chat
