/*
 * Loads the share links, turns them into display rows and handles copying and revoking. The reply
 * stays in m_rows as JSON and rows() builds the texts anew on each read, so changed() is enough to
 * refresh the view. Revoking takes two steps: askRevoke emits the question, then the view calls
 * revoke, which loads the list again on success. The requests are detached coroutines that check a
 * QPointer before they touch the object after a wait.
 */
#include "features/drive/drive_shares_screen.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

// Gives null before the first load and for an unknown id. The result points into the vector, so it
// must not be used after a co_await, when a load may have replaced the rows.
const Json *rowOf(const std::optional<std::vector<Json>> &rows, const QString &id)
{
    if (!rows)
        return nullptr;
    for (const Json &r : *rows)
        if (core::memberText(r, "id", {}) == id)
            return &r;
    return nullptr;
}

} // namespace

DriveSharesScreenState::DriveSharesScreenState(QObject *parent) : QObject(parent) {}

bool DriveSharesScreenState::canShowAll() const
{
    return DriveApi::instance().role() == u"admin"_s;
}

QVariantList DriveSharesScreenState::rows() const
{
    QVariantList out;
    if (!m_rows)
        return out;
    for (const Json &r : *m_rows) {
        const Json &pin = core::memberOf(r, "hasPin");
        // A PIN counts as set whether the flag comes as true or as the number 1.
        const bool hasPin =
            (pin.is_boolean() && pin.get<bool>()) || (pin.is_number() && pin.get<double>() == 1);
        const auto expires = core::memberText(r, "expiresAt");
        QString subtitle =
            core::memberText(r, "visibility", {}) == u"public"_s ? u"Publik"_s : u"Workspace"_s;
        if (hasPin)
            subtitle += u" · PIN"_s;
        subtitle +=
            u" · "_s + core::memberText(r, "uses", u"0"_s) + u" akses · kedaluwarsa "_s +
            (expires ? core::formatDate(driveIso(expires).value_or(QString()), true) : u"—"_s);
        // The creator's line appears only in the list of all users' links.
        if (const auto creator = core::memberText(r, "creatorName"); m_all && creator)
            subtitle += u"\noleh "_s + *creator;
        out << QVariantMap{{u"id"_s, core::memberText(r, "id", {})},
                           {u"folder"_s, core::memberText(r, "kind", {}) == u"folder"_s},
                           {u"name"_s, core::memberText(r, "name", {})},
                           {u"subtitle"_s, subtitle},
                           {u"url"_s, core::memberText(r, "url", {})}};
    }
    return out;
}

void DriveSharesScreenState::load()
{
    core::detach(loadTask(), lcDrive(), "drive shares load");
}

QCoro::Task<> DriveSharesScreenState::loadTask()
{
    // Each load takes the next number: if load 1 still waits when load 2 starts, m_loadSeq is 2
    // and the outcome of load 1, rows or error, is dropped.
    const int seq = ++m_loadSeq;
    QPointer<DriveSharesScreenState> self(this);
    try {
        std::vector<Json> rows = co_await DriveApi::instance().shares(m_all);
        // A switch of "Semua" while this ran asked again: only the newest answer shows.
        if (!self || seq != m_loadSeq)
            co_return;
        m_rows = std::move(rows);
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self || seq != m_loadSeq)
            co_return;
        // m_rows is left alone, so a failed reload keeps the earlier list beside the error.
        m_error = core::friendlyError(e);
    }
    Q_EMIT changed();
}

void DriveSharesScreenState::setAll(bool all)
{
    if (!canShowAll() || all == m_all)
        return;
    m_all = all;
    // With neither rows nor error, loading() turns true, and the links of the former scope are
    // gone while the new request runs.
    m_rows.reset();
    m_error.clear();
    Q_EMIT changed();
    load();
}

void DriveSharesScreenState::copy(const QString &url)
{
    QGuiApplication::clipboard()->setText(url);
    Q_EMIT toast(u"Tautan disalin"_s, false);
}

void DriveSharesScreenState::askRevoke(const QString &id)
{
    const Json *row = rowOf(m_rows, id);
    if (!row)
        return;
    Q_EMIT confirmRequested(id, u"Tautan untuk \""_s + core::memberText(*row, "name", {}) +
                                    u"\" langsung tidak bisa dibuka lagi."_s);
}

void DriveSharesScreenState::revoke(const QString &id)
{
    core::detach(revokeTask(id), lcDrive(), "drive share revoke");
}

QCoro::Task<> DriveSharesScreenState::revokeTask(QString id)
{
    const Json *row = rowOf(m_rows, id);
    if (!row)
        co_return;
    // Read before the wait, while row is still valid.
    const bool folder = core::memberText(*row, "kind", {}) == u"folder"_s;
    QPointer<DriveSharesScreenState> self(this);
    try {
        co_await DriveApi::instance().revokeShare(id, folder);
        if (!self)
            co_return;
        Q_EMIT toast(u"Tautan dicabut"_s, false);
        // loadTask handles std::exception itself, so a failed reload ends in m_error and is not
        // reported as a failed revoke.
        co_await loadTask();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

} // namespace velto::drive

#include "moc_drive_shares_screen.cpp"
