/*
 * Derives the texts and icon name of a file card from the file's name, MIME type and size, and
 * passes media addresses to the relay. The free functions hold the rules and keep no state; the
 * QML singleton's methods only forward to them and to the chat card code.
 */
#include "features/chat/viewers/media_files.h"

#include "core/format/formatters.h"
#include "core/media/media_relay.h"
#include "features/chat/chat_cards.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

constexpr qsizetype kMaxExtension = 5;
constexpr qsizetype kMaxSubtype = 8;

} // namespace

QUrl authedMediaUrl(const QString &url)
{
    return core::MediaRelay::instance().playable(QUrl(url));
}

QString fileTypeLabel(const QString &name, const QString &mime)
{
    // A dot at index 0 doesn't count, so ".env" falls through to the MIME type, while "a.tar.gz"
    // gives "GZ".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0) {
        const qsizetype length = name.size() - dot - 1;
        if (length >= 1 && length <= kMaxExtension)
            return name.mid(dot + 1).toUpper();
    }
    QString subtype = mime.mid(mime.lastIndexOf(u'/') + 1);
    // Without a semicolon indexOf gives -1, and left(-1) keeps the whole string; "video/mp4;
    // codecs=avc1" is cut to "mp4".
    subtype = subtype.left(subtype.indexOf(u';')).trimmed();
    // A dot or hyphen marks a vendor or x- subtype, such as "x-tar", which would tell the reader
    // little.
    if (subtype.isEmpty() || subtype.size() > kMaxSubtype || subtype.contains(u'.') ||
        subtype.contains(u'-'))
        return {};
    return subtype.toUpper();
}

QString fileCardIcon(const QString &name, const QString &mime)
{
    const QString lower = name.toLower();
    const auto endsWithAny = [&lower](std::initializer_list<QStringView> suffixes) {
        return std::any_of(suffixes.begin(), suffixes.end(),
                           [&lower](QStringView s) { return lower.endsWith(s); });
    };
    // The first match wins, by type or by name: "a.pdf" sent as video/mp4 still gets the PDF icon.
    // Only the name is lower-cased; the MIME type is matched as given.
    if (mime.contains(u"pdf"_s) || endsWithAny({u".pdf"}))
        return u"picture_as_pdf"_s;
    if (mime.contains(u"sheet"_s) || endsWithAny({u".xlsx", u".xls", u".csv"}))
        return u"table_chart"_s;
    if (mime.contains(u"word"_s) || endsWithAny({u".docx", u".doc"}))
        return u"description"_s;
    if (mime.contains(u"presentation"_s) || endsWithAny({u".pptx"}))
        return u"slideshow"_s;
    if (mime.startsWith(u"video/"_s))
        return u"videocam"_s;
    if (mime.contains(u"zip"_s) || mime.contains(u"rar"_s) || endsWithAny({u".zip"}))
        return u"folder_zip"_s;
    return u"insert_drive_file"_s;
}

QString fileCardDetail(const QString &name, const QString &mime, qint64 size)
{
    QStringList parts;
    // A size of zero or less counts as unknown and is left out; with no label either, the result
    // is empty.
    if (size > 0)
        parts << core::formatBytes(static_cast<double>(size));
    const QString label = fileTypeLabel(name, mime);
    if (!label.isEmpty())
        parts << label;
    return parts.join(u" · "_s);
}

MediaFiles::MediaFiles(QObject *parent) : QObject(parent) {}

QString MediaFiles::icon(const QString &name, const QString &mime)
{
    return fileCardIcon(name, mime);
}

QString MediaFiles::detail(const QString &name, const QString &mime, qint64 size)
{
    return fileCardDetail(name, mime, size);
}

QString MediaFiles::videoLabel(const QString &name, double progress)
{
    // Zero stays a real progress, an upload just begun; only negative values become nullopt.
    return chatVideoCardLabel(name, progress < 0 ? std::nullopt : std::optional(progress));
}

} // namespace velto::chat
