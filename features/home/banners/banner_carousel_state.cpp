/*
 * Runs the home carousel: it fetches the banners, keeps the current page and moves it on by timer
 * while the carousel can be seen. load() stores the answer and hands the number of banners to
 * schedule(), which decides whether the timer is wanted at all; updateTimer() then starts or stops
 * it when visibility changes, and tick() checks once more before it moves. A load asked for while
 * another runs is remembered and done afterwards. Links are sorted by bannerLinkAction() and
 * opened outside the app or through the router.
 */
#include "features/home/banners/banner_carousel_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/lock/app_lock.h"
#include "core/network_status.h"
#include "core/platform/window_sight.h"
#include "core/router/safe_go_router.h"
#include "core/theme/motion.h"
#include "core/theme/velto_palette.h"
#include "core/ui/external_links.h"
#include "features/home/banners/banners_api.h"
#include "features/home/banners/banners_model.h"
#include "widgets/velto_one_app_state.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWindow>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::banners {

namespace {

Q_LOGGING_CATEGORY(lcBanners, "velto.banners")

QPointer<core::SafeGoRouter> g_bannerRouter;

} // namespace

HomeBannerCarouselState::HomeBannerCarouselState(QObject *parent)
    : QObject(parent), m_timer(core::Clock::instance().createTimer())
{
    connect(m_timer.get(), &core::ClockTimer::timeout, this, &HomeBannerCarouselState::tick);
    connect(&BannersEvents::instance(), &BannersEvents::changed, this,
            &HomeBannerCarouselState::load);
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &HomeBannerCarouselState::changed);
    // This signal and the next one change what inView() returns, and the timer follows only when
    // updateTimer() is called.
    connect(&core::AppForeground::instance(), &core::AppForeground::foregroundChanged, this,
            &HomeBannerCarouselState::updateTimer);
    connect(&core::WindowSight::instance(), &core::WindowSight::seenChanged, this,
            &HomeBannerCarouselState::updateTimer);
}

// Defaulted here because the header only declares ClockTimer, and unique_ptr needs the full type
// to delete it.
HomeBannerCarouselState::~HomeBannerCarouselState() = default;

void HomeBannerCarouselState::useRouter(core::SafeGoRouter *router)
{
    g_bannerRouter = router;
}

core::SafeGoRouter *HomeBannerCarouselState::router() const
{
    // The pointer is a QPointer, so once the router that was set is destroyed it reads as null and
    // the program's router is used again.
    return g_bannerRouter ? g_bannerRouter.data() : core::VeltoOneAppState::instance().router();
}

QVariantList HomeBannerCarouselState::pages() const
{
    QVariantList pages;
    if (!m_banners)
        return pages;
    const core::VeltoColors &palette = core::VeltoColors::instance();
    for (const core::Json &banner : *m_banners) {
        QVariantMap page = bannerPage(banner);
        const auto [from, to] = bannerGradient(page.value(u"theme"_s).toString(),
                                               palette.heroStart(), palette.heroEnd());
        page.insert(u"gradientStart"_s, from);
        page.insert(u"gradientEnd"_s, to);
        pages.append(page);
    }
    return pages;
}

void HomeBannerCarouselState::setCurrentIndex(int index)
{
    // Both the pager and tick() set the page; ignoring an equal value stops the two-way binding
    // from echoing back and forth.
    if (index == m_current)
        return;
    m_current = index;
    Q_EMIT currentIndexChanged();
}

void HomeBannerCarouselState::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Only the auto-advance reads it: the banners themselves do not change.
    updateTimer();
    Q_EMIT shownChanged();
}

QWindow *HomeBannerCarouselState::window() const
{
    return m_window;
}

void HomeBannerCarouselState::setWindow(QWindow *window)
{
    if (window == m_window)
        return;
    // Null for the signal and the slot drops each connection from the old window to this object,
    // so its later changes no longer reach the timer.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (window) {
        connect(window, &QWindow::visibleChanged, this, &HomeBannerCarouselState::updateTimer);
        connect(window, &QWindow::visibilityChanged, this, &HomeBannerCarouselState::updateTimer);
    }
    updateTimer();
    Q_EMIT windowChanged();
}

bool HomeBannerCarouselState::inView() const
{
    if (!m_shown || !core::AppForeground::instance().isForeground())
        return false;
    // On the desktop a minimised, tray-hidden or covered window still counts as in the foreground
    // (messages and calls keep coming in then), so what can be seen of the window is asked: the
    // main window's sight (covered, on another workspace) and the carousel's own window.
    if (!core::WindowSight::instance().isSeen())
        return false;
    return !m_window || (m_window->isVisible() && m_window->visibility() != QWindow::Minimized);
}

bool HomeBannerCarouselState::advances() const
{
    // The lock is asked here and not in inView(), so the timer keeps running under the lock and
    // its ticks do nothing. The count of at least 2 also keeps the modulo in tick() from dividing
    // by zero.
    return m_banners && m_scheduledCount >= 2 && inView() && !core::AppLock::isCovering();
}

bool HomeBannerCarouselState::isTimerRunning() const
{
    return m_timer->isActive();
}

void HomeBannerCarouselState::load()
{
    // Requests made during a load collapse into one: three changes announced meanwhile lead to a
    // single further load.
    if (m_loading) {
        m_reloadAfter = true;
        return;
    }
    m_loading = true;
    m_reloadAfter = false;
    auto run = [](QPointer<HomeBannerCarouselState> self) -> QCoro::Task<> {
        try {
            const core::Json answer = co_await BannersApi::instance().home();
            if (!self)
                co_return;
            auto banners = std::make_shared<core::Json>(core::Json::array());
            const core::Json &list = core::memberOf(answer, "banners");
            if (list.is_array())
                for (const core::Json &banner : list)
                    if (banner.is_object())
                        banners->push_back(banner);
            const core::Json &manage = core::memberOf(answer, "canManage");
            self->m_canManage = manage.is_boolean() && manage.get<bool>();
            self->m_banners = std::move(banners);
            self->m_phase = u"data"_s;
            qCDebug(lcBanners).nospace() << "banners shown: " << self->m_banners->size()
                                         << (self->m_canManage ? ", manageable" : "");
            // A shorter list can leave the page past the end: at index 4 of five banners, with 3
            // banners now, 4 >= 3 puts it back to 0.
            if (self->m_current >= static_cast<int>(self->m_banners->size())) {
                self->m_current = 0;
                Q_EMIT self->currentIndexChanged();
            }
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            qCDebug(lcBanners) << "banners failed:" << e.what();
            // The carousel hides; banners shown before stay until a load succeeds.
            if (!self->m_banners)
                self->m_phase = u"error"_s;
        }
        // Cleared before the repeat below, or that load() would only set m_reloadAfter again and
        // return.
        self->m_loading = false;
        Q_EMIT self->changed();
        if (self->m_banners)
            self->schedule(static_cast<int>(self->m_banners->size()));
        if (self->m_reloadAfter)
            self->load();
    };
    core::detach(run(this), lcBanners(), "banners load");
}

void HomeBannerCarouselState::schedule(int count)
{
    // A reload with the same number of banners leaves the running period alone.
    if (count == m_scheduledCount)
        return;
    m_scheduledCount = count;
    // Reduced motion is consulted only when the number of banners changes.
    m_autoAdvance = count >= 2 && !core::Motion::reduced();
    // Stopped first so that updateTimer() finds it inactive and starts a whole new period, for
    // example when 3 banners become 4.
    m_timer->stop();
    updateTimer();
}

void HomeBannerCarouselState::updateTimer()
{
    // The timer runs only while the carousel can be seen: hidden, it would wake the program every
    // six seconds for nothing. Shown again, the next move comes a whole period later.
    const bool run = m_autoAdvance && inView();
    // Signals may arrive without changing the result; starting the timer again each time would
    // push the next move back.
    if (run == m_timer->isActive())
        return;
    if (run)
        m_timer->start(std::chrono::milliseconds(kAdvanceMs), true);
    else
        m_timer->stop();
}

void HomeBannerCarouselState::tick()
{
    if (!advances())
        return;
    // Wraps round: with 3 banners, index 2 gives (2 + 1) % 3 = 0.
    setCurrentIndex((m_current + 1) % m_scheduledCount);
    qCDebug(lcBanners) << "moved to banner" << m_current;
}

void HomeBannerCarouselState::openLink(const QString &link)
{
    const BannerLinkAction action = bannerLinkAction(link);
    core::SafeGoRouter *nav = router();
    switch (action.kind) {
    case BannerLinkAction::Kind::None:
        return;
    case BannerLinkAction::Kind::External:
        // InApp counts as success too, so only the remaining outcomes are logged.
        if (const auto outcome = core::openExternal(action.target);
            outcome != core::LinkOutcome::Opened && outcome != core::LinkOutcome::InApp)
            qCWarning(lcBanners) << "banner link not opened";
        return;
    case BannerLinkAction::Kind::Unknown:
        Q_EMIT toast(u"Fitur ini belum tersedia di versi aplikasi Anda."_s);
        return;
    case BannerLinkAction::Kind::Go:
        // Without a router the tap has no effect; the same holds for Push and for manage().
        if (nav)
            nav->go(action.target);
        return;
    case BannerLinkAction::Kind::Push:
        if (nav)
            nav->push(action.target);
        return;
    }
}

void HomeBannerCarouselState::manage()
{
    if (core::SafeGoRouter *nav = router())
        nav->push(u"/banners/admin"_s);
}

} // namespace velto::home::banners

#include "moc_banner_carousel_state.cpp"
