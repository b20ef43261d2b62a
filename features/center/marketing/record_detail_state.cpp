/*
 * Loads one record with its activity history and runs the changes made from its page. A derived
 * class supplies the path and receives the answers through take(), while setRecordId(), refresh()
 * and reload() all lead into load(). Changes pass through act(), which allows one at a time and
 * then either reloads or asks the page to close. A generation counter shared by all loads lets
 * only the latest one touch the state.
 */
#include "features/center/marketing/record_detail_state.h"

#include "core/async.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcMarketing)

namespace velto::center::marketing {

// The pointer in what is stored without copying the text, so it must outlive the object, as a
// string literal does.
RecordDetailState::RecordDetailState(CenterApi &api, const char *what, QObject *parent)
    : QObject(parent), m_api(api), m_what(what)
{}

RecordDetailState::~RecordDetailState() = default;

QString RecordDetailState::phase() const
{
    // Tested first so that a refresh under way still reads "ready"; only a fresh load drops the
    // page back to "skeleton".
    if (m_loaded)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"skeleton"_s : u"error"_s;
}

void RecordDetailState::setRecordId(QString &field, const QString &id)
{
    if (id == field)
        return;
    // The field has to be set before load() runs, because recordPath() is read there to build both
    // requests.
    field = id;
    Q_EMIT changed();
    core::detach(load(true), lcMarketing(), m_what);
}

void RecordDetailState::refresh()
{
    core::detach(load(false), lcMarketing(), m_what);
}

void RecordDetailState::reload()
{
    m_changed = true;
    core::detach(load(true), lcMarketing(), m_what);
}

QCoro::Task<> RecordDetailState::load(bool fresh)
{
    QPointer<RecordDetailState> self(this);
    const quint64 generation = ++m_generation;
    if (fresh) {
        m_loaded = false;
        m_failure.clear();
        Q_EMIT changed();
    }
    const QString path = recordPath();
    const bool historyRequired = this->historyRequired();
    // Both requests run together; the page shows once both have answered.
    auto recordRequest = m_api.obj(path);
    auto activityRequest = m_api.list(path + u"/activities"_s);
    std::exception_ptr failure;
    Json record;
    std::vector<Json> activities;
    try {
        record = co_await std::move(recordRequest);
    } catch (...) {
        // Kept instead of thrown on, so the history request is still awaited. When both fail, the
        // record's error is the one shown.
        failure = std::current_exception();
    }
    try {
        activities = co_await std::move(activityRequest);
    } catch (...) {
        activities.clear();
        if (historyRequired && !failure)
            failure = std::current_exception();
    }
    // Changing the id from one record to another during a load raises the counter, so the first
    // record's answer stops here and cannot appear under the second.
    if (!self || generation != self->m_generation)
        co_return;
    if (failure) {
        // A failed pull-to-refresh keeps the content that was shown.
        if (m_loaded)
            co_return;
        m_failure = failureMap(failure);
    } else {
        take(std::move(record), std::move(activities));
        m_loaded = true;
        m_failure.clear();
    }
    Q_EMIT changed();
}

void RecordDetailState::act(std::function<QCoro::Task<Json>()> request, QString done, bool close)
{
    if (m_busy)
        return;
    core::detach(runAct(std::move(request), std::move(done), close), lcMarketing(), m_what);
}

QCoro::Task<> RecordDetailState::runAct(std::function<QCoro::Task<Json>()> request, QString done,
                                        bool close)
{
    QPointer<RecordDetailState> self(this);
    // QCoro tasks start at once, so the flag is already up when act() returns and a second tap is
    // turned away.
    m_busy = true;
    try {
        co_await request();
    } catch (...) {
        if (self) {
            self->m_busy = false;
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        }
        co_return;
    }
    if (!self)
        co_return;
    m_busy = false;
    if (!done.isEmpty())
        Q_EMIT toast(done, false);
    // This path skips reload(), which otherwise marks the change, so the mark is set by hand
    // before the page closes.
    if (close) {
        m_changed = true;
        Q_EMIT closeRequested();
        co_return;
    }
    reload();
}

void RecordDetailState::openForm(FormPageState *form)
{
    // One form is kept at a time. The QPointer reads null if the earlier form is already gone, and
    // deleting null does nothing.
    delete m_form;
    m_form = form;
    connect(form, &FormPageState::finished, this, [this](const QVariant &) { reload(); });
    Q_EMIT formRequested(form);
}

} // namespace velto::center::marketing

#include "moc_record_detail_state.cpp"
