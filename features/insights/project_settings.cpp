/*
 * Builds the settings form of a project and turns its values into the body that is saved.
 * projectSettingsForm fetches the settings, chooses the fields by the user's rights and hands the
 * form a submit handler, which runs the values through projectSettingsBody before calling the API.
 * The same two rights pick the fields and the keys sent, so a section that was not shown is not
 * written either. The project picker filters the list fetched at the start through hadiroItems and
 * makes no request of its own.
 */
#include "features/insights/project_settings.h"

#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/form/form_page_state.h"
#include "features/insights/insights_api.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::insights {

std::vector<center::PickItem> hadiroItems(const std::vector<Json> &projects, const QString &query)
{
    // Only the name is searched. A project without one is listed while the query is empty, with
    // its id as the title.
    const QString needle = query.toLower();
    std::vector<center::PickItem> out;
    for (const Json &project : projects) {
        const QString name = textAt(project, "nama_proyek");
        if (!needle.isEmpty() && !name.toLower().contains(needle))
            continue;
        const QString id = textAt(project, "id_proyek");
        out.push_back({id, name.isEmpty() ? id : name, u"ID "_s + id, {}});
    }
    return out;
}

Json projectSettingsBody(const Json &values, bool editSettings, bool manageBudget)
{
    // A key left out differs from a key set to null: the first is not mentioned to the server, the
    // second empties the value.
    Json body = Json::object();
    if (editSettings) {
        const std::optional<QString> id =
            center::fmt::nn(core::memberOf(values, "absensi_project_id"));
        // toLongLong sets this only if the entire text is a number that fits: "12" is sent as the
        // number 12, "12a" stays a text, and no id gives null.
        bool whole = false;
        const qint64 number = id ? id->toLongLong(&whole) : 0;
        body["absensi_project_id"] = !id ? Json() : whole ? Json(number) : Json(core::utf8(*id));
        body["weekly_report"] = flag(values, "weekly_report");
    }
    if (manageBudget) {
        body["contract_value"] = core::memberOf(values, "contract_value");
        body["budget_amount"] = core::memberOf(values, "budget_amount");
        const std::optional<QString> notes =
            center::fmt::nn(core::memberOf(values, "budget_notes"));
        body["budget_notes"] = notes ? Json(core::utf8(*notes)) : Json();
    }
    return body;
}

QCoro::Task<center::FormPageState *> projectSettingsForm(InsightsApi &api, QString projectId,
                                                         Json can, QObject *parent)
{
    // Taken before the first co_await, since the parent can be destroyed while the requests run.
    // The id and the rights are parameters by value, so the coroutine keeps its own copies.
    QPointer<QObject> owner(parent);
    const bool editSettings = flag(can, "edit_settings");
    const bool manageBudget = flag(can, "manage_budget");
    // Not caught here: a failure reaches whoever awaits this task, and no form is made.
    const Json settings = co_await api.projectSettings(projectId);
    std::vector<Json> projects;
    if (editSettings) {
        try {
            projects = co_await api.absensiProjects();
        } catch (...) {
            // Without the list the link is typed by hand.
        }
    }
    // Checked after the last co_await, just before the form is built. Callers must expect a null
    // form.
    if (!owner)
        co_return nullptr;

    using center::FF;
    using center::field;
    using center::FT;
    const std::optional<QString> currentId =
        center::fmt::nn(core::memberOf(settings, "absensi_project_id"));
    // Stays unset when the list failed to load or no longer holds the linked project.
    std::optional<QString> currentLabel;
    for (const Json &project : projects)
        if (currentId && textAt(project, "id_proyek") == *currentId) {
            currentLabel = textAt(project, "nama_proyek");
            break;
        }
    std::vector<FF> fields;
    // An empty list, whether it failed or has no entries, leads to the typed field, as a picker
    // would have nothing to offer.
    if (editSettings && !projects.empty()) {
        FF link = field(u"absensi_project_id"_s, u"Projek di Hadiro"_s, FT::Pick);
        link.labelKey = u"absensi_project_label"_s;
        link.helper = u"Dipakai untuk rekap kehadiran tim di dashboard."_s;
        auto picker = std::make_shared<center::PickerSpec>();
        picker->title = u"Projek Hadiro"_s;
        picker->allowClear = true;
        // The list is moved out of projects and shared with the search handler, which outlives
        // this function. Code below must not read projects again.
        auto list = std::make_shared<const std::vector<Json>>(std::move(projects));
        picker->search = [list](QString query) -> QCoro::Task<std::vector<center::PickItem>> {
            co_return hadiroItems(*list, query);
        };
        link.onPick = std::move(picker);
        fields.push_back(std::move(link));
    } else if (editSettings) {
        FF link = field(u"absensi_project_id"_s, u"ID projek Hadiro"_s, FT::Text);
        link.hint = u"mis. 12"_s;
        link.helper = u"Kosongkan bila projek tidak memakai Hadiro."_s;
        fields.push_back(std::move(link));
    }
    if (editSettings) {
        FF report = field(u"weekly_report"_s, u"Laporan mingguan otomatis"_s, FT::Toggle);
        report.helper =
            u"PDF dibuat tiap Senin 07:00 WIB untuk minggu sebelumnya (tanpa angka keuangan)."_s;
        fields.push_back(std::move(report));
    }
    if (manageBudget) {
        FF contract = field(u"contract_value"_s, u"Nilai kontrak"_s, FT::Money);
        contract.section = u"Anggaran"_s;
        fields.push_back(std::move(contract));
        fields.push_back(field(u"budget_amount"_s, u"Anggaran biaya"_s, FT::Money));
        fields.push_back(field(u"budget_notes"_s, u"Catatan anggaran"_s, FT::Multiline));
    }

    Json initial = center::CenterApi::map(settings);
    // The id is put in as text, whatever type the server sent, to suit both the picker and the
    // typed field. The label falls back to the id, so an unlisted project 12 shows as "12" rather
    // than blank.
    initial["absensi_project_id"] = currentId ? Json(core::utf8(*currentId)) : Json();
    const std::optional<QString> label = currentLabel ? currentLabel : currentId;
    initial["absensi_project_label"] = label ? Json(core::utf8(*label)) : Json();

    center::FormPageState::Spec spec;
    spec.title = u"Pengaturan projek"_s;
    spec.fields = std::move(fields);
    // The submit handler runs after this coroutine has ended, so it holds a pointer to the API,
    // which must live as long as the form.
    InsightsApi *facade = &api;
    spec.onSubmit = [facade, projectId, editSettings,
                     manageBudget](Json values) -> QCoro::Task<Json> {
        Json body = projectSettingsBody(values, editSettings, manageBudget);
        co_await facade->saveProjectSettings(projectId, std::move(body));
        co_return Json(true);
    };
    co_return new center::FormPageState(std::move(spec), initial, owner.data());
}

} // namespace velto::insights
