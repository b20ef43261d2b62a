/*
 * Builds the field list of the compliance form and converts between an item's JSON, the form's
 * values and the request body. The reminder days are the part that changes shape:
 * complianceInitial() turns the list into text for a text field and complianceBody() parses it
 * back. The pickers also bring display names along, which the body drops again. renewStartDate()
 * is separate date arithmetic for the renewal.
 */
#include "features/insights/compliance_form.h"

#include "core/json_text.h"
#include "features/center/crm/crm_records.h"
#include "features/center/letters/letter_pickers.h"
#include "features/insights/compliance_vocab.h"
#include "features/insights/insights_api.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::FF;
using velto::center::field;
using velto::center::FT;
using velto::core::Json;

namespace velto::insights {

// The keys given here are the names complianceInitial() fills and complianceBody() sends, so
// renaming one means changing it in all three places.
std::vector<FF> complianceFields(bool finance, center::CenterApi &api)
{
    std::vector<FF> out;
    FF kind = field(u"kind"_s, u"Jenis"_s, FT::Select);
    kind.required = true;
    kind.options = complianceKinds();
    out.push_back(kind);
    FF title = field(u"title"_s, u"Judul"_s, FT::Text);
    title.required = true;
    title.hint = u"mis. Kontrak Konsultan Pengawas Jalan Lingkar"_s;
    out.push_back(title);
    FF due = field(u"due_date"_s, u"Jatuh tempo"_s, FT::Date);
    due.required = true;
    out.push_back(due);
    FF category = field(u"category"_s, u"Kategori"_s, FT::Select);
    category.options = complianceCategories();
    category.helper = u"Kosongkan agar ditentukan otomatis dari jenis."_s;
    out.push_back(category);
    out.push_back(field(u"start_date"_s, u"Tanggal mulai"_s, FT::Date));
    FF reference = field(u"reference_number"_s, u"Nomor referensi"_s, FT::Text);
    reference.hint = u"No. kontrak / sertifikat / izin"_s;
    out.push_back(reference);
    out.push_back(field(u"issuer"_s, u"Penerbit"_s, FT::Text));
    FF holder = field(u"holder"_s, u"Pemegang"_s, FT::Text);
    holder.hint = u"Perusahaan atau tenaga ahli"_s;
    out.push_back(holder);
    FF client = field(u"client_id"_s, u"Klien"_s, FT::Pick);
    client.onPick = center::crm::clientPicker(api, true);
    // The picker's readable name lives under this second key. complianceBody() erases it, as it
    // does project_name; a new picker field needs the same.
    client.labelKey = u"client_name"_s;
    out.push_back(client);
    FF project = field(u"project_id"_s, u"Projek"_s, FT::Pick);
    project.onPick = center::letters::pickers::centerProject(api);
    project.labelKey = u"project_name"_s;
    out.push_back(project);
    if (finance)
        out.push_back(field(u"amount"_s, u"Nilai"_s, FT::Money));
    FF owner = field(u"owner_role"_s, u"Penanggung jawab"_s, FT::Select);
    owner.options = ownerRoles();
    out.push_back(owner);
    FF remind = field(u"remind_days"_s, u"Ingatkan (hari sebelum jatuh tempo)"_s, FT::Text);
    remind.hint = u"90, 30, 7, 1"_s;
    remind.helper = u"Pisahkan dengan koma. Kosongkan untuk jadwal bawaan."_s;
    out.push_back(remind);
    out.push_back(field(u"description"_s, u"Keterangan"_s, FT::Multiline));
    return out;
}

Json complianceInitial(const Json &item)
{
    Json out = center::CenterApi::map(item);
    // Overwrites the list in the copy only; the item passed in keeps its own.
    out["remind_days"] = core::utf8(remindDaysText(core::memberOf(item, "remind_days")));
    return out;
}

Json complianceBody(const Json &values)
{
    Json body = center::CenterApi::map(values);
    body.erase("client_name");
    body.erase("project_name");
    // A missing key stays missing, while text that does not parse becomes null. The two are kept
    // apart until clean() gets the body.
    if (body.contains("remind_days")) {
        // This refers into the body, so it has to be read before remind_days is assigned below.
        const Json &raw = body["remind_days"];
        const std::optional<QList<int>> days =
            parseRemindDays(raw.is_null() ? QString() : core::textOf(raw));
        if (days) {
            Json list = Json::array();
            for (const int d : *days)
                list.push_back(d);
            body["remind_days"] = list;
        } else {
            body["remind_days"] = nullptr;
        }
    }
    return InsightsApi::clean(body);
}

// The pattern is tied only to the start, so a date followed by a time also reads. Year and month
// are checked but not the day, which is added to the first of the month: "2024-02-29" gives
// 2025-02-01 plus 28 days, 2025-03-01. A month of 13 fails the check and today's date is used
// instead.
QDate renewStartDate(const QString &dueDate, QDate today)
{
    static const QRegularExpression day(uR"(^(\d{4})-(\d{2})-(\d{2}))"_s);
    const QRegularExpressionMatch m = day.match(dueDate);
    int y = today.year();
    int mo = today.month();
    int d = today.day();
    if (m.hasMatch() && QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1).isValid()) {
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
    }
    // Same month and day number a year on; the days past the month's end roll over.
    return QDate(y + 1, mo, 1).addDays(d - 1);
}

} // namespace velto::insights
