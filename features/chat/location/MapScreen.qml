import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// "/maps": the shared point on a map filling the page, under its place name.
Rectangle {
    id: root

    // The router's description of this page: args lat, lng and label.
    property var route: ({})

    objectName: "mapScreen"
    color: VeltoColors.paper

    MapScreenState {
        id: screen
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 60
            color: VeltoColors.surface

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spaceXs
                anchors.rightMargin: Theme.spaceL

                ToolButton {
                    font.family: Theme.iconFamily
                    text: Theme.iconBack
                    ToolTip.visible: hovered
                    ToolTip.text: "Kembali"
                    Accessible.name: "Kembali"
                    onClicked: screen.close()
                }
                Label {
                    Layout.fillWidth: true
                    text: root.route.args?.label || "Peta"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.appBarTitle
                    color: VeltoColors.text
                }
            }
        }
        StaticMapPreview {
            Layout.fillWidth: true
            Layout.fillHeight: true
            latitude: Number(root.route.args?.lat ?? 0)
            longitude: Number(root.route.args?.lng ?? 0)
            zoom: 16
        }
    }
}
