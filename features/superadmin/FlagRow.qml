import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// One feature flag: its icon, name, tags, what it reaches, the message users see, and the switch
// that turns it on or off at once. The switch always shows the loaded state. The texts come worked
// out with the row (the flags tab's model), so drawing a row asks nothing more of the flag; they
// are plain texts with their font and colour given, as a list makes many rows at once.
ItemDelegate {
    id: root

    required property var flag
    property bool last: false
    // "on", "beta" or "off".
    property string flagState: "on"
    property string detail
    property string message
    property string glyph: "extension"
    readonly property bool locked: root.flag.protected === true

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
                glyph: root.glyph
                size: 20
                tone: root.flagState === "off" ? VeltoColors.faint : VeltoColors.text
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                id: titleRow

                Layout.fillWidth: true
                spacing: Theme.spaceXs

                // The name takes the room it needs beside its tags and is cut only when the row
                // has no more: it does not take part in sharing out the room left over, which
                // goes to the spacer after the tags (shared, the name got half of it and was cut).
                Text {
                    objectName: "flagTitle"
                    Layout.fillWidth: false
                    Layout.preferredWidth: implicitWidth
                    Layout.minimumWidth: 0
                    text: String(root.flag.label ?? "")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: VeltoColors.text
                    font: Theme.listTitle
                }
                // The tag and the lock are made only on the rows that show them.
                Loader {
                    active: root.flagState === "beta"
                    visible: active

                    sourceComponent: Pill {
                        text: "Beta"
                        tone: UiKit.Info
                    }
                }
                Loader {
                    active: root.locked
                    visible: active

                    sourceComponent: KitIcon {
                        glyph: "lock"
                        size: 14
                        tone: VeltoColors.muted
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            Text {
                objectName: "flagDetail"
                Layout.fillWidth: true
                text: root.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            Loader {
                Layout.fillWidth: true
                active: root.message.length > 0
                visible: active

                sourceComponent: Label {
                    text: "“" + root.message + "”"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: VeltoColors.muted
                    font.italic: true
                    font.pixelSize: Theme.bodySmall.pixelSize
                }
            }
        }
        KitSwitch {
            objectName: "flagSwitch"
            Layout.alignment: Qt.AlignVCenter
            checkable: false
            checked: root.flagState !== "off"
            enabled: !root.locked
            Accessible.name: String(root.flag.label ?? "") + (root.flagState === "off" ? " nonaktif" : " aktif")
            onClicked: root.toggle(!checked)
        }
    }
}
