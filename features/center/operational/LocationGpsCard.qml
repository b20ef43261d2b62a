import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// "Sedang berada di lokasi?": the point filled from the device's position, with the accuracy of
// the fix once there is one.
SoftCard {
    id: root

    required property LocationFormState form

    innerPadding: Theme.spaceML

    ColumnLayout {
        width: root.availableWidth
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: Theme.sizeMark
                Layout.preferredHeight: Theme.sizeMark
                radius: Theme.radiusNote
                color: VeltoColors.okSoft

                CenterIcon {
                    anchors.centerIn: parent
                    name: "my_location"
                    tone: VeltoColors.ok
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    text: "Sedang berada di lokasi?"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.titleSmall
                }
                Label {
                    objectName: "locationGpsLine"
                    Layout.fillWidth: true
                    text: root.form.gpsLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: root.form.gpsLine.startsWith("Titik") ? (root.form.gpsRough ? VeltoColors.warn : VeltoColors.ok) : VeltoColors.muted
                    font: Theme.caption
                }
            }
        }
        AccentButton {
            objectName: "locationUseGps"
            Layout.fillWidth: true
            text: root.form.readingGps ? "Membaca GPS…" : "Gunakan lokasi saat ini"
            glyph: "gps_fixed"
            busy: root.form.readingGps
            onClicked: root.form.useCurrentLocation()
        }
    }
}
