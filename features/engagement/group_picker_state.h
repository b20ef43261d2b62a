#pragma once

#include "features/engagement/engage_load.h"

namespace velto::engage {

// The user's group chats, for choosing one as an audience: [{type: "conversation", ref, label,
// icon}], in the chat list's order.
class GroupPickerState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
public:
    using EngageLoader::EngageLoader;

protected:
    QCoro::Task<QVariant> fetch() override;
};

} // namespace velto::engage
