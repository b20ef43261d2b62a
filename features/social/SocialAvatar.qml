import QtQuick
import Velto.Core
import Velto.Chat
import Velto.Social

// qmllint disable

// A user's round picture as the feed shows it: the chat avatar, initials when the user has no
// photo; it opens the avatar viewer only where asked.
ChatAvatar {
    id: root

    property string userId
    property bool hasAvatar: false

    source: root.hasAvatar && root.userId.length > 0 ? SocialUi.avatarUrl(root.userId) : ""
}
