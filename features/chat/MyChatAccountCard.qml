pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The read-only account lines of the chat profile and the link to the full profile on the
// sign-on portal.
ColumnLayout {
    id: root

    // [{label, value}] in order; the last has no hairline.
    property var rows: []

    // The full profile is to open in the browser.
    signal openSso

    spacing: Theme.spaceM

    SoftCard {
        Layout.fillWidth: true
        implicitHeight: lines.implicitHeight + 2 * Theme.spaceXs

        Column {
            id: lines

            y: Theme.spaceXs
            width: parent.width

            Repeater {
                model: root.rows
                delegate: Item {
                    id: line

                    required property var modelData
                    required property int index

                    width: lines.width
                    implicitHeight: Math.max(value.implicitHeight, label.implicitHeight) + 2 * Theme.spaceM

                    Label {
                        id: label

                        x: Theme.spaceL
                        width: 96
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.modelData.label
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                        font: Theme.helper
                    }
                    TextEdit {
                        id: value

                        objectName: "account-" + line.modelData.label
                        x: label.x + label.width
                        width: parent.width - x - Theme.spaceL
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.modelData.value
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        color: VeltoColors.text
                        font: Theme.bodyMedium
                    }
                    Rectangle {
                        visible: line.index < root.rows.length - 1
                        anchors.bottom: parent.bottom
                        x: Theme.spaceL
                        width: parent.width - 2 * Theme.spaceL
                        height: 1
                        color: VeltoColors.lineSoft
                    }
                }
            }
        }
    }
    SoftCard {
        objectName: "ssoCard"
        Layout.fillWidth: true
        implicitHeight: sso.implicitHeight + 2 * Theme.spaceM
        tappable: true
        accessibleLabel: "Profil terpadu Velto SSO"
        onTapped: root.openSso()

        RowLayout {
            id: sso

            anchors.fill: parent
            anchors.margins: Theme.spaceM
            anchors.leftMargin: Theme.spaceL
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                radius: Theme.radiusNote
                color: VeltoColors.infoSoft

                KitIcon {
                    anchors.centerIn: parent
                    glyph: "account_circle"
                    tone: VeltoColors.info
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: "Profil terpadu Velto SSO"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.listTitle
                }
                Label {
                    Layout.fillWidth: true
                    text: "Kelola biodata dan dokumen lengkap"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.muted
                    font: Theme.helper
                }
            }
            KitIcon {
                glyph: "open_in_new"
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
                Accessible.ignored: false
                Accessible.name: "Buka di browser"
            }
        }
    }
}
