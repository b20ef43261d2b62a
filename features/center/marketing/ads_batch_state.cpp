/*
 * Collects advertising metric entries in memory and sends them to the server in one request. Each
 * entry is filled in through a form that sends nothing itself; its finished signal writes the
 * values into the list. submit then turns the whole list into a single body, and m_saving blocks a
 * second submit and removals until the answer arrives.
 */
#include "features/center/marketing/ads_batch_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_variant.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/ads_records.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcMarketing)

namespace velto::center::marketing {

AdsBatchState::AdsBatchState(QObject *parent) : AdsBatchState(CenterApi::instance(), parent) {}

// The api is kept by reference and must outlive this object.
AdsBatchState::AdsBatchState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api) {}

AdsBatchState::~AdsBatchState() = default;

QVariantList AdsBatchState::entries() const
{
    QVariantList out;
    for (const Json &entry : m_entries)
        out.append(batchRow(entry));
    return out;
}

QString AdsBatchState::saveLabel() const
{
    return u"Simpan "_s + QString::number(count()) + u" entri"_s;
}

void AdsBatchState::add(int index)
{
    // An index outside the list, such as -1, means a new entry.
    const bool editing = index >= 0 && index < count();
    FormPageState::Spec spec;
    spec.title = editing ? u"Ubah entri"_s : u"Entri "_s + QString::number(count() + 1);
    spec.submitLabel = u"Simpan entri"_s;
    spec.fields = adsFields(m_api);
    // The form sends nothing: it hands its values back.
    spec.onSubmit = [](Json values) -> QCoro::Task<Json> { co_return values; };
    // An edit starts from the entry itself. A new entry starts as a copy of the last one, so
    // repeated values need no retyping, and only the first starts from adsInitial with today's
    // local date.
    Json initial;
    if (editing)
        initial = m_entries[static_cast<std::size_t>(index)];
    else if (!m_entries.empty())
        initial = m_entries.back();
    else
        initial = adsInitial(core::Clock::instance().now().toLocalTime().date());
    // Only one form exists at a time; deleting the old one also drops its connection, so it can no
    // longer write into the list.
    delete m_form;
    auto *form = new FormPageState(std::move(spec), initial, this);
    m_form = form;
    connect(form, &FormPageState::finished, this, [this, editing, index](const QVariant &result) {
        const Json values = core::fromVariant(result);
        if (!values.is_object())
            return;
        // The bound is tested again because entries may have been removed while the form was open.
        // If index 2 of 3 was being edited and one entry went, the values are appended instead of
        // written past the end.
        if (editing && index < count())
            m_entries[static_cast<std::size_t>(index)] = values;
        else
            m_entries.push_back(values);
        Q_EMIT changed();
    });
    Q_EMIT formRequested(form);
}

void AdsBatchState::removeAt(int index)
{
    // Removal is refused while a save is running, so the list stays in step with what was sent.
    if (index < 0 || index >= count() || m_saving)
        return;
    m_entries.erase(m_entries.begin() + index);
    Q_EMIT changed();
}

void AdsBatchState::submit()
{
    if (m_saving || m_entries.empty())
        return;
    // runSubmit sets m_saving before its first await, so a second call made during the request
    // returns at the test above.
    core::detach(runSubmit(), lcMarketing(), "ads batch");
}

QCoro::Task<> AdsBatchState::runSubmit()
{
    QPointer<AdsBatchState> self(this);
    m_saving = true;
    m_error.clear();
    Q_EMIT changed();
    Json list = Json::array();
    for (const Json &entry : m_entries)
        list.push_back(adsBody(entry));
    // Taken before the await, so the toast reports the number in the request even if the list has
    // grown since.
    const int sent = count();
    // Filled member by member: GCC 12 cannot build a braced list inside a coroutine.
    Json body = Json::object();
    body["entries"] = std::move(list);
    try {
        co_await m_api.post(u"/marketing/ads-metrics/batch"_s, std::move(body));
    } catch (...) {
        // The object may have been destroyed during the request, so no member is touched before
        // this test. On an error the entries stay, and the user can submit them again.
        if (!self)
            co_return;
        m_error = center::errorText(std::current_exception());
        m_saving = false;
        Q_EMIT changed();
        co_return;
    }
    if (!self)
        co_return;
    // The flag is cleared before changed is emitted, so readers see the finished state; saved
    // comes last, after the toast. The entries are not cleared here.
    m_saving = false;
    Q_EMIT changed();
    Q_EMIT toast(QString::number(sent) + u" metrik disimpan"_s, false);
    Q_EMIT saved();
}

} // namespace velto::center::marketing

#include "moc_ads_batch_state.cpp"
