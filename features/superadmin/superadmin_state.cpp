/*
 * Loads the console's data and carries out its changes, over both the main API and the Center API.
 * SuperadminLoad picks the requests by its kind, numbers each load with a generation so that
 * outdated ones can be dropped, and keeps the last answer in m_data. SuperadminActions runs each
 * change as a detached coroutine that sets busy, sends the request, clears busy and then emits one
 * signal for the outcome. Both turn failures into text for the user, with roleError() covering the
 * Center calls.
 */
#include "features/superadmin/superadmin_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/superadmin/superadmin_api.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSuperadmin, "velto.superadmin")

using namespace Qt::Literals::StringLiterals;

namespace velto::superadmin {

namespace {

QVariantList variants(const std::vector<core::Json> &rows)
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(rows.size()));
    for (const auto &row : rows)
        list.append(core::toVariant(row));
    return list;
}

// Anything but an object becomes an empty map, so readers find missing keys instead of a value of
// another type.
QVariantMap mapOf(const core::Json &value)
{
    return value.is_object() ? core::toVariant(value).toMap() : QVariantMap();
}

// These kinds are fetched from the Center API, so their failures are worded by roleError() instead
// of the general text.
bool isCenterKind(const QString &kind)
{
    return kind == u"roles" || kind == u"role" || kind == u"approvals" || kind == u"modules" ||
           kind == u"candidates";
}

// Rethrows the stored failure to sort it by type. 0 stands for a failure that carries no status,
// such as the invalid_argument of an unknown kind.
int statusOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const core::ApiException &error) {
        return error.status();
    } catch (const center::CenterError &error) {
        return error.status();
    } catch (...) {
        return 0;
    }
}

} // namespace

SuperadminLoad::SuperadminLoad(QObject *parent) : QObject(parent)
{
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(kSearchDelayMs);
    connect(&m_searchTimer, &QTimer::timeout, this, &SuperadminLoad::load);
}

void SuperadminLoad::load()
{
    start(false);
}

void SuperadminLoad::reload(bool quiet)
{
    // Quiet counts only once an answer has arrived. Before that there is no earlier state to keep,
    // so a failure has to be shown.
    start(quiet && m_loaded);
}

// Each call restarts the timer, so a burst of typing leads to one load after the last change.
// m_arg changes at once, so a load() or reload() before the timer fires already uses the new text.
void SuperadminLoad::search(const QString &text)
{
    m_searchTimer.stop();
    m_arg = text.trimmed();
    // Length is measured after trimming: "a " counts as one character and clears the list without
    // a request. Other kinds search with any text, even an empty one.
    if (m_kind == u"candidates" && m_arg.size() < 2) {
        // A newer load number drops any search still on its way.
        ++m_load.generation;
        m_load.loading = false;
        m_data = QVariantList();
        Q_EMIT changed();
        return;
    }
    m_searchTimer.start();
}

// Stops both a search still waiting on the timer and a load under way, whose generation no longer
// matches when it returns. Data already shown stays.
void SuperadminLoad::cancel()
{
    m_searchTimer.stop();
    ++m_load.generation;
    if (m_load.loading) {
        m_load.loading = false;
        Q_EMIT changed();
    }
}

void SuperadminLoad::start(bool quiet)
{
    // Read before begin() starts the new load, so that a failed quiet load can hand back the
    // failure that stood before it.
    const QVariantMap kept = m_load.failure;
    const int generation = m_load.begin();
    Q_EMIT changed();
    // The failure handler runs later, when m_kind may have changed, so it works with the kind this
    // load was started for.
    const QString kind = m_kind;
    core::detach(core::settleLoad(
                     this, m_load, generation, fetch(kind, m_arg),
                     [this](QVariant answer) {
                         m_data = std::move(answer);
                         m_loaded = true;
                         Q_EMIT answered();
                     },
                     [this, quiet, kept, kind](const std::exception_ptr &failure) {
                         // A quiet poll that fails keeps the last state and shows no error.
                         if (quiet)
                             return kept;
                         // Old matches would look like results for the new search text, so a
                         // failed search empties the list. Other kinds keep their last data beside
                         // the error.
                         if (kind == u"users" || kind == u"candidates")
                             m_data = QVariantList();
                         return QVariantMap{
                             {u"message"_s, isCenterKind(kind)
                                                ? SuperadminActions::roleError(failure)
                                                : core::friendlyError(failure)},
                             {u"status"_s, statusOf(failure)}};
                     }),
                 lcSuperadmin(), "superadmin load");
}

// Maps a kind to its requests and the shape of its answer: flags give shared records, lists give a
// QVariantList, and single objects, preview and role give a map. arg is the search text, user or
// role id, and is ignored by the other kinds. Parameters are taken by value because the coroutine
// outlives the call.
QCoro::Task<QVariant> SuperadminLoad::fetch(QString kind, QString arg)
{
    auto &api = SuperadminApi::instance();
    auto &center = center::CenterApi::instance();
    if (kind == u"flags") {
        std::vector<core::Json> rows = co_await api.features();
        // The records stay JSON behind a shared pointer, so the list model can convert just the
        // rows it shows.
        co_return QVariant::fromValue(
            FlagRecords{std::make_shared<const std::vector<core::Json>>(std::move(rows))});
    }
    if (kind == u"options")
        co_return mapOf(co_await api.options());
    if (kind == u"audit")
        co_return variants(co_await api.audit());
    if (kind == u"users")
        co_return variants(co_await api.users(arg));
    if (kind == u"preview") {
        // Both at once; either failing fails the preview, but both are awaited to the end.
        auto preview = api.preview(arg);
        // QCoro tasks start when called, so this request is under way before the first one is
        // awaited.
        auto flags = api.features();
        core::Json answer;
        std::exception_ptr failure;
        try {
            answer = co_await std::move(preview);
        } catch (...) {
            // The failure is stored because co_await is not allowed inside a catch block, and the
            // flags request still has to be awaited. If both fail, the flags failure is the one
            // thrown, since its await comes before the rethrow.
            failure = std::current_exception();
        }
        const std::vector<core::Json> list = co_await std::move(flags);
        if (failure)
            std::rethrow_exception(failure);
        co_return QVariantMap{{u"preview"_s, mapOf(answer)}, {u"flags"_s, variants(list)}};
    }
    if (kind == u"whatsapp") {
        const QString path = u"/superadmin/whatsapp"_s;
        const core::Json state = co_await core::VovOda::instance().get(path);
        co_return mapOf(state);
    }
    if (kind == u"roles" || kind == u"modules") {
        const QString path = kind == u"roles" ? u"/admin/roles"_s : u"/modules"_s;
        const std::vector<core::Json> rows = co_await center.list(path);
        co_return variants(rows);
    }
    if (kind == u"approvals") {
        const QString path = u"/admin/approval-assignments"_s;
        const core::Json answer = co_await center.obj(path);
        co_return mapOf(answer);
    }
    if (kind == u"candidates") {
        // Asks for the first 10 matches only; a more precise search text is the way to reach
        // others.
        const center::CenterQuery query{{u"search"_s, core::Json(arg.toStdString())},
                                        {u"per_page"_s, core::Json(10)}};
        const QString path = u"/admin/users"_s;
        const center::CenterPage page = co_await center.page(path, query);
        co_return variants(page.rows);
    }
    if (kind == u"role") {
        const QString detailPath = u"/admin/roles/"_s + core::pathSegment(arg);
        const core::Json detail = co_await center.obj(detailPath);
        QVariantMap descriptions;
        // The catalogue is optional and has its own try block: its failure leaves the descriptions
        // gathered so far, while a failure of the detail or member request fails the whole load.
        try {
            const QString catalogue = u"/admin/permissions"_s;
            const std::vector<core::Json> groups = co_await center.list(catalogue);
            for (const auto &group : groups) {
                const auto found = group.find("permissions");
                if (found == group.end() || !found->is_array())
                    continue;
                for (const auto &permission : *found) {
                    if (!permission.is_object())
                        continue;
                    const QVariantMap row = core::toVariant(permission).toMap();
                    descriptions[core::variantText(row, u"id"_s)] =
                        row.value(u"description"_s).toString();
                }
            }
        } catch (const std::exception &error) {
            // Without the catalogue each permission shows its bare id.
            qCDebug(lcSuperadmin) << "permission catalogue:" << error.what();
        }
        // Members come as a single page of up to 100 rows.
        const center::CenterQuery query{{u"role"_s, core::Json(arg.toStdString())},
                                        {u"per_page"_s, core::Json(100)}};
        const QString usersPath = u"/admin/users"_s;
        const center::CenterPage members = co_await center.page(usersPath, query);
        co_return QVariantMap{{u"detail"_s, mapOf(detail)},
                              {u"descriptions"_s, descriptions},
                              {u"members"_s, variants(members.rows)}};
    }
    throw std::invalid_argument("unknown superadmin load kind");
}

SuperadminActions::SuperadminActions(QObject *parent) : QObject(parent) {}

// Callers clear busy before they emit the outcome. gateway() ignores calls while busy, so a
// handler that starts the next action at once would otherwise be turned away.
void SuperadminActions::setBusy(bool busy, const QString &action)
{
    m_busy = busy;
    m_action = busy ? action : QString();
    Q_EMIT busyChanged();
}

// A 403 from Center gets a text naming the missing permission, other Center errors show their own
// message, and the rest fall back to the general wording.
QString SuperadminActions::roleError(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const center::CenterError &error) {
        if (error.status() == 403)
            return u"Akun Center Anda belum punya izin admin peran (admin:roles:view)."_s;
        return error.message();
    } catch (...) {
        return core::friendlyError(failure);
    }
}

void SuperadminActions::saveFlag(const QString &key, const QVariantMap &body)
{
    core::detach(runSave(key, body), lcSuperadmin(), "flag save");
}

QCoro::Task<> SuperadminActions::runSave(QString key, QVariantMap body)
{
    // The object may be destroyed during the request, so it is checked after the await, on success
    // and on failure, before any member is touched.
    const QPointer<SuperadminActions> self(this);
    setBusy(true);
    try {
        core::Json json = core::fromVariant(body);
        co_await SuperadminApi::instance().save(key, std::move(json));
        if (!self)
            co_return;
        setBusy(false);
        Q_EMIT saved();
    } catch (const core::ApiException &error) {
        if (!self)
            co_return;
        setBusy(false);
        // The server wants a confirmation first. The signal carries the same body with confirm set
        // to true, ready to be passed to saveFlag() again once the user agrees.
        if (error.status() == 409 && error.code() == u"confirm_required"_s) {
            QVariantMap again = body;
            again[u"confirm"_s] = true;
            Q_EMIT confirmRequired(error.message(), again);
        } else {
            Q_EMIT failed(error.message());
        }
    }
}

void SuperadminActions::gateway(const QString &action)
{
    if (m_busy)
        return;
    // The action becomes part of the request path, so only these three names get through; another
    // one is ignored without a signal.
    static const QStringList actions{u"connect"_s, u"reset-pairing"_s, u"logout"_s};
    if (!actions.contains(action))
        return;
    core::detach(runGateway(action), lcSuperadmin(), "gateway action");
}

QCoro::Task<> SuperadminActions::runGateway(QString action)
{
    const QPointer<SuperadminActions> self(this);
    setBusy(true, action);
    try {
        const QString path = u"/superadmin/whatsapp/"_s + action;
        core::Json empty = core::Json::object();
        const core::Json state = co_await core::VovOda::instance().post(path, std::move(empty));
        if (!self)
            co_return;
        setBusy(false);
        Q_EMIT gatewayChanged(mapOf(state));
    } catch (...) {
        if (!self)
            co_return;
        setBusy(false);
        Q_EMIT failed(core::friendlyError(std::current_exception()));
    }
}

void SuperadminActions::assignRole(const QVariantMap &member, const QString &moduleId,
                                   const QString &roleId, const QString &roleName)
{
    // The member record nests the person under "user". The success text is composed now and
    // emitted only if the request succeeds; without a full name it says "Pengguna".
    const QVariantMap user = member.value(u"user"_s).toMap();
    const QString name = user.value(u"full_name"_s).toString();
    const QVariantList entries{QVariantMap{{u"module_id"_s, moduleId}, {u"role_id"_s, roleId}}};
    core::detach(runRoles(core::variantText(user, u"id"_s), entries,
                          (name.isEmpty() ? u"Pengguna"_s : name) + u" kini memegang peran "_s +
                              roleName + u'.'),
                 lcSuperadmin(), "role assign");
}

void SuperadminActions::withdrawRole(const QVariantMap &member, const QStringList &modules,
                                     const QString &name)
{
    // With no modules there is nothing to withdraw, so no request is sent and no signal follows.
    if (modules.isEmpty())
        return;
    QVariantList entries;
    // One entry per module, each with a null role: modules m1 and m2 give two entries that clear
    // the role in both through a single request.
    for (const QString &module : modules)
        entries.append(
            QVariantMap{{u"module_id"_s, module}, {u"role_id"_s, QVariant::fromValue(nullptr)}});
    const QVariantMap user = member.value(u"user"_s).toMap();
    core::detach(
        runRoles(core::variantText(user, u"id"_s), entries, u"Peran dicabut dari "_s + name + u'.'),
        lcSuperadmin(), "role withdraw");
}

// Shared by assigning and withdrawing, which differ only in their entries and success text. The
// reply's content is not used; roleChanged() just carries the text prepared by the caller.
QCoro::Task<> SuperadminActions::runRoles(QString userId, QVariantList moduleRoles, QString done)
{
    const QPointer<SuperadminActions> self(this);
    setBusy(true);
    try {
        core::Json body = core::Json::object();
        body["module_roles"] = core::fromVariant(moduleRoles);
        const QString path = u"/admin/users/"_s + core::pathSegment(userId) + u"/roles"_s;
        co_await center::CenterApi::instance().put(path, std::move(body));
        if (!self)
            co_return;
        setBusy(false);
        Q_EMIT roleChanged(done);
    } catch (...) {
        if (!self)
            co_return;
        setBusy(false);
        Q_EMIT failed(roleError(std::current_exception()));
    }
}

} // namespace velto::superadmin
