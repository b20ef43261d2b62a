/*
 * Turns report entries from the API into ready-made display rows and runs the moderation actions
 * on them. load() marks the queue as loading and detaches fetch(), which asks for the current
 * filter and swaps in the new rows in one step. The action methods share one coroutine, act(),
 * which ends in a toast and, on success, in another load(). Both coroutines keep a QPointer to the
 * object and check it after waiting, because the object may be destroyed while a request runs. A
 * generation counter lets the latest fetch win when several overlap.
 */
#include "features/social/moderation_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/social/social_api.h"
#include "features/social/social_log.h"
#include "features/social/social_sheets.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {
namespace {

using core::Json;

// Flattens one report into the map a card shows. A non-empty commentId makes it a comment report,
// otherwise it is about the post itself; title, text and the allowed buttons follow from that.
QVariantMap reportRow(const Json &r, const QString &filter)
{
    const QString commentId = core::memberText(r, "commentId").value_or(QString());
    const bool comment = !commentId.isEmpty();
    const bool removed = core::stringMember(r, "postStatus") == u"removed"_s;
    QString title;
    QString text;
    if (comment) {
        title = u"Komentar "_s + core::memberText(r, "commentAuthor").value_or(QString());
        text = core::memberText(r, "commentBody").value_or(u"(dihapus)"_s);
    } else {
        title = (core::stringMember(r, "kind") == u"reel"_s ? u"Reels "_s : u"Postingan "_s) +
                core::memberText(r, "ownerName").value_or(QString());
        const QString caption = core::memberText(r, "caption").value_or(QString());
        text = caption.isEmpty() ? u"(tanpa keterangan)"_s : caption;
    }
    QStringList reasons;
    // A missing or non-array member leaves the list empty, so a malformed report still gets a row.
    if (const auto it = r.find("reasons"); it != r.end() && it->is_array()) {
        for (const Json &code : *it)
            reasons << ReportSheetState::reasonLabel(core::textOf(code));
    }
    QStringList notes;
    if (const auto it = r.find("items"); it != r.end() && it->is_array()) {
        // The limit counts items, not notes: with five items of which the first and the fourth
        // have a note, one line results, as the fourth is not looked at.
        for (size_t i = 0; i < it->size() && i < 3; ++i) {
            const Json &item = (*it)[i];
            const QString note =
                item.is_object() ? core::memberText(item, "note").value_or(QString()) : QString();
            if (!note.isEmpty())
                notes << u"• "_s + core::memberText(item, "reporter").value_or(QString()) +
                             u": "_s + note;
        }
    }
    const bool open = filter == u"open"_s;
    // The type is checked first because value() with a bool default throws when the member holds
    // another type, such as null.
    const bool commentDeleted =
        r.value("commentDeleted", Json()).is_boolean() && r.value("commentDeleted", false);
    return {
        {u"postId"_s, core::memberText(r, "postId").value_or(QString())},
        {u"commentId"_s, commentId},
        {u"comment"_s, comment},
        {u"title"_s, title},
        {u"text"_s, text},
        {u"reasonsLine"_s,
         u"Alasan: "_s + reasons.join(u", "_s) + u" · "_s +
             core::relativeTime(core::memberText(r, "lastReportedAt").value_or(QString()))},
        {u"notes"_s, notes},
        {u"removed"_s, removed},
        {u"count"_s, QString::number(r.value("count", 0)) + u" laporan"_s},
        {u"canTakeDown"_s, open && !comment && !removed},
        {u"canDeleteComment"_s, open && comment && !commentDeleted},
        {u"canDismiss"_s, open},
        {u"canRestore"_s, removed},
    };
}

} // namespace

ModerationState::ModerationState(QObject *parent) : ModerationState(SocialApi::instance(), parent)
{}

ModerationState::ModerationState(SocialApi &api, QObject *parent) : QObject(parent), m_api(api) {}

void ModerationState::setFilter(const QString &filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    // The old rows belong to the previous filter and carry its buttons, so they go before the new
    // request starts.
    m_rows.clear();
    Q_EMIT changed();
    load();
}

QString ModerationState::emptyTitle() const
{
    if (m_filter == u"resolved"_s)
        return u"Belum ada yang ditindak"_s;
    if (m_filter == u"dismissed"_s)
        return u"Belum ada yang diabaikan"_s;
    return u"Tidak ada laporan"_s;
}

QString ModerationState::emptyMessage() const
{
    return m_filter == u"open"_s ? u"Komunitas aman terkendali."_s : QString();
}

void ModerationState::load()
{
    m_loading = true;
    m_errorText.clear();
    Q_EMIT changed();
    core::detach(fetch(), lcSocial(), "moderation queue");
}

QCoro::Task<> ModerationState::fetch()
{
    const QPointer<ModerationState> self(this);
    // Taken before the wait and compared after it: if filter A is fetched as 1 and filter B as 2,
    // a late answer for A finds 2 and is dropped, error included.
    const quint64 generation = ++m_generation;
    const QString filter = m_filter;
    try {
        const std::vector<Json> reports = co_await m_api.reports(filter);
        // A filter chosen meanwhile shows only its own rows.
        if (!self || generation != m_generation)
            co_return;
        QVariantList rows;
        // The filter copied before the wait decides the buttons, so they match the state the
        // reports were requested for.
        for (const Json &r : reports)
            rows << reportRow(r, filter);
        m_rows = rows;
        m_loading = false;
        Q_EMIT changed();
    } catch (const std::exception &e) {
        if (!self || generation != m_generation)
            co_return;
        // The rows are left as they are: a failed reload keeps the previous cards next to the
        // error text.
        m_errorText = core::friendlyError(e);
        m_loading = false;
        Q_EMIT changed();
    }
}

void ModerationState::takeDown(const QString &postId, const QString &reason)
{
    core::detach(act(u"remove"_s, postId, reason.trimmed()), lcSocial(), "take down");
}

void ModerationState::deleteComment(const QString &commentId)
{
    core::detach(act(u"comment"_s, commentId, {}), lcSocial(), "remove comment");
}

void ModerationState::dismiss(const QString &postId, const QString &commentId)
{
    core::detach(act(u"dismiss"_s, postId, commentId), lcSocial(), "dismiss reports");
}

void ModerationState::restore(const QString &postId)
{
    core::detach(act(u"restore"_s, postId, {}), lcSocial(), "restore");
}

// The strings are taken by value because the coroutine outlives the caller's arguments. The
// meaning of other depends on kind: the reason for "remove", the comment id for "dismiss", unused
// for the rest.
QCoro::Task<> ModerationState::act(QString kind, QString id, QString other)
{
    const QPointer<ModerationState> self(this);
    QString done;
    try {
        if (kind == u"remove"_s) {
            co_await m_api.removePost(id, other);
            done = u"Postingan diturunkan"_s;
        } else if (kind == u"comment"_s) {
            co_await m_api.removeComment(id);
            done = u"Komentar dihapus"_s;
        } else if (kind == u"dismiss"_s) {
            // An empty comment id means the reports are on the post, which the API is told by an
            // absent value instead of an empty string.
            std::optional<QString> commentId;
            if (!other.isEmpty())
                commentId = other;
            co_await m_api.dismissReports(id, commentId);
            done = u"Laporan diabaikan"_s;
        } else {
            co_await m_api.restorePost(id);
            done = u"Postingan dipulihkan"_s;
        }
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
        // A failed action changed nothing to show, so the queue is not loaded again.
        co_return;
    }
    if (!self)
        co_return;
    Q_EMIT toast(done, false);
    load();
}

} // namespace velto::social

#include "moc_moderation_state.cpp"
