/*
 * Holds the state behind three bottom sheets: sharing a post into chats, listing who liked or
 * viewed it, and reporting a post or comment. Each starts a detached coroutine that awaits the API
 * and reports back through signals, checking a QPointer first because the sheet may have closed.
 * In the share sheet setPost() comes first and load() second, as setPost() empties the list that
 * load() fills. Conversations, search text and choices are kept apart there and combined when the
 * rows are read.
 */
#include "features/social/social_sheets.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_models.h"
#include "features/social/social_api.h"
#include "features/social/social_log.h"
#include "features/social/social_post.h"
#include "features/social/social_ui.h"

#include <QVariantMap>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {

// --- ShareSheetState

ShareSheetState::ShareSheetState(QObject *parent) : ShareSheetState(SocialApi::instance(), parent)
{}

ShareSheetState::ShareSheetState(SocialApi &api, QObject *parent) : QObject(parent), m_api(api) {}

void ShareSheetState::setPost(Post *post)
{
    // Every opening starts afresh: nothing chosen, the list loading again.
    m_post = post;
    m_chosen.clear();
    m_query.clear();
    m_conversations.clear();
    m_loading = true;
    m_sending = false;
    Q_EMIT changed();
}

void ShareSheetState::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT changed();
}

// Built anew on each read from the conversations, the search text and the choices. The match
// ignores case and looks anywhere in the name, so "tim" finds "Rapat Tim". A chosen conversation
// hidden by the search stays chosen and is still sent to.
QVariantList ShareSheetState::rows() const
{
    QVariantList list;
    const QString needle = m_query.toLower();
    for (const QVariant &c : m_conversations) {
        QVariantMap row = c.toMap();
        if (!needle.isEmpty() && !row.value(u"name"_s).toString().toLower().contains(needle))
            continue;
        row[u"chosen"_s] = m_chosen.contains(row.value(u"id"_s).toString());
        list << row;
    }
    return list;
}

// Empty when there is no post or its audience is "internal"; for other audiences it warns that
// some recipients will see only a placeholder card.
QString ShareSheetState::audienceNote() const
{
    if (!m_post || m_post->audience() == u"internal"_s)
        return {};
    return u"Postingan ini untuk "_s + m_post->audienceText() +
           u". Penerima di luar audiens hanya melihat kartu \"tidak tersedia\"."_s;
}

// Tests the unfiltered list, which separates having no conversations at all from a search that
// matches none.
QString ShareSheetState::emptyTitle() const
{
    return m_conversations.isEmpty() ? u"Belum ada percakapan"_s : u"Tidak ditemukan"_s;
}

void ShareSheetState::load()
{
    core::detach(fetch(), lcSocial(), "share targets");
}

// A failed request is only logged and ends like an empty answer: the list is empty and loading
// stops, so the sheet does not wait forever.
QCoro::Task<> ShareSheetState::fetch()
{
    const QPointer<ShareSheetState> self(this);
    QVariantList list;
    try {
        const std::vector<chat::Conversation> conversations = co_await m_api.chat().conversations();
        for (const chat::Conversation &c : conversations) {
            if (c.isAi())
                continue;
            list << QVariantMap{{u"id"_s, c.id()},
                                {u"name"_s, c.name()},
                                {u"group"_s, c.isGroup()},
                                {u"memberCount"_s, c.memberCount()},
                                {u"otherUserId"_s, c.otherUserId().value_or(QString())}};
        }
    } catch (const std::exception &e) {
        qCDebug(lcSocial) << "share targets not loaded:" << e.what();
    }
    if (!self)
        co_return;
    m_conversations = list;
    m_loading = false;
    Q_EMIT changed();
}

// removeOne() returns false when the id was not in the list, and that is the case in which it has
// to be added.
void ShareSheetState::toggle(const QString &conversationId)
{
    if (!m_chosen.removeOne(conversationId))
        m_chosen << conversationId;
    Q_EMIT changed();
}

// Ignores the tap while a share is running, with nothing chosen or without a post. share() relies
// on the last check, as it reads m_post without testing it.
void ShareSheetState::send(const QString &note)
{
    if (m_sending || m_chosen.isEmpty() || !m_post)
        return;
    // Stays set after a successful share, so another tap sends nothing more. A failure clears it
    // for a retry, and setPost() clears it for the next opening.
    m_sending = true;
    Q_EMIT changed();
    core::detach(share(note.trimmed()), lcSocial(), "share");
}

QCoro::Task<> ShareSheetState::share(QString note)
{
    const QPointer<ShareSheetState> self(this);
    const QString id = m_post->id();
    // Copied before the wait, so choices toggled while the request runs do not change what is
    // sent.
    const QStringList chosen = m_chosen;
    try {
        const QStringList sent = co_await m_api.share(id, chosen, note);
        // Counts the entries the API returned, not the conversations chosen.
        if (self)
            Q_EMIT done(static_cast<int>(sent.size()));
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // The choices are left as they were, so the user can try again without picking them anew.
        m_sending = false;
        Q_EMIT changed();
        Q_EMIT toast(core::friendlyError(e), true);
    }
}

// --- PeopleSheetState

PeopleSheetState::PeopleSheetState(QObject *parent)
    : PeopleSheetState(SocialApi::instance(), parent)
{}

PeopleSheetState::PeopleSheetState(SocialApi &api, QObject *parent) : QObject(parent), m_api(api) {}

void PeopleSheetState::setPost(Post *post)
{
    m_post = post;
    Q_EMIT changed();
}

void PeopleSheetState::setViewers(bool viewers)
{
    m_viewers = viewers;
    Q_EMIT changed();
}

// For viewers it joins two different numbers, the people listed and the post's total plays: 3 rows
// and 7 plays read "3 penonton · 7 putar". For likes an empty list gives no heading at all.
QString PeopleSheetState::heading() const
{
    if (m_viewers)
        return QString::number(m_rows.size()) + u" penonton · "_s +
               QString::number(m_post ? m_post->playCount() : 0) + u" putar"_s;
    return m_rows.isEmpty() ? QString()
                            : u"Disukai "_s + QString::number(m_rows.size()) + u" orang"_s;
}

void PeopleSheetState::load()
{
    core::detach(fetch(), lcSocial(), "people sheet");
}

QCoro::Task<> PeopleSheetState::fetch()
{
    const QPointer<PeopleSheetState> self(this);
    if (!m_post)
        co_return;
    // Taken before the wait, so the rest of the fetch does not depend on the post still being
    // there.
    const QString id = m_post->id();
    try {
        std::vector<core::Json> people;
        if (m_viewers)
            people = co_await m_api.viewers(id);
        else
            people = co_await m_api.likes(id);
        if (!self)
            co_return;
        QVariantList rows;
        for (const core::Json &p : people) {
            QString subtitle;
            if (m_viewers) {
                // The default 0.0 makes value() read the watched time as a double; with 0 it would
                // be read as an int. A missing play count or watched time shows as zero.
                subtitle =
                    QString::number(p.value("playCount", 0)) + u"× · "_s +
                    SocialUi::watchedText(p.value("watchedMs", 0.0)) + u" ditonton · "_s +
                    core::relativeTime(core::memberText(p, "lastViewedAt").value_or(QString()));
            } else {
                // Absent parts are skipped, so the separator appears only between two real ones:
                // "@user1 · Analis", or just "Analis" without a username.
                QStringList parts;
                const QString username = core::memberText(p, "username").value_or(QString());
                if (!username.isEmpty())
                    parts << u"@"_s + username;
                const QString position = core::memberText(p, "position").value_or(QString());
                if (!position.isEmpty())
                    parts << position;
                subtitle = parts.join(u" · "_s);
            }
            rows << QVariantMap{
                {u"id"_s, core::memberText(p, "id").value_or(QString())},
                {u"name"_s, core::memberText(p, "name").value_or(QString())},
                {u"hasAvatar"_s, !core::memberText(p, "avatarUrl").value_or(QString()).isEmpty()},
                {u"subtitle"_s, subtitle}};
        }
        m_rows = rows;
        m_loading = false;
        Q_EMIT changed();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_errorText = core::friendlyError(e);
        m_loading = false;
        Q_EMIT changed();
    }
}

// --- ReportSheetState

ReportSheetState::ReportSheetState(QObject *parent)
    : ReportSheetState(SocialApi::instance(), parent)
{}

ReportSheetState::ReportSheetState(SocialApi &api, QObject *parent) : QObject(parent), m_api(api) {}

// Built on the first call and reused. "value" is the code and "label" the text for people;
// reasonLabel() depends on both keys.
QVariantList ReportSheetState::reasons()
{
    static const QVariantList list = [] {
        const std::pair<const char16_t *, const char16_t *> table[] = {
            {u"spam", u"Spam atau promosi"},
            {u"tidak_pantas", u"Konten tidak pantas"},
            {u"pelecehan", u"Pelecehan atau perundungan"},
            {u"informasi_salah", u"Informasi salah"},
            {u"kerahasiaan", u"Membocorkan data rahasia/klien"},
            {u"lainnya", u"Lainnya"},
        };
        QVariantList out;
        for (const auto &[value, label] : table)
            out << QVariantMap{{u"value"_s, QString::fromUtf16(value)},
                               {u"label"_s, QString::fromUtf16(label)}};
        return out;
    }();
    return list;
}

// Goes from code to label, "spam" giving "Spam atau promosi". A code that is not in the table is
// returned unchanged, so there is still something to show.
QString ReportSheetState::reasonLabel(const QString &code)
{
    for (const QVariant &r : reasons()) {
        const QVariantMap row = r.toMap();
        if (row.value(u"value"_s).toString() == code)
            return row.value(u"label"_s).toString();
    }
    return code;
}

// Without a reason nothing is sent and no toast appears. An empty commentId means that the report
// is about the post itself.
void ReportSheetState::send(const QString &postId, const QString &commentId, const QString &reason,
                            const QString &note)
{
    if (reason.isEmpty())
        return;
    core::detach(report(postId, commentId, reason, note.trimmed()), lcSocial(), "report");
}

// The strings are taken by value, since the detached coroutine may go on after the caller's own
// strings are gone.
QCoro::Task<> ReportSheetState::report(QString postId, QString commentId, QString reason,
                                       QString note)
{
    const QPointer<ReportSheetState> self(this);
    // Leaves the optional unset for an empty id, so the API can tell a report on the post from one
    // on a comment.
    std::optional<QString> comment;
    if (!commentId.isEmpty())
        comment = commentId;
    try {
        const core::Json answer = co_await m_api.report(postId, reason, comment, note);
        if (!self)
            co_return;
        const auto duplicate = answer.find("duplicate");
        // The type is checked before get<bool>(), which throws on a value that is not a boolean.
        // The exception would land in the catch below and show an error for a report that had gone
        // through.
        const bool again =
            duplicate != answer.end() && duplicate->is_boolean() && duplicate->get<bool>();
        Q_EMIT toast(again ? u"Anda sudah melaporkan ini sebelumnya"_s
                           : u"Terima kasih, laporan terkirim"_s,
                     false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

} // namespace velto::social

#include "moc_social_sheets.cpp"
