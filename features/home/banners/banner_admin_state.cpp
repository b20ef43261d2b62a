/*
 * Keeps the administration list of banners and sends its order and on/off changes to the server.
 * load() fills m_banners with the object entries of the answer, and rows() builds the view's maps
 * from them on each read, so changed() is enough to refresh the view. reorder() shows its result
 * before the server answers, while toggle() waits for the server and then reloads. The requests
 * run as detached coroutines that hold the object by QPointer, so a reply may arrive after the
 * list is gone.
 */
#include "features/home/banners/banner_admin_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/home/banners/banners_api.h"
#include "features/home/banners/banners_model.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::banners {

namespace {

Q_LOGGING_CATEGORY(lcBannerAdmin, "velto.banners.admin")

QString bannerAdminFailure(const std::exception &error)
{
    return core::friendlyError(error);
}

// Counts a banner as on only when "active" is the boolean true; a value of another type, such as
// the number 1 or the text "true", counts as off.
bool bannerIsActive(const core::Json &banner)
{
    const core::Json &active = core::memberOf(banner, "active");
    return active.is_boolean() && active.get<bool>();
}

} // namespace

BannerAdminState::BannerAdminState(QObject *parent) : QObject(parent)
{
    // The row gradients are computed from the palette inside rows(), so a palette change has to
    // announce the rows as changed or the old colours would stay.
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &BannerAdminState::changed);
}

BannerAdminState::~BannerAdminState() = default;

QVariantList BannerAdminState::rows() const
{
    QVariantList rows;
    if (!m_banners)
        return rows;
    const core::VeltoColors &palette = core::VeltoColors::instance();
    for (const core::Json &banner : *m_banners) {
        QVariantList pills{bannerStatusPill(core::memberText(banner, "status", QString()))};
        pills.append(
            QVariantMap{{u"text"_s, audienceLabel(core::memberText(banner, "audience", u"all"_s))},
                        {u"tone"_s, u"neutral"_s}});
        const std::array<std::pair<const char *, QString>, 2> counted{
            {{"roles", u" peran"_s}, {"projects", u" projek"_s}}};
        // Adds a pill only for a non-empty array, so three roles give "3 peran" and a banner with
        // an empty project list gets no project pill.
        for (const auto &[key, unit] : counted)
            if (const core::Json &list = core::memberOf(banner, key);
                list.is_array() && !list.empty())
                pills.append(QVariantMap{{u"text"_s, QString::number(list.size()) + unit},
                                         {u"tone"_s, u"kraft"_s}});
        const auto [from, to] = bannerGradient(core::memberText(banner, "theme", u"ink"_s),
                                               palette.heroStart(), palette.heroEnd());
        rows.append(QVariantMap{{u"id"_s, core::memberText(banner, "id", QString())},
                                {u"title"_s, core::memberText(banner, "title", QString())},
                                {u"active"_s, bannerIsActive(banner)},
                                {u"imageUrl"_s, core::memberText(banner, "imageUrl", QString())},
                                {u"gradientStart"_s, from},
                                {u"gradientEnd"_s, to},
                                {u"pills"_s, pills}});
    }
    return rows;
}

// Returns a pointer into m_banners, or null for an unknown id. It holds only until load() or
// reorder() replaces the array, so callers use it at once and keep none across a co_await.
core::Json *BannerAdminState::find(const QString &id)
{
    if (!m_banners)
        return nullptr;
    for (core::Json &banner : *m_banners)
        if (core::memberText(banner, "id", QString()) == id)
            return &banner;
    return nullptr;
}

std::shared_ptr<const core::Json> BannerAdminState::banner(const QString &id) const
{
    if (!m_banners)
        return nullptr;
    for (const core::Json &banner : *m_banners)
        if (core::memberText(banner, "id", QString()) == id)
            return std::make_shared<const core::Json>(banner);
    return nullptr;
}

void BannerAdminState::load()
{
    // The lambda captures nothing: its closure is gone once load() returns, while the coroutine's
    // parameters live in its own frame until it ends.
    auto run = [](QPointer<BannerAdminState> self) -> QCoro::Task<> {
        try {
            core::Json answer = co_await BannersApi::instance().adminList();
            if (!self)
                co_return;
            auto banners = std::make_shared<core::Json>(core::Json::array());
            if (const core::Json &list = core::memberOf(answer, "banners"); list.is_array())
                for (const core::Json &banner : list)
                    if (banner.is_object())
                        banners->push_back(banner);
            // Moved only after the loop, since list refers to data inside answer.
            self->m_answer = std::make_shared<core::Json>(std::move(answer));
            self->m_banners = std::move(banners);
            self->m_phase = u"data"_s;
            self->m_error.clear();
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            self->m_phase = u"error"_s;
            self->m_error = bannerAdminFailure(e);
        }
        Q_EMIT self->changed();
    };
    // A reload over shown data keeps the phase, so the rows stay visible instead of giving way to
    // the loading state.
    if (m_phase != u"data") {
        m_phase = u"loading"_s;
        Q_EMIT changed();
    }
    core::detach(run(this), lcBannerAdmin(), "banner admin load");
}

void BannerAdminState::reorder(int from, int to)
{
    if (!m_banners)
        return;
    QStringList ids;
    for (const core::Json &banner : *m_banners)
        ids.append(core::memberText(banner, "id", QString()));
    const QStringList order = reorderedIds(ids, from, to);
    if (order == ids)
        return;
    // Shown at once; the server's order comes back with a reload if it refuses.
    auto moved = std::make_shared<core::Json>(core::Json::array());
    // find() searches m_banners, so the new array is put together from copies before the old one
    // is replaced.
    for (const QString &id : order)
        moved->push_back(*find(id));
    m_banners = std::move(moved);
    Q_EMIT changed();
    auto run = [](QPointer<BannerAdminState> self, QStringList order) -> QCoro::Task<> {
        try {
            co_await BannersApi::instance().reorder(order);
            // Tells other listeners, such as the home carousel, which loads again on this signal;
            // it is sent even if this list is gone by now.
            Q_EMIT BannersEvents::instance().changed();
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            Q_EMIT self->toast(bannerAdminFailure(e), true);
            self->load();
        }
    };
    core::detach(run(this, order), lcBannerAdmin(), "banner reorder");
}

void BannerAdminState::toggle(const QString &id)
{
    const core::Json *banner = find(id);
    if (!banner)
        return;
    // The wanted value is fixed here from the list as shown; m_banners itself is not touched, so
    // rows() keeps the old value until the reload.
    const bool active = !bannerIsActive(*banner);
    auto run = [](QPointer<BannerAdminState> self, QString id, bool active) -> QCoro::Task<> {
        try {
            co_await BannersApi::instance().setActive(id, active);
            Q_EMIT BannersEvents::instance().changed();
            if (self)
                self->load();
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            Q_EMIT self->toast(bannerAdminFailure(e), true);
            // The switch shows the old value again.
            Q_EMIT self->changed();
        }
    };
    core::detach(run(this, id, active), lcBannerAdmin(), "banner toggle");
}

} // namespace velto::home::banners

#include "moc_banner_admin_state.cpp"
