/*
 * Backs the API key screen with two pieces of state: the key list and scope catalogue, which one
 * load fetches together, and a draft of scopes and expiry day that the form edits. Creating a key
 * sends a snapshot of the draft; an accepted revoke loads the list again. The network work runs in
 * detached coroutines that take a QPointer to the object first and test it after awaiting, since
 * the object may be destroyed while a request runs. Load failures end in the error text, failures
 * of the other requests in a toast.
 */
#include "features/drive/drive_api_keys.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/ui/sensitive_clipboard.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

// The catalogue starts as an empty object, the same shape loadTask() falls back to, so scopes()
// gives no rows until an answer has come.
DriveApiKeysState::DriveApiKeysState(QObject *parent) : QObject(parent), m_scopes(Json::object())
{
    startDraft();
}

QVariantList DriveApiKeysState::keys() const
{
    QVariantList out;
    // No list yet looks the same as an empty list here; loaded() tells the two apart.
    if (!m_keys)
        return out;
    for (const Json &k : *m_keys) {
        QStringList scopes;
        const Json &list = core::memberOf(k, "scopes");
        if (list.is_array()) {
            for (const Json &s : list)
                scopes << core::textOf(s);
        }
        // A revocation outranks the last use: a key with both times reads "Dicabut" with its date,
        // not "Dipakai".
        const auto revoked = core::memberText(k, "revoked_at");
        const auto used = core::memberText(k, "last_used_at");
        QString when;
        if (revoked)
            when = u"Dicabut "_s + core::formatDate(driveIso(revoked).value_or(QString()));
        else if (used)
            when = u"Dipakai "_s + core::relativeTime(driveIso(used).value_or(QString()));
        else
            when = u"Belum pernah dipakai"_s;
        out << QVariantMap{
            {u"id"_s, core::memberText(k, "id", {})},
            {u"name"_s, core::memberText(k, "name", {})},
            {u"detail"_s, core::memberText(k, "key_prefix", {}) + u"… · "_s + scopes.join(u", "_s)},
            {u"when"_s, when},
            {u"revoked"_s, revoked.has_value()}};
    }
    return out;
}

QVariantList DriveApiKeysState::scopes() const
{
    QVariantList out;
    for (const auto &[name, description] : m_scopes.items()) {
        const QString scope = QString::fromStdString(name);
        out << QVariantMap{{u"name"_s, scope},
                           {u"description"_s, core::textOf(description)},
                           {u"chosen"_s, m_chosen.contains(scope)},
                           {u"allowed"_s, m_maxScopes.contains(scope)}};
    }
    return out;
}

QString DriveApiKeysState::expiryLabel() const
{
    if (!m_expiry)
        return u"Tanpa kedaluwarsa"_s;
    return u"Kedaluwarsa "_s +
           core::formatDate(QDateTime(*m_expiry, QTime(0, 0)).toString(Qt::ISODate));
}

void DriveApiKeysState::load()
{
    core::detach(loadTask(), lcDrive(), "drive api keys load");
}

QCoro::Task<> DriveApiKeysState::loadTask()
{
    QPointer<DriveApiKeysState> self(this);
    try {
        // QCoro tasks start when they are called, so both requests are under way before the first
        // await and the waits overlap.
        auto keysTask = DriveApi::instance().apiKeys();
        auto scopesTask = DriveApi::instance().apiKeyScopes();
        std::vector<Json> keys = co_await std::move(keysTask);
        const Json catalogue = co_await std::move(scopesTask);
        if (!self)
            co_return;
        // Stored after both answers are in: if either request fails, the old keys, scopes and
        // grants stay and just the error changes.
        m_keys = std::move(keys);
        const Json &scopes = core::memberOf(catalogue, "scopes");
        m_scopes = scopes.is_object() ? scopes : Json::object();
        const Json &max = core::memberOf(catalogue, "maxScopes");
        // Without a list of grants just "read" may be ticked. A list that is present replaces this
        // fallback, so an empty one allows no scope.
        m_maxScopes = {u"read"_s};
        if (max.is_array()) {
            m_maxScopes.clear();
            for (const Json &s : max)
                m_maxScopes << core::textOf(s);
        }
        m_error.clear();
        Q_EMIT draftChanged();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    // Sent after success and failure alike, because the error text shares this signal with the
    // keys.
    Q_EMIT changed();
}

void DriveApiKeysState::startDraft()
{
    m_chosen = {u"read"_s};
    m_expiry.reset();
    Q_EMIT draftChanged();
}

void DriveApiKeysState::setScope(const QString &scope, bool chosen)
{
    // A scope the role may not grant keeps its state ("read" stays chosen).
    if (!m_maxScopes.contains(scope))
        return;
    // Removing first keeps a scope ticked twice from being sent twice; a scope ticked again moves
    // to the end.
    m_chosen.removeAll(scope);
    if (chosen)
        m_chosen << scope;
    Q_EMIT draftChanged();
}

void DriveApiKeysState::setExpiry(const QString &day)
{
    // Text that is not a valid ISO day, such as "2025-02-30", clears the expiry just as an empty
    // text does.
    const QDate date = QDate::fromString(day, Qt::ISODate);
    if (date.isValid())
        m_expiry = date;
    else
        m_expiry.reset();
    Q_EMIT draftChanged();
}

QString DriveApiKeysState::expiryDay(int daysAhead) const
{
    // Counted from the local calendar day, so on 2025-01-01 a value of 90 gives "2025-04-01".
    return core::Clock::instance().now().toLocalTime().date().addDays(daysAhead).toString(
        Qt::ISODate);
}

void DriveApiKeysState::create(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    std::optional<QString> expiresAt;
    // The picked day means its first local moment, sent in UTC: at UTC+7, 2025-03-10 becomes
    // "2025-03-09T17:00:00.000Z".
    if (m_expiry)
        expiresAt = QDateTime(*m_expiry, QTime(0, 0)).toUTC().toString(Qt::ISODateWithMs);
    // The scopes and expiry go in by value, so edits to the draft during the request do not alter
    // it.
    core::detach(createTask(trimmed, m_chosen, expiresAt), lcDrive(), "drive api key create");
}

QCoro::Task<> DriveApiKeysState::createTask(QString name, QStringList scopes,
                                            std::optional<QString> expiresAt)
{
    QPointer<DriveApiKeysState> self(this);
    try {
        const Json reply = co_await DriveApi::instance().createApiKey(name, scopes, expiresAt);
        if (!self)
            co_return;
        // Handed to the dialog only: the key is never kept here.
        Q_EMIT created(core::memberText(reply, "key", {}));
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

void DriveApiKeysState::askRevoke(const QString &id)
{
    if (!m_keys)
        return;
    // The signal hands the id back for the view to pass to revoke(); an id that is not in the
    // loaded list asks nothing.
    for (const Json &k : *m_keys) {
        if (core::memberText(k, "id", {}) == id)
            Q_EMIT confirmRequested(id, u"\""_s + core::memberText(k, "name", {}) +
                                            u"\" langsung tidak bisa dipakai."_s);
    }
}

void DriveApiKeysState::revoke(const QString &id)
{
    core::detach(revokeTask(id), lcDrive(), "drive api key revoke");
}

QCoro::Task<> DriveApiKeysState::revokeTask(QString id)
{
    QPointer<DriveApiKeysState> self(this);
    try {
        co_await DriveApi::instance().revokeApiKey(id);
        // The revoked flag and its date come from the server, so the list is fetched again instead
        // of being patched here.
        if (self)
            load();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

void DriveApiKeysState::copyKey(const QString &key)
{
    // A key opens the user's drive to whoever holds it: kept out of clipboard histories and
    // taken off the clipboard again after a while.
    core::SensitiveClipboard::instance().copy(key);
    Q_EMIT toast(u"Key disalin"_s, false);
}

} // namespace velto::drive

#include "moc_drive_api_keys.cpp"
