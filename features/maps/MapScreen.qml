pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Maps

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// "/maps": the place of the route on the map card, the project locations beside it (a tap
// shows one on the card), and sharing the place to a chat.
Rectangle {
    id: root

    // The router's description of this page: args lat, lng, label, locationId, radius.
    property var route: ({})
    readonly property bool wide: root.width >= 840

    objectName: "mapScreen"
    color: VeltoColors.paper

    MapScreenState {
        id: screen

        objectName: "mapScreenState"
        args: root.route.args ?? {}
    }

    BigAppBar {
        id: bar

        width: parent.width
        title: "Peta"
        canGoBack: true
        onBack: screen.close()

        IconToolButton {
            objectName: "mapShare"
            glyph: Theme.iconShare
            tooltip: "Bagikan lokasi"
            Accessible.name: "Bagikan lokasi"
            enabled: screen.canShare
            onClicked: {
                const sheet = screen.share();
                if (sheet)
                    shareSheet.createObject(root, {
                        "sheet": sheet
                    }).open();
            }
        }
    }

    GridLayout {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        columns: root.wide ? 2 : 1
        rowSpacing: Theme.spaceL
        columnSpacing: Theme.spaceL

        DesktopMapFallback {
            objectName: "mapCard"
            Layout.fillWidth: true
            Layout.fillHeight: root.wide || !pinList.visible
            Layout.preferredHeight: root.wide || !pinList.visible ? -1 : 260
            lat: screen.cardLat
            lng: screen.cardLng
            title: screen.cardTitle
            message: "Peta interaktif tersedia di aplikasi ponsel."
        }

        ColumnLayout {
            id: pinList

            Layout.fillHeight: true
            Layout.fillWidth: !root.wide
            Layout.preferredWidth: root.wide ? 380 : -1
            visible: screen.canView
            spacing: Theme.spaceS

            SectionTitle {
                Layout.fillWidth: true
                title: "Lokasi projek"
            }
            ErrorNote {
                Layout.fillWidth: true
                visible: screen.errorText.length > 0
                error: screen.errorText
                canRetry: true
                onRetry: screen.reload()
            }
            SkeletonList {
                Layout.fillWidth: true
                visible: screen.loadingPins && screen.pins.length === 0
                rowCount: 4
            }
            EmptyNote {
                Layout.fillWidth: true
                visible: !screen.loadingPins && screen.errorText.length === 0 && screen.pins.length === 0
                glyph: "location_off"
                title: "Belum ada lokasi projek"
                message: "Lokasi projek yang punya titik peta tampil di sini."
            }
            ListView {
                objectName: "mapPins"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: screen.pins
                spacing: Theme.spaceXs

                delegate: MenuRow {
                    id: row

                    required property var modelData
                    required property int index

                    width: ListView.view.width
                    glyph: "location_on"
                    tone: screen.pinColour(row.modelData.status)
                    title: row.modelData.name
                    subtitle: row.modelData.subtitle
                    tappable: true
                    last: row.index === screen.pins.length - 1
                    Accessible.name: row.modelData.name
                    onActivated: screen.selectPin(row.modelData.id)
                }
            }
        }
    }

    Component {
        id: shareSheet

        ShareLocationSheet {}
    }
}
