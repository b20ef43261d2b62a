/*
 * Fetches the storage's activity log and flattens it into one list of rows that QML can show, with
 * day headers and entries mixed. load() starts the coroutine loadTask(), which waits for the
 * entries, walks them once in the order received and builds each row from the lookup tables,
 * styleOf() and localTime(). The finished list replaces m_rows in one step, and a single changed()
 * announces rows, loaded and error together. A failed load touches the error text alone. The
 * tables are shared with driveActionLabel(), which turns an action key into words for other
 * callers.
 */
#include "features/drive/drive_activity_screen.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

const QHash<QString, QString> &actionLabels()
{
    // Built on the first call and kept for the life of the program, so callers may hold references
    // and iterators into it. Some keys contain a dot and are matched as a whole.
    static const QHash<QString, QString> labels{
        {u"upload"_s, u"mengunggah"_s},
        {u"upload.staged"_s, u"mengunggah"_s},
        {u"download"_s, u"mengunduh"_s},
        {u"rename"_s, u"mengganti nama"_s},
        {u"move"_s, u"memindahkan"_s},
        {u"tag"_s, u"mengubah tag"_s},
        {u"delete"_s, u"menghapus"_s},
        {u"restore"_s, u"memulihkan"_s},
        {u"permanent_delete"_s, u"menghapus permanen"_s},
        {u"share"_s, u"membagikan"_s},
        {u"revoke_share"_s, u"mencabut tautan"_s},
        {u"shared_download"_s, u"mengakses tautan"_s},
        {u"create"_s, u"membuat"_s},
        {u"index"_s, u"mengindeks"_s},
        {u"reindex"_s, u"mengindeks ulang"_s},
        {u"login"_s, u"masuk"_s},
        {u"ask_ai"_s, u"bertanya ke Velto AI"_s},
        {u"generate_document"_s, u"membuat dokumen AI"_s},
        {u"connect"_s, u"menghubungkan"_s},
        {u"disconnect"_s, u"memutuskan"_s},
        {u"access.update"_s, u"mengubah akses"_s},
        {u"version_restore"_s, u"memulihkan versi"_s},
        {u"add_items"_s, u"menambah media ke"_s},
        {u"remove_item"_s, u"mengeluarkan media dari"_s},
        {u"invite"_s, u"mengundang"_s},
        {u"update_role"_s, u"mengubah peran"_s},
        {u"api_key.create"_s, u"membuat API key"_s},
        {u"api_key.revoke"_s, u"mencabut API key"_s},
        {u"configure"_s, u"mengatur"_s},
    };
    return labels;
}

const QHash<QString, QString> &entityWords()
{
    // An empty word is deliberate and differs from a missing key: "search" and "api_key" add
    // nothing to the verb, whose phrase already names its object, while an unknown type is shown
    // as its raw key.
    static const QHash<QString, QString> words{
        {u"file"_s, u"file"_s},
        {u"folder"_s, u"folder"_s},
        {u"gallery"_s, u"album"_s},
        {u"share"_s, u"tautan"_s},
        {u"folder_share"_s, u"tautan folder"_s},
        {u"user"_s, u"pengguna"_s},
        {u"search"_s, QString()},
        {u"setting"_s, u"pengaturan"_s},
        {u"api_key"_s, QString()},
    };
    return words;
}

// The icon and the palette colour's name of an action.
std::pair<QString, QString> styleOf(const QString &action)
{
    // The tests run from top to bottom and the first match wins, so their order decides for keys
    // that fit several. "shared_download" contains both "download" and "share" and gets the
    // download style because that test comes first; "revoke_share" falls through to the link
    // style.
    if (action.startsWith(u"upload"_s))
        return {u"cloud_upload"_s, u"info"_s};
    if (action.contains(u"download"_s))
        return {u"download"_s, u"ok"_s};
    if (action.contains(u"delete"_s))
        return {u"delete_outline"_s, u"bad"_s};
    if (action.contains(u"share"_s))
        return {u"link"_s, u"accentCareers"_s};
    if (action.contains(u"ai"_s) || action.contains(u"generate"_s))
        return {u"auto_awesome"_s, u"accentAi"_s};
    if (action.contains(u"index"_s))
        return {u"manage_search"_s, u"accentCenter"_s};
    if (action.contains(u"access"_s) || action.contains(u"role"_s) || action == u"invite"_s)
        return {u"shield"_s, u"warn"_s};
    if (action == u"rename"_s || action == u"move"_s || action == u"tag"_s)
        return {u"edit"_s, u"kraftDark"_s};
    return {u"history"_s, u"muted"_s};
}

QDateTime localTime(const QString &text)
{
    // A text that driveIso() can't turn into a time and one that Qt can't parse both end as an
    // invalid QDateTime, so callers have one check to make with isValid().
    const QDateTime at =
        QDateTime::fromString(driveIso(text).value_or(QString()), Qt::ISODateWithMs);
    return at.isValid() ? at.toLocalTime() : QDateTime();
}

} // namespace

QString driveActionLabel(const QString &action)
{
    const auto &labels = actionLabels();
    // The whole key goes first so that a specific phrase beats a general one: "api_key.create"
    // gives "membuat API key", where its last part alone would give "membuat".
    if (const auto it = labels.constFind(action); it != labels.cend())
        return *it;
    // For example "file.rename" isn't in the table, but its last part "rename" is, giving
    // "mengganti nama". A key without a dot is simply looked up a second time.
    if (const auto it = labels.constFind(action.section(u'.', -1)); it != labels.cend())
        return *it;
    return QString(action).replace(u'_', u' ').replace(u'.', u' ');
}

DriveActivityScreenState::DriveActivityScreenState(QObject *parent) : QObject(parent) {}

QString DriveActivityScreenState::dayLabel(const QString &isoText, QDate today)
{
    const QDateTime at = localTime(isoText);
    if (!at.isValid())
        return u"Lainnya"_s;
    // Counts calendar days in local time, not spans of 24 hours: an entry from 23:50 yesterday is
    // "Kemarin" even ten minutes after midnight. A time in the future gives a negative number and
    // falls through to the full date.
    const qint64 days = at.date().daysTo(today);
    if (days == 0)
        return u"Hari ini"_s;
    if (days == 1)
        return u"Kemarin"_s;
    return QLocale(u"id_ID"_s).toString(at.date(), u"dddd, d MMMM yyyy"_s);
}

void DriveActivityScreenState::load()
{
    core::detach(loadTask(), lcDrive(), "drive activity load");
}

QCoro::Task<> DriveActivityScreenState::loadTask()
{
    // The screen may be destroyed while the request is under way. The guarded pointer must be
    // tested after the wait, on success and on failure, before a member is touched.
    QPointer<DriveActivityScreenState> self(this);
    try {
        const std::vector<Json> entries = co_await DriveApi::instance().activity();
        if (!self)
            co_return;
        // Read once per load, so that all entries are measured against the same day even if
        // midnight passes during the loop.
        const QDate today = core::Clock::instance().now().toLocalTime().date();
        QVariantList rows;
        QString previous;
        bool first = true;
        for (const Json &e : entries) {
            const QString created = core::memberText(e, "createdAt", {});
            const QString day = dayLabel(created, today);
            // Compares with the entry just before, not with all earlier ones. Entries of one day
            // therefore share a header only while they stand together in the service's order.
            if (first || day != previous)
                rows << QVariantMap{{u"header"_s, day.toUpper()}};
            first = false;
            previous = day;
            const QString action = core::memberText(e, "action", {});
            const auto [glyph, tone] = styleOf(action);
            const Json &detail = core::memberOf(e, "detail");
            // The object's name is the first non-empty one of fileName, detail.name and
            // detail.after. If none is there the row keeps an empty object.
            QString object = core::memberText(e, "fileName", {});
            if (object.isEmpty() && detail.is_object())
                object = core::memberText(detail, "name", {});
            if (object.isEmpty() && detail.is_object())
                object = core::memberText(detail, "after", {});
            const QString type = core::memberText(e, "entityType", {});
            const QString entity = entityWords().value(type, type);
            const auto &labels = actionLabels();
            // Looks up the exact key alone and falls back to the raw key, without the steps
            // driveActionLabel() adds. With type "folder", "rename" becomes "mengganti nama
            // folder".
            QString verb = labels.value(action, action);
            if (!entity.isEmpty())
                verb += u' ' + entity;
            const QDateTime at = localTime(created);
            // The row's line is styled text: every part from the service is escaped first.
            rows << QVariantMap{
                {u"glyph"_s, glyph},
                {u"tone"_s, tone},
                {u"actor"_s, core::memberText(e, "actorName", u"Sistem"_s).toHtmlEscaped()},
                {u"action"_s, verb.toHtmlEscaped()},
                {u"object"_s, object.toHtmlEscaped()},
                {u"time"_s, at.isValid() ? at.toString(u"HH:mm"_s) : QString()}};
        }
        // Assigned after the whole loop, so an exception on a bad entry leaves the previous rows
        // in place instead of half a list.
        m_rows = rows;
        m_loaded = true;
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    // Reached on success and on failure alike, since the error is announced by the same signal as
    // the rows.
    Q_EMIT changed();
}

} // namespace velto::drive

#include "moc_drive_activity_screen.cpp"
