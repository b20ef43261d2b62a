import QtQuick
import Velto.Core
import Velto.Chat
import Velto.Social

// qmllint disable

// A user's round picture as the feed shows it: the chat avatar, initials when the user has no
// photo. Where it opens the avatar viewer, the viewer offers the user's profile when asked and the
// chat's own actions for that user (a message, a call); a tap on initials alone opens nothing.
ChatAvatar {
    id: root

    property string userId
    property bool hasAvatar: false
    // The viewer's first button opens the user's social profile.
    property bool offersProfile: false

    source: root.hasAvatar && root.userId.length > 0 ? SocialUi.avatarUrl(root.userId) : ""
    viewerActions: !root.viewable ? [] : (root.offersProfile && root.userId.length > 0 ? [{
                "glyph": "account_circle",
                "label": "Lihat profil",
                "action": "profile"
            }] : []).concat(ChatUserActions.forUser(root.userId))
    onActionChosen: action => {
        if (action === "profile")
            VeltoOneAppState.router.push(SocialUi.userRoute(root.userId));
        else
            ChatUserActions.run(root.userId, action, root);
    }
}
