import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// One feature flag: its icon, name, tags, what it reaches, the message users see, and the switch
// that turns it on or off at once. The switch always shows the loaded state.
ItemDelegate {
    id: root

    required property var flag
    property bool last: false
    readonly property string state: SuperadminUi.stateOf(root.flag)
    readonly property bool locked: root.flag.protected === true
    readonly property string message: SuperadminUi.flagMessage(root.flag)

    signal toggle(bool on)
    signal open

    objectName: "flagRow_" + String(root.flag.key ?? "")
    Accessible.name: String(root.flag.label ?? "")
    padding: Theme.spaceM
    onClicked: root.open()
    background: Rectangle {
        color: root.down ? VeltoColors.tint(VeltoColors.text, 0.06) : Theme.transparent

        Rectangle {
            visible: !root.last
            anchors.bottom: parent.bottom
            x: Theme.spaceM
            width: parent.width - 2 * Theme.spaceM
            height: Theme.sizeHairline
            color: VeltoColors.lineSoft
        }
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: 36
            height: 36
            radius: 10
            color: VeltoColors.paper2
            Accessible.ignored: true

            KitIcon {
                anchors.centerIn: parent
                glyph: SuperadminUi.featureGlyph(String(root.flag.key ?? ""))
                size: 20
                tone: root.state === "off" ? VeltoColors.faint : VeltoColors.text
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                id: titleRow

                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Label {
                    Layout.maximumWidth: Math.max(0, titleRow.width - 80)
                    text: String(root.flag.label ?? "")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: VeltoColors.text
                    font: Theme.listTitle
                }
                Pill {
                    visible: root.state === "beta"
                    text: "Beta"
                    tone: UiKit.Info
                }
                KitIcon {
                    visible: root.locked
                    glyph: "lock"
                    size: 14
                    tone: VeltoColors.muted
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            Label {
                objectName: "flagDetail"
                Layout.fillWidth: true
                text: SuperadminUi.flagDetail(root.flag)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            Label {
                visible: root.message.length > 0
                Layout.fillWidth: true
                text: "“" + root.message + "”"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: VeltoColors.muted
                font.italic: true
                font.pixelSize: Theme.bodySmall.pixelSize
            }
        }
        KitSwitch {
            objectName: "flagSwitch"
            Layout.alignment: Qt.AlignVCenter
            checkable: false
            checked: root.state !== "off"
            enabled: !root.locked
            Accessible.name: String(root.flag.label ?? "") + (root.state === "off" ? " nonaktif" : " aktif")
            onClicked: root.toggle(!checked)
        }
    }
}
