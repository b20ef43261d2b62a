#include "features/center/marketing/wa/wa_schedules_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/wa/wa_records.h"

#include <QLoggingCategory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcWa)

namespace velto::center::wa {
namespace {

QString schedulePath(const QString &id, const QString &tail = {})
{
    return u"/wa/schedules/"_s + core::pathSegment(id) + tail;
}

std::vector<FF> scheduleFields(const Options &templates)
{
    const auto select = [](const QString &key, const QString &label, const Options &options) {
        FF f = field(key, label, FT::Select);
        f.required = true;
        f.options = options;
        return f;
    };
    FF name = field(u"name"_s, u"Nama jadwal"_s, FT::Text);
    name.required = true;
    FF cron = field(u"cron_expression"_s, u"Ekspresi cron"_s, FT::Text);
    cron.hint = u"0 8 * * 1-5"_s;
    cron.helper = u"Opsional; menimpa frekuensi bawaan. Format menit jam tanggal bulan hari."_s;
    FF config = field(u"target_config"_s, u"Konfigurasi target (JSON)"_s, FT::Multiline);
    config.helper = u"Opsional, mis. {\"department\":\"Engineering\"}"_s;
    return {name,
            select(u"template_id"_s, u"Template"_s, templates),
            select(u"schedule_type"_s, u"Frekuensi"_s, scheduleFrequencies()),
            cron,
            select(u"target_type"_s, u"Penerima"_s, scheduleTargets()),
            config,
            field(u"is_active"_s, u"Aktif"_s, FT::Toggle)};
}

} // namespace

WaSchedulesTabState::WaSchedulesTabState(QObject *parent)
    : WaSchedulesTabState(CenterApi::instance(), parent)
{}

WaSchedulesTabState::WaSchedulesTabState(CenterApi &api, QObject *parent) : WaTabState(api, parent)
{
    reload();
}

QVariantList WaSchedulesTabState::rows() const
{
    QVariantList out;
    for (const Json &record : m_records)
        out.append(scheduleRow(record));
    return out;
}

QCoro::Task<Json> WaSchedulesTabState::fetch()
{
    CenterApi &api = m_api;
    const QString path = u"/wa/schedules"_s;
    const std::vector<Json> rows = co_await api.list(path);
    co_return Json(rows);
}

void WaSchedulesTabState::apply(Json answer)
{
    m_records = CenterApi::rows(answer);
}

void WaSchedulesTabState::setActive(const QString &id, bool active)
{
    if (id.isEmpty())
        return;
    // The list keeps the stored value until it has reloaded after the change.
    CenterApi &api = m_api;
    const QString path = schedulePath(id, u"/toggle"_s);
    const Json sent{{"is_active", active}};
    QPointer<WaSchedulesTabState> self(this);
    act([&api, path, sent]() -> QCoro::Task<> { co_await api.patch(path, sent); }, std::nullopt,
        [self] { self->reload(); });
}

void WaSchedulesTabState::trigger(const QString &id)
{
    if (id.isEmpty())
        return;
    CenterApi &api = m_api;
    const QString path = schedulePath(id, u"/trigger"_s);
    act(
        [&api, path]() -> QCoro::Task<> {
            const Json empty = Json::object();
            co_await api.post(path, empty);
        },
        u"Broadcast dijalankan"_s, {});
}

void WaSchedulesTabState::remove(const QString &id)
{
    if (id.isEmpty())
        return;
    CenterApi &api = m_api;
    const QString path = schedulePath(id);
    QPointer<WaSchedulesTabState> self(this);
    act([&api, path]() -> QCoro::Task<> { co_await api.del(path); }, std::nullopt,
        [self] { self->reload(); });
}

void WaSchedulesTabState::create()
{
    core::detach(openScheduleForm(Json()), lcWa(), "wa schedule form");
}

void WaSchedulesTabState::edit(const QString &id)
{
    if (id.isEmpty())
        return;
    for (const Json &record : m_records)
        if (fmt::s(core::memberOf(record, "id")) == id) {
            core::detach(openScheduleForm(record), lcWa(), "wa schedule form");
            return;
        }
}

Json WaSchedulesTabState::body(const Json &values)
{
    Json out = Json::object();
    out["name"] = core::memberOf(values, "name");
    out["template_id"] = core::memberOf(values, "template_id");
    out["schedule_type"] = core::memberOf(values, "schedule_type");
    for (const char *key : {"cron_expression", "target_config"}) {
        const std::optional<QString> text = fmt::nn(core::memberOf(values, key));
        out[key] = text ? Json(core::utf8(*text)) : Json();
    }
    out["target_type"] = core::memberOf(values, "target_type");
    const Json &active = core::memberOf(values, "is_active");
    out["is_active"] = active.is_boolean() && active.get<bool>();
    return out;
}

QCoro::Task<> WaSchedulesTabState::openScheduleForm(Json record)
{
    QPointer<WaSchedulesTabState> self(this);
    std::vector<Json> templates;
    try {
        const QString path = u"/wa/templates"_s;
        templates = co_await m_api.list(path);
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self)
        co_return;
    Options options;
    for (const Json &row : templates)
        options.emplace_back(fmt::s(core::memberOf(row, "id")),
                             fmt::s(core::memberOf(row, "name")));
    const bool existing = record.is_object();
    const QString id = existing ? fmt::s(core::memberOf(record, "id")) : QString();
    FormPageState::Spec spec;
    spec.title = existing ? u"Ubah jadwal"_s : u"Jadwal baru"_s;
    spec.fields = scheduleFields(options);
    QPointer<CenterApi> center(&m_api);
    spec.onSubmit = [center, id](Json values) -> QCoro::Task<Json> {
        CenterApi &client = center ? *center : CenterApi::instance();
        const Json sent = body(values);
        if (id.isEmpty()) {
            const QString path = u"/wa/schedules"_s;
            co_await client.post(path, sent);
        } else {
            const QString path = schedulePath(id);
            co_await client.put(path, sent);
        }
        co_return Json(true);
    };
    Json initial = existing ? record
                            : Json{{"schedule_type", "daily"},
                                   {"target_type", "all_employees"},
                                   {"is_active", true}};
    if (existing) {
        // The select holds the id as text, as the options give it.
        initial["template_id"] = core::utf8(fmt::s(core::memberOf(record, "template_id")));
    }
    openForm(new FormPageState(std::move(spec), initial, this));
}

} // namespace velto::center::wa

#include "moc_wa_schedules_state.cpp"
