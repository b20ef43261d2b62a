import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The destination the assistant offers: its icon, name and reason, how it opens, "Buka" and
// "Nanti saja". It slides in anew for every new destination.
Rectangle {
    id: root

    required property var view
    readonly property var dest: root.view.dest || ({})

    signal open
    signal dismiss

    objectName: "assistantDestCard"
    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusCard
    color: VeltoColors.surface
    border.width: 1
    border.color: VeltoColors.lineSoft
    // The route the card last slid in for: the view is made anew on every change of the desk
    // (a countdown's tick, a sentence), and only another destination slides in again.
    property string shownRoute: ""

    onDestChanged: {
        const route = root.dest.route === undefined ? "" : root.dest.route;
        if (route === root.shownRoute)
            return;
        root.shownRoute = route;
        if (route.length > 0 && !Motion.reduced)
            entrance.restart();
    }

    transform: Translate {
        id: shift
    }
    ParallelAnimation {
        id: entrance

        objectName: "assistantDestEntrance"
        NumberAnimation {
            target: shift
            property: "x"
            from: 60
            to: 0
            duration: 380
            easing.type: Easing.OutBack
        }
        NumberAnimation {
            target: root
            property: "opacity"
            from: 0
            to: 1
            duration: 380
        }
    }
    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.spaceM
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: 42
            Layout.preferredHeight: 42
            radius: Theme.spaceM
            color: root.view.destTint

            KitIcon {
                anchors.centerIn: parent
                glyph: root.dest.icon || "arrow_outward"
                tone: root.view.accentInk
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: Theme.spaceXs
            Accessible.role: Accessible.StaticText
            Accessible.name: (root.dest.label || "") + ". " + (root.dest.reason || "") + " " + (root.dest.status || "")

            Text {
                width: parent.width
                text: root.dest.label || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            Text {
                width: parent.width
                visible: text.length > 0
                text: root.dest.reason || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.ink3
            }
            Text {
                objectName: "assistantDestStatus"
                width: parent.width
                visible: text.length > 0
                text: root.dest.status || ""
                textFormat: Text.PlainText
                font: Theme.caption
                color: root.view.accentInk
            }
        }
        KitButton {
            objectName: "assistantDestOpen"
            text: "Buka"
            // The theme's filled button: the palette's ink is a mid grey in dark, which read as
            // switched off.
            fill: Theme.primary
            ink: Theme.textOnPrimary
            onClicked: root.open()
        }
        IconToolButton {
            objectName: "assistantDestDismiss"
            glyph: "close"
            tooltip: "Nanti saja"
            onClicked: root.dismiss()
        }
    }
}
