/*
 * Decides whether one game module can be played and drives the screen through that decision.
 * prepare() starts a coroutine that asks the catalogue, compares the answer with the local copy in
 * the shared store and ends in ready, needsInstall or blocked, perhaps after an update question
 * and an install. The properties are computed from the module and the installed copy kept from the
 * last check. Because the object can be destroyed or the check restarted during a wait, the
 * coroutines test for this before they touch members again.
 */
#include "features/games/game_player_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "features/games/games_api.h"
#include "features/games/games_log.h"

#include <QCoroSignal>
#include <QPointer>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {

GamePlayerState::GamePlayerState(QObject *parent) : QObject(parent)
{
    // A store change only refreshes the progress properties. The title and the local copy come
    // from m_installed, which is read again at set points of the check and the install.
    connect(&GamesStore::instance(), &GamesStore::changed, this, &GamePlayerState::progressChanged);
}

GamePlayerState::~GamePlayerState() = default;

// Only records the id. The module and the installed copy still describe the earlier game until
// prepare() has run again.
void GamePlayerState::setGameId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
}

void GamePlayerState::setRoom(const QString &room)
{
    if (room == m_room)
        return;
    m_room = room;
    Q_EMIT changed();
}

void GamePlayerState::setMode(const QString &mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT changed();
}

void GamePlayerState::setConversation(const QString &conversation)
{
    if (conversation == m_conversation)
        return;
    m_conversation = conversation;
    Q_EMIT changed();
}

QString GamePlayerState::phase() const
{
    // There is no default case, so compilers can warn when a new phase is left out here; the
    // return after the switch covers values outside the enumeration.
    switch (m_phase) {
    case Phase::checking:
        return u"checking"_s;
    case Phase::needsInstall:
        return u"needsInstall"_s;
    case Phase::installing:
        return u"installing"_s;
    case Phase::blocked:
        return u"blocked"_s;
    case Phase::ready:
        return u"ready"_s;
    }
    return u"checking"_s;
}

QString GamePlayerState::title() const
{
    if (m_module)
        return m_module->name();
    if (m_installed)
        return m_installed->name;
    return u"Game & Hiburan"_s;
}

QString GamePlayerState::description() const
{
    if (m_module)
        return m_module->description();
    return m_installed ? m_installed->description : QString();
}

QString GamePlayerState::installLabel() const
{
    return u"Pasang · "_s + core::formatBytes(double(m_module ? m_module->size() : 0));
}

double GamePlayerState::progress() const
{
    const auto value = GamesStore::instance().progress(m_id);
    return value && *value > 0 ? *value : 0.0;
}

QString GamePlayerState::percentText() const
{
    // Rounds to the nearest whole number, so 0.426 shows as "43%".
    return QString::number(std::lround(progress() * 100)) + u'%';
}

QString GamePlayerState::progressText() const
{
    return progress() >= 0.85 ? u"Memverifikasi & mengekstrak…"_s : percentText();
}

void GamePlayerState::setPhase(Phase phase)
{
    m_phase = phase;
    Q_EMIT changed();
}

void GamePlayerState::block(const QString &title, const QString &message, bool canUninstall)
{
    // The phase and its texts are set before a single signal, so a binding does not see the
    // blocked view with the texts of an earlier block.
    m_phase = Phase::blocked;
    m_blockTitle = title;
    m_blockMessage = message;
    m_canUninstall = canUninstall;
    Q_EMIT changed();
}

void GamePlayerState::prepare()
{
    core::detach(prepareGuarded(), lcGames(), "game prepare");
}

QCoro::Task<> GamePlayerState::prepareGuarded()
{
    QPointer<GamePlayerState> self(this);
    // Raised before prepareInner() starts, which reads the same number. If this run is number 4
    // and prepare() is called again, the counter goes to 5, and whatever the first run brings
    // back, result or exception, is dropped.
    const int generation = ++m_generation;
    try {
        co_await prepareInner();
    } catch (const std::exception &error) {
        qCWarning(lcGames) << "game check failed:" << error.what();
        // self has to be tested first, since the generation is itself a member of an object that
        // may be gone.
        if (self && generation == self->m_generation)
            self->block(u"Gagal memeriksa permainan"_s,
                        u"Terjadi kesalahan saat memuat permainan. Coba lagi."_s);
    }
}

QCoro::Task<> GamePlayerState::prepareInner()
{
    QPointer<GamePlayerState> self(this);
    const int generation = m_generation;
    const auto current = [&self, generation] { return self && self->m_generation == generation; };
    setPhase(Phase::checking);
    GamesStore &store = GamesStore::instance();
    store.load();
    const QString appVersion = GamesStore::appVersion();
    // Copied before the wait, so the store calls below concern the module that was checked even if
    // setGameId() is called meanwhile.
    const QString id = m_id;
    const GameCheck check = co_await GamesApi::instance().check(id, appVersion);
    if (!current())
        co_return;
    m_module = check.module;
    m_installed = store.get(id);
    switch (check.availability) {
    case GameAvailability::offline:
        // A local copy alone is not enough without the server; the store must also let this module
        // run offline.
        if (m_installed && store.runnableOffline(id))
            setPhase(Phase::ready);
        else
            block(u"Tidak dapat terhubung"_s, u"Periksa koneksi internet lalu coba lagi."_s);
        co_return;
    case GameAvailability::missing:
    case GameAvailability::takedown: {
        // Either way the copy must no longer count as playable without the server.
        if (m_installed)
            store.markStatus(id, u"takedown"_s);
        const bool takedown = check.availability == GameAvailability::takedown;
        block(u"Permainan tidak tersedia"_s,
              takedown ? u"Permainan ini sudah ditarik dari katalog Velto Duz dan tidak bisa "
                         u"dijalankan lagi."_s
                       : u"Permainan ini tidak ditemukan di katalog."_s,
              m_installed.has_value());
        co_return;
    }
    case GameAvailability::available:
        break;
    }
    // An available answer has to carry a module. The copy keeps name, size and version steady over
    // the waits below, while a later check may replace m_module.
    const GameModule module = *m_module;
    // Replaces a takedown mark left by an earlier check. The installed copy is then read again so
    // that it reflects the new status.
    store.markStatus(id, u"published"_s);
    m_installed = store.get(id);
    // An incompatible catalogue version blocks only when nothing is installed. An existing copy
    // goes on to ready, and the update question below is skipped for it.
    if (!module.compatible() && !m_installed) {
        block(u"Perlu pembaruan aplikasi"_s, module.name() + u" membutuhkan Velto Duz versi "_s +
                                                 module.minAppVersion() + u" atau lebih baru."_s);
        co_return;
    }
    if (!m_installed) {
        setPhase(Phase::needsInstall);
        co_return;
    }
    if (compareVersions(module.version(), m_installed->version) > 0 && module.compatible()) {
        Q_EMIT changed();
        // The answer must come after the handlers of this signal have returned. An answerUpdate()
        // call from within one would be emitted before the wait below has begun, and the wait
        // would miss it.
        Q_EMIT updateAsked(module.name() + u' ' + module.version() + u" tersedia"_s,
                           u"Versi baru "_s + core::formatBytes(double(module.size())) +
                               u". Perbarui sekarang? Room online biasanya memerlukan versi yang "
                               u"sama dengan teman."_s);
        const bool update = co_await qCoro(this, &GamePlayerState::updateAnswered);
        // One answer wakes each check that is waiting for it; a check that has been overtaken
        // stops here, so only the newest one acts on the answer.
        if (!current())
            co_return;
        if (update) {
            // runInstall() sets the final phase itself, so the ready step at the end must not
            // follow it.
            co_await runInstall();
            co_return;
        }
    }
    setPhase(Phase::ready);
}

void GamePlayerState::answerUpdate(bool update)
{
    Q_EMIT updateAnswered(update);
}

void GamePlayerState::install()
{
    // Without a module from an earlier check there is nothing to install, and a second press
    // during an install is ignored.
    if (!m_module || m_phase == Phase::installing)
        return;
    core::detach(runInstall(), lcGames(), "game install");
}

QCoro::Task<> GamePlayerState::runInstall()
{
    if (!m_module)
        co_return;
    QPointer<GamePlayerState> self(this);
    setPhase(Phase::installing);
    const GameModule module = *m_module;
    try {
        InstalledGame game = co_await GamesStore::instance().install(module);
        if (!self)
            co_return;
        m_installed = std::move(game);
        setPhase(Phase::ready);
    } catch (const GameInstallException &error) {
        if (!self)
            co_return;
        Q_EMIT toast(error.message(), true);
        // The store is asked again because a failed update may have left the old version in place.
        // With a copy the game stays playable; after a failed first install the install button
        // returns.
        m_installed = GamesStore::instance().get(m_id);
        setPhase(m_installed ? Phase::ready : Phase::needsInstall);
    }
}

void GamePlayerState::uninstall()
{
    try {
        GamesStore::instance().uninstall(m_id);
    } catch (const std::exception &error) {
        qCWarning(lcGames) << "game removal failed:" << error.what();
        Q_EMIT toast(u"Gagal menghapus permainan."_s, true);
        // On failure the player stays open with its state unchanged, so the removal can be tried
        // again.
        return;
    }
    Q_EMIT closeRequested();
}

} // namespace velto::games

#include "moc_game_player_state.cpp"
