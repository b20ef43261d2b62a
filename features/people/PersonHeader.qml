pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The profile's header card: the photo in its ring, the name, the title, the badges and the
// person's own status line.
HeroCard {
    id: root

    required property var profile
    // The department's badge on the dark card: the palette's pale kraft is a dark tint in the
    // dark theme, so there its light kraft is used.
    readonly property color kraftOnHero: VeltoColors.isDark ? VeltoColors.kraftDark : VeltoColors.kraftLight

    signal photoRequested(Item avatar)

    // Starts the photo's flight back to the avatar of this person in the view below.
    function launchAvatar() {
        avatar.launch();
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Theme.sizeAvatarProfile + 2 * Theme.sizeFocusRing
            implicitHeight: implicitWidth
            radius: width / 2
            color: Theme.transparent
            border.color: VeltoColors.kraft
            border.width: Theme.sizeFocusRing

            PersonAvatar {
                id: avatar

                anchors.centerIn: parent
                personId: root.profile.id ?? ""
                size: Theme.sizeAvatarProfile
                source: root.profile.avatarUrl ?? ""
                initials: root.profile.initials ?? ""
                tappable: (root.profile.avatarUrl ?? "").length > 0
                tapLabel: "Lihat foto " + (root.profile.name ?? "")
                onTapped: root.photoRequested(avatar)
            }
        }
        Label {
            objectName: "personName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.profile.name ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.headlineSmall
            color: Theme.lightInk
            Accessible.role: Accessible.Heading
        }
        Label {
            objectName: "personTitle"
            Layout.fillWidth: true
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: root.profile.title ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: Theme.lightInk
            opacity: 0.8
        }
        Flow {
            id: badges

            // A flow without a width of its own stacks its badges; it takes the width of one
            // line of them, so that they stand side by side, centred, and wrap only when the
            // card is too narrow.
            readonly property real lineWidth: {
                let total = 0;
                for (let i = 0; i < badgeRepeater.count; ++i) {
                    const badge = badgeRepeater.itemAt(i);
                    if (badge)
                        total += badge.implicitWidth + (i > 0 ? badges.spacing : 0);
                }
                return total;
            }

            objectName: "personBadges"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(parent.width, Math.ceil(badges.lineWidth))
            Layout.maximumWidth: parent.width
            spacing: Theme.spaceXs

            Repeater {
                id: badgeRepeater

                model: root.profile.badges ?? []

                Badge2 {
                    required property var modelData

                    text: modelData.text
                    tone: modelData.tone === "kraft" ? root.kraftOnHero : modelData.tone === "head" ? Theme.lateOnDark : modelData.tone === "probation" ? Theme.warningOnDark : modelData.tone === "off" ? Theme.chatFailOnDark : modelData.tone === "own" ? Theme.infoOnDark : Theme.lightInk
                }
            }
        }
        Label {
            objectName: "personStatus"
            Layout.fillWidth: true
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: root.profile.statusLine ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.serifHeading
            color: Theme.serifGold
        }
    }
}
