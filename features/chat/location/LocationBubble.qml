import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// A location message: the map (its tap opens the point on a map), the live status, the place,
// the address, when the position last moved, and the stop of the user's own live share.
ColumnLayout {
    id: root

    required property string messageId
    required property var metadata
    required property string body
    required property bool mine
    required property color ink

    // The user's own bubble is the dark chat green: the palette's blue and red are too dark on it
    // to read, so its texts take the bubble's ink and only the icons keep a light tint.
    readonly property bool ownDark: root.mine && root.ink.hslLightness > 0.5
    readonly property color infoTone: root.ownDark ? Theme.infoOnDark : state.infoColour(root.ink)
    readonly property color stopTone: root.ownDark ? Theme.chatFailOnDark : state.stopColour(root.ink)

    spacing: Theme.spaceXs

    LocationBubbleState {
        id: state

        messageId: root.messageId
        metadata: root.metadata ?? ({})
        mine: root.mine
    }

    Label {
        visible: !state.hasPoint
        Layout.maximumWidth: 250
        text: "📍 " + root.body
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: root.ink
    }
    StaticMapPreview {
        objectName: "locationMap"
        visible: state.hasPoint
        Layout.preferredWidth: 250
        Layout.preferredHeight: 140
        latitude: state.latitude
        longitude: state.longitude
        zoom: 16
        live: state.active
        radius: 10
        Accessible.role: Accessible.Button
        Accessible.description: "Buka di peta"

        TapHandler {
            onTapped: state.openMap()
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
    RowLayout {
        visible: state.hasPoint && state.live
        Layout.maximumWidth: 250
        spacing: Theme.spaceXs
        KitIcon {
            glyph: state.active ? "share_location" : "location_off"
            size: 16
            tone: state.active ? root.infoTone : Theme.fade(root.ink, 0.6)
        }
        Label {
            objectName: "locationStatus"
            Layout.fillWidth: true
            text: state.statusText
            textFormat: Text.PlainText
            font: Theme.sans(13, Font.Bold, 0)
            wrapMode: Text.Wrap
            color: state.active ? (root.ownDark ? root.ink : root.infoTone) : Theme.fade(root.ink, 0.6)
        }
    }
    Label {
        objectName: "locationLabel"
        visible: state.hasPoint && state.labelLine.length > 0
        Layout.maximumWidth: 250
        text: state.labelLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.weight: state.live ? Font.Medium : Font.Bold
        color: root.ink
    }
    Label {
        visible: state.hasPoint && state.address.length > 0
        Layout.maximumWidth: 250
        text: state.address
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font: Theme.sans(12, Font.Normal, 0)
        color: Theme.fade(root.ink, 0.7)
    }
    Label {
        visible: state.hasPoint && state.updatedText.length > 0
        text: state.updatedText
        textFormat: Text.PlainText
        font: Theme.sans(11, Font.Normal, 0)
        color: Theme.fade(root.ink, 0.6)
    }
    KitTextButton {
        objectName: "locationStop"
        visible: state.hasPoint && state.showStop
        flat: true
        enabled: !state.stopping
        Layout.minimumHeight: 40
        leftPadding: 0
        text: "Hentikan berbagi"
        icon.source: ""
        contentItem: RowLayout {
            spacing: Theme.spaceXs
            KitIcon {
                glyph: "stop_circle"
                size: 18
                tone: root.stopTone
            }
            Label {
                text: "Hentikan berbagi"
                font: Theme.textButton
                color: root.ownDark ? root.ink : root.stopTone
            }
        }
        onClicked: state.stop()
    }
}
