/*
 * Turns the text of one search field into the flat list of row maps that the view draws.
 * setQuery() restarts a debounce timer, whose timeout calls run(); the answer lands in m_groups,
 * and rows(), flatHits() and rowCount() derive their results from it afresh on each call. Feature
 * hits are not stored: they are computed from the current text, so they show before the server
 * answers. m_sequence ties an answer to its run, and m_active is a position in flatHits(), or in
 * m_recent while the query is blank. State changes are announced through the single changed()
 * signal.
 */
#include "features/home/search/search_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/clock.h"
#include "core/features/feature_registry.h"
#include "core/features/feature_usage.h"
#include "core/features/features_controller.h"
#include "core/features/open_feature.h"
#include "core/format/friendly_error.h"
#include "core/offline_collection.h"
#include "core/router/route_table.h"
#include "core/router/safe_go_router.h"
#include "core/theme/velto_palette.h"
#include "core/ui/external_links.h"
#include "features/home/feature_tiles.h"
#include "features/home/search/recent_searches.h"
#include "features/notes/notes_store.h"
#include "features/reminders/reminders_store.h"
#include "widgets/nav_state.h"
#include "widgets/velto_one_app_state.h"

#include <QLoggingCategory>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::search {

namespace {

Q_LOGGING_CATEGORY(lcHomeSearch, "velto.search")

core::VovOda *g_searchClient = nullptr;
// Shared by every screen in the process and read at each use, so a change also reaches screens
// that already exist.
SearchScreenState::FeatureSource g_searchFeatures;
// A QPointer turns null when the router is destroyed, and router() then falls back to the
// application's own one.
QPointer<core::SafeGoRouter> g_searchRouter;

const QString kSearchUnopenable = u"Hasil ini belum bisa dibuka di versi aplikasi ini."_s;
// Mirrors the limit "5" that run() sends as text for the "all" filter. Change both together, or
// rows() offers "show more" at the wrong group size.
constexpr int kSearchAllLimit = 5;
constexpr int kSearchFeatureLimit = 6;
constexpr int kSearchFeatureOnlyLimit = 30;
const QColor kSearchHighlightLight(0xFFC2330D);
const QColor kSearchHighlightDark(0xFFFF7A52);
const QColor kSearchSignal(0xFFFF451A);

bool searchIsDark()
{
    return core::VeltoColors::instance().isDark();
}

// Types without an entry in the type table get the muted palette colour, so a source type unknown
// to this build still has a usable header.
QColor searchTypeColor(const QString &type, bool dark)
{
    if (const TypeMeta *meta = typeMeta(type))
        return dark ? meta->dark : meta->light;
    return core::VeltoColors::instance().muted();
}

} // namespace

SearchScreenState::SearchScreenState(QObject *parent)
    : QObject(parent), m_debounce(core::Clock::instance().createTimer())
{
    connect(m_debounce.get(), &core::ClockTimer::timeout, this, &SearchScreenState::run);
    // Feature hits follow a change of the feature set, the theme recolours the rows.
    connect(&core::VisibleFeatures::instance(), &core::VisibleFeatures::keysChanged, this,
            &SearchScreenState::changed);
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &SearchScreenState::changed);
}

// Defined here because the header only forward-declares ClockTimer, and std::unique_ptr needs the
// complete type to delete it.
SearchScreenState::~SearchScreenState() = default;

// The client is not owned. run() keeps a reference to it across its suspension, so it must outlive
// every request started with it.
void SearchScreenState::useClient(core::VovOda *client)
{
    g_searchClient = client;
}

void SearchScreenState::useFeatures(FeatureSource source)
{
    g_searchFeatures = std::move(source);
}

void SearchScreenState::useRouter(core::SafeGoRouter *router)
{
    g_searchRouter = router;
}

// Takes the injected source if there is one, otherwise the registry's list for the signed-in
// account. With neither, the list stays empty and the search has no feature hits.
std::vector<core::AppFeature> SearchScreenState::features() const
{
    std::vector<core::AppFeature> list;
    if (g_searchFeatures) {
        list = g_searchFeatures();
    } else if (const auto &me = core::AuthController::instance().me()) {
        list = core::FeatureRegistry::visibleFor(&*me,
                                                 core::FeaturesController::instance().featureSet());
    }
    // Most used on this device first; without a history the fixed weight decides.
    return core::FeatureUsage::instance().sort(std::move(list));
}

// The filter picks the cap: at most 6 hits beside the other sources under "all", at most 30 when
// features are shown alone, and none under a single source type.
std::vector<SearchHit> SearchScreenState::currentFeatureHits() const
{
    if (m_filter != u"all" && m_filter != u"features")
        return {};
    return featureHits(features(), q(),
                       m_filter == u"features" ? kSearchFeatureOnlyLimit : kSearchFeatureLimit);
}

// Server groups are filtered again here because m_groups keeps the previous answer until the next
// one arrives. After a switch from "all" to "notes", only the notes group of the old answer stays
// visible while the new request runs.
std::vector<SearchGroupView> SearchScreenState::visibleGroups() const
{
    std::vector<SearchGroupView> groups;
    if (auto hits = currentFeatureHits(); !hits.empty())
        groups.push_back({u"features"_s, u"Fitur"_s, u"ok"_s, std::move(hits)});
    // Under "features" the server's groups stay in m_groups but are not shown.
    if (m_filter == u"features")
        return groups;
    for (const SearchGroupView &group : m_groups)
        if (m_filter == u"all" || group.type == m_filter)
            groups.push_back(group);
    return groups;
}

// The order of this list defines the hit index used by m_active, openHit() and the "index" of each
// row. Moving the items out is harmless to m_groups, since visibleGroups() returns copies.
std::vector<SearchHit> SearchScreenState::flatHits() const
{
    std::vector<SearchHit> flat;
    for (SearchGroupView &group : visibleGroups())
        std::move(group.items.begin(), group.items.end(), std::back_inserter(flat));
    return flat;
}

int SearchScreenState::rowCount() const
{
    return q().isEmpty() ? static_cast<int>(m_recent.size()) : static_cast<int>(flatHits().size());
}

// With an injected feature source the answer comes from that list alone, so the AI card agrees
// with the feature hits; VisibleFeatures is asked only without one.
bool SearchScreenState::aiEnabled() const
{
    if (g_searchFeatures) {
        const auto list = g_searchFeatures();
        return std::any_of(list.begin(), list.end(),
                           [](const core::AppFeature &f) { return f.key == u"ai"; });
    }
    return core::VisibleFeatures::instance().enabled(u"ai"_s);
}

// Any visible hit suppresses the placeholders, including feature hits and hits kept from the
// previous answer while a new one loads.
bool SearchScreenState::showSkeleton() const
{
    return m_loading && flatHits().empty();
}

// An empty map means "not shown". That is the case for a blank query, during loading, after an
// error, or with at least one hit. Under "all" the action text is empty, because there is no wider
// filter to offer.
QVariantMap SearchScreenState::emptyPanel() const
{
    if (q().isEmpty() || m_loading || !m_error.isEmpty() || !flatHits().empty())
        return {};
    const QString title = u"Tidak ada hasil untuk \u201C%1\u201D"_s.arg(q());
    if (m_filter == u"all") {
        const QString message = u"Periksa ejaan atau coba kata kunci lain"_s +
                                (aiEnabled() ? u", atau tanyakan ke Velto AI"_s : QString()) +
                                u"."_s;
        return {{u"title"_s, title}, {u"message"_s, message}, {u"action"_s, QString()}};
    }
    return {{u"title"_s, title},
            {u"message"_s, u"Coba kategori \"Semua\" atau kata kunci lain."_s},
            {u"action"_s, u"Cari di semua kategori"_s}};
}

// Builds one "hit" row. The index is the hit's position in the flat list, not its row number, and
// the view hands it back to openHit().
QVariantMap SearchScreenState::hitMap(const SearchHit &hit, int index, bool dark) const
{
    const QColor ink = dark ? kSearchHighlightDark : kSearchHighlightLight;
    const QColor ground = core::VeltoColors::tint(kSearchSignal, 0.10);
    const TypeMeta *meta = typeMeta(hit.type);
    QColor color = searchTypeColor(hit.type, dark);
    // A feature shows its own glyph, as on its tile; entries made from the account's
    // applications are not in the built-in table.
    QVariantMap tile;
    if (!hit.featureKey.isEmpty()) {
        if (const core::AppFeature *feature = core::FeatureRegistry::byKey(hit.featureKey)) {
            tile = home::tileOf(*feature);
        } else {
            // Searches the user's own feature list for keys that the registry does not know. If
            // the key is missing there too, the tile stays empty and the type's colour is kept.
            const auto list = features();
            const auto it = std::find_if(list.begin(), list.end(), [&](const core::AppFeature &f) {
                return f.key == hit.featureKey;
            });
            if (it != list.end())
                tile = home::tileOf(*it);
        }
        if (!tile.isEmpty())
            color = tile.value(dark ? u"tintDark"_s : u"tintLight"_s).value<QColor>();
    }
    return {{u"kind"_s, u"hit"_s},
            {u"index"_s, index},
            {u"active"_s, index == m_active},
            {u"title"_s, hit.title},
            {u"titleHtml"_s, highlightHtml(hit.title, hit.titleHl, ink, ground)},
            {u"subtitle"_s, hit.subtitle.value_or(QString())},
            {u"snippet"_s, hit.snippet.value_or(QString())},
            {u"snippetHtml"_s, hit.snippet && !hit.snippet->isEmpty()
                                   ? highlightHtml(*hit.snippet, hit.snippetHl, ink, ground)
                                   : QString()},
            {u"avatarUrl"_s, hit.meta.value(u"avatarUrl"_s).toString()},
            {u"glyph"_s, meta ? meta->glyph : u"search"_s},
            {u"color"_s, color},
            {u"typeLabel"_s, meta ? meta->label : QString()},
            {u"feature"_s, !hit.featureKey.isEmpty()},
            {u"tile"_s, tile}};
}

// Emits the rows top to bottom: offline notice, error, each group with its header and hits, then
// skeleton, empty panel and AI card. A blank query gives no rows, because the recent searches are
// shown from their own property.
QVariantList SearchScreenState::rows() const
{
    QVariantList rows;
    if (q().isEmpty())
        return rows;
    const bool dark = searchIsDark();
    if (m_offline)
        rows.append(QVariantMap{{u"kind"_s, u"offline"_s},
                                {u"ink"_s, dark ? QColor(0xFFE2A746) : QColor(0xFF8F5C0E)}});
    if (!m_error.isEmpty())
        rows.append(QVariantMap{{u"kind"_s, u"error"_s}, {u"text"_s, m_error}});
    // Counts hits only, across all groups, and so matches the positions in flatHits(). Both must
    // walk visibleGroups() in the same order, or a click would open a different hit.
    int index = 0;
    for (const SearchGroupView &group : visibleGroups()) {
        const TypeMeta *meta = typeMeta(group.type);
        const int count = static_cast<int>(group.items.size());
        QString label = !group.label.isEmpty() ? group.label : meta ? meta->label : group.type;
        const bool ok = group.status == u"ok";
        const bool timeout = group.status == u"timeout";
        // "showMore" appears when a group under "all" is filled to the requested limit: 5 hits
        // show it, 4 do not. Feature groups are left out of this rule.
        rows.append(QVariantMap{
            {u"kind"_s, u"header"_s},
            {u"type"_s, group.type},
            {u"label"_s, label.toUpper()},
            {u"glyph"_s, meta ? meta->glyph : QString()},
            {u"color"_s, searchTypeColor(group.type, dark)},
            {u"count"_s, count},
            {u"warning"_s, ok ? QString() : (timeout ? u"lambat"_s : u"tidak tersedia"_s)},
            {u"showMore"_s,
             group.type != u"features" && m_filter == u"all" && count >= kSearchAllLimit}});
        // A source that failed but still delivered hits only gets the warning in its header; the
        // explaining line is for groups with nothing to list.
        if (!ok && count == 0)
            rows.append(QVariantMap{
                {u"kind"_s, u"status"_s},
                {u"text"_s, timeout ? u"Sumber ini lambat menjawab \u2014 hasilnya belum ikut."_s
                                    : u"Sumber ini sedang tidak tersedia."_s}});
        for (const SearchHit &hit : group.items)
            rows.append(hitMap(hit, index++, dark));
    }
    if (m_loading && index == 0)
        rows.append(QVariantMap{{u"kind"_s, u"skeleton"_s}});
    if (const QVariantMap empty = emptyPanel(); !empty.isEmpty()) {
        QVariantMap row = empty;
        row.insert(u"kind"_s, u"empty"_s);
        rows.append(row);
    }
    // The AI card waits until the skeleton is gone. With feature hits already listed, index is
    // above 0 and the card shows even while the request is running.
    if (aiEnabled() && !(m_loading && index == 0))
        rows.append(QVariantMap{{u"kind"_s, u"ai"_s},
                                {u"color"_s, dark ? QColor(0xFFEA82A3) : QColor(0xFFB2365F)},
                                {u"title"_s, u"Tanya Velto AI: \u201C%1\u201D"_s.arg(q())},
                                {u"label"_s, u"Tanya Velto AI: %1"_s.arg(q())}});
    return rows;
}

// Translates the selected hit into a row number, since headers and notices take rows too. With
// rows header, hit 0, hit 1, header, hit 2, an m_active of 2 gives row 4. For a blank query the
// recent searches have no extra rows, so both numbers are equal.
int SearchScreenState::activeRow() const
{
    if (m_active < 0)
        return -1;
    if (q().isEmpty())
        return m_active;
    const QVariantList list = rows();
    for (int i = 0; i < list.size(); ++i) {
        const QVariantMap row = list.at(i).toMap();
        if (row.value(u"kind"_s) == u"hit"_s && row.value(u"index"_s).toInt() == m_active)
            return i;
    }
    return -1;
}

// Orders the chips as "all", features, the source types seen so far, then notes and reminders,
// which are offered even before any answer. Seen types chat and notes give features, chat, notes,
// reminders, provided the type table holds each of them.
QVariantList SearchScreenState::chips() const
{
    const bool dark = searchIsDark();
    QStringList types{u"features"_s};
    // Types without metadata are dropped here, because the loop below dereferences meta unchecked.
    // "features" is put in without this test, so the type table must keep an entry for it.
    for (const QString &type : m_seen + QStringList{u"notes"_s, u"reminders"_s})
        if (!types.contains(type) && typeMeta(type))
            types.append(type);
    QVariantList chips{QVariantMap{{u"type"_s, u"all"_s},
                                   {u"label"_s, u"Semua"_s},
                                   {u"glyph"_s, QString()},
                                   {u"color"_s, core::VeltoColors::instance().muted()}}};
    for (const QString &type : types) {
        const TypeMeta *meta = typeMeta(type);
        chips.append(QVariantMap{{u"type"_s, type},
                                 {u"label"_s, meta->label},
                                 {u"glyph"_s, meta->glyph},
                                 {u"color"_s, dark ? meta->dark : meta->light}});
    }
    return chips;
}

QVariantList SearchScreenState::introChips() const
{
    const bool dark = searchIsDark();
    QVariantList chips;
    // Each type named here needs an entry in the type table, since its metadata is used without a
    // null check.
    for (const QString &type : {u"people"_s, u"chat"_s, u"files"_s, u"knowledge"_s, u"projects"_s,
                                u"letters"_s, u"meetings"_s, u"emails"_s}) {
        const TypeMeta *meta = typeMeta(type);
        chips.append(QVariantMap{{u"label"_s, meta->label},
                                 {u"glyph"_s, meta->glyph},
                                 {u"color"_s, dark ? meta->dark : meta->light}});
    }
    return chips;
}

// Can return null when neither router exists, so callers test the result before they navigate.
core::SafeGoRouter *SearchScreenState::router() const
{
    if (g_searchRouter)
        return g_searchRouter;
    return core::VeltoOneAppState::instance().router();
}

void SearchScreenState::start(const QString &initialQuery)
{
    m_recent = RecentSearches::load();
    // Only the stored copies: the on-device hits are what this device holds without a server.
    core::detach(notes::NotesStore::instance().ensureLoaded(false), lcHomeSearch(),
                 "search notes load");
    core::detach(reminders::RemindersStore::instance().ensureLoaded(false), lcHomeSearch(),
                 "search reminders load");
    m_text = initialQuery;
    // Marks the initial text as already handled. When the view reports the same text through
    // setQuery(), that call returns early and no second search follows the one started below.
    m_lastText = initialQuery;
    Q_EMIT changed();
    if (!q().isEmpty())
        run();
}

// Compares the raw text, while the search uses the trimmed one. Each real change drops the
// selection, because its index belongs to the old results, and announces the change at once so
// that feature hits follow every keystroke.
void SearchScreenState::setQuery(const QString &text)
{
    m_text = text;
    if (text == m_lastText)
        return;
    m_lastText = text;
    m_debounce->stop();
    m_active = -1;
    if (!q().isEmpty()) {
        // Each change restarts the wait: keystrokes at 0, 100 and 200 ms lead to one request at
        // about 480 ms.
        m_debounce->start(std::chrono::milliseconds(kDebounceMs));
    } else {
        // A late answer to the emptied query is dropped; the recent searches show again.
        ++m_sequence;
        m_groups.clear();
        m_loading = false;
        m_error.clear();
    }
    Q_EMIT changed();
}

// Starts a request for the trimmed query under the current filter and returns without waiting. The
// old groups stay visible until the answer replaces them. A blank query is ignored.
void SearchScreenState::run()
{
    // Also covers a direct call while the timer is pending, which would otherwise send the same
    // query a second time.
    m_debounce->stop();
    const QString query = q();
    if (query.isEmpty())
        return;
    // Makes every earlier request stale. If run 4 answers after run 5 has started, its number no
    // longer equals m_sequence and the answer is dropped.
    const int sequence = ++m_sequence;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();

    QUrlQuery params;
    // The value is encoded first because QUrlQuery treats its input as already in query form; a
    // typed "%" or "&" would otherwise change the meaning of the query string.
    params.addQueryItem(u"q"_s, QString::fromUtf8(QUrl::toPercentEncoding(query)));
    if (m_filter == u"all" || m_filter == u"features") {
        params.addQueryItem(u"limit"_s, u"5"_s);
    } else {
        params.addQueryItem(u"limit"_s, u"20"_s);
        params.addQueryItem(u"types"_s, QString::fromUtf8(QUrl::toPercentEncoding(m_filter)));
    }

    // The lambda captures nothing and takes its state as parameters, which are copied into the
    // coroutine frame; captures would die with the closure when run() returns. The QPointer lets
    // the coroutine notice that the screen was destroyed while it waited, so current() must be
    // checked after the await before self is used.
    auto task = [](QPointer<SearchScreenState> self, core::VovOda &api, QUrlQuery params,
                   int sequence, QString query) -> QCoro::Task<> {
        const auto current = [&] { return self && self->m_sequence == sequence; };
        try {
            const core::Json answer = co_await api.get(u"/search"_s, params);
            if (!current())
                co_return;
            std::vector<SearchGroupView> groups = parseGroups(answer);
            // Types are only ever added, so the chips stay in place when a later, narrower answer
            // contains fewer groups.
            for (const SearchGroupView &group : groups)
                if (!self->m_seen.contains(group.type))
                    self->m_seen.append(group.type);
            self->m_groups = std::move(groups);
            self->m_offline = false;
        } catch (const core::ApiException &e) {
            if (!current())
                co_return;
            // Status 0 is handled as "no answer from the server": the error is cleared and the
            // notes and reminders in the local stores are searched instead. Any other status shows
            // the server's message and empties the groups, while feature hits remain.
            if (e.status() == 0) {
                self->m_offline = true;
                self->m_error.clear();
                self->m_groups = localGroups(notes::NotesStore::instance().items(),
                                             reminders::RemindersStore::instance().items(), query);
            } else {
                self->m_offline = false;
                self->m_error = e.message();
                self->m_groups.clear();
            }
        } catch (const std::exception &e) {
            if (!current())
                co_return;
            qCWarning(lcHomeSearch) << "search answer unreadable:" << e.what();
            self->m_error = core::friendlyError(e);
            self->m_groups.clear();
        }
        // Reached only by the current run. A stale one has returned above, so it cannot end the
        // loading state of its successor.
        self->m_loading = false;
        Q_EMIT self->changed();
    };
    core::VovOda &api = g_searchClient ? *g_searchClient : core::VovOda::instance();
    core::detach(task(this, api, std::move(params), sequence, query), lcHomeSearch(), "search run");
}

// Choosing "features" sends no request, as those hits are computed on the device. Other filters
// run again, because a single type is fetched with a limit of 20 instead of 5.
void SearchScreenState::chooseFilter(const QString &type)
{
    m_filter = type;
    m_active = -1;
    Q_EMIT changed();
    if (!q().isEmpty() && type != u"features")
        run();
}

void SearchScreenState::showAll(const QString &type)
{
    m_filter = type;
    m_active = -1;
    Q_EMIT changed();
    run();
}

void SearchScreenState::setActive(int index)
{
    if (index == m_active)
        return;
    m_active = index;
    Q_EMIT changed();
}

// Only the sign of delta matters; each call moves one row. With 3 rows, going down from -1 gives 0
// and from 2 stays at 2, while going up from 0 gives -1, which means no selection.
void SearchScreenState::moveActive(int delta)
{
    const int count = rowCount();
    if (count == 0)
        return;
    if (delta > 0)
        setActive(std::clamp(m_active + 1, 0, count - 1));
    else
        setActive(m_active > 0 ? m_active - 1 : -1);
}

// Enter on a blank query picks the selected recent search, if any. Otherwise it opens the selected
// hit, or the first one when nothing is selected; with no hits at all it stores the query and
// searches at once, without the debounce.
void SearchScreenState::submit()
{
    if (q().isEmpty()) {
        if (m_active >= 0 && m_active < m_recent.size())
            pickRecent(m_recent.at(m_active));
        return;
    }
    const int count = static_cast<int>(flatHits().size());
    if (m_active >= 0 && m_active < count) {
        openHit(m_active);
    } else if (count > 0) {
        openHit(0);
    } else {
        m_recent = RecentSearches::add(q());
        Q_EMIT changed();
        run();
    }
}

bool SearchScreenState::escape()
{
    if (q().isEmpty())
        return false;
    // The view may pass this text back through setQuery(). Whichever call comes second finds the
    // text unchanged and does nothing.
    Q_EMIT fieldTextRequested(QString());
    setQuery(QString());
    return true;
}

void SearchScreenState::rememberQuery()
{
    m_recent = RecentSearches::add(q());
    Q_EMIT changed();
}

void SearchScreenState::openHit(int index)
{
    // This local copy fixes the hit before rememberQuery() emits changed(), so nothing a listener
    // does can swap it. An index outside the list is ignored.
    const std::vector<SearchHit> flat = flatHits();
    if (index < 0 || index >= static_cast<int>(flat.size()))
        return;
    const SearchHit hit = flat.at(static_cast<std::size_t>(index));
    rememberQuery();
    core::SafeGoRouter *nav = router();
    if (!hit.featureKey.isEmpty()) {
        const auto list = features();
        const auto it = std::find_if(list.begin(), list.end(), [&](const core::AppFeature &f) {
            return f.key == hit.featureKey;
        });
        // The feature is looked up again in the current list, so one that has since left the
        // user's set is not opened.
        if (it != list.end() && nav)
            core::openFeature(*it, *nav);
        return;
    }
    if ((hit.type == u"files" || hit.type == u"knowledge") && !hit.fileId.isEmpty()) {
        // The drive's file page, opened on that record.
        if (nav)
            nav->push(core::RouteTable::location(u"/drive"_s, {{u"file"_s, hit.fileId}}));
        return;
    }
    openRoute(hit.route.value_or(QString()));
}

// An address with a scheme never reaches the router: it is either opened externally or answered
// with the toast. An empty route does nothing.
void SearchScreenState::openRoute(const QString &route)
{
    if (route.isEmpty())
        return;
    const QUrl address(route, QUrl::StrictMode);
    if (!address.scheme().isEmpty()) {
        // Only real web addresses leave the program; anything else is refused.
        const QString scheme = address.scheme().toLower();
        if ((scheme == u"http" || scheme == u"https") && !address.host().isEmpty() &&
            core::openExternal(route) == core::LinkOutcome::Opened)
            return;
        Q_EMIT toast(kSearchUnopenable, true);
        return;
    }
    const QString location = chatSearchRoute(route, q());
    const auto parsed = core::RouteTable::parseLocation(location);
    core::SafeGoRouter *nav = router();
    // The location must parse, have a path known to the feature registry and be routable before it
    // is pushed; failing any of these, or without a router, the user gets the toast.
    if (!parsed || !core::FeatureRegistry::isKnownPath(parsed->path()) ||
        !core::RouteTable::isRoutable(location) || !nav) {
        Q_EMIT toast(kSearchUnopenable, true);
        return;
    }
    nav->push(location);
}

// The query is stored in the recent searches before navigation, so it is kept even when no router
// is available.
void SearchScreenState::askAi()
{
    if (q().isEmpty())
        return;
    m_recent = RecentSearches::add(q());
    Q_EMIT changed();
    if (core::SafeGoRouter *nav = router())
        nav->push(core::RouteTable::location(u"/ai"_s, {{u"prompt"_s, q()}}));
}

void SearchScreenState::pickRecent(const QString &text)
{
    Q_EMIT fieldTextRequested(text);
    setQuery(text);
}

void SearchScreenState::removeRecent(const QString &text)
{
    m_recent = RecentSearches::remove(text);
    // Removing an entry shifts the ones after it, so an old index could point at a different
    // search.
    m_active = -1;
    Q_EMIT changed();
}

void SearchScreenState::clearRecent()
{
    RecentSearches::clear();
    m_recent.clear();
    m_active = -1;
    Q_EMIT changed();
}

} // namespace velto::home::search

#include "moc_search_screen_state.cpp"
