/*
 * Turns the JSON maps of files and folders into what the storage screens show, without keeping
 * state between calls. A file's kind is judged from its MIME type, its name's extension and its
 * category, and the functions weigh these differently, so one file can count as a PDF for its icon
 * yet have no thumbnail. Folder paths are built by indexing the flat folder list by id and
 * climbing the parent ids, with "/" standing for the top level throughout.
 */
#include "features/drive/drive_common.h"

#include "core/json_text.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <deque>

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

// The text comes back as the server wrote it; the prefix and equality tests on it below are
// case-sensitive, while isOfficeDoc() lower-cases its own copy.
QString mimeOf(const Json &file)
{
    return core::memberText(file, "mime", {});
}

QString categoryOf(const Json &file)
{
    return core::memberText(file, "category", {});
}

} // namespace

bool oneOf(const QString &value, std::initializer_list<const char16_t *> options)
{
    for (const char16_t *option : options) {
        if (value == QStringView(option))
            return true;
    }
    return false;
}

QString fileExt(const Json &file)
{
    const QString name = core::memberText(file, "name", {});
    // Only the last dot counts: "a.tar.gz" gives "gz", ".env" gives "env", and a name ending in a
    // dot gives an empty text.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

bool isPdfFile(const Json &file)
{
    // Either sign is enough, so "scan.PDF" stored with a general binary type is still a PDF here,
    // though hasDriveThumb() goes by the type alone.
    return mimeOf(file) == u"application/pdf"_s || fileExt(file) == u"pdf"_s;
}

bool isVideoFile(const Json &file)
{
    return mimeOf(file).startsWith(u"video/"_s);
}

bool hasDriveThumb(const Json &file)
{
    const QString mime = mimeOf(file);
    return mime.startsWith(u"image/"_s) || mime.startsWith(u"video/"_s) ||
           mime == u"application/pdf"_s;
}

QString driveFileIcon(const Json &file)
{
    // The first match wins. The media types come before the category and the extension, so an
    // "image/png" file keeps the image glyph whatever category it carries.
    const QString mime = mimeOf(file);
    const QString ext = fileExt(file);
    const QString category = categoryOf(file);
    if (mime.startsWith(u"image/"_s))
        return u"image"_s;
    if (mime.startsWith(u"video/"_s))
        return u"movie"_s;
    if (mime.startsWith(u"audio/"_s))
        return u"audiotrack"_s;
    if (isPdfFile(file))
        return u"picture_as_pdf"_s;
    if (category == u"spreadsheet"_s || oneOf(ext, {u"xls", u"xlsx", u"csv", u"ods"}))
        return u"table_chart"_s;
    if (category == u"presentation"_s || oneOf(ext, {u"ppt", u"pptx", u"odp"}))
        return u"slideshow"_s;
    if (category == u"archive"_s || oneOf(ext, {u"zip", u"rar", u"7z"}))
        return u"folder_zip"_s;
    return u"description"_s;
}

QColor driveFileColor(const Json &file, bool dark)
{
    const QString mime = mimeOf(file);
    const QString ext = fileExt(file);
    const QString category = categoryOf(file);
    const auto pick = [dark](QRgb light, QRgb darkValue) {
        return QColor::fromRgba(dark ? darkValue : light);
    };
    if (isPdfFile(file))
        return pick(0xFFD93025, 0xFFF28B82);
    if (mime.startsWith(u"image/"_s))
        return pick(0xFF8E44AD, 0xFFC58AF9);
    if (mime.startsWith(u"video/"_s))
        return pick(0xFFC1356F, 0xFFE56A9E);
    if (oneOf(ext, {u"xls", u"xlsx", u"csv", u"ods"}) || category == u"spreadsheet"_s)
        return pick(0xFF188038, 0xFF81C995);
    if (oneOf(ext, {u"ppt", u"pptx", u"odp"}) || category == u"presentation"_s)
        return pick(0xFFE37400, 0xFFFCAD70);
    // Text documents get a colour of their own here although they share the "description" glyph;
    // audio, archives and unknown kinds fall through to the last pair.
    if (oneOf(ext, {u"doc", u"docx", u"odt", u"rtf"}))
        return pick(0xFF1A73E8, 0xFF8AB4F8);
    return pick(0xFF85602F, 0xFFE6C597);
}

QString parentKey(const Json &folder)
{
    const auto parent = core::memberText(folder, "parentId");
    // Folding missing, null and empty into "/" leaves callers a single value to test for the top
    // level.
    return !parent || parent->isEmpty() ? u"/"_s : *parent;
}

std::vector<Json> folderAncestors(const std::vector<Json> &folders,
                                  const std::optional<QString> &folderId)
{
    // The index points into the caller's vector, which must stay unchanged during the walk; the
    // chain holds copies and may outlive it.
    QHash<QString, const Json *> index;
    for (const Json &folder : folders) {
        if (const auto id = core::memberText(folder, "id"))
            index.insert(*id, &folder);
    }
    std::deque<Json> chain;
    const Json *current =
        folderId && *folderId != u"/"_s ? index.value(*folderId, nullptr) : nullptr;
    // Each parent goes in front: from c in b in a, the chain grows as c, then b c, then a b c. The
    // cap ends a loop such as two folders naming each other as parent.
    while (current && chain.size() < 100) {
        chain.push_front(*current);
        const QString parent = parentKey(*current);
        // A parent that is not in the list ends the walk, so the path then begins at the highest
        // folder that is known.
        current = parent == u"/"_s ? nullptr : index.value(parent, nullptr);
    }
    return {chain.begin(), chain.end()};
}

QString folderPathLabel(const std::vector<Json> &folders, const std::optional<QString> &folderId)
{
    if (!folderId || *folderId == u"/"_s)
        return u"Root"_s;
    const auto chain = folderAncestors(folders, folderId);
    if (chain.empty())
        return *folderId;
    QStringList names;
    for (const Json &folder : chain)
        names << core::memberText(folder, "name", {});
    return names.join(u" / "_s);
}

QString initialsOf(const QString &name)
{
    static const QRegularExpression blanks(u"\\s+"_s);
    const QStringList parts = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return u"?"_s;
    // One word gives its first two letters, "budi" to "BU"; with more, the first two words count,
    // "Budi Santoso Wijaya" to "BS".
    if (parts.size() == 1)
        return parts.first().left(2).toUpper();
    return (parts.at(0).left(1) + parts.at(1).left(1)).toUpper();
}

std::optional<QString> driveIso(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    // The whole text must match, so one that already has a "T" or a zone passes through unchanged
    // and is not shifted twice.
    static const QRegularExpression zoneless(
        u"^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}(\\.\\d+)?$"_s);
    if (!zoneless.match(*value).hasMatch())
        return value;
    QString iso = *value;
    // The match guarantees that index 10 is the space between date and time: "2025-03-10 08:05:00"
    // becomes "2025-03-10T08:05:00Z".
    iso[10] = u'T';
    return iso + u"Z"_s;
}

QString charsLabel(qint64 count)
{
    // 999 gives "999 karakter" and 1500 gives "1.5rb karakter"; QString::number writes a dot
    // whatever the locale.
    if (count < 1000)
        return QString::number(count) + u" karakter"_s;
    return QString::number(static_cast<double>(count) / 1000.0, 'f', 1) + u"rb karakter"_s;
}

} // namespace velto::drive

namespace velto::drive {

bool isOfficeDoc(const core::Json &file)
{
    static const QSet<QString> extensions{u"doc"_s, u"docx"_s, u"docm"_s, u"odt"_s,  u"rtf"_s,
                                          u"txt"_s, u"xls"_s,  u"xlsx"_s, u"xlsm"_s, u"ods"_s,
                                          u"csv"_s, u"ppt"_s,  u"pptx"_s, u"pptm"_s, u"odp"_s};
    static const QSet<QString> mimes{
        u"application/msword"_s,
        u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s,
        u"application/vnd.ms-word.document.macroenabled.12"_s,
        u"application/vnd.oasis.opendocument.text"_s,
        u"application/rtf"_s,
        u"text/rtf"_s,
        u"application/vnd.ms-excel"_s,
        u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s,
        u"application/vnd.ms-excel.sheet.macroenabled.12"_s,
        u"application/vnd.oasis.opendocument.spreadsheet"_s,
        u"text/csv"_s,
        u"application/vnd.ms-powerpoint"_s,
        u"application/vnd.openxmlformats-officedocument.presentationml.presentation"_s,
        u"application/vnd.ms-powerpoint.presentation.macroenabled.12"_s,
        u"application/vnd.oasis.opendocument.presentation"_s};
    const QString name = core::memberText(file, "name", {}).toLower();
    if (extensions.contains(name.section(u'.', -1)))
        return true;
    // Parameters are cut off before the lookup: "text/csv; charset=utf-8" is found as "text/csv".
    // Plain text has no entry among the types, so a text file counts through its "txt" extension.
    return mimes.contains(
        core::memberText(file, "mime", {}).toLower().section(u';', 0, 0).trimmed());
}

} // namespace velto::drive
