/*
 * Turns a project document, held as loose JSON, into the texts, icons and row map a list shows,
 * and turns file names, typed links and clipboard text into starting values for the forms. The
 * table in documentTypes() feeds the labels, the grouping and the select options, and its key
 * "lainnya" is where missing or unknown types end up. Apart from tables and patterns built once,
 * the functions keep no state, so they can be called in any order.
 */
#include "features/center/operational/project_documents.h"

#include "core/format/formatters.h"
#include "features/center/core/center_format.h"

#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::operational {
namespace {

QString docField(const Json &record, const char *key)
{
    // The contains() test has to come first: operator[] on a const JSON object is undefined for a
    // missing key. A record that is not an object takes the same path as a missing key.
    return fmt::s(record.is_object() && record.contains(key) ? record[key] : Json());
}

bool docMatches(const QString &name, const char *pattern)
{
    // The search is case-sensitive and unanchored, so callers pass a lower-cased name and put "$"
    // in the pattern to bind it to the extension.
    return QRegularExpression(QString::fromLatin1(pattern)).match(name).hasMatch();
}

bool docContainsAny(const QString &name, std::initializer_list<const char16_t *> words)
{
    for (const char16_t *word : words)
        if (name.contains(QStringView(word)))
            return true;
    return false;
}

} // namespace

const std::vector<std::pair<QString, QString>> &documentTypes()
{
    // Built on the first call and kept, so the returned reference stays valid for the rest of the
    // program.
    static const std::vector<std::pair<QString, QString>> types = {
        {u"kontrak"_s, u"Kontrak"_s}, {u"spk"_s, u"SPK"_s},         {u"rab"_s, u"RAB"_s},
        {u"laporan"_s, u"Laporan"_s}, {u"gambar"_s, u"Gambar"_s},   {u"foto"_s, u"Foto"_s},
        {u"bast"_s, u"BAST"_s},       {u"invoice"_s, u"Invoice"_s}, {u"surat"_s, u"Surat"_s},
        {u"lainnya"_s, u"Lainnya"_s}};
    return types;
}

// An unknown key is returned as it stands: "memo" stays "memo" here, and only docGroupKey() folds
// it into "lainnya".
QString docTypeKey(const Json &doc)
{
    const QString key = docField(doc, "doc_type");
    return key.isEmpty() ? u"lainnya"_s : key;
}

QString docGroupKey(const QString &typeKey)
{
    for (const auto &[key, label] : documentTypes())
        if (key == typeKey)
            return key;
    return u"lainnya"_s;
}

QString docTypeLabel(const QString &key)
{
    for (const auto &[value, label] : documentTypes())
        if (value == key)
            return label;
    return u"Lainnya"_s;
}

QString docTypeIcon(const QString &key)
{
    static const QHash<QString, QString> icons = {
        {u"kontrak"_s, u"handshake"_s},   {u"spk"_s, u"assignment"_s},
        {u"rab"_s, u"calculate"_s},       {u"laporan"_s, u"summarize"_s},
        {u"gambar"_s, u"architecture"_s}, {u"foto"_s, u"photo_camera"_s},
        {u"bast"_s, u"verified"_s},       {u"invoice"_s, u"receipt_long"_s},
        {u"surat"_s, u"mail"_s}};
    // "lainnya" has no entry in the table, so it gets the folder through the default.
    return icons.value(key, u"folder"_s);
}

// The first match wins. A link keeps its link icon even when its name ends in ".pdf", while a
// VelDrive file shows the icon of its format and falls back to the cloud only when no format was
// recognised. Most formats are found by extension or by MIME type, so a file without a usable name
// can still be placed.
std::pair<QString, QString> docGlyph(const Json &doc)
{
    const QString source = docField(doc, "source");
    const QString mime = docField(doc, "mime_type");
    const QString name = docField(doc, "file_name").toLower();
    if (source == u"link"_s)
        return {u"link"_s, u"ok"_s};
    if (mime.startsWith(u"image/"_s))
        return {u"image"_s, u"accentCenter"_s};
    if (mime == u"application/pdf"_s || name.endsWith(u".pdf"_s))
        return {u"picture_as_pdf"_s, u"bad"_s};
    if (docMatches(name, R"(\.(xlsx?|csv|ods)$)") || mime.contains(u"spreadsheet"_s))
        return {u"table_chart"_s, u"ok"_s};
    if (docMatches(name, R"(\.(pptx?|odp)$)") || mime.contains(u"presentation"_s))
        return {u"slideshow"_s, u"warn"_s};
    if (docMatches(name, R"(\.(docx?|odt|rtf)$)") || mime.contains(u"word"_s))
        return {u"description"_s, u"info"_s};
    if (docMatches(name, R"(\.(zip|rar|7z)$)"))
        return {u"folder_zip"_s, u"kraftDark"_s};
    if (source == u"veldrive"_s)
        return {u"cloud"_s, u"kraftDark"_s};
    return {u"insert_drive_file"_s, u"info"_s};
}

// Words are matched anywhere in the name and the first hit wins, so the order decides mixed names:
// "Surat Perjanjian.docx" becomes "kontrak", not "surat", and "denah.jpg" becomes "gambar",
// because the picture test comes after the words.
QString guessDocType(const QString &fileName, bool isImage)
{
    const QString name = fileName.toLower();
    if (docContainsAny(name, {u"kontrak", u"contract", u"perjanjian"}))
        return u"kontrak"_s;
    if (name.contains(u"spk"_s))
        return u"spk"_s;
    if (docContainsAny(name, {u"rab", u"anggaran"}))
        return u"rab"_s;
    if (docContainsAny(name, {u"bast", u"serah terima"}))
        return u"bast"_s;
    if (docContainsAny(name, {u"invoice", u"faktur", u"tagihan"}))
        return u"invoice"_s;
    if (docContainsAny(name, {u"laporan", u"report"}))
        return u"laporan"_s;
    if (name.contains(u"surat"_s))
        return u"surat"_s;
    if (docMatches(name, R"(\.(dwg|dxf|skp)$)") || docContainsAny(name, {u"gambar", u"denah"}))
        return u"gambar"_s;
    if (isImage || docMatches(name, R"(\.(jpe?g|png|webp|heic)$)"))
        return u"foto"_s;
    return u"lainnya"_s;
}

QString titleFromName(const QString &name)
{
    QString title = name;
    if (const qsizetype dot = title.lastIndexOf(u'.'); dot >= 0)
        title.truncate(dot);
    // Dashes go first, since replacing them can leave several spaces in a row for the second
    // pattern to collapse: "RAB_final - v2.xlsx" ends as "RAB final v2". The cut at 200 matches
    // the title field's maximum length.
    static const QRegularExpression dashes(u"[_-]+"_s);
    static const QRegularExpression spaces(u"\\s+"_s);
    title.replace(dashes, u" "_s);
    title.replace(spaces, u" "_s);
    return title.trimmed().left(200);
}

std::optional<QString> normaliseLink(const QString &typed)
{
    QString address = typed.trimmed();
    if (!address.contains(u"://"_s))
        address.prepend(u"https://"_s);
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty())
        return std::nullopt;
    return address;
}

QString clipboardLink(const QString &clipboard)
{
    // "\S+" up to the end rejects a sentence that merely starts with a link. This is only a filter
    // for prefilling; normaliseLink() still checks the address on saving.
    static const QRegularExpression link(u"^https?://\\S+$"_s);
    const QString trimmed = clipboard.trimmed();
    return link.match(trimmed).hasMatch() ? trimmed : QString();
}

QString deleteDocumentMessage(const Json &doc)
{
    QString message = u"\""_s + docField(doc, "title") + u"\" akan dihapus dari projek."_s;
    const QString source = docField(doc, "source");
    if (source == u"veldrive"_s)
        message += u" File aslinya di VelDrive tetap aman."_s;
    else if (source == u"upload"_s)
        message += u" Berkas yang diunggah ikut terhapus."_s;
    return message;
}

QVariantMap documentRow(const Json &doc)
{
    const QString source = docField(doc, "source");
    QString subtitle;
    if (source == u"link"_s) {
        const QString url = docField(doc, "url");
        const QUrl parsed(url);
        // An address without a readable host is shown in full, so the row still has a subtitle.
        subtitle = parsed.isValid() && !parsed.host().isEmpty() ? parsed.host() : url;
    } else {
        QStringList parts;
        if (const QString name = docField(doc, "file_name"); !name.isEmpty())
            parts << name;
        // Unlike docField(), value() throws on JSON that is not an object, so a document from any
        // source but "link" must be one. A missing or zero size is left out of the subtitle.
        const double size = fmt::number(doc.value("file_size", Json())).value_or(0);
        if (size > 0)
            parts << core::formatBytes(size);
        subtitle = parts.join(u" · "_s);
    }
    QStringList metaParts;
    if (const QString by = docField(doc, "uploaded_by_name"); !by.isEmpty())
        metaParts << by;
    if (const QString when = core::relativeTime(docField(doc, "created_at")); !when.isEmpty())
        metaParts << when;
    QString meta = metaParts.join(u" · "_s);
    if (const QString notes = docField(doc, "notes"); !notes.isEmpty())
        meta += u" — "_s + notes;
    const auto [icon, tone] = docGlyph(doc);
    // Only an uploaded picture with a stored address gets a thumbnail; a VelDrive picture shows
    // its icon alone.
    const bool picture = source == u"upload"_s &&
                         docField(doc, "mime_type").startsWith(u"image/"_s) &&
                         !docField(doc, "download_url").isEmpty();
    return {{u"id"_s, docField(doc, "id")},
            {u"title"_s, docField(doc, "title")},
            {u"source"_s, source},
            {u"badge"_s, source == u"veldrive"_s ? u"VelDrive"_s
                         : source == u"link"_s   ? u"Tautan"_s
                                                 : QString()},
            {u"badgeTone"_s, source == u"veldrive"_s ? u"kraftDark"_s : u"ok"_s},
            {u"subtitle"_s, subtitle},
            {u"meta"_s, meta},
            {u"icon"_s, icon},
            {u"tone"_s, tone},
            {u"thumb"_s, picture ? docField(doc, "download_url") : QString()}};
}

QString documentFileName(const Json &doc)
{
    const QString name = docField(doc, "file_name");
    return name.isEmpty() ? docField(doc, "title") : name;
}

std::vector<FF> documentFields(bool link)
{
    std::vector<FF> fields = documentEditFields();
    // Relies on documentEditFields() putting the notes last.
    fields.back().hint = u"Opsional, mis. nomor dokumen atau versi"_s;
    if (link) {
        FF url = field(u"url"_s, u"Alamat tautan (URL)"_s, FT::Text);
        url.required = true;
        url.hint = u"https://…"_s;
        url.maxLength = 2000;
        // Position 2 is after title and type, giving title, type, address, notes.
        fields.insert(fields.begin() + 2, url);
    }
    return fields;
}

std::vector<FF> documentEditFields()
{
    // The field keys equal the document's JSON keys, which lets the edit form take the document
    // itself as its initial values.
    FF title = field(u"title"_s, u"Judul dokumen"_s, FT::Text);
    title.required = true;
    title.minLength = 2;
    title.maxLength = 200;
    FF type = field(u"doc_type"_s, u"Jenis dokumen"_s, FT::Select);
    type.required = true;
    type.options = documentTypes();
    return {title, type, field(u"notes"_s, u"Catatan"_s, FT::Multiline)};
}

} // namespace velto::center::operational
