/*
 * Holds the draft of a post or reel and turns it into one create request. Media reach the list
 * from start(), the gallery picker, the camera or addFiles(), and publish() checks the draft
 * before run() uploads the items in order, gathers their attachment ids and hands body() to the
 * API. The work that waits runs in detached coroutines on the same object, and those that touch
 * members after a wait first test a QPointer, since the composer may be gone by then. Editors find
 * their item again by its id, not its position, because the list can change while they are open.
 * m_busy marks a publish in progress and makes most setters and list changes return early. Caption
 * lookups carry a generation number so that late answers can be dropped.
 */
#include "features/social/composer_state.h"

#include "core/async.h"
#include "core/desktop/desktop_image_compress.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_models.h"
#include "features/editor/editor_studio_link.h"
#include "features/social/social_api.h"
#include "features/social/social_log.h"
#include "features/social/social_ui.h"
#include "features/video_editor/video_editor.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {
namespace {

using core::Json;

// Matches a sign followed directly by 1 to 40 letters, digits, dots, underscores or hyphens at the
// end of the text. "halo @an" gives "@" and "an"; a lone "@" or "@an " with a space after it gives
// nothing. The pattern is a function static, so it is built once, on first use.
const QRegularExpression &captionTokenPattern()
{
    static const QRegularExpression pattern(u"([@#])([\\p{L}\\p{N}._-]{1,40})$"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Goes by the MIME type first and falls back to the extension, so a file whose type is not
// reported as video is still taken as one when its name ends in a listed extension.
bool pickedVideo(const QString &path)
{
    const QString lower = path.toLower();
    if (core::AppFiles::mimeOf(path).startsWith(u"video/"_s))
        return true;
    for (const char *ext : {".mp4", ".mov", ".m4v", ".3gp", ".webm"}) {
        if (lower.endsWith(QLatin1String(ext)))
            return true;
    }
    return false;
}

// Judges by extension alone, with no MIME check and a list that differs from pickedVideo() by
// .3gp. start() uses it for paths from another screen.
bool handedVideo(const QString &path)
{
    const QString lower = path.toLower();
    for (const char *ext : {".mp4", ".mov", ".m4v", ".webm"}) {
        if (lower.endsWith(QLatin1String(ext)))
            return true;
    }
    return false;
}

} // namespace

// Sums up the edit: the trimmed length in whole seconds, then marks for muted sound and for
// overlays. A trim from 2.0 to 14.6, muted, gives "13 dtk · bisu". With an edit the length is
// present in any case, so the plain "Video" stands for an item without one.
QString composerVideoBadge(const ComposerItem &item)
{
    QStringList parts;
    if (item.edit) {
        parts << QString::number(std::llround(item.edit->trimEnd - item.edit->trimStart)) +
                     u" dtk"_s;
        if (item.edit->muted)
            parts << u"bisu"_s;
        if (!item.edit->overlays.empty())
            parts << u"teks"_s;
    }
    return parts.isEmpty() ? u"Video"_s : parts.join(u" · "_s);
}

std::optional<std::pair<QString, QString>> captionTokenBefore(const QString &text, int cursor)
{
    // A negative cursor means the end of the text, and one past the end is clamped to it. Just the
    // text before the cursor is matched, so what follows it has no say.
    const int at = cursor < 0 ? static_cast<int>(text.size())
                              : std::clamp(cursor, 0, static_cast<int>(text.size()));
    const auto match = captionTokenPattern().match(text.left(at));
    if (!match.hasMatch())
        return std::nullopt;
    return std::make_pair(match.captured(1), match.captured(2));
}

ComposerState::ComposerState(QObject *parent) : ComposerState(SocialApi::instance(), parent) {}

// The API is kept as a reference, so it must outlive the composer.
ComposerState::ComposerState(SocialApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    m_suggestTimer.setSingleShot(true);
    m_suggestTimer.setInterval(250);
    // The number is raised when the timer fires, not on each keystroke, so it is the newest
    // lookup's own number; lookUp() compares it with m_lookups once its answer is in.
    connect(&m_suggestTimer, &QTimer::timeout, this, [this] {
        core::detach(lookUp(m_suggestSign, m_suggestWord, ++m_lookups), lcSocial(),
                     "caption suggestions");
    });
}

// Entering reel mode cuts the draft down to what a reel can hold: photos go, then everything after
// the first video, and the text background. [photo, video A, video B] becomes [video A]. Going
// back to a post restores none of it.
void ComposerState::setReel(bool reel)
{
    if (m_busy || m_reel == reel)
        return;
    m_reel = reel;
    if (reel) {
        std::erase_if(m_items, [](const ComposerItem &item) { return !item.video; });
        if (m_items.size() > 1)
            m_items.resize(1);
        m_background.clear();
    }
    Q_EMIT changed();
}

QVariantList ComposerState::itemList() const
{
    QVariantList list;
    for (const ComposerItem &item : m_items)
        list << QVariantMap{{u"path"_s, item.path},
                            {u"name"_s, item.name},
                            {u"video"_s, item.video},
                            {u"url"_s, QUrl::fromLocalFile(item.path).toString()},
                            {u"coverUrl"_s, item.edit && item.edit->cover
                                                ? QUrl::fromLocalFile(*item.edit->cover).toString()
                                                : QString()},
                            {u"badge"_s, composerVideoBadge(item)}};
    return list;
}

void ComposerState::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    Q_EMIT changed();
}

void ComposerState::setBackground(const QString &background)
{
    if (m_busy || m_background == background)
        return;
    m_background = background;
    Q_EMIT changed();
}

// The empty first entry is the choice of no background.
QStringList ComposerState::backgrounds()
{
    return {QString(),    u"#0b1724"_s, u"#ea4a1f"_s, u"#1f8a5b"_s,
            u"#2456a5"_s, u"#6b3fa0"_s, u"#c1356f"_s, u"#8f6535"_s};
}

void ComposerState::setAudience(const QString &audience)
{
    if (m_busy || m_audience == audience)
        return;
    m_audience = audience;
    Q_EMIT changed();
}

// Choosing a group also switches the audience to "project", so the two cannot disagree after this
// call. setAudience() leaves the reference alone, so the group is still remembered after a visit
// to another audience; body() sends it for "project" only.
void ComposerState::setAudienceRef(const QString &ref)
{
    if (m_busy)
        return;
    m_audienceRef = ref;
    m_audience = u"project"_s;
    Q_EMIT changed();
}

QVariantList ComposerState::audienceChips() const
{
    // Until the audiences have been loaded the internal chip is offered. Once they are there it
    // needs an explicit true: a missing key reads as null, which is not a boolean, and hides the
    // chip. The type is tested first because value() with a bool default throws on a value of
    // another type.
    const bool canInternal = !m_audiences || (m_audiences->value("internal", Json()).is_boolean() &&
                                              m_audiences->value("internal", false));
    const QString department =
        m_audiences ? core::memberText(*m_audiences, "department").value_or(QString()) : QString();
    QVariantList chips;
    if (canInternal) {
        chips << QVariantMap{{u"value"_s, u"internal"_s},
                             {u"label"_s, u"Semua internal"_s},
                             {u"glyph"_s, u"public"_s}};
        if (!department.isEmpty())
            chips << QVariantMap{{u"value"_s, u"department"_s},
                                 {u"label"_s, u"Departemen "_s + department},
                                 {u"glyph"_s, u"business"_s}};
    }
    QString project = u"Grup projek…"_s;
    for (const QVariant &p : projects()) {
        const QVariantMap row = p.toMap();
        // projects() gives a group without an id an empty one, so without the emptiness test an
        // unset reference could match such a group and show its name as if it were chosen.
        if (!m_audienceRef.isEmpty() && core::variantText(row, u"id"_s) == m_audienceRef)
            project = row.value(u"name"_s).toString();
    }
    chips << QVariantMap{
        {u"value"_s, u"project"_s}, {u"label"_s, project}, {u"glyph"_s, u"groups"_s}};
    return chips;
}

// Empty until load() has stored an answer, and also when that answer has no "projects" array.
// Entries that are not objects are skipped.
QVariantList ComposerState::projects() const
{
    QVariantList list;
    if (!m_audiences)
        return list;
    const auto it = m_audiences->find("projects");
    if (it == m_audiences->end() || !it->is_array())
        return list;
    for (const Json &p : *it) {
        if (!p.is_object())
            continue;
        list << QVariantMap{{u"id"_s, core::memberText(p, "id").value_or(QString())},
                            {u"name"_s, core::memberText(p, "name").value_or(u"Grup"_s)},
                            {u"members"_s, p.value("members", 0)}};
    }
    return list;
}

// A background alone is not content, nor is a caption of nothing but spaces; publish() refuses
// both.
bool ComposerState::hasContent() const
{
    return !m_items.empty() || !m_caption.trimmed().isEmpty();
}

bool ComposerState::canAdd() const
{
    if (m_reel)
        return m_items.empty();
    return static_cast<int>(m_items.size()) < maxMedia();
}

int ComposerState::maxMedia() const
{
    return m_api.maxMedia();
}

int ComposerState::maxReelSeconds() const
{
    return m_api.maxReelSeconds();
}

void ComposerState::start(const QStringList &paths, const QString &caption,
                          const QVariantMap &videoEdit)
{
    if (!caption.trimmed().isEmpty())
        m_caption = caption.trimmed();
    // Paths handed over by another screen are all taken, whatever the limit.
    for (const QString &path : paths)
        m_items.push_back(makeItem(path, handedVideo(path)));
    // The edit goes to the first video in the list; if the list holds none it is dropped.
    if (const auto handed = editor::VideoEditResult::fromVariant(videoEdit)) {
        const auto video = std::find_if(m_items.begin(), m_items.end(),
                                        [](const ComposerItem &item) { return item.video; });
        if (video != m_items.end())
            video->edit = handed;
    }
    Q_EMIT changed();
    // Started after the items are in place, so the screen can show the draft while the limits and
    // audiences are still on their way.
    core::detach(load(), lcSocial(), "composer options");
}

// Two independent steps: a failed configuration request is only logged and the audiences are still
// asked for. If those fail too, m_audiences stays empty and audienceChips() goes on offering the
// internal audience.
QCoro::Task<> ComposerState::load()
{
    const QPointer<ComposerState> self(this);
    try {
        co_await m_api.config();
        if (self)
            Q_EMIT changed();
    } catch (const std::exception &e) {
        qCDebug(lcSocial) << "composer: no configuration:" << e.what();
    }
    if (!self)
        co_return;
    try {
        Json answer = co_await m_api.audiences();
        if (!self)
            co_return;
        m_audiences = std::move(answer);
        // Unless the answer says internal is true, the default "internal" audience is replaced by
        // "project", and publish() then insists on a chosen group. An answer of {"internal":
        // false} therefore leaves the user to pick one.
        const auto internal = m_audiences->find("internal");
        if (!(internal != m_audiences->end() && internal->is_boolean() && internal->get<bool>()))
            m_audience = u"project"_s;
        Q_EMIT changed();
    } catch (const std::exception &e) {
        qCDebug(lcSocial) << "composer: no audiences:" << e.what();
    }
}

void ComposerState::pickGallery()
{
    if (m_busy)
        return;
    core::detach(pick(), lcSocial(), "gallery pick");
}

QCoro::Task<> ComposerState::pick()
{
    const QPointer<ComposerState> self(this);
    core::FilePickRequest request;
    request.title = m_reel ? u"Pilih video"_s : u"Galeri (foto & video)"_s;
    const QStringList videos{u"mp4"_s, u"mov"_s, u"m4v"_s, u"3gp"_s, u"webm"_s};
    if (m_reel)
        request.filters = {{u"Video"_s, videos}};
    else
        request.filters = {{u"Foto & video"_s, core::FilePicker::imageExtensions() + videos}};
    request.multiple = !m_reel;
    try {
        const QStringList paths = co_await core::FilePicker::instance().pickFiles(request);
        if (!self)
            co_return;
        QVariantList files;
        // Wrapped as variants because addFiles() also takes lists coming from QML. It checks
        // m_busy again, which matters as the picker may have been open for a while.
        for (const QString &path : paths)
            files << path;
        addFiles(files);
    } catch (const std::exception &e) {
        if (self)
            fail(u"Gagal memilih media: "_s + core::friendlyError(e));
    }
}

QVariantList ComposerState::addChoices() const
{
    auto row = [](const QString &key, const QString &title, const QString &subtitle,
                  const QString &glyph) {
        return QVariantMap{
            {u"key"_s, key}, {u"title"_s, title}, {u"subtitle"_s, subtitle}, {u"glyph"_s, glyph}};
    };
    if (m_reel)
        return {row(u"video"_s, u"Pilih video"_s,
                    u"Vertikal, maks. "_s + QString::number(maxReelSeconds()) +
                        u" detik setelah dipotong"_s,
                    u"video_library"_s),
                row(u"record"_s, u"Rekam video"_s, QString(), u"videocam"_s)};
    return {row(u"gallery"_s, u"Galeri (foto & video)"_s,
                u"Hingga "_s + QString::number(maxMedia()) + u" item, jadi carousel"_s,
                u"photo_library"_s),
            row(u"camera"_s, u"Ambil foto"_s, QString(), u"photo_camera"_s),
            row(u"record"_s, u"Rekam video"_s, QString(), u"videocam"_s),
            row(u"text"_s, u"Postingan teks"_s, u"Tulisan di latar berwarna"_s, u"text_fields"_s)};
}

void ComposerState::addFrom(const QString &answer)
{
    if (m_busy)
        return;
    if (answer == u"gallery"_s || answer == u"video"_s) {
        pickGallery();
    } else if (answer == u"text"_s) {
        // A colour already chosen is kept; the default is set only when there is none.
        if (m_background.isEmpty())
            setBackground(u"#0b1724"_s);
    } else if (answer == u"camera"_s || answer == u"record"_s) {
        core::detach(capture(answer), lcSocial(), "composer capture");
    }
}

// The answer is taken by value, as the coroutine still reads it after the picker returns and a
// reference to the caller's string might no longer hold.
QCoro::Task<> ComposerState::capture(QString answer)
{
    const QPointer<ComposerState> self(this);
    try {
        core::FilePicker &picker = core::FilePicker::instance();
        std::optional<QString> path;
        if (answer == u"camera"_s) {
            core::ImagePickRequest request;
            request.source = core::ImageSource::Camera;
            request.quality = 92;
            path = co_await picker.pickImage(request);
        } else {
            // No limit of its own: a reel longer than the server takes is trimmed in the editor.
            path = co_await picker.recordVideo(0);
        }
        if (!self || !path)
            co_return;
        const bool video = answer == u"record"_s;
        // A reel is its one recorded video; a post takes the capture at its end.
        if (m_reel)
            m_items.clear();
        m_items.push_back(makeItem(*path, video));
        m_background.clear();
        Q_EMIT changed();
        // A photo and a reel's video go to their editor at once; a post's video does not.
        if (!video || m_reel) {
            // The id is read before edit() starts, and it is the id that is passed on, because a
            // reference to the new item would not survive later changes of the vector.
            const quint64 id = m_items.back().id;
            co_await edit(id);
        }
    } catch (const std::exception &e) {
        if (self)
            fail(u"Gagal memilih media: "_s + core::friendlyError(e));
    }
}

void ComposerState::addFiles(const QVariantList &files)
{
    if (m_busy)
        return;
    for (const QVariant &file : files) {
        const QUrl url = file.toUrl();
        const QString path = url.isLocalFile() ? url.toLocalFile() : file.toString();
        if (path.isEmpty())
            continue;
        const bool video = pickedVideo(path);
        // In reel mode photos are passed over, and the first video found replaces the current one
        // and ends the loop; further files are ignored.
        if (m_reel) {
            if (!video)
                continue;
            // The reel's one video, edited at once.
            m_items.clear();
            m_items.push_back(makeItem(path, true));
            Q_EMIT changed();
            core::detach(edit(m_items.front().id), lcSocial(), "reel edit");
            return;
        }
        // Files past the limit are left out without a message. With a limit of 10 and 8 items in
        // the list, a pick of 5 adds its first 2.
        if (static_cast<int>(m_items.size()) >= maxMedia())
            break;
        m_items.push_back(makeItem(path, video));
    }
    // The background belongs to a post without media, so it goes as soon as there is an item.
    if (!m_items.empty())
        m_background.clear();
    Q_EMIT changed();
}

void ComposerState::removeItem(int index)
{
    if (m_busy || index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    m_items.erase(m_items.begin() + index);
    Q_EMIT changed();
}

// Here "to" is the final position, because the item is taken out before it is put back. Moving 0
// to 2 in [A, B, C, D] gives [B, C, A, D], and 3 to 1 gives [A, D, B, C]. As "to" is below the old
// size, the insertion point is valid in the shortened list too.
void ComposerState::moveItem(int from, int to)
{
    const int n = static_cast<int>(m_items.size());
    if (m_busy || from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    ComposerItem item = m_items[static_cast<size_t>(from)];
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(item));
    Q_EMIT changed();
}

// Ids come from a counter that only goes up, so the id of a removed item is not handed out again
// and an editor still open on it finds nothing.
ComposerItem ComposerState::makeItem(const QString &path, bool video)
{
    ComposerItem item;
    item.path = path;
    item.name = core::AppFiles::basename(path);
    item.video = video;
    item.id = ++m_nextItem;
    return item;
}

// The pointer holds only until m_items next changes; do not keep it across a co_await, look the
// item up again as edit() does.
ComposerItem *ComposerState::itemById(quint64 id)
{
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [id](const ComposerItem &item) { return item.id == id; });
    return it == m_items.end() ? nullptr : &*it;
}

void ComposerState::editItem(int index)
{
    if (m_busy || index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    core::detach(edit(m_items[static_cast<size_t>(index)].id), lcSocial(), "composer edit");
}

// A photo edit swaps the item's file for the edited one, while a video edit is stored beside the
// untouched file. In both cases no result, or an item that has gone in the meantime, leaves the
// list as it was.
QCoro::Task<> ComposerState::edit(quint64 id)
{
    const QPointer<ComposerState> self(this);
    const ComposerItem *item = itemById(id);
    if (!item)
        co_return;
    // The editor starts from the file as picked: a second video edit replaces the first.
    const QString path = item->path;
    if (!item->video) {
        const std::optional<QString> edited =
            co_await editor::StudioLink::instance().editPhoto(path, false);
        if (!self || !edited)
            co_return;
        // The item may have gone or moved while the studio was open.
        if (ComposerItem *now = itemById(id)) {
            now->path = *edited;
            now->name = core::AppFiles::basename(*edited);
            // The edited picture may have other dimensions, so the old ones are dropped; run()
            // fills in the real ones from the prepared image.
            now->width.reset();
            now->height.reset();
            Q_EMIT changed();
        }
        co_return;
    }
    // Only a reel gives the editor a maximum length; a post's video is opened without one.
    const std::optional<double> maxSeconds =
        m_reel ? std::optional<double>(m_api.maxReelSeconds()) : std::nullopt;
    const QString title = m_reel ? u"Edit Reels"_s : u"Edit video"_s;
    auto result = co_await video::editVideo(path, maxSeconds, title);
    if (!self || !result)
        co_return;
    if (ComposerItem *now = itemById(id)) {
        now->edit = std::move(result);
        Q_EMIT changed();
    }
}

// Emits no changed(), as itemList() exposes none of these values; they are read when publishing.
void ComposerState::setProbe(int index, int width, int height, double seconds)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    ComposerItem &item = m_items[static_cast<size_t>(index)];
    // A size the player did not tell stays unknown rather than zero.
    if (width > 0 && height > 0) {
        item.width = width;
        item.height = height;
    }
    if (seconds > 0)
        item.duration = seconds;
}

// Each call stops the timer and restarts it if a token stands before the cursor, so a lookup
// starts only after 250 ms without further typing.
void ComposerState::captionEdited(const QString &text, int cursor)
{
    m_caption = text;
    // Text and cursor are kept for lookUp(), which compares them with its word when the answer
    // comes.
    m_lastText = text;
    m_lastCursor = cursor;
    Q_EMIT changed();
    m_suggestTimer.stop();
    const auto token = captionTokenBefore(text, cursor);
    if (!token) {
        // Raising the number makes answers still under way stale, so they cannot bring suggestions
        // back after the token is gone.
        ++m_lookups;
        if (!m_suggestions.isEmpty()) {
            m_suggestions.clear();
            Q_EMIT suggestionsChanged();
        }
        return;
    }
    m_suggestSign = token->first;
    m_suggestWord = token->second;
    m_suggestTimer.start();
}

QCoro::Task<> ComposerState::lookUp(QString sign, QString word, quint64 generation)
{
    const QPointer<ComposerState> self(this);
    QVariantList list;
    try {
        if (sign == u"@"_s) {
            const std::vector<chat::ChatUser> users = co_await m_api.chat().users(word);
            for (const chat::ChatUser &user : users) {
                // Choosing a user inserts the username, so users without one are of no use here;
                // AI users are left out as well. Skipped users do not count towards the six.
                if (user.username().value_or(QString()).isEmpty() || user.isAi())
                    continue;
                list << QVariantMap{{u"kind"_s, u"user"_s},
                                    {u"id"_s, user.id()},
                                    {u"name"_s, user.name()},
                                    {u"username"_s, *user.username()},
                                    {u"hasAvatar"_s, user.avatarUrl().has_value()}};
                if (list.size() == 6)
                    break;
            }
        } else {
            const std::vector<Json> tags = co_await m_api.hashtags(word);
            for (const Json &t : tags) {
                list << QVariantMap{{u"kind"_s, u"tag"_s},
                                    {u"tag"_s, core::memberText(t, "tag").value_or(QString())},
                                    {u"count"_s, t.value("count", 0)}};
                if (list.size() == 6)
                    break;
            }
        }
    } catch (const std::exception &e) {
        qCDebug(lcSocial) << "caption suggestions failed:" << e.what();
        // On failure the suggestions already shown stay.
        co_return;
    }
    // An answer counts only if no newer lookup has started and the word before the cursor is still
    // the one asked for. If "@an" was looked up and the text is now "@ani", the answer for "an" is
    // dropped even before the next lookup begins. self is tested first because the saved text is a
    // member.
    const auto still = self ? captionTokenBefore(m_lastText, m_lastCursor) : std::nullopt;
    if (!self || generation != m_lookups || !still || still->second != word)
        co_return;
    m_suggestions = list;
    Q_EMIT suggestionsChanged();
}

// Returns the new text and cursor and leaves m_caption alone, so the caller has to put them into
// the field. With "halo @an!", cursor 8 and the username "anita", the token becomes "@anita " and
// the result is "halo @anita !" with the cursor at 12, just after the inserted space.
QVariantMap ComposerState::applySuggestion(const QString &text, int cursor, int index)
{
    const QVariantMap row = m_suggestions.value(index).toMap();
    const int at = cursor < 0 ? static_cast<int>(text.size())
                              : std::clamp(cursor, 0, static_cast<int>(text.size()));
    QString prefix = text.left(at);
    const QString insertion = row.value(u"kind"_s) == u"user"_s
                                  ? u"@"_s + row.value(u"username"_s).toString() + u" "_s
                                  : u"#"_s + row.value(u"tag"_s).toString() + u" "_s;
    const auto match = captionTokenPattern().match(prefix);
    if (match.hasMatch())
        prefix.replace(match.capturedStart(), match.capturedLength(), insertion);
    // Drops any lookup still waiting for its answer, so the list closed here does not open again.
    ++m_lookups;
    m_suggestions.clear();
    Q_EMIT suggestionsChanged();
    return {{u"text"_s, prefix + text.mid(at)}, {u"cursor"_s, prefix.size()}};
}

Json ComposerState::body(const Json &media) const
{
    Json body = Json::object();
    body["kind"] = m_reel ? "reel" : "post";
    body["caption"] = m_caption.trimmed().toStdString();
    body["audience"] = m_audience.toStdString();
    if (m_audience == u"project"_s)
        body["audienceRef"] = m_audienceRef.toStdString();
    body["commentsEnabled"] = m_commentsEnabled;
    body["media"] = media;
    // The style is sent only for a text post: with media in the list a background is ignored.
    if (m_items.empty() && !m_background.isEmpty())
        body["style"] = {{"background", m_background.toStdString()},
                         {"color", "#ffffff"},
                         {"align", "center"},
                         {"fontSize", 24}};
    return body;
}

void ComposerState::fail(const QString &text)
{
    Q_EMIT toast(text, true);
}

// Refuses a draft that cannot be sent before anything is uploaded. A reel needs exactly one item
// and it must be a video; a project audience needs a group.
void ComposerState::publish()
{
    if (m_busy || !hasContent())
        return;
    if (m_reel && (m_items.size() != 1 || !m_items.front().video))
        return fail(u"Reels memerlukan satu video"_s);
    if (m_audience == u"project"_s && m_audienceRef.isEmpty())
        return fail(u"Pilih grup projek tujuan"_s);
    // Must be set before run() is called: a QCoro task starts at once and may even fail before its
    // first wait, and its handler clears m_busy. Setting it afterwards would leave the composer
    // busy for good.
    m_busy = true;
    m_progress = 0;
    m_status = u"Menyiapkan…"_s;
    Q_EMIT changed();
    core::detach(run(), lcSocial(), "publish");
}

QCoro::Task<PreparedImage> ComposerState::prepareImage(QString source)
{
    const QString name =
        u"post-"_s + QString::number(QDateTime::currentMSecsSinceEpoch() * 1000) + u".jpg"_s;
    const QString target = co_await core::AppFiles::tempPath(name);
    const std::optional<QString> made =
        co_await core::DesktopImageCompress::compressAndGetFile(source, target, 2048, 2048, 86);
    PreparedImage prepared;
    // Without a compressed file the original is sent, provided the reader below can tell its size.
    // size() reads the dimensions without decoding the whole picture where the format allows it.
    prepared.path = made.value_or(source);
    QImageReader reader(prepared.path);
    prepared.size = reader.size();
    // A picture neither the compression nor the codec can read cannot be posted.
    if (!prepared.size.isValid())
        throw std::runtime_error("Gambar tidak dapat dibaca.");
    co_return prepared;
}

// On success m_busy stays set, so the same draft cannot be published a second time. On failure it
// is cleared and the items remain, but the attachment ids live only in this call, so a new attempt
// uploads everything again from the first item.
QCoro::Task<> ComposerState::run()
{
    const QPointer<ComposerState> self(this);
    try {
        Json media = Json::array();
        const int n = static_cast<int>(m_items.size());
        for (int i = 0; i < n; ++i) {
            // This reference is used across the waits below, so m_items must not be resized or
            // reordered while a publish is running; keep the m_busy checks in the methods that
            // change the list.
            ComposerItem &item = m_items[static_cast<size_t>(i)];
            // The edit's size and duration win over what the player reported through setProbe().
            if (item.video && item.edit) {
                item.width = item.edit->width;
                item.height = item.edit->height;
                item.duration = item.edit->duration;
            }
            if (item.video) {
                // The limit applies to the trimmed length, with 0.4 s of leeway. For a limit of
                // 60, a cut of 60.3 s passes and one of 60.5 s is refused, with the message
                // showing 61.
                const double length = item.edit ? item.edit->trimEnd - item.edit->trimStart
                                                : item.duration.value_or(0);
                if (m_reel && length > m_api.maxReelSeconds() + 0.4) {
                    // Ends the publish instead of throwing, so that the editor can be opened on
                    // the video; the user publishes again after cutting it.
                    m_busy = false;
                    Q_EMIT changed();
                    fail(u"Video "_s + QString::number(std::llround(length)) +
                         u" detik. Potong menjadi maks. "_s +
                         QString::number(m_api.maxReelSeconds()) + u" detik."_s);
                    core::detach(edit(item.id), lcSocial(), "reel edit");
                    co_return;
                }
                const qint64 size = QFileInfo(item.path).size();
                // Checked against the file on disk, since a trim travels as metadata and does not
                // make the upload smaller. Exactly kMaxVideoBytes is still accepted.
                if (size > kMaxVideoBytes)
                    throw std::runtime_error((u"Video "_s +
                                              core::formatBytes(static_cast<double>(size)) +
                                              u" melebihi batas 100 MB"_s)
                                                 .toStdString());
            }
            QString file = item.path;
            if (!item.video) {
                const QString source = item.path;
                const PreparedImage prepared = co_await prepareImage(source);
                if (!self)
                    co_return;
                file = prepared.path;
                item.width = prepared.size.width();
                item.height = prepared.size.height();
            }
            m_status =
                u"Mengunggah "_s + QString::number(i + 1) + u"/"_s + QString::number(n) + u"…"_s;
            Q_EMIT changed();
            // The item's own name goes with its own file; a compressed picture takes the name of
            // the temporary .jpg, so that name and content agree.
            const QString filename = file == item.path ? item.name : core::AppFiles::basename(file);
            auto progress = [self, i, n](double f) {
                if (!self)
                    return;
                // Spreads the progress evenly over the items, whatever their sizes: halfway
                // through the second of four gives (1 + 0.5) / 4 = 0.375. The cover upload reports
                // nothing.
                self->m_progress = (i + f) / n;
                Q_EMIT self->changed();
            };
            const Json attachment = co_await m_api.upload(file, filename, progress);
            if (!self)
                co_return;
            // The cover travels as an attachment of its own beside the unchanged video.
            std::optional<QString> coverId;
            if (item.video && item.edit && item.edit->cover) {
                const QString cover = *item.edit->cover;
                const Json coverAttachment = co_await m_api.upload(cover, QString());
                if (!self)
                    co_return;
                coverId = core::memberText(coverAttachment, "id").value_or(QString());
            }
            Json entry = Json::object();
            entry["attachmentId"] =
                core::memberText(attachment, "id").value_or(QString()).toStdString();
            entry["type"] = item.video ? "video" : "image";
            // An unknown size is sent as an explicit null, not left out and not as zero.
            entry["width"] = item.width ? Json(*item.width) : Json();
            entry["height"] = item.height ? Json(*item.height) : Json();
            if (item.video) {
                entry["duration"] = item.duration ? Json(*item.duration) : Json();
                if (coverId)
                    entry["coverAttachmentId"] = coverId->toStdString();
                entry["meta"] = item.edit ? item.edit->meta() : Json{{"coverAt", 0.5}};
            }
            media.push_back(std::move(entry));
        }
        m_status = u"Menerbitkan…"_s;
        Q_EMIT changed();
        Json request = body(media);
        co_await m_api.create(std::move(request));
        if (!self)
            co_return;
        Q_EMIT toast(m_reel ? u"Reels diterbitkan"_s : u"Postingan diterbitkan"_s, false);
        Q_EMIT SocialUi::instance().published(m_reel);
        Q_EMIT published();
    } catch (const std::exception &e) {
        // Covers errors from the uploads, the create request and the checks above. If the composer
        // has gone there is no one to tell, and no member may be touched.
        if (!self)
            co_return;
        m_busy = false;
        Q_EMIT changed();
        fail(core::friendlyError(e));
    }
}

} // namespace velto::social

#include "moc_composer_state.cpp"
