#include "features/social/my_social_section_state.h"

#include "core/async.h"
#include "features/social/social_api.h"
#include "features/social/social_log.h"
#include "features/social/social_post.h"
#include "features/social/social_ui.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {

MySocialSectionState::MySocialSectionState(QObject *parent)
    : MySocialSectionState(SocialApi::instance(), parent)
{}

MySocialSectionState::MySocialSectionState(SocialApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    // The chat profile stays open under the community: a post published or deleted there shows
    // in the strip on the way back. Only once it has loaded (the view starts the first load).
    const auto again = [this] {
        if (!m_loading)
            load();
    };
    connect(&SocialUi::instance(), &SocialUi::published, this, again);
    connect(&SocialUi::instance(), &SocialUi::postRemoved, this, again);
}

void MySocialSectionState::load()
{
    m_loading = true;
    m_failed = false;
    Q_EMIT changed();
    core::detach(fetch(), lcSocial(), "own posts");
}

QCoro::Task<> MySocialSectionState::fetch()
{
    const QPointer<MySocialSectionState> self(this);
    SocialApi &api = m_api;
    FeedPage page;
    bool failed = false;
    try {
        co_await api.ensureMe();
        if (const std::optional<QString> me = api.myId()) {
            FeedQuery query;
            query.kind = u"all"_s;
            query.limit = kLimit;
            query.userId = *me;
            page = co_await api.feed(query);
        } else {
            failed = true;
        }
    } catch (const std::exception &e) {
        qCWarning(lcSocial) << "own posts not loaded:" << e.what();
        failed = true;
    }
    if (!self)
        co_return;
    const QVariantList before = std::exchange(m_posts, {});
    for (core::Json &row : page.posts)
        m_posts << QVariant::fromValue(new Post(std::move(row), this));
    m_failed = failed;
    m_loading = false;
    Q_EMIT changed();
    // The tiles of the previous load let go of their posts with the change above.
    for (const QVariant &old : before)
        old.value<Post *>()->deleteLater();
}

} // namespace velto::social

#include "moc_my_social_section_state.cpp"
