/*
 * Reads posts, their media and their comments from JSON maps on demand, so the map stays the one
 * source of truth and a getter reflects the last write. The small typed readers at the top turn
 * missing or mistyped fields into defaults, and the accessors build on them. Setters and
 * applyStats() change the map silently; touch() or replace() then refreshes the cached id and
 * emits changed(), which makes bound views read again. The free functions at the end turn counts,
 * audiences, colours and likers into display text.
 */
#include "features/social/social_post.h"

#include "core/json_text.h"
#include "core/json_variant.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {
namespace {

using core::Json;

// The fallback stands in for a missing key or a JSON null only; a value of any other type goes
// through core::textOf.
QString postText(const Json &map, const char *key, const QString &fallback = {})
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return fallback;
    return core::textOf(*it);
}

// Keeps "not there" apart from a present value, which postText() cannot do once its fallback is
// empty.
std::optional<QString> postOptText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return std::nullopt;
    return core::textOf(*it);
}

// Fractions are cut toward zero, so 3.9 reads as 3. A number sent as text is not parsed and counts
// as 0.
int postCount(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_number())
        return 0;
    return static_cast<int>(std::trunc(it->get<double>()));
}

std::optional<double> postReal(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

// Strict on type: 1 or "true" reads as false. The boolean check must come before get<bool>(),
// which throws on another type.
bool postFlag(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it != map.end() && it->is_boolean() && it->get<bool>();
}

// Returns a copy, so edits to the result don't reach the source map. The empty object lets callers
// look up keys in it without checking first.
Json postObject(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it != map.end() && it->is_object() ? *it : Json::object();
}

// Writes one decimal when asked, drops a trailing ".0".
QString compactPart(double value, bool oneDecimal)
{
    QString text = QString::number(value, 'f', oneDecimal ? 1 : 0);
    text.replace(u".0"_s, QString());
    return text;
}

} // namespace

// The copies are independent of the value passed in, so callers may move from them or change them
// freely.
std::vector<Json> socialRows(const Json &value)
{
    std::vector<Json> rows;
    if (value.is_null())
        return rows;
    if (!value.is_array())
        throw std::runtime_error("TypeError: daftar yang diharapkan");
    // Entries that are not objects are dropped silently, so the result can be shorter than the
    // list and its indexes may not match.
    for (const Json &entry : value) {
        if (entry.is_object())
            rows.push_back(entry);
    }
    return rows;
}

// --- PostMedia

QString PostMedia::type() const
{
    return postText(data, "type", u"image"_s);
}
QString PostMedia::attachmentId() const
{
    return postText(data, "attachmentId");
}
std::optional<QString> PostMedia::coverAttachmentId() const
{
    return postOptText(data, "coverAttachmentId");
}
std::optional<double> PostMedia::width() const
{
    return postReal(data, "width");
}
std::optional<double> PostMedia::height() const
{
    return postReal(data, "height");
}
Json PostMedia::meta() const
{
    return postObject(data, "meta");
}
std::optional<double> PostMedia::trimStart() const
{
    return postReal(meta(), "trimStart");
}
std::optional<double> PostMedia::trimEnd() const
{
    return postReal(meta(), "trimEnd");
}
std::optional<double> PostMedia::coverAt() const
{
    return postReal(meta(), "coverAt");
}
bool PostMedia::muted() const
{
    return postFlag(meta(), "muted");
}
// Tests for an array before calling socialRows(), so a malformed value gives an empty list here
// instead of an exception.
std::vector<Json> PostMedia::overlays() const
{
    // The copy needs a name: the iterator below points into it and would dangle if meta() were a
    // temporary.
    const Json m = meta();
    const auto it = m.find("overlays");
    return it == m.end() || !it->is_array() ? std::vector<Json>() : socialRows(*it);
}
// Both sizes must be present and above zero, which also rules out a division by zero: 1920 by 1080
// gives about 1.78, while a width of 0 falls back to the default.
double PostMedia::aspect() const
{
    const auto w = width();
    const auto h = height();
    if (w && h && *w > 0 && *h > 0)
        return *w / *h;
    return isVideo() ? 0.5625 : 1.0;
}

// --- PostComment

QString PostComment::id() const
{
    return postText(data, "id");
}
std::optional<QString> PostComment::parentId() const
{
    return postOptText(data, "parentId");
}
QString PostComment::body() const
{
    return postText(data, "body");
}
int PostComment::likeCount() const
{
    return postCount(data, "likeCount");
}
// Writes this comment's own map only. The count and the liked flag are separate fields, so a
// caller that toggles a like sets both.
void PostComment::setLikeCount(int count)
{
    data["likeCount"] = count;
}
bool PostComment::liked() const
{
    return postFlag(data, "liked");
}
void PostComment::setLiked(bool liked)
{
    data["liked"] = liked;
}
bool PostComment::deleted() const
{
    return postFlag(data, "deleted");
}
bool PostComment::canDelete() const
{
    return postFlag(data, "canDelete");
}
bool PostComment::mine() const
{
    return postFlag(data, "mine");
}
// Each reply is a copy: changing one leaves this comment's map as it was. A missing or non-list
// value gives no replies and doesn't throw.
std::vector<PostComment> PostComment::replies() const
{
    std::vector<PostComment> list;
    const auto it = data.find("replies");
    if (it == data.end() || !it->is_array())
        return list;
    for (const Json &entry : *it) {
        if (entry.is_object())
            list.push_back(PostComment{entry});
    }
    return list;
}
void PostComment::addReply(const PostComment &reply)
{
    const auto it = data.find("replies");
    // Starts a fresh list when "replies" is missing or is not an array, so push_back always works
    // on an array.
    Json replies = it != data.end() && it->is_array() ? *it : Json::array();
    replies.push_back(reply.data);
    data["replies"] = std::move(replies);
}

// --- Post

Post::Post(Json data, QObject *parent)
    : QObject(parent), m_data(data.is_object() ? std::move(data) : Json::object()),
      m_id(postText(m_data, "id"))
{}

// The map and the id are both renewed before the signal, so a slot that reads the post sees the
// new state throughout.
void Post::replace(Json data)
{
    m_data = data.is_object() ? std::move(data) : Json::object();
    m_id = postText(m_data, "id");
    Q_EMIT changed();
}

// Needed after edits through the mutable data() or the setters. Until it runs, id() returns the
// cached value even if the map's "id" has changed, and views are not told.
void Post::touch()
{
    m_id = postText(m_data, "id");
    Q_EMIT changed();
}

QString Post::id() const
{
    return m_id;
}
QString Post::kind() const
{
    return postText(m_data, "kind", u"post"_s);
}
QString Post::caption() const
{
    return postText(m_data, "caption");
}
Json Post::style() const
{
    return postObject(m_data, "style");
}
// A "media" value that is neither a list nor null makes socialRows() throw, and this passes on to
// thumbAttachmentId(), mediaList() and hasVideo().
std::vector<PostMedia> Post::media() const
{
    std::vector<PostMedia> list;
    const auto it = m_data.find("media");
    if (it == m_data.end())
        return list;
    // The rows are already copies, so moving them out leaves m_data intact.
    for (Json &row : socialRows(*it))
        list.push_back(PostMedia{std::move(row)});
    return list;
}
QString Post::userId() const
{
    return postText(m_data, "userId");
}
QString Post::userName() const
{
    return postText(m_data, "userName");
}
std::optional<QString> Post::avatarUrl() const
{
    return postOptText(m_data, "avatarUrl");
}
// A missing avatar and an empty one both count as none.
bool Post::hasAvatar() const
{
    return !avatarUrl().value_or(QString()).isEmpty();
}
QString Post::audience() const
{
    return postText(m_data, "audience", u"internal"_s);
}
std::optional<QString> Post::audienceLabelRaw() const
{
    return postOptText(m_data, "audienceLabel");
}
QString Post::audienceText() const
{
    return audienceLabel(audience(), audienceLabelRaw());
}
QString Post::createdAt() const
{
    return postText(m_data, "createdAt");
}
// Any value other than null marks the post as edited; its content is not examined.
bool Post::edited() const
{
    const auto it = m_data.find("editedAt");
    return it != m_data.end() && !it->is_null();
}
int Post::likeCount() const
{
    return postCount(m_data, "likeCount");
}
// Emits nothing, like the other setters here, so several fields can be changed before a single
// touch().
void Post::setLikeCount(int count)
{
    m_data["likeCount"] = count;
}
int Post::commentCount() const
{
    return postCount(m_data, "commentCount");
}
void Post::setCommentCount(int count)
{
    m_data["commentCount"] = count;
}
int Post::viewCount() const
{
    return postCount(m_data, "viewCount");
}
int Post::playCount() const
{
    return postCount(m_data, "playCount");
}
bool Post::liked() const
{
    return postFlag(m_data, "liked");
}
void Post::setLiked(bool liked)
{
    m_data["liked"] = liked;
}
bool Post::saved() const
{
    return postFlag(m_data, "saved");
}
void Post::setSaved(bool saved)
{
    m_data["saved"] = saved;
}
bool Post::mine() const
{
    return postFlag(m_data, "mine");
}
// Comments are on unless the field is exactly false; a missing, null or mistyped value leaves them
// on.
bool Post::commentsEnabled() const
{
    const auto it = m_data.find("commentsEnabled");
    return it == m_data.end() || !(it->is_boolean() && !it->get<bool>());
}
QString Post::status() const
{
    return postText(m_data, "status", u"active"_s);
}
std::optional<QString> Post::removedReason() const
{
    return postOptText(m_data, "removedReason");
}
// Entries are not filtered by type, so the list keeps the length sent, which likesLine() compares
// with the like count.
QStringList Post::likedBy() const
{
    QStringList names;
    const auto it = m_data.find("likedBy");
    if (it == m_data.end() || !it->is_array())
        return names;
    for (const Json &name : *it)
        names << core::textOf(name);
    return names;
}
std::vector<Json> Post::mentions() const
{
    const auto it = m_data.find("mentions");
    return it == m_data.end() ? std::vector<Json>() : socialRows(*it);
}
// Only the first entry counts. A video offers its cover and never its own attachment, so a post
// led by a video without a cover has no thumbnail even if images follow.
std::optional<QString> Post::thumbAttachmentId() const
{
    const auto list = media();
    if (list.empty())
        return std::nullopt;
    const PostMedia &first = list.front();
    if (first.isVideo())
        return first.coverAttachmentId();
    return first.attachmentId();
}

QVariantList Post::mediaList() const
{
    QVariantList list;
    for (const PostMedia &m : media()) {
        list << QVariantMap{
            {u"type"_s, m.type()},
            {u"video"_s, m.isVideo()},
            {u"attachmentId"_s, m.attachmentId()},
            {u"cover"_s, m.coverAttachmentId().value_or(QString())},
            {u"aspect"_s, m.aspect()},
            {u"muted"_s, m.muted()},
            {u"meta"_s, core::toVariant(m.meta())},
        };
    }
    return list;
}
bool Post::hasVideo() const
{
    for (const PostMedia &m : media()) {
        if (m.isVideo())
            return true;
    }
    return false;
}
QVariantList Post::mentionList() const
{
    QVariantList list;
    for (const Json &m : mentions())
        list << core::toVariant(m);
    return list;
}
// The kind decides first: a "kudos" map on a post of another kind is ignored.
QVariantMap Post::kudos() const
{
    if (kind() != u"kudos"_s)
        return {};
    const auto it = m_data.find("kudos");
    return it != m_data.end() && it->is_object() ? core::toVariant(*it).toMap() : QVariantMap();
}
// Alpha moves from last to first, the order QML expects in a colour string: "#11223380" comes out
// as "#80112233".
QString Post::background() const
{
    const auto colour = parseHex(postText(style(), "background"));
    return colour ? colour->name(QColor::HexArgb) : QString();
}
QString Post::textColor() const
{
    const auto colour = parseHex(postText(style(), "color"));
    return colour ? colour->name(QColor::HexArgb) : QString();
}
int Post::fontSize() const
{
    const auto size = postReal(style(), "fontSize");
    return size ? static_cast<int>(*size) : 24;
}

// Fields that are absent or of the wrong type keep their present value, so a partial answer such
// as {"likeCount": 5} changes that count alone. Callers follow with touch() to update the views.
void Post::applyStats(const Json &stats)
{
    if (!stats.is_object())
        return;
    for (const char *key : {"likeCount", "commentCount", "viewCount", "playCount"}) {
        const auto it = stats.find(key);
        if (it != stats.end() && it->is_number())
            m_data[key] = static_cast<qint64>(std::trunc(it->get<double>()));
    }
    for (const char *key : {"liked", "saved"}) {
        const auto it = stats.find(key);
        if (it != stats.end() && it->is_boolean())
            m_data[key] = it->get<bool>();
    }
}

// --- plain functions

QString compactCount(qint64 n)
{
    if (n < 1000)
        return QString::number(n);
    if (n < 1'000'000)
        return compactPart(static_cast<double>(n) / 1000.0, n < 10'000) + u"rb"_s;
    return compactPart(static_cast<double>(n) / 1'000'000.0, true) + u"jt"_s;
}

// A department without a label gives "Departemen", as trimming removes the trailing space.
// Audiences other than department and project get the general text, and their label is ignored.
QString audienceLabel(const QString &audience, const std::optional<QString> &label)
{
    if (audience == u"department"_s)
        return (u"Departemen "_s + label.value_or(QString())).trimmed();
    if (audience == u"project"_s)
        return label && !label->isEmpty() ? *label : u"Grup projek"_s;
    return u"Semua internal"_s;
}

std::optional<QColor> parseHex(const QString &text)
{
    if (!text.startsWith(u'#'))
        return std::nullopt;
    const QString rest = text.mid(1);
    if (rest.size() != 6 && rest.size() != 8)
        return std::nullopt;
    bool ok = false;
    // Six digits get "ff" appended, so both forms parse as eight digits and a colour without alpha
    // is opaque.
    const uint value = (rest.size() == 6 ? rest + u"ff"_s : rest).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Read as RRGGBBAA: the alpha comes last in the text.
    const uint argb = (value >> 8) | ((value & 0xffu) << 24);
    return QColor::fromRgba(argb);
}

// With no names only the number shows. If names are fewer than likes, the first is named and the
// rest counted: Ana and Budi with 5 likes give "Disukai Ana dan 4 lainnya", and with 2 likes
// "Disukai Ana dan Budi".
QString likesLine(const QStringList &likedBy, int likeCount)
{
    if (likedBy.isEmpty())
        return QString::number(likeCount) + u" suka"_s;
    if (likedBy.size() < likeCount)
        return u"Disukai "_s + likedBy.front() + u" dan "_s + QString::number(likeCount - 1) +
               u" lainnya"_s;
    return u"Disukai "_s + likedBy.join(u" dan "_s);
}

} // namespace velto::social

#include "moc_social_post.cpp"
