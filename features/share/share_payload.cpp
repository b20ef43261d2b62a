/*
 * Sorts shared files into kinds by extension and MIME type, turns a share into its manifest JSON
 * and back, and works out what can be done with it. The inbox stores the JSON and reads it back;
 * the intake then asks for a direct route and falls back to the share screen when there is none.
 * The questions a share answers about its files and text feed both that route and the ordered list
 * of offered actions. Apart from compiled link patterns there is no shared state, but building a
 * direct route also grants the import of its paths.
 */
#include "features/share/share_payload.h"

#include "features/activity/activity_routes.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::share {

namespace {

bool shareExtIn(const QString &ext, std::initializer_list<const char16_t *> list)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const char16_t *e) { return ext == QStringView(e); });
}

// Matches a part of the MIME type, where shareExtIn wants the whole extension. Both are
// case-sensitive and expect lower-case input.
bool shareMimeHas(const QString &mime, std::initializer_list<const char16_t *> list)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const char16_t *e) { return mime.contains(QStringView(e)); });
}

QString shareJsonText(const core::Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // Any other type keeps its JSON text, so an id written as the number 42 is read as "42" rather
    // than refused.
    return QString::fromStdString(it->dump());
}

// A number truncated to an integer; absent gives the fallback, any other type is refused.
qint64 shareJsonInt(const core::Json &json, const char *key, qint64 fallback)
{
    const auto it = json.find(key);
    if (it == json.end())
        return fallback;
    // A number beyond the 64-bit range keeps the nearest end of it instead of wrapping.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // Unsigned goes first because is_number_integer() is true for unsigned values too, and reading
    // one above the signed range there would wrap to a negative number.
    if (it->is_number_unsigned())
        return it->get<std::uint64_t>() > std::uint64_t(kMax) ? kMax : it->get<qint64>();
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_number_float()) {
        const double v = std::trunc(it->get<double>());
        // The bound is 2^63, one more than the largest qint64, which a double cannot hold exactly.
        // Hence >=: casting 2^63 itself would already be undefined.
        if (v >= 9.2233720368547758e18)
            return kMax;
        if (v <= -9.2233720368547758e18)
            return std::numeric_limits<qint64>::min();
        return qint64(v);
    }
    // A null lands here as well. The error ends fromJson(), and ShareInbox::read() then reports no
    // payload for the whole manifest.
    throw std::runtime_error(std::string("manifest member is not a number: ") + key);
}

} // namespace

// The first matching group wins, and within a group either the extension or the MIME type is
// enough. A file "a.txt" with the type image/png is therefore an image, as images are tested
// before text. Moving a group can change the kind of existing files.
SharedKind kindOf(const QString &ext, const QString &mime)
{
    if (shareExtIn(ext, {u"gpx", u"tcx", u"fit"}) ||
        shareMimeHas(mime, {u"gpx", u"tcx", u"ant.fit"}))
        return SharedKind::activity;
    // Must stay ahead of the image test, whose "image/" prefix would otherwise take image/webp.
    if (ext == u"webp" || mime == u"image/webp")
        return SharedKind::sticker;
    if (shareExtIn(ext, {u"jpg", u"jpeg", u"png", u"heic", u"heif", u"gif", u"bmp"}) ||
        mime.startsWith(u"image/"))
        return SharedKind::image;
    if (shareExtIn(ext, {u"mp4", u"mov", u"m4v", u"webm", u"3gp", u"mkv"}) ||
        mime.startsWith(u"video/"))
        return SharedKind::video;
    if (shareExtIn(ext, {u"mp3", u"m4a", u"aac", u"wav", u"ogg", u"opus", u"flac", u"amr"}) ||
        mime.startsWith(u"audio/"))
        return SharedKind::audio;
    if (ext == u"pdf" || mime == u"application/pdf")
        return SharedKind::pdf;
    if (shareExtIn(ext, {u"doc", u"docx", u"xls", u"xlsx", u"ppt", u"pptx", u"odt", u"ods", u"odp",
                         u"rtf", u"csv"}) ||
        shareMimeHas(
            mime, {u"officedocument", u"msword", u"ms-excel", u"ms-powerpoint", u"opendocument"}))
        return SharedKind::office;
    if (shareExtIn(ext, {u"txt", u"md", u"json", u"log"}) || mime.startsWith(u"text/"))
        return SharedKind::text;
    if (shareExtIn(ext, {u"zip", u"wastickers", u"rar", u"7z"}) || mime.contains(u"zip"))
        return SharedKind::archive;
    return SharedKind::other;
}

QString SharedItem::ext() const
{
    const QString &base = name.isEmpty() ? path : name;
    const qsizetype dot = base.lastIndexOf(u'.');
    // No dot, or a dot at the very end, means no extension. "Run.GPX" gives "gpx" and "a.tar.gz"
    // gives "gz".
    if (dot < 0 || dot == base.size() - 1)
        return {};
    return base.mid(dot + 1).toLower();
}

ShareGroup groupOf(ShareAction action)
{
    switch (action) {
    case ShareAction::chat:
    case ShareAction::status:
    case ShareAction::feed:
    case ShareAction::reels:
        return ShareGroup::send;
    case ShareAction::drive:
    case ShareAction::personalData:
        return ShareGroup::save;
    case ShareAction::photoEditor:
    case ShareAction::videoEditor:
    case ShareAction::scanToPdf:
    case ShareAction::pdfTools:
    case ShareAction::sign:
    case ShareAction::viewPdf:
    case ShareAction::ai:
    case ShareAction::aiFile:
        return ShareGroup::edit;
    // An action added to the enum without a case of its own ends up here too.
    default:
        return ShareGroup::attach;
    }
}

bool SharePayload::isEmpty() const
{
    // Neither the subject nor the skipped count matters: a share whose files were all left out and
    // that has no text is empty, so pending() and dispatch() pass over it.
    return files.empty() && text.trimmed().isEmpty();
}

bool SharePayload::textOnly() const
{
    return files.empty() && !text.trimmed().isEmpty();
}

bool SharePayload::all(SharedKind kind) const
{
    return allIn({kind});
}

bool SharePayload::allIn(std::initializer_list<SharedKind> kinds) const
{
    // all_of is true for an empty range. Without this check a text-only share would count as all
    // activities, all stickers and so on, and be offered their actions.
    if (files.empty())
        return false;
    return std::all_of(files.begin(), files.end(), [&](const SharedItem &f) {
        return std::find(kinds.begin(), kinds.end(), f.kind()) != kinds.end();
    });
}

bool SharePayload::allMedia() const
{
    return allIn({SharedKind::image, SharedKind::sticker, SharedKind::video});
}

bool SharePayload::allVisual() const
{
    return allIn({SharedKind::image, SharedKind::sticker});
}

qint64 SharePayload::totalBytes() const
{
    // Saturates: sizes read from a manifest may be anything, and a wrapped sum would pass limits.
    qint64 total = 0;
    for (const SharedItem &f : files) {
        // Compares with the room left instead of adding first, since signed overflow is undefined.
        // The f.size > 0 test comes first because subtracting a negative size from the maximum
        // would itself overflow.
        if (f.size > 0 && total > std::numeric_limits<qint64>::max() - f.size)
            return std::numeric_limits<qint64>::max();
        total += std::max<qint64>(f.size, 0);
    }
    return total;
}

QStringList SharePayload::links() const
{
    return extractLinks(text);
}

// True for text with exactly one distinct link and at most 80 characters beside it. The same link
// twice still counts as one, and a subject repeated in the text is not held against the 80.
bool SharePayload::isSingleLink() const
{
    if (!files.empty())
        return false;
    const QStringList found = links();
    if (found.size() != 1)
        return false;
    QString rest = text;
    rest.remove(found.front());
    if (!subject.isEmpty())
        rest.remove(subject);
    return rest.trimmed().size() <= 80;
}

QString SharePayload::summary() const
{
    const auto n = qsizetype(files.size());
    if (n == 0)
        return isSingleLink() ? u"Tautan"_s : u"Teks"_s;
    if (n == 1)
        return files.front().name;
    // The tests go from narrow to wide, because allMedia() is also true for photos alone. Two
    // images and a video give "3 foto & video"; an image and a PDF give "2 berkas".
    if (allVisual())
        return u"%1 foto"_s.arg(n);
    if (all(SharedKind::video))
        return u"%1 video"_s.arg(n);
    if (allMedia())
        return u"%1 foto & video"_s.arg(n);
    if (all(SharedKind::pdf))
        return u"%1 PDF"_s.arg(n);
    return u"%1 berkas"_s.arg(n);
}

std::optional<QString> SharePayload::directConversationId() const
{
    // The prefix is 5 characters long: "chat_42" gives "42", while a bare "chat_" names no
    // conversation.
    if (!shortcutId || !shortcutId->startsWith(u"chat_") || shortcutId->size() <= 5)
        return std::nullopt;
    return shortcutId->mid(5);
}

core::Json SharePayload::toJson() const
{
    core::Json json = core::Json::object();
    json["id"] = id.toStdString();
    json["source"] = source.toStdString();
    core::Json list = core::Json::array();
    for (const SharedItem &f : files) {
        core::Json item = core::Json::object();
        item["path"] = f.path.toStdString();
        item["name"] = f.name.toStdString();
        item["mime"] = f.mime.toStdString();
        item["size"] = f.size;
        list.push_back(std::move(item));
    }
    json["files"] = std::move(list);
    json["text"] = text.toStdString();
    json["subject"] = subject.toStdString();
    // Left out when unset, like the action below, so that fromJson() leaves the optional unset as
    // well.
    if (shortcutId)
        json["shortcutId"] = shortcutId->toStdString();
    json["shortcutLabel"] = shortcutLabel.toStdString();
    json["skipped"] = skipped;
    if (action)
        json["action"] = action->toStdString();
    json["at"] = at.toMSecsSinceEpoch();
    return json;
}

// Lenient about text, strict about numbers: a missing text member becomes empty, but a size,
// skipped count or time of the wrong type throws. File entries that are not objects or have no
// path are dropped without adding to the skipped count.
SharePayload SharePayload::fromJson(const core::Json &json)
{
    if (!json.is_object())
        throw std::runtime_error("manifest is not an object");
    SharePayload p;
    p.id = shareJsonText(json, "id");
    p.source = json.contains("source") ? shareJsonText(json, "source") : u"send"_s;
    const auto files = json.find("files");
    if (files != json.end() && !files->is_null()) {
        if (!files->is_array())
            throw std::runtime_error("manifest files is not an array");
        for (const core::Json &entry : *files) {
            if (!entry.is_object())
                continue;
            // The MIME type is lower-cased here because kindOf() compares case-sensitively.
            SharedItem item{shareJsonText(entry, "path"), shareJsonText(entry, "name"),
                            shareJsonText(entry, "mime").toLower(), shareJsonInt(entry, "size", 0)};
            if (!item.path.isEmpty())
                p.files.push_back(std::move(item));
        }
    }
    p.text = shareJsonText(json, "text");
    p.subject = shareJsonText(json, "subject");
    if (const QString s = shareJsonText(json, "shortcutId"); !s.isEmpty())
        p.shortcutId = s;
    p.shortcutLabel = shareJsonText(json, "shortcutLabel");
    // Clamped before narrowing to int, so a huge count becomes 2147483647 instead of wrapping.
    p.skipped =
        int(std::clamp<qint64>(shareJsonInt(json, "skipped", 0), std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max()));
    if (const QString a = shareJsonText(json, "action"); !a.isEmpty())
        p.action = a;
    if (json.contains("at"))
        p.at = QDateTime::fromMSecsSinceEpoch(shareJsonInt(json, "at", 0));
    return p;
}

QStringList extractLinks(const QString &text)
{
    // A link runs until white space, an angle bracket or a double quote. The Unicode option makes
    // \s cover characters such as the no-break space too.
    static const QRegularExpression pattern(uR"(https?://[^\s<>"]+)"_s,
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::UseUnicodePropertiesOption);
    static const QString trailing = u".,;:!?)]}'\""_s;
    QStringList out;
    // A set beside the list: a long pasted text with many links must not take quadratic time.
    QSet<QString> seen;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        QString link = it.next().captured(0);
        // Strips sentence punctuation one character at a time, so a link followed by ")." loses
        // both. It runs before the duplicate check, which lets the same link with and without a
        // full stop count once.
        while (!link.isEmpty() && trailing.contains(link.back()))
            link.chop(1);
        if (link.size() > 8 && !seen.contains(link)) {
            seen.insert(link);
            out.append(link);
        }
    }
    return out;
}

// The order of the offer() calls is the order of the result. Each call needs its condition to hold
// and all the listed feature keys to be present; an empty list needs none.
std::vector<ShareAction> shareActionsFor(const SharePayload &p, const QSet<QString> &keys)
{
    const auto n = p.files.size();
    const QString t = p.text.trimmed();
    const bool single = n == 1;
    const SharedKind k = single ? p.files.front().kind() : SharedKind::other;
    const auto singleOf = [&](SharedKind kind) { return single && k == kind; };
    const qint64 firstSize = single ? p.files.front().size : 0;
    const bool textOnly = p.textOnly();
    std::vector<ShareAction> out;
    const auto offer = [&](ShareAction a, bool condition,
                           std::initializer_list<const char16_t *> need) {
        // The duplicate check lets an action be offered at two places, the first that applies
        // deciding its position.
        if (!condition || std::find(out.begin(), out.end(), a) != out.end())
            return;
        for (const char16_t *key : need) {
            if (!keys.contains(QString::fromUtf16(key)))
                return;
        }
        out.push_back(a);
    };
    using K = SharedKind;
    using A = ShareAction;
    // Stickers are a kind of their own, so a WebP file fails this test and the image-only ones
    // below.
    const bool docOrImage = p.allIn({K::pdf, K::office, K::image});
    offer(A::activityImport, p.all(K::activity), {u"activity"});
    offer(A::sticker, p.all(K::sticker), {u"chat"});
    // Puts the viewer ahead of chat for a PDF that was opened rather than shared. With the keys
    // chat and drive, a "view" PDF gives viewPdf, chat, drive; from another source the later call
    // gives chat, drive, viewPdf.
    offer(A::viewPdf, singleOf(K::pdf) && p.source == u"view", {});
    offer(A::chat, (n >= 1 && n <= 30) || textOnly, {u"chat"});
    // The video limit is 100 MiB inclusive, against 300 MiB for reels, so a 200 MiB video can get
    // reels but not status. A size missing from the manifest reads as 0 and passes both. The 700
    // counts UTF-16 units, so many emoji take two.
    offer(A::status,
          singleOf(K::image) || singleOf(K::sticker) ||
              (singleOf(K::video) && firstSize <= 104857600) || (textOnly && t.size() <= 700),
          {u"chat"});
    offer(A::feed, (p.allMedia() && n <= 10) || textOnly, {u"feed"});
    offer(A::reels, singleOf(K::video) && firstSize <= 314572800, {u"feed"});
    offer(A::drive, n >= 1, {u"drive"});
    offer(A::personalData, singleOf(K::image) || singleOf(K::pdf), {u"personal_data"});
    offer(A::photoEditor, singleOf(K::image) || singleOf(K::sticker), {u"editor"});
    offer(A::videoEditor, singleOf(K::video), {u"editor"});
    offer(A::scanToPdf, p.all(K::image) && n <= 30, {u"doc_scanner"});
    offer(A::sign, singleOf(K::pdf), {u"editor"});
    offer(A::pdfTools, n >= 1 && n <= 20 && docOrImage, {u"pdf_tools"});
    offer(A::viewPdf, singleOf(K::pdf), {});
    offer(A::ai, textOnly, {u"ai"});
    offer(A::aiFile, n >= 1 && n <= 5 && p.allIn({K::pdf, K::office, K::text, K::image}),
          {u"ai", u"drive"});
    offer(A::reimburse, n >= 1 && n <= 10 && p.allIn({K::image, K::pdf}), {u"reimburse"});
    offer(A::mobilityReceipt, singleOf(K::image), {u"mobility"});
    offer(A::email, n >= 1 && n <= 5 && p.totalBytes() <= 15728640, {u"mail", u"ai", u"drive"});
    // Files alone do not make a task; they need some text with them.
    offer(A::task, textOnly || (n >= 1 && !t.isEmpty()), {u"tasks"});
    offer(A::note, textOnly, {u"notes"});
    offer(A::copyText, textOnly, {});
    return out;
}

// Not a pure query: a returned route has already granted its files to the import screen. Without a
// key set, as when no shell has called listen(), the feature check is passed over. One file of
// another kind is enough to send the whole share to the share screen.
std::optional<QString> directRouteFor(const SharePayload &p,
                                      const std::optional<QSet<QString>> &keys)
{
    if (p.source != u"view" || !p.all(SharedKind::activity))
        return std::nullopt;
    if (keys && !keys->contains(u"activity"_s))
        return std::nullopt;
    // Each path is encoded whole, so no path can add a parameter of its own.
    QStringList query;
    QStringList paths;
    for (const SharedItem &f : p.files) {
        // Encoding covers "/" and "&" too: /a.gpx and /b.gpx give "file=%2Fa.gpx&file=%2Fb.gpx".
        // The grant below gets the same paths unencoded.
        query.append(u"file="_s + QString::fromLatin1(QUrl::toPercentEncoding(f.path)));
        paths.append(f.path);
    }
    // The import screen reads only the paths the program hands over itself.
    activity::grantImportFiles(paths);
    return u"/activity/import?"_s + query.join(u'&');
}

} // namespace velto::share
