/*
 * Keeps the project briefs shown to QML and writes edits back through the API client. Construction
 * starts load(), which fetches the list into an optional vector that briefs() turns into cards on
 * each read. save() checks the sheet's texts and passes them to put(), which starts load() again
 * after a successful write so the list comes from the server. Both requests can resume after the
 * object is gone, so they hold a QPointer and check it before touching a member.
 */
#include "features/ai/ai_briefs_screen.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_clients.h"
#include "features/ai/ai_json.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

using core::Json;
using json::at;

QVariantMap briefCard(const Json &brief)
{
    const QString project = json::text(at(brief, "project")).value_or(QString());
    // The project "*" means every project. The card gets a readable title for it, while the
    // project field keeps "*".
    const bool global = project == u"*"_s;
    QString footer = u"Diperbarui "_s +
                     core::relativeAgo(json::text(at(brief, "updatedAt")).value_or(QString()));
    if (auto by = json::str(at(brief, "updatedBy")))
        footer += u" oleh "_s + *by;
    return {{u"project"_s, project},
            {u"title"_s, global ? u"Semua projek"_s : project},
            {u"global"_s, global},
            {u"content"_s, json::text(at(brief, "content")).value_or(QString())},
            {u"footer"_s, footer},
            {u"accessibleLabel"_s, u"Ubah brief "_s + (global ? u"semua projek"_s : project)}};
}

BriefsState::BriefsState(QObject *parent) : BriefsState(screenApi().client(), parent) {}

BriefsState::BriefsState(core::VovOda &api, QObject *parent) : QObject(parent), m_api(api)
{
    load();
}

BriefsState::~BriefsState() = default;

QVariantList BriefsState::briefs() const
{
    QVariantList out;
    if (m_briefs) {
        for (const Json &b : *m_briefs)
            out.append(briefCard(b));
    }
    return out;
}

void BriefsState::reload()
{
    load();
}

void BriefsState::save(const QString &project, const QString &content)
{
    if (m_saving)
        return;
    const QString name = project.trimmed();
    if (name.isEmpty()) {
        Q_EMIT saveFailed(u"Nama projek wajib diisi."_s);
        return;
    }
    put(Json{{"project", name.toStdString()}, {"content", content.trimmed().toStdString()}});
}

QCoro::Task<> BriefsState::load()
{
    QPointer<BriefsState> self(this);
    m_loading = true;
    Q_EMIT changed();
    try {
        const Json reply = co_await m_api.get(u"/ai/briefs"_s);
        if (!self)
            co_return;
        const Json &list = at(reply, "briefs");
        // A null list is let through. Other non-arrays throw into the handler below, which sets
        // m_error and leaves the briefs from an earlier load in place.
        if (!list.is_null() && !list.is_array())
            throw core::ApiException(0, u"Daftar brief tidak dapat dibaca."_s);
        m_briefs = json::maps(list);
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<> BriefsState::put(Json body)
{
    QPointer<BriefsState> self(this);
    // Read before body is moved into the request. A content of blanks was trimmed to "" by save(),
    // so it counts as a deletion and gets the "dihapus" toast.
    const bool removing = body["content"].get<std::string>().empty();
    m_saving = true;
    Q_EMIT changed();
    try {
        co_await m_api.put(u"/ai/briefs"_s, std::move(body));
        if (!self)
            co_return;
        // Cleared before saved() goes out, so a slot that calls save() again is not turned away by
        // the m_saving check.
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT saved();
        Q_EMIT toast(removing ? u"Brief dihapus."_s : u"Brief disimpan."_s, false);
        load();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT saveFailed(core::friendlyError(e));
    }
}

} // namespace velto::ai

#include "moc_ai_briefs_screen.cpp"
