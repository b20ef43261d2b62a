/*
 * Supplies the pickers of the letter forms and writes their picks back into form fields. Each
 * search turns server rows into PickItems, which carry the row's fields along as raw, so a later
 * step can read more than id and name. The take functions apply a pick to the caller's variables,
 * and the remaining helpers deal with the internal-only state of the CRM.
 */
#include "features/center/letters/letter_pickers.h"

#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/crm/crm_records.h"
#include "features/center/hub/hub_registry.h"
#include "features/center/letters/letters_common.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters::pickers {

namespace {

// Strings are copied as they are and other values go through fmt::s; a row that is not an object
// yields an empty map.
QVariantMap rawOf(const core::Json &row)
{
    QVariantMap raw;
    if (row.is_object())
        for (auto it = row.begin(); it != row.end(); ++it)
            raw.insert(QString::fromStdString(it.key()),
                       it->is_string() ? QVariant(QString::fromStdString(it->get<std::string>()))
                                       : QVariant(fmt::s(*it)));
    return raw;
}

PickItem projectItem(const core::Json &row)
{
    PickItem item;
    item.id = textOf(row, "id");
    item.name = textOf(row, "name");
    item.subtitle = fmt::statusLabel(textOf(row, "status"));
    item.raw = rawOf(row);
    return item;
}

} // namespace

PickItem letterUserItem(const core::Json &row)
{
    const QString name = textOf(row, "full_name");
    PickItem item;
    item.id = textOf(row, "id");
    // A user without a full name is listed by email, so the row still has a label.
    item.name = name.isEmpty() ? textOf(row, "email") : name;
    item.subtitle =
        joinNonEmpty(QStringList{textOf(row, "position"), textOf(row, "email")}, u" · "_s);
    item.raw = rawOf(row);
    return item;
}

std::shared_ptr<const PickerSpec> letterUser(CenterApi &api)
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = u"Tambah penanda tangan"_s;
    // The spec can outlive the client it was made with, so it holds a guarded pointer and falls
    // back to the shared instance when a search starts after the client is gone. The capture is
    // read before the first suspension; after it, only locals of the coroutine are used.
    QPointer<CenterApi> client(&api);
    spec->search = [client](QString query) -> QCoro::Task<std::vector<PickItem>> {
        CenterApi &api = client ? *client : CenterApi::instance();
        // Filled one by one: GCC 12 cannot build a braced list inside a coroutine.
        CenterQuery search;
        search.emplace_back(u"search"_s, core::Json(query.toStdString()));
        const std::vector<core::Json> rows = co_await api.list(u"/letters/users"_s, search);
        std::vector<PickItem> out;
        for (const core::Json &row : rows)
            out.push_back(letterUserItem(row));
        co_return out;
    };
    return spec;
}

std::shared_ptr<const PickerSpec> centerProject(CenterApi &api)
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = u"Pilih proyek"_s;
    spec->allowClear = true;
    QPointer<CenterApi> client(&api);
    spec->search = [client](QString query) -> QCoro::Task<std::vector<PickItem>> {
        CenterApi &api = client ? *client : CenterApi::instance();
        CenterQuery search;
        search.emplace_back(u"search"_s, core::Json(query.toStdString()));
        // Asks for the first page of at most 30 projects and fetches no further page; a longer
        // list is reached by narrowing the search text.
        search.emplace_back(u"page"_s, core::Json(1));
        search.emplace_back(u"per_page"_s, core::Json(30));
        const CenterPage page = co_await api.page(u"/operational/projects"_s, search);
        std::vector<PickItem> out;
        for (const core::Json &row : page.rows)
            out.push_back(projectItem(row));
        co_return out;
    };
    return spec;
}

std::shared_ptr<const PickerSpec> crmClient(CenterApi &api)
{
    return crm::clientPicker(api, false);
}

bool crmInternalOnly()
{
    return crm::blocked();
}

// The code decides at any status, while the message counts only with a 403. A plain 403 without
// the marker is an ordinary refusal and returns false.
bool marksInternalOnly(int status, const QString &message, const QString &code)
{
    return code == u"INTERNAL_ONLY"_s || (status == 403 && message.contains(u"INTERNAL_ONLY"_s));
}

QCoro::Task<core::Json> crmGuarded(QCoro::Task<core::Json> request)
{
    // A task can only be moved, so ownership passes to the guard, and the guarded task stays in
    // this frame until its result is there.
    auto guarded = crm::guard(std::move(request));
    co_return co_await std::move(guarded);
}

void resetCrmInternalOnlyForTests()
{
    HubRegistry::setCrmInternalOnly(false);
}

// Sets id and name together: a pick with an empty id clears both, so no name is left behind
// without its project.
void takeProject(const QVariantMap &item, std::optional<QString> &id, std::optional<QString> &name)
{
    const QString picked = core::variantText(item, u"id"_s);
    id = picked.isEmpty() ? std::nullopt : std::optional(picked);
    name = picked.isEmpty() ? std::nullopt : std::optional(item.value(u"name"_s).toString());
}

// Unlike takeProject, a pick with an empty id changes nothing and returns false. Otherwise id and
// name are always replaced, while the two texts are filled only where they are blank, so what the
// user typed survives a change of client.
bool takeCrmClient(const QVariantMap &item, std::optional<QString> &id,
                   std::optional<QString> &name, QHash<QString, QString> &texts,
                   const QString &nameKey, const QString &addressKey)
{
    const QString picked = core::variantText(item, u"id"_s);
    if (picked.isEmpty())
        return false;
    id = picked;
    name = item.value(u"name"_s).toString();
    const QVariantMap raw = item.value(u"raw"_s).toMap();
    // Trimming makes a text of spaces count as blank.
    if (texts.value(nameKey).trimmed().isEmpty())
        texts.insert(nameKey, *name);
    if (texts.value(addressKey).trimmed().isEmpty()) {
        QStringList parts;
        // Address Jl. Melati 5 and city Bandung give "Jl. Melati 5, Bandung"; with the address
        // missing the result is just "Bandung", without a stray comma, and with both missing an
        // empty text is stored.
        for (const QString &key : {u"address"_s, u"city"_s})
            if (const QString part = raw.value(key).toString(); !part.isEmpty())
                parts << part;
        texts.insert(addressKey, parts.join(u", "_s));
    }
    return true;
}

} // namespace velto::center::letters::pickers
