/*
 * Builds the rows and texts of the games screen from two sources: the catalogue and rooms that
 * runLoad() fetched, and the registry and progress held by GamesStore. The list getters compute
 * their rows anew on each read, and the store's changed() is passed on as this object's own, so a
 * progress step refreshes them. Loading and installing run as detached coroutines, which hold a
 * QPointer to this object because it can be destroyed while they wait. Outcomes reach the screen
 * as signals.
 */
#include "features/games/games_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "features/games/games_api.h"
#include "features/games/games_log.h"
#include "features/games/games_store.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

// Equal bounds show one number: 2 and 2 give "2 pemain", 2 and 4 give "2–4 pemain". A
// single-player game ignores both.
QString playersText(const InstalledGame &entry)
{
    if (!entry.multiplayer)
        return u"Pemain tunggal"_s;
    if (entry.minPlayers == entry.maxPlayers)
        return QString::number(entry.minPlayers) + u" pemain"_s;
    return QString::number(entry.minPlayers) + u"\u2013"_s + QString::number(entry.maxPlayers) +
           u" pemain"_s;
}

} // namespace

GamesScreenState::GamesScreenState(QObject *parent) : QObject(parent)
{
    // Binds to the store that is current now; a later GamesStore::setInstance() does not move this
    // connection.
    connect(&GamesStore::instance(), &GamesStore::changed, this, &GamesScreenState::changed);
}

GamesScreenState::~GamesScreenState() = default;

// Null before the first load and for an unknown id. The pointer leads into m_modules, which
// runLoad() replaces, so it must not be kept across a co_await.
const GameModule *GamesScreenState::moduleOf(const QString &id) const
{
    if (!m_modules)
        return nullptr;
    for (const GameModule &module : *m_modules) {
        if (module.id() == id)
            return &module;
    }
    return nullptr;
}

// Prefers the icon file on disk, which needs no network, then the catalogue's icon through the
// image provider. Either argument may be null; with no icon the text is empty.
QString GamesScreenState::iconOf(const GameModule *module, const InstalledGame *entry) const
{
    if (entry) {
        if (const auto file = entry->iconFile(); file && QFileInfo::exists(*file))
            return QUrl::fromLocalFile(*file).toString();
    }
    if (module) {
        if (const auto path = module->iconPath())
            return core::AuthImageProvider::sourceFor(core::VovOda::defaultBaseUrl() + *path);
    }
    return {};
}

QString GamesScreenState::joinLocation(const QString &typed)
{
    const QString code = typed.trimmed().toUpper();
    if (code.isEmpty())
        return {};
    // " ab 1 " becomes "/games/join?room=AB%201". Encoding keeps a typed "&" or "#" inside the
    // value, and GamesUi::placeOf() decodes it again.
    return u"/games/join?room="_s + QString::fromLatin1(QUrl::toPercentEncoding(code));
}

QVariantMap GamesScreenState::progressOf(const QString &id) const
{
    const auto value = GamesStore::instance().progress(id);
    // An idle module reads as 0 with its texts still filled in, so only "busy" tells whether they
    // mean anything.
    const double p = value ? *value : 0.0;
    const QString percent = QString::number(std::lround(p * 100)) + u'%';
    // GamesStore maps the download onto 0 to 0.85 and sets 0.9 once the hash matches. So 0.34
    // shows "Mengunduh 34%", and from 0.85 the text speaks of verifying. The bound must stay equal
    // to the factor in GamesStore::runInstall().
    return {{u"busy"_s, GamesStore::instance().busy(id)},
            {u"progress"_s, p},
            {u"percentText"_s, percent},
            {u"progressText"_s,
             p >= 0.85 ? u"Memverifikasi & mengekstrak…"_s : u"Mengunduh "_s + percent}};
}

QVariantList GamesScreenState::installed() const
{
    std::vector<InstalledGame> entries;
    for (const auto &[id, entry] : GamesStore::instance().installed())
        entries.push_back(entry);
    // QString's own order goes by character code, so "Zuma" comes before "apel".
    std::sort(entries.begin(), entries.end(),
              [](const InstalledGame &a, const InstalledGame &b) { return a.name < b.name; });
    QVariantList rows;
    for (const InstalledGame &entry : entries) {
        const GameModule *module = moduleOf(entry.id);
        const bool takedown = entry.status == u"takedown";
        // The result 1 means the catalogue's version is newer, as with 1.10.0 against an installed
        // 1.9.0. An update this app version cannot run is not offered, and there is none before
        // the catalogue has loaded.
        const bool update = module && compareVersions(module->version(), entry.version) == 1 &&
                            module->compatible();
        QVariantMap row = progressOf(entry.id);
        row.insert(u"id"_s, entry.id);
        row.insert(u"name"_s, entry.name);
        row.insert(u"description"_s, module && !module->description().isEmpty()
                                         ? module->description()
                                         : entry.description);
        // Withdrawal outranks an update, here and in the tone and the update label.
        row.insert(u"pill"_s, takedown ? u"Ditarik"_s
                              : update ? u"Versi "_s + module->version() + u" tersedia"_s
                                       : u"v"_s + entry.version);
        row.insert(u"pillTone"_s, takedown ? u"bad"_s : update ? u"warn"_s : u"ok"_s);
        row.insert(u"players"_s, playersText(entry));
        row.insert(u"icon"_s, iconOf(module, &entry));
        row.insert(u"takedown"_s, takedown);
        // Needs the catalogue's module too, so it stays false until a catalogue has loaded that
        // lists the game.
        row.insert(u"groupPlay"_s, entry.multiplayer && !takedown && module != nullptr);
        row.insert(u"updateLabel"_s,
                   !takedown && update
                       ? u"Perbarui · "_s + core::formatBytes(double(module->size()))
                       : QString());
        rows.append(row);
    }
    return rows;
}

QVariantList GamesScreenState::catalog() const
{
    QVariantList rows;
    if (!m_modules)
        return rows;
    const GamesStore &store = GamesStore::instance();
    for (const GameModule &module : *m_modules) {
        // installed() shows these, so a module appears in one of the two lists but not in both.
        if (store.isInstalled(module.id()))
            continue;
        QVariantMap row = progressOf(module.id());
        QStringList pills{module.playersLabel()};
        if (module.bots())
            pills.append(u"Lawan bot"_s);
        pills.append(core::formatBytes(double(module.size())));
        row.insert(u"id"_s, module.id());
        row.insert(u"name"_s, module.name());
        row.insert(u"description"_s, module.description());
        row.insert(u"pills"_s, pills);
        row.insert(u"icon"_s, iconOf(&module, nullptr));
        row.insert(u"compatible"_s, module.compatible());
        row.insert(u"needLabel"_s, u"Perlu Velto Duz "_s + module.minAppVersion() + u'+');
        rows.append(row);
    }
    return rows;
}

QVariantList GamesScreenState::rooms() const
{
    QVariantList rows;
    QStringList mine;
    const auto add = [this, &rows](const GameRoomInfo &room) {
        const GameModule *module = moduleOf(room.gameId());
        const auto entry = GamesStore::instance().get(room.gameId());
        // Any status other than "lobby" reads as a game in progress.
        const QString state =
            room.status() == u"lobby" ? u"Menunggu pemain"_s : u"Sedang bermain"_s;
        rows.append(QVariantMap{{u"code"_s, room.code()},
                                {u"name"_s, room.gameName()},
                                {u"line"_s, state + u" · "_s + QString::number(room.players()) +
                                                u'/' + QString::number(room.maxPlayers()) +
                                                u" · host "_s + room.hostName()},
                                {u"icon"_s, iconOf(module, entry ? &*entry : nullptr)}});
    };
    for (const GameRoomInfo &room : m_mine) {
        mine.append(room.code());
        add(room);
    }
    for (const GameRoomInfo &room : m_open) {
        // An own room can also be among the open ones. With AB12 as own and AB12 and CD34 as open,
        // the rows are AB12, CD34.
        if (!mine.contains(room.code()))
            add(room);
    }
    return rows;
}

QString GamesScreenState::roomsTitle() const
{
    return m_mine.empty() ? u"Room terbuka"_s : u"Lanjutkan permainan"_s;
}

QString GamesScreenState::catalogTitle() const
{
    return GamesStore::instance().installed().empty() ? u"Katalog"_s : u"Tambah permainan"_s;
}

QString GamesScreenState::emptyTitle() const
{
    // Also says "all installed" before the first load, so the text has meaning only once
    // isLoaded() is true.
    return m_modules && m_modules->empty() ? u"Katalog kosong"_s : u"Semua sudah terpasang"_s;
}

QString GamesScreenState::emptyText() const
{
    return m_modules && m_modules->empty()
               ? u"Permainan baru akan muncul di sini setelah diterbitkan admin."_s
               : u"Permainan baru akan muncul di sini."_s;
}

void GamesScreenState::load()
{
    core::detach(runLoad(), lcGames(), "games load");
}

QCoro::Task<> GamesScreenState::runLoad()
{
    QPointer<GamesScreenState> self(this);
    // Each run takes the next number and only the newest may store its results. If a second run
    // starts while the first waits, m_generation is 2, and the first ends without touching the
    // fields.
    const int generation = ++m_generation;
    GamesStore &store = GamesStore::instance();
    // Read before any request, so the installed games show even when the catalogue cannot be
    // reached.
    store.load();
    const QString appVersion = GamesStore::appVersion();
    // The rooms never stop the load: their failure counts as no rooms.
    auto rooms = [](GamesApi &api) -> QCoro::Task<GameRooms> {
        try {
            co_return co_await api.rooms();
        } catch (const std::exception &) {
            co_return GameRooms{};
        }
    };
    // A QCoro task starts running when called, so the rooms request is under way while the
    // catalogue is awaited. The lambda takes the API as a parameter because parameters live in the
    // coroutine frame, while captures would live in the lambda object.
    auto roomsTask = rooms(GamesApi::instance());
    try {
        const GameCatalog catalog = co_await GamesApi::instance().catalog(appVersion);
        GameRooms found = co_await std::move(roomsTask);
        // self comes first: m_generation may not be read once the object is gone. No co_await
        // follows, so the lines below can use the members freely.
        if (!self || generation != m_generation)
            co_return;
        store.markUnlisted(catalog);
        m_modules = catalog.modules;
        m_mine = std::move(found.mine);
        m_open = std::move(found.open);
        m_error.clear();
        m_offline = false;
    } catch (const core::ApiException &error) {
        if (!self || generation != m_generation)
            co_return;
        // Status 0 means no answer came and shows the offline note alone; a status such as 500
        // shows the error's message.
        m_offline = error.status() == 0;
        m_error = m_offline ? QString() : error.message();
        // An empty catalogue makes isLoaded() true, which ends the placeholder rows. A catalogue
        // from an earlier load is kept when a refresh fails.
        if (!m_modules)
            m_modules.emplace();
    }
    Q_EMIT changed();
}

void GamesScreenState::install(const QString &id)
{
    const GameModule *module = moduleOf(id);
    if (!module || GamesStore::instance().busy(id))
        return;
    // The coroutine gets its own copy of the module, since a refresh during the install may
    // replace m_modules.
    core::detach(runInstall(*module), lcGames(), "games install");
}

QCoro::Task<> GamesScreenState::runInstall(GameModule module)
{
    QPointer<GamesScreenState> self(this);
    // Taken now because the module is moved into the store's install below.
    const QString name = module.name();
    try {
        co_await GamesStore::instance().install(std::move(module));
        if (self)
            Q_EMIT self->toast(name + u" siap dimainkan"_s, false);
    } catch (const GameInstallException &error) {
        if (self)
            Q_EMIT self->toast(error.message(), true);
    }
}

void GamesScreenState::uninstall(const QString &id)
{
    try {
        // Throws when the registry cannot be written. The exception is caught here because QML
        // calls this method and cannot handle a C++ exception.
        GamesStore::instance().uninstall(id);
    } catch (const std::exception &error) {
        qCWarning(lcGames) << "game removal failed:" << error.what();
        Q_EMIT toast(u"Gagal menghapus permainan."_s, true);
    }
}

QVariantList GamesScreenState::groupGames() const
{
    QVariantList rows;
    if (!m_modules)
        return rows;
    for (const GameModule &module : *m_modules) {
        // Modules that are not installed stay in the list; an installed one only changes where the
        // icon comes from.
        if (!module.multiplayer() || !module.compatible())
            continue;
        const auto entry = GamesStore::instance().get(module.id());
        rows.append(QVariantMap{{u"id"_s, module.id()},
                                {u"name"_s, module.name()},
                                {u"players"_s, module.playersLabel()},
                                {u"icon"_s, iconOf(&module, entry ? &*entry : nullptr)}});
    }
    return rows;
}

QString GamesScreenState::groupPlayLocation(const QString &gameId, const QString &conversationId)
{
    // The conversation id is encoded so that a "&" in it cannot start another query item.
    return u"/games/play/"_s + gameId + u"?mode=create&conversation="_s +
           QString::fromLatin1(QUrl::toPercentEncoding(conversationId));
}

void GamesScreenState::openMission(const QString &gameId)
{
    if (gameId.isEmpty())
        return;
    const auto entry = GamesStore::instance().get(gameId);
    // A withdrawn game is handled like one that is not installed: the install question appears if
    // the catalogue has it, otherwise the toast.
    if (entry && entry->status != u"takedown") {
        play(gameId);
        return;
    }
    const GameModule *module = moduleOf(gameId);
    if (!module) {
        Q_EMIT toast(u"Permainan ini belum tersedia di perangkatmu."_s, true);
        return;
    }
    Q_EMIT missionInstallAsked(gameId, u"Pasang "_s + module->name() + u'?',
                               module->description() + u"\n\nUkuran "_s +
                                   core::formatBytes(double(module->size())) + u'.');
}

void GamesScreenState::installAndPlay(const QString &gameId)
{
    const GameModule *module = moduleOf(gameId);
    if (!module)
        return;
    core::detach(runInstallAndPlay(*module), lcGames(), "games mission install");
}

QCoro::Task<> GamesScreenState::runInstallAndPlay(GameModule module)
{
    QPointer<GamesScreenState> self(this);
    const QString id = module.id();
    // A failed install ends in a toast and a normal return, so the registry decides whether to go
    // on. play() still refuses a withdrawn entry that a failed install left in place.
    co_await runInstall(std::move(module));
    if (self && GamesStore::instance().get(id))
        self->play(id);
}

void GamesScreenState::play(const QString &id)
{
    const auto entry = GamesStore::instance().get(id);
    // A busy game is not opened, because its install may move or remove the folder it would run
    // from.
    if (!entry || entry->status == u"takedown" || GamesStore::instance().busy(id))
        return;
    Q_EMIT openRequested(u"/games/play/"_s + id);
}

} // namespace velto::games

#include "moc_games_screen_state.cpp"
