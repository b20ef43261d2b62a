#include "features/center/marketing/wa/wa_templates_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/wa/wa_records.h"

#include <QLoggingCategory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcWa)

namespace velto::center::wa {

WaTemplatesTabState::WaTemplatesTabState(QObject *parent)
    : WaTemplatesTabState(CenterApi::instance(), parent)
{}

WaTemplatesTabState::WaTemplatesTabState(CenterApi &api, QObject *parent) : WaTabState(api, parent)
{
    reload();
}

QVariantList WaTemplatesTabState::categories() const
{
    return optionList(templateCategories());
}

QVariantList WaTemplatesTabState::rows() const
{
    QVariantList out;
    for (const Json &record : m_records)
        out.append(templateRow(record));
    return out;
}

const Json *WaTemplatesTabState::recordById(const QString &id) const
{
    if (id.isEmpty())
        return nullptr;
    for (const Json &record : m_records)
        if (fmt::s(core::memberOf(record, "id")) == id)
            return &record;
    return nullptr;
}

QCoro::Task<Json> WaTemplatesTabState::fetch()
{
    CenterApi &api = m_api;
    CenterQuery query;
    query.emplace_back(u"category"_s, Json(core::utf8(m_category)));
    const QString path = u"/wa/templates"_s;
    const std::vector<Json> rows = co_await api.list(path, std::move(query));
    co_return Json(rows);
}

void WaTemplatesTabState::apply(Json answer)
{
    m_records = CenterApi::rows(answer);
}

void WaTemplatesTabState::setCategory(const QString &category)
{
    m_category = category;
    Q_EMIT changed();
    reload();
}

void WaTemplatesTabState::generateDefaults()
{
    if (isManager())
        core::detach(runGenerate(), lcWa(), "wa defaults");
}

QCoro::Task<> WaTemplatesTabState::runGenerate()
{
    QPointer<WaTemplatesTabState> self(this);
    try {
        const QString path = u"/wa/templates/generate-defaults"_s;
        const Json empty = Json::object();
        const Json answer = co_await m_api.post(path, empty);
        if (!self)
            co_return;
        const auto count = static_cast<qint64>(
            fmt::number(core::memberOf(CenterApi::map(answer), "inserted_count")).value_or(0));
        Q_EMIT toast(QString::number(count) + u" template bawaan ditambahkan"_s, false);
        reload();
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
    }
}

QVariantMap WaTemplatesTabState::sheet(const QString &id) const
{
    const Json *record = recordById(id);
    if (!record)
        return {};
    QVariantList rows{QVariantMap{
        {u"id"_s, u"preview"_s}, {u"label"_s, u"Pratinjau"_s}, {u"icon"_s, u"visibility"_s}}};
    if (isManager()) {
        rows.append(
            QVariantMap{{u"id"_s, u"edit"_s}, {u"label"_s, u"Ubah"_s}, {u"icon"_s, u"edit"_s}});
        const Json &system = core::memberOf(*record, "is_system");
        if (!(system.is_boolean() && system.get<bool>()))
            rows.append(QVariantMap{{u"id"_s, u"delete"_s},
                                    {u"label"_s, u"Hapus"_s},
                                    {u"icon"_s, u"delete"_s},
                                    {u"danger"_s, true}});
    }
    return {{u"title"_s, fmt::s(core::memberOf(*record, "name"))}, {u"rows"_s, rows}};
}

void WaTemplatesTabState::preview(const QString &id)
{
    if (const Json *record = recordById(id))
        core::detach(runPreview(fmt::s(core::memberOf(*record, "id")),
                                fmt::s(core::memberOf(*record, "name"))),
                     lcWa(), "wa preview");
}

QCoro::Task<> WaTemplatesTabState::runPreview(QString id, QString title)
{
    QPointer<WaTemplatesTabState> self(this);
    try {
        const QString path = u"/wa/templates/"_s + core::pathSegment(id) + u"/preview"_s;
        const Json empty = Json::object();
        const Json answer = co_await m_api.post(path, empty);
        if (self)
            Q_EMIT self->previewReady(title,
                                      fmt::s(core::memberOf(CenterApi::map(answer), "preview")));
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
    }
}

Json WaTemplatesTabState::body(const Json &values, bool withSlug)
{
    Json out = Json::object();
    for (const char *key : {"name", "category", "trigger_type", "body_template"})
        out[key] = core::memberOf(values, key);
    const std::optional<QString> description = fmt::nn(core::memberOf(values, "description"));
    out["description"] = description ? Json(core::utf8(*description)) : Json();
    out["available_variables"] =
        splitVariables(fmt::s(core::memberOf(values, "available_variables")));
    const Json &active = core::memberOf(values, "is_active");
    out["is_active"] = active.is_boolean() && active.get<bool>();
    if (withSlug)
        out["slug"] = core::memberOf(values, "slug");
    return out;
}

void WaTemplatesTabState::openTemplateForm(const Json *record)
{
    const bool system = record && core::memberOf(*record, "is_system").is_boolean() &&
                        core::memberOf(*record, "is_system").get<bool>();
    FF name = field(u"name"_s, u"Nama"_s, FT::Text);
    name.required = true;
    name.readOnly = system;
    FF slug = field(u"slug"_s, u"Slug"_s, FT::Text);
    slug.required = true;
    slug.hint = u"mis. pengingat_tugas"_s;
    FF category = field(u"category"_s, u"Kategori"_s, FT::Select);
    category.required = true;
    category.options = templateCategories();
    FF trigger = field(u"trigger_type"_s, u"Pemicu"_s, FT::Select);
    trigger.required = true;
    trigger.options = triggerTypes();
    FF text = field(u"body_template"_s, u"Isi pesan"_s, FT::Multiline);
    text.required = true;
    text.helper = u"Gunakan variabel seperti {{name}} sesuai daftar variabel."_s;
    FF variables = field(u"available_variables"_s, u"Variabel (pisahkan koma)"_s, FT::Text);
    variables.hint = u"name, project, due_date"_s;

    FormPageState::Spec spec;
    spec.title = record ? u"Ubah template"_s : u"Template baru"_s;
    spec.fields.push_back(name);
    if (!record)
        spec.fields.push_back(slug);
    spec.fields.insert(spec.fields.end(), {category, trigger, text, variables,
                                           field(u"description"_s, u"Deskripsi"_s, FT::Multiline),
                                           field(u"is_active"_s, u"Aktif"_s, FT::Toggle)});

    Json initial;
    QString id;
    if (record) {
        initial = *record;
        QStringList names;
        for (const Json &item : core::memberOf(*record, "available_variables"))
            names.append(fmt::s(item));
        initial["available_variables"] = core::utf8(names.join(u", "_s));
        id = fmt::s(core::memberOf(*record, "id"));
    } else {
        initial = {{"category", "general"}, {"trigger_type", "manual"}, {"is_active", true}};
    }
    QPointer<CenterApi> center(&m_api);
    spec.onSubmit = [center, id](Json values) -> QCoro::Task<Json> {
        CenterApi &client = center ? *center : CenterApi::instance();
        const Json sent = body(values, id.isEmpty());
        if (id.isEmpty()) {
            const QString path = u"/wa/templates"_s;
            co_await client.post(path, sent);
        } else {
            const QString path = u"/wa/templates/"_s + core::pathSegment(id);
            co_await client.put(path, sent);
        }
        co_return Json(true);
    };
    openForm(new FormPageState(std::move(spec), initial, this));
}

QColor WaTemplatesTabState::bubbleColor()
{
    return QColor::fromRgb(core::VeltoColors::isDark() ? 0x144D37 : 0xDCF8C6);
}

void WaTemplatesTabState::create()
{
    if (isManager())
        openTemplateForm(nullptr);
}

void WaTemplatesTabState::edit(const QString &id)
{
    if (const Json *record = recordById(id); record && isManager())
        openTemplateForm(record);
}

void WaTemplatesTabState::remove(const QString &id)
{
    // A template already gone from the list is still deleted by its id: the confirmation named it.
    if (id.isEmpty() || !isManager())
        return;
    const QString path = u"/wa/templates/"_s + core::pathSegment(id);
    CenterApi &api = m_api;
    QPointer<WaTemplatesTabState> self(this);
    act([&api, path]() -> QCoro::Task<> { co_await api.del(path); }, std::nullopt,
        [self] { self->reload(); });
}

} // namespace velto::center::wa

#include "moc_wa_templates_state.cpp"
