/*
 * Fetches the user's conversations and offers the groups among them as audiences, keeping their
 * order.
 */
#include "features/engagement/group_picker_state.h"

#include "features/chat/chat_api.h"
#include "features/chat/chat_models.h"
#include "features/engagement/engage_people.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

QCoro::Task<QVariant> GroupPickerState::fetch()
{
    const std::vector<chat::Conversation> all = co_await chat::ChatApi::instance().conversations();
    QVariantList groups;
    for (const chat::Conversation &c : all) {
        // The id becomes the audience's ref, so a group without one could not be addressed and is
        // skipped.
        if (!c.isGroup() || c.id().isEmpty())
            continue;
        groups.append(Audience{u"conversation"_s, c.id(), c.name()}.toVariant());
    }
    co_return groups;
}

} // namespace velto::engage

#include "moc_group_picker_state.cpp"
