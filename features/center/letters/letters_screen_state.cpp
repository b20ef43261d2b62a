/*
 * Holds what the letters screen shows: two inboxes loaded whole, three filtered lists loaded page
 * by page, and the tabs with their badges. LettersScreenState owns these parts and derives the
 * tabs from the session's permissions; showTab starts a tab's first load, while recount fetches
 * the badge numbers apart from the rows. A filter setter stores its value and then reloads, and
 * the new request reads the stored values. The coroutines run detached, so code that touches
 * members after a wait first checks through a QPointer that its object still lives.
 */
#include "features/center/letters/letters_screen_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/letters/letters_common.h"

#include <QDate>
#include <QPointer>

#include <utility>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

namespace {} // namespace

// --- LetterRowsState

LetterRowsState::LetterRowsState(CenterApi &api, QString path, bool withOpenOnly, QObject *parent)
    : QObject(parent), m_api(api), m_path(std::move(path)), m_withOpenOnly(withOpenOnly)
{}

// An error shows only while no load has ever succeeded. After one success the phase stays "ready"
// through later reloads and failures. An empty answer is a success too, so zero rows are "ready"
// and not "loading".
QString LetterRowsState::phase() const
{
    if (!m_failure.isEmpty() && !m_loaded)
        return u"error"_s;
    return m_loaded ? u"ready"_s : u"loading"_s;
}

QVariantList LetterRowsState::rows() const
{
    QVariantList out;
    for (const core::Json &row : m_rows)
        out.append(core::toVariant(row));
    return out;
}

void LetterRowsState::setOpenOnly(bool openOnly)
{
    m_openOnly = openOnly;
    Q_EMIT changed();
    reload();
}

void LetterRowsState::reload()
{
    core::detach(load(), lcLetters(), "letter inbox");
}

QCoro::Task<> LetterRowsState::load()
{
    // Each call takes the next number, and after the wait only the call holding the newest one may
    // write. With loads 1 and 2 running, m_sequence is 2, so answer 1 is dropped whether it
    // arrives first or last, and so is its failure.
    const quint64 sequence = ++m_sequence;
    QPointer<LetterRowsState> self(this);
    // Clearing the failure before the request moves a list that never loaded from "error" back to
    // "loading", so a retry is visible.
    m_failure.clear();
    Q_EMIT changed();
    CenterQuery query;
    if (m_withOpenOnly)
        query.emplace_back(u"open_only"_s, core::Json(m_openOnly ? "true" : "false"));
    try {
        auto rows = co_await m_api.list(m_path, query);
        // self is tested first because m_sequence is a member and must not be read once the object
        // is gone.
        if (!self || sequence != m_sequence)
            co_return;
        m_rows = std::move(rows);
        m_loaded = true;
    } catch (...) {
        if (!self || sequence != m_sequence)
            co_return;
        m_failure = failureMap(std::current_exception());
    }
    Q_EMIT changed();
}

// --- LetterListState

LetterListState::LetterListState(CenterApi &api, QString direction, QObject *parent)
    : QObject(parent), m_api(api), m_direction(std::move(direction)),
      m_list(new PagedListModel(
          [this](int page) -> QCoro::Task<CenterPage> {
              // query reads the filters at the moment a page is asked for, so a changed filter
              // needs no more than a refresh. The model is a child of the object captured here and
              // is destroyed with it.
              return m_api.page(u"/letters"_s, query(page));
          },
          this))
{}

std::vector<std::pair<QString, core::Json>> LetterListState::query(int page) const
{
    const auto j = [](const QString &value) { return core::Json(value.toStdString()); };
    return {{u"direction"_s, j(m_direction)},   {u"status"_s, j(m_status)},
            {u"letter_type_id"_s, j(m_typeId)}, {u"search"_s, j(m_search)},
            {u"date_from"_s, j(m_from)},        {u"date_to"_s, j(m_to)},
            {u"page"_s, core::Json(page)},      {u"per_page"_s, core::Json(kPerPage)}};
}

QVariantList LetterListState::statusOptions()
{
    QVariantList out{QVariantMap{{u"value"_s, QString()}, {u"label"_s, u"Semua status"_s}}};
    for (const QString &key :
         {u"draft"_s, u"review"_s, u"signed"_s, u"sent"_s, u"archived"_s, u"cancelled"_s})
        out.append(QVariantMap{{u"value"_s, key}, {u"label"_s, letterStatus(key).label}});
    return out;
}

QString LetterListState::typeLabel() const
{
    return m_typeId.isEmpty() ? u"Jenis surat"_s : m_typeName;
}

QString LetterListState::rangeLabel() const
{
    if (m_from.isEmpty())
        return u"Rentang tanggal"_s;
    return fmt::fmtDay(m_from) + u" – "_s + fmt::fmtDay(m_to);
}

void LetterListState::reload()
{
    core::detach(m_list->refresh(), lcLetters(), "letters");
}

// Emits no changed(), unlike the other filter setters, because no property exposes the search
// text. Surrounding blanks are cut, so a text of spaces alone searches for nothing.
void LetterListState::setSearch(const QString &text)
{
    m_search = text.trimmed();
    reload();
}

void LetterListState::setStatus(const QString &key)
{
    m_status = key;
    Q_EMIT changed();
    reload();
}

// A type without applies_to counts as "out": the outgoing list offers it and the incoming one does
// not. A "both" type is offered everywhere, and an empty direction, as in the "all" list, lets
// every type through.
std::vector<core::Json> LetterListState::typesForTab(const std::vector<core::Json> &types) const
{
    std::vector<core::Json> out;
    for (const core::Json &type : types) {
        const QString appliesTo = textOf(type, "applies_to", u"out"_s);
        if (m_direction.isEmpty() || appliesTo == u"both"_s || appliesTo == m_direction)
            out.push_back(type);
    }
    return out;
}

void LetterListState::pickType()
{
    core::detach(loadTypes(), lcLetters(), "letter types");
}

QCoro::Task<> LetterListState::loadTypes()
{
    // A second tap while the first request runs ends here, so one answer opens one sheet.
    if (m_loadingTypes)
        co_return;
    QPointer<LetterListState> self(this);
    // m_types stays unset after a failure, so the next pickType asks again. Once set it is kept
    // for the life of this object, even when the answer was an empty list.
    if (!m_types) {
        m_loadingTypes = true;
        try {
            auto types = co_await m_api.list(u"/letters/types"_s);
            if (!self)
                co_return;
            m_types = std::move(types);
        } catch (...) {
            if (!self)
                co_return;
            // The flag must fall on failure too, or pickType would do nothing from then on.
            m_loadingTypes = false;
            Q_EMIT toast(errorText(std::current_exception()), true);
            co_return;
        }
        m_loadingTypes = false;
    }
    QVariantList rows{QVariantMap{{u"id"_s, QString()},
                                  {u"label"_s, u"Semua jenis"_s},
                                  {u"icon"_s, u"all_inclusive"_s},
                                  {u"selected"_s, m_typeId.isEmpty()}}};
    for (const core::Json &type : typesForTab(*m_types)) {
        const QString id = textOf(type, "id");
        rows.append(QVariantMap{{u"id"_s, id},
                                {u"label"_s, textOf(type, "name")},
                                {u"subtitle"_s, textOf(type, "code")},
                                {u"selected"_s, id == m_typeId}});
    }
    Q_EMIT typeSheet(rows);
}

// Only an id among the loaded types sets the filter. An empty id, an unknown one or a call before
// the types are loaded clears it, and the list reloads in each case.
void LetterListState::chooseType(const QString &id)
{
    m_typeId.clear();
    m_typeName.clear();
    if (!id.isEmpty() && m_types) {
        for (const core::Json &type : *m_types)
            if (textOf(type, "id") == id) {
                m_typeId = id;
                m_typeName = textOf(type, "name");
            }
    }
    Q_EMIT changed();
    reload();
}

void LetterListState::clearType()
{
    chooseType({});
}

void LetterListState::setRange(const QString &from, const QString &to)
{
    m_from = from;
    m_to = to;
    Q_EMIT changed();
    reload();
}

void LetterListState::clearRange()
{
    setRange({}, {});
}

// --- LettersScreenState

LettersScreenState::LettersScreenState(QObject *parent)
    : LettersScreenState(CenterApi::instance(), parent)
{}

LettersScreenState::LettersScreenState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api),
      m_signing(new LetterRowsState(api, u"/letters/inbox/signing"_s, false, this)),
      m_dispositions(new LetterRowsState(api, u"/letters/inbox/dispositions"_s, true, this)),
      m_outgoing(new LetterListState(api, u"out"_s, this)),
      m_incoming(new LetterListState(api, u"in"_s, this)),
      m_all(new LetterListState(api, QString(), this))
{
    connect(&m_api, &CenterApi::sessionChanged, this, &LettersScreenState::changed);
    recount();
}

// The order here is the order of the tabs and so of their indexes. "dispositions" needs no
// permission, so the list is never empty and index 0 is valid.
QStringList LettersScreenState::tabKeys() const
{
    QStringList keys;
    if (m_api.can(u"operational:letter:sign"_s))
        keys << u"sign"_s;
    keys << u"dispositions"_s;
    if (m_api.can(u"operational:letter:view"_s))
        keys << u"out"_s << u"in"_s << u"all"_s;
    return keys;
}

QVariantList LettersScreenState::tabs() const
{
    static const QHash<QString, QString> labels = {{u"sign"_s, u"Perlu TTD"_s},
                                                   {u"dispositions"_s, u"Disposisi saya"_s},
                                                   {u"out"_s, u"Surat keluar"_s},
                                                   {u"in"_s, u"Surat masuk"_s},
                                                   {u"all"_s, u"Semua"_s}};
    QVariantList out;
    for (const QString &key : tabKeys()) {
        int badge = 0;
        QString tone;
        if (key == u"sign"_s) {
            badge = m_signingCount;
            tone = u"urgent"_s;
        } else if (key == u"dispositions"_s) {
            badge = m_dispositionsCount;
            tone = u"info"_s;
        }
        out.append(QVariantMap{{u"key"_s, key},
                               {u"label"_s, labels.value(key)},
                               {u"badge"_s, badge},
                               {u"tone"_s, tone}});
    }
    return out;
}

bool LettersScreenState::canCreate() const
{
    return m_api.can(u"operational:letter:create"_s);
}

int LettersScreenState::tabIndexOf(const QString &key) const
{
    // indexOf gives -1 for a key without a tab, which max turns into 0. With the tabs
    // dispositions, out, in, all, "out" gives 1 and "sign" gives 0.
    return std::max(0, static_cast<int>(tabKeys().indexOf(key)));
}

void LettersScreenState::showTab(const QString &key)
{
    if (m_built.contains(key))
        return;
    // The key is recorded whatever the load brings, so showing a tab again does not retry a failed
    // load; refreshAll, returnedTo or the part's own reload does.
    m_built << key;
    if (key == u"sign"_s)
        m_signing->reload();
    else if (key == u"dispositions"_s)
        m_dispositions->reload();
    else if (key == u"out"_s)
        m_outgoing->reload();
    else if (key == u"in"_s)
        m_incoming->reload();
    else if (key == u"all"_s)
        m_all->reload();
}

void LettersScreenState::recount()
{
    core::detach(counts(), lcLetters(), "letter counts");
}

QCoro::Task<> LettersScreenState::counts()
{
    QPointer<LettersScreenState> self(this);
    try {
        if (!m_api.session())
            (void)co_await m_api.loadSession();
        if (!self)
            co_return;
        Q_EMIT changed();
        const bool canSign = m_api.can(u"operational:letter:sign"_s);
        // Without the signing permission no request is sent; a coroutine that returns no rows
        // takes its place, so the badge becomes 0 and the code below stays the same.
        auto signing = canSign ? m_api.list(u"/letters/inbox/signing"_s)
                               : []() -> QCoro::Task<std::vector<core::Json>> { co_return {}; }();
        // The badge counts open dispositions whatever the inbox's own openOnly is set to.
        CenterQuery openOnly;
        openOnly.emplace_back(u"open_only"_s, core::Json("true"));
        auto open = m_api.list(u"/letters/inbox/dispositions"_s, openOnly);
        // Both answers are awaited before either is stored: if one request fails, both badges keep
        // their old numbers. No member is touched between the two waits, so one check after them
        // is enough.
        const auto signingRows = co_await std::move(signing);
        const auto openRows = co_await std::move(open);
        if (!self)
            co_return;
        m_signingCount = static_cast<int>(signingRows.size());
        m_dispositionsCount = static_cast<int>(openRows.size());
        Q_EMIT changed();
    } catch (...) {
        // The badges keep their last values.
    }
}

void LettersScreenState::refreshAll()
{
    recount();
    // showTab records each key again; the loop walks a copy, not the list it refills.
    const QStringList built = std::exchange(m_built, {});
    for (const QString &key : built)
        showTab(key);
}

void LettersScreenState::returnedTo(const QString &key)
{
    // Without this removal showTab would find the key recorded and return without reloading.
    m_built.removeAll(key);
    showTab(key);
    recount();
}

QVariantList LettersScreenState::createChoices()
{
    QVariantList out{
        QVariantMap{{u"id"_s, u"out"_s},
                    {u"label"_s, u"Surat keluar"_s},
                    {u"subtitle"_s, u"Nomor otomatis, template, kop & tanda tangan elektronik"_s},
                    {u"icon"_s, u"outbox"_s},
                    {u"tone"_s, u"violet"_s}},
        QVariantMap{{u"id"_s, u"in"_s},
                    {u"label"_s, u"Registrasi surat masuk"_s},
                    {u"subtitle"_s, u"Pindai surat, catat pengirim, disposisikan"_s},
                    {u"icon"_s, u"move_to_inbox"_s},
                    {u"tone"_s, u"teal"_s}}};
    // The method is static, so it asks the CenterApi singleton and not the m_api an instance was
    // given.
    if (CenterApi::instance().can(u"operational:asset:view"_s))
        out.append(QVariantMap{{u"id"_s, u"assets"_s},
                               {u"label"_s, u"Surat jalan / keluar barang"_s},
                               {u"subtitle"_s, u"Dari master aset — pindai QR atau cari"_s},
                               {u"icon"_s, u"local_shipping"_s},
                               {u"tone"_s, u"brown"_s}});
    return out;
}

QVariantMap LettersScreenState::dueMarker(const QString &dueDate, const QString &status)
{
    if (dueDate.isEmpty())
        return {};
    // Keeps the day of an ISO date-time: YYYY-MM-DDThh:mm:ss is cut to YYYY-MM-DD, and the time
    // plays no part.
    const QDate due = QDate::fromString(dueDate.left(10), Qt::ISODate);
    const QDate today = core::Clock::instance().now().toLocalTime().date();
    // Whole local days are compared, so a disposition due today is not yet overdue: if today is
    // the 10th, the 9th is overdue and the 10th is not. A "done" status or a date that does not
    // parse is never overdue.
    const bool overdue = status != u"done"_s && due.isValid() && due < today;
    return {{u"text"_s, fmt::fmtDay(dueDate)}, {u"overdue"_s, overdue}};
}

} // namespace velto::center::letters
