/*
 * Connects the engagement feature to the rest of the application in one call. install() registers
 * screens by name with the route table, hands card and section addresses to the home, profile and
 * person slots, and adds a chat link handler for check-in links.
 */
#include "features/engagement/engage_routes.h"

#include "core/router/route_table.h"
#include "features/chat/chat_link_handlers.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/event_checkin.h"
#include "features/home/home_slots.h"
#include "features/people/person_slots.h"
#include "features/profile/profile_slots.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

void install()
{
    // Made now, so that the context's session reset is registered before the first sign-in.
    (void)EngageApi::instance();
    // The QML file must bear the screen's name: "PollsScreen" gives
    // "qrc:/qt/qml/Velto/Engagement/PollsScreen.qml". A new screen needs both the file and an
    // entry in the list below.
    const auto view = [](const QString &name) {
        return QUrl(u"qrc:/qt/qml/Velto/Engagement/"_s + name + u".qml"_s);
    };
    for (const QString &screen :
         {u"EngageHubScreen"_s, u"BadgesScreen"_s, u"KudosScreen"_s, u"KudosComposerScreen"_s,
          u"KudosDetailScreen"_s, u"CelebrationsScreen"_s, u"PollsScreen"_s,
          u"EngageSettingsScreen"_s, u"PollDetailScreen"_s, u"PollFormScreen"_s, u"EventsScreen"_s,
          u"EventDetailScreen"_s, u"CheckinScreen"_s, u"EventFormScreen"_s, u"LeaderboardScreen"_s,
          u"TournamentsScreen"_s, u"TournamentDetailScreen"_s, u"QuizAdminScreen"_s})
        core::RouteTable::registerView(screen, view(screen));
    // These blocks are parts of other features' screens, so they go to slots as addresses and are
    // not registered as routes.
    home::HomeSlots::instance().setEngageToday(view(u"EngageTodayCard"_s));
    home::HomeSlots::instance().setPinnedPolls(view(u"PinnedPollsCard"_s));
    profile::ProfileSlots::instance().setBadgeShelf(view(u"MyBadgeShelf"_s));
    people::PersonSlots::instance().setEngageSection(view(u"PersonEngageSection"_s));
    // A check-in link tapped in a conversation opens the check-in screen, which asks first.
    chat::addChatLinkHandler(&checkinLinkLocation);
}

} // namespace velto::engage
