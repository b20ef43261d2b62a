/*
 * Drives the asset list with its filters, selection and CSV transfer. The filter setters store a
 * value, emit filtersChanged() and refresh the list, whose loader reads query() for each page. The
 * export request uses the same query(), so it follows the filters on screen. Selected ids turn a
 * tap from opening the detail page into toggling, and they name the labels to print. The import
 * runs as a coroutine that ends in importFinished, in a toast, or silently when no file is picked.
 */
#include "features/center/assets/assets_screen_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/file_picker.h"
#include "features/center/assets/asset_actions.h"
#include "features/center/assets/asset_records.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/search/search_picker_state.h"

#include <QDate>
#include <QDateTime>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcAssets)

namespace velto::center::assets {
namespace {

// Built once on first use. "all" stands for no filter, and query() turns it into null.
const Options &assignmentOptions()
{
    static const Options table = {{u"all"_s, u"Semua"_s},
                                  {u"assigned"_s, u"Sedang dipinjam"_s},
                                  {u"unassigned"_s, u"Tidak dipinjam"_s}};
    return table;
}

// A row is selected when its value equals the current one, so an empty filter marks the row with
// the empty value, such as "Semua kategori".
QVariantList rowsOf(const Options &options, const QString &current)
{
    QVariantList rows;
    for (const auto &[value, label] : options)
        rows.append(
            QVariantMap{{u"id"_s, value}, {u"label"_s, label}, {u"selected"_s, value == current}});
    return rows;
}

// Keeps string values only. With no filter set, search, status, category and location_id stay as
// empty strings, while the null "assigned" is left out.
QVariantMap toVariantQuery(const CenterQuery &query)
{
    QVariantMap map;
    for (const auto &[key, value] : query)
        if (value.is_string())
            map.insert(key, QString::fromStdString(value.get<std::string>()));
    return map;
}

} // namespace

AssetsScreenState::AssetsScreenState(QObject *parent)
    : AssetsScreenState(CenterApi::instance(), parent)
{}

AssetsScreenState::AssetsScreenState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api),
      m_actions(new AssetActions(
          api,
          [this](const Json &record, const QString &) {
              // refresh() needs m_list, which the constructor body creates after m_actions; this
              // callback must not run before that.
              refresh();
              Q_EMIT detailRequested(fmt::s(core::memberOf(record, "id")),
                                     core::toVariant(record).toMap());
          },
          this))
{
    QPointer<AssetsScreenState> self(this);
    m_list = new PagedListModel(
        [self, &api](int page) -> QCoro::Task<CenterPage> {
            // The filters are read when a page is fetched, not when the model is built, so one
            // model serves all filter changes. If the state is gone, only the paging values are
            // sent.
            CenterQuery query;
            query.emplace_back(u"page"_s, Json(page));
            query.emplace_back(u"per_page"_s, Json(20));
            if (self)
                for (auto &entry : self->query())
                    query.push_back(std::move(entry));
            // The captures live in the lambda object, not in the coroutine's frame, so nothing
            // captured may be read after this wait.
            co_return co_await api.page(u"/assets"_s, std::move(query));
        },
        this);
    refresh();
}

AssetsScreenState::~AssetsScreenState() = default;

QVariantList AssetsScreenState::statusOptions() const
{
    QVariantList out;
    for (const auto &[value, label] : statuses())
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

QVariantList AssetsScreenState::dropChips() const
{
    // The chip shows its own name while the filter is off and the chosen value while it is on.
    const QString assigned = m_assigned == u"assigned"_s     ? u"Sedang dipinjam"_s
                             : m_assigned == u"unassigned"_s ? u"Tidak dipinjam"_s
                                                             : u"Peminjaman"_s;
    return {QVariantMap{{u"key"_s, u"category"_s},
                        {u"text"_s,
                         m_category.isEmpty() ? u"Kategori"_s : labelFor(categories(), m_category)},
                        {u"active"_s, !m_category.isEmpty()}},
            QVariantMap{{u"key"_s, u"location"_s},
                        {u"text"_s, m_locationId.isEmpty() ? u"Lokasi"_s : m_locationName},
                        {u"active"_s, !m_locationId.isEmpty()}},
            QVariantMap{{u"key"_s, u"assignment"_s},
                        {u"text"_s, assigned},
                        {u"active"_s, m_assigned != u"all"_s}}};
}

QString AssetsScreenState::title() const
{
    return m_selection.isEmpty() ? u"Aset"_s : QString::number(m_selection.size()) + u" dipilih"_s;
}

bool AssetsScreenState::showCreate() const
{
    // Creating is hidden while assets are selected, even for users with the right to create.
    return m_selection.isEmpty() && m_api.can(u"operational:asset:create"_s);
}

QVariantList AssetsScreenState::menuRows() const
{
    QVariantList rows;
    if (m_api.can(u"operational:asset:export"_s))
        rows.append(QVariantMap{
            {u"id"_s, u"export"_s}, {u"label"_s, u"Ekspor CSV"_s}, {u"icon"_s, u"download"_s}});
    if (m_api.can(u"operational:asset:import"_s))
        rows.append(QVariantMap{
            {u"id"_s, u"import"_s}, {u"label"_s, u"Impor CSV"_s}, {u"icon"_s, u"upload_file"_s}});
    return rows;
}

CenterQuery AssetsScreenState::query() const
{
    return {{u"search"_s, Json(m_search.toStdString())},
            {u"status"_s, Json(m_status.toStdString())},
            {u"category"_s, Json(m_category.toStdString())},
            {u"location_id"_s, Json(m_locationId.toStdString())},
            {u"assigned"_s, m_assigned == u"all"_s ? Json() : Json(m_assigned.toStdString())}};
}

QVariantMap AssetsScreenState::card(const QVariantMap &row) const
{
    QVariantMap card = assetCard(jsonOf(row));
    // The mark is worked out at the time of the call, so a view has to ask for the card again
    // after selectionChanged().
    card.insert(u"selected"_s, m_selection.contains(core::variantText(card, u"id"_s)));
    return card;
}

void AssetsScreenState::setSearch(const QString &text)
{
    // Unchanged text stops here, which spares a request when the field reports the same value
    // twice.
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT filtersChanged();
    refresh();
}

void AssetsScreenState::setStatus(const QString &value)
{
    m_status = value;
    Q_EMIT filtersChanged();
    refresh();
}

// Every key but "category" gives the loan sheet. Locations don't come through here; they have
// their own picker.
QVariantMap AssetsScreenState::chipSheet(const QString &key) const
{
    if (key == u"category"_s) {
        // The empty value comes first and clears the filter when chosen.
        Options options = {{QString(), u"Semua kategori"_s}};
        options.insert(options.end(), categories().begin(), categories().end());
        return {{u"title"_s, u"Kategori"_s}, {u"rows"_s, rowsOf(options, m_category)}};
    }
    return {{u"title"_s, u"Peminjaman"_s}, {u"rows"_s, rowsOf(assignmentOptions(), m_assigned)}};
}

void AssetsScreenState::chooseChip(const QString &key, const QString &value)
{
    // As in chipSheet(), any other key sets the loan filter, so a location must go through
    // chooseLocation(). An empty loan value falls back to "all", the value the chip and query()
    // test for.
    if (key == u"category"_s)
        m_category = value;
    else
        m_assigned = value.isEmpty() ? u"all"_s : value;
    Q_EMIT filtersChanged();
    refresh();
}

SearchPickerState *AssetsScreenState::locationPicker()
{
    // One picker exists at a time. The pointer from an earlier call is invalid from here on, so
    // the view must have let go of it.
    delete m_picker;
    // The assets:: prefix is needed: inside the class the bare name finds this member function,
    // not the free function that builds the picker's setup.
    m_picker = new SearchPickerState(assets::locationPicker(m_api, true), this);
    return m_picker;
}

void AssetsScreenState::chooseLocation(const QVariantMap &item)
{
    m_locationId = core::variantText(item, u"id"_s);
    // An item without an id clears the filter, and the name goes with it so that the two never
    // disagree.
    m_locationName = m_locationId.isEmpty() ? QString() : item.value(u"name"_s).toString();
    Q_EMIT filtersChanged();
    refresh();
}

void AssetsScreenState::tap(const QVariantMap &row)
{
    const QString id = core::variantText(row, u"id"_s);
    // Selection mode is simply a non-empty selection. Removing the last id ends it, and the next
    // tap opens the detail page again.
    if (!m_selection.isEmpty())
        toggle(id);
    else
        Q_EMIT detailRequested(id, row);
}

void AssetsScreenState::toggle(const QString &id)
{
    if (id.isEmpty())
        return;
    // removeOne() reports whether the id was there, so an id is never held twice: toggling a in
    // [a, b] gives [b], toggling it again gives [b, a].
    if (!m_selection.removeOne(id))
        m_selection.append(id);
    Q_EMIT selectionChanged();
}

void AssetsScreenState::clearSelection()
{
    m_selection.clear();
    Q_EMIT selectionChanged();
}

void AssetsScreenState::refresh()
{
    core::detach(m_list->refresh(), lcAssets(), "asset list");
}

void AssetsScreenState::create()
{
    m_actions->edit(Json());
}

QVariantMap AssetsScreenState::exportRequest() const
{
    // Carries the filters but no page or per_page, since only the list's loader adds those.
    return {
        {u"path"_s, u"/assets/export"_s},
        {u"fileName"_s, u"aset-"_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u".csv"_s},
        {u"mime"_s, u"text/csv"_s},
        {u"query"_s, toVariantQuery(query())}};
}

QVariantMap AssetsScreenState::labelsRequest() const
{
    return {{u"path"_s, u"/assets/labels/print"_s},
            {u"fileName"_s, labelsFileName(QDateTime::currentDateTimeUtc())},
            {u"mime"_s, u"text/html"_s},
            {u"query"_s, QVariantMap{{u"ids"_s, labelIds(m_selection)}}}};
}

void AssetsScreenState::importCsv()
{
    // The flag is set before the coroutine first waits, so a second tap can't open another picker.
    // Each way out that still has the object must clear it, or imports stay blocked.
    if (m_importing)
        return;
    core::detach(runImport(), lcAssets(), "asset import");
}

QCoro::Task<> AssetsScreenState::runImport()
{
    // The screen may close while the picker or the upload is pending, so this is checked after
    // each wait before a member is used.
    QPointer<AssetsScreenState> self(this);
    m_importing = true;
    try {
        core::FilePickRequest request;
        request.filters.push_back(core::FileFilter{u"CSV"_s, QStringList(u"csv"_s)});
        const QStringList files = co_await core::FilePicker::instance().pickFiles(request);
        if (!self)
            co_return;
        // An empty list means nothing was picked; the import ends without a message.
        if (files.isEmpty()) {
            m_importing = false;
            co_return;
        }
        std::vector<std::pair<QString, QString>> parts;
        parts.emplace_back(u"file"_s, files.first());
        const Json answer = co_await m_api.upload(u"/assets/import"_s, std::move(parts));
        if (!self)
            co_return;
        // Cleared before the signal, so a listener may start the next import right away.
        m_importing = false;
        const QVariantMap summary = importSummary(CenterApi::map(answer));
        Q_EMIT importFinished(summary.value(u"summary"_s).toString(),
                              summary.value(u"errors"_s).toStringList());
    } catch (...) {
        if (!self)
            co_return;
        m_importing = false;
        Q_EMIT toast(errorText(std::current_exception()), true);
    }
}

QVariantMap AssetsScreenState::importSummary(const Json &answer)
{
    // A missing count reads as "0". With 12 inserted and 3 skipped the line is "12 aset
    // ditambahkan, 3 dilewati."
    const auto count = [&answer](const char *key) {
        return fmt::s(core::memberOf(answer, key), u"0"_s);
    };
    QStringList errors;
    const Json &list = core::memberOf(answer, "errors");
    if (list.is_array())
        for (const Json &error : list) {
            // Caps the list at 30 lines: of 45 errors the first 30 are shown and the rest dropped
            // without a note.
            if (errors.size() == 30)
                break;
            // An error that isn't a string is shown as its JSON text, because get<std::string>()
            // would throw on it.
            errors.append(u"• "_s + (error.is_string()
                                         ? QString::fromStdString(error.get<std::string>())
                                         : QString::fromStdString(error.dump())));
        }
    return {{u"summary"_s,
             count("inserted") + u" aset ditambahkan, "_s + count("skipped") + u" dilewati."_s},
            {u"errors"_s, errors}};
}

} // namespace velto::center::assets

#include "moc_assets_screen_state.cpp"
