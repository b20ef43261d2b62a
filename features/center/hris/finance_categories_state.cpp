/*
 * Loads the finance categories, splits them into an income and an outcome section for the page,
 * and sends creations, edits and deletions to the server. load() fills m_rows; after a saved form
 * or a successful delete the rows are dropped and fetched again instead of being patched locally.
 * The page learns of each new state through changed() and then reads phase(), failure() and
 * sections() again. The coroutines keep a QPointer to this object and test it after their
 * co_await, because the page may have closed in the meantime.
 */
#include "features/center/hris/finance_categories_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hris/hris_records.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {

FinanceCategoriesState::FinanceCategoriesState(QObject *parent)
    : FinanceCategoriesState(CenterApi::instance(), parent)
{}

FinanceCategoriesState::FinanceCategoriesState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    reload();
}

QString FinanceCategoriesState::phase() const
{
    // Rows win over a failure: a reload that fails after a list was loaded leaves m_rows in place,
    // so the phase stays "ready" and the old list stays visible.
    if (m_rows)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

bool FinanceCategoriesState::canManage() const
{
    return m_api.can(u"hris:finance:approve"_s);
}

QVariantList FinanceCategoriesState::sections() const
{
    // No sections at all before the list arrives. Once it has, both sections are returned even
    // without rows, and the "empty" text is there for that case.
    if (!m_rows)
        return {};
    QVariantList out;
    // The order of these pairs is the order on the page. A category whose type is neither of the
    // two lands in no section.
    for (const auto &[kind, label] :
         {std::pair{u"income"_s, u"Pemasukan"_s}, std::pair{u"outcome"_s, u"Pengeluaran"_s}}) {
        QVariantList rows;
        for (const Json &c : *m_rows) {
            if (text(c, "type") != kind)
                continue;
            // Only the JSON boolean true marks a built-in category; the number 1 or the string
            // "true" would not compare equal.
            const bool builtin = core::memberOf(c, "is_default") == Json(true);
            rows.append(QVariantMap{{u"id"_s, text(c, "id")},
                                    {u"name"_s, text(c, "name")},
                                    {u"builtin"_s, builtin},
                                    {u"tone"_s, kind == u"income"_s ? u"ok"_s : u"bad"_s},
                                    {u"tappable"_s, !builtin && canManage()}});
        }
        // The label is lowercased inside the sentence: "Pemasukan" gives "Belum ada kategori
        // pemasukan."
        out.append(QVariantMap{{u"label"_s, label},
                               {u"empty"_s, u"Belum ada kategori "_s + label.toLower() + u'.'},
                               {u"rows"_s, rows}});
    }
    return out;
}

void FinanceCategoriesState::reload()
{
    core::detach(load(), lcHris(), "finance categories");
}

QCoro::Task<> FinanceCategoriesState::load()
{
    QPointer<FinanceCategoriesState> self(this);
    // Each load takes the next number. If loads 1 and 2 overlap, m_sequence is 2, so the answer to
    // 1 is dropped whether it comes first or last.
    const quint64 sequence = ++m_sequence;
    std::vector<Json> rows;
    // Kept until after the staleness check, so an outdated failure is dropped just like an
    // outdated list.
    std::exception_ptr failure;
    try {
        rows = co_await m_api.list(u"/hris/finance/categories"_s);
    } catch (...) {
        failure = std::current_exception();
    }
    // self is tested first, since m_sequence cannot be read from a destroyed object.
    if (!self || sequence != self->m_sequence)
        co_return;
    if (failure) {
        self->m_failure = failureMap(failure);
    } else {
        self->m_failure.clear();
        self->m_rows = std::move(rows);
    }
    Q_EMIT self->changed();
}

// The result points into m_rows and is valid only until the rows are reset or replaced, so use it
// at once and do not hold it across a co_await.
const Json *FinanceCategoriesState::find(const QString &id) const
{
    if (!m_rows)
        return nullptr;
    for (const Json &c : *m_rows)
        if (text(c, "id") == id)
            return &c;
    return nullptr;
}

QString FinanceCategoriesState::nameOf(const QString &id) const
{
    const Json *c = find(id);
    return c ? text(*c, "name") : QString();
}

void FinanceCategoriesState::create()
{
    openForm(std::nullopt);
}

void FinanceCategoriesState::edit(const QString &id)
{
    // The form gets its own copy of the category, so a reload cannot pull it away. An id that is
    // not in the list opens nothing.
    if (const Json *c = find(id))
        openForm(*c);
}

// Serves both cases: without a category the form posts a new one, with a category it puts to that
// category's id.
void FinanceCategoriesState::openForm(std::optional<Json> category)
{
    FF name = field(u"name"_s, u"Nama kategori"_s, FT::Text);
    name.required = true;
    name.minLength = 2;
    FF type = field(u"type"_s, u"Jenis"_s, FT::Select);
    type.required = true;
    type.options = {{u"income"_s, u"Pemasukan"_s}, {u"outcome"_s, u"Pengeluaran"_s}};
    FormPageState::Spec spec;
    spec.title = category ? u"Ubah kategori"_s : u"Kategori baru"_s;
    spec.fields = {name, type};
    // The submit handler captures the API and the id but not this object, and falls back to the
    // shared instance when the API object is gone.
    QPointer<CenterApi> api(&m_api);
    const QString id = category ? text(*category, "id") : QString();
    spec.onSubmit = [api, id](Json values) -> QCoro::Task<Json> {
        // The name is trimmed before sending: " Gaji " is saved as "Gaji".
        Json body = {{"name", core::utf8(fmt::s(core::memberOf(values, "name")).trimmed())},
                     {"type", core::memberOf(values, "type")}};
        CenterApi &center = api ? *api : CenterApi::instance();
        if (id.isEmpty())
            co_await center.post(u"/hris/finance/categories"_s, std::move(body));
        else
            co_await center.put(u"/hris/finance/categories/"_s + core::pathSegment(id),
                                std::move(body));
        co_return true;
    };
    // An edited category is handed over whole, but the submit body above takes just name and type
    // from the form's values. A new one starts as an expense.
    const Json initial = category ? *category : Json{{"type", "outcome"}};
    // At most one form exists at a time. m_form is a QPointer, so it is null if the form is
    // already destroyed, and deleting null does nothing.
    delete m_form;
    auto *form = new FormPageState(std::move(spec), initial, this);
    m_form = form;
    connect(form, &FormPageState::finished, this, [this] {
        // A new loader: the list from scratch.
        m_rows.reset();
        Q_EMIT changed();
        reload();
    });
    Q_EMIT formRequested(form);
}

void FinanceCategoriesState::remove(const QString &id)
{
    // The guard is per id: different categories can be deleted at the same time.
    if (m_removing.contains(id))
        return;
    core::detach(removeTask(id), lcHris(), "category delete");
}

// The id is taken by value because the coroutine goes on after remove() has returned and its
// reference may no longer be valid.
QCoro::Task<> FinanceCategoriesState::removeTask(QString id)
{
    QPointer<FinanceCategoriesState> self(this);
    QPointer<CenterApi> api(&m_api);
    const QString path = u"/hris/finance/categories/"_s + core::pathSegment(id);
    auto action = [api, path]() -> QCoro::Task<> {
        CenterApi &center = api ? *api : CenterApi::instance();
        co_await center.del(path);
    };
    auto report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const std::optional<QString> said = u"Kategori dihapus"_s;
    // Inserted before the first co_await; a QCoro task starts running at once, so the id is
    // already marked when remove() returns.
    m_removing.insert(id);
    const bool done = co_await runAction(QPointer<QObject>(this), action, said, report);
    // Released after success and failure alike, so a failed delete can be tried again.
    if (self)
        self->m_removing.remove(id);
    // The list is dropped only after a successful delete; otherwise the rows stay as they were.
    if (done && self) {
        self->m_rows.reset();
        Q_EMIT self->changed();
        self->reload();
    }
}

} // namespace velto::center::hris

#include "moc_finance_categories_state.cpp"
