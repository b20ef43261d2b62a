import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter reads the state's maps and lists as C++ types and knows neither the
// controls' focus policy nor the layouts' attached alignment; the views use them as QML does.
// qmllint disable

// The week a dashboard shows, with a step back, a step on (never past the current week) and the
// week picker.
SoftCard {
    id: root

    required property var view
    property bool loading: false

    signal shift(int n)
    signal pick

    innerPadding: Theme.spaceS
    implicitHeight: row.implicitHeight + 2 * Theme.spaceS

    RowLayout {
        id: row

        width: root.availableWidth

        IconToolButton {
            objectName: "weekBack"
            enabled: !root.loading
            glyph: "chevron_left"
            tooltip: "Minggu sebelumnya"
            onClicked: root.shift(-1)
        }
        AbstractButton {
            id: middle

            objectName: "weekPick"
            Layout.fillWidth: true
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Pilih minggu"
            onClicked: root.pick()

            contentItem: Column {
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.view.weekCaption ?? ""
                    textFormat: Text.PlainText
                    font: Theme.badge
                    color: VeltoColors.muted
                }
                Label {
                    objectName: "weekRange"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.view.weekRange ?? ""
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
            }
            background: FocusRing {
                focusItem: middle
            }
        }
        IconToolButton {
            objectName: "weekNext"
            enabled: !root.loading && root.view.isCurrentWeek !== true
            glyph: "chevron_right"
            tooltip: "Minggu berikutnya"
            onClicked: root.shift(1)
        }
    }
}
