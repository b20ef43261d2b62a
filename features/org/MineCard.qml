pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// "JABATAN SAYA": the user's main position, the others, and the direct manager.
HeroCard {
    id: root

    property var mine: ({})
    readonly property var manager: root.mine.manager ?? ({})

    signal managerTapped

    innerPadding: Theme.spaceL

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceXs

        Label {
            text: "JABATAN SAYA"
            textFormat: Text.PlainText
            font: Theme.eyebrow
            color: Theme.textOnDarkMuted
        }
        Label {
            objectName: "mineTitle"
            Layout.fillWidth: true
            text: root.mine.title ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.titleLarge
            color: Theme.lightInk
            Accessible.role: Accessible.Heading
        }
        Label {
            visible: text.length > 0
            text: root.mine.unit ?? ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: Theme.textOnDarkMuted
        }
        Repeater {
            model: root.mine.others ?? []

            Label {
                required property string modelData

                text: modelData
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: Theme.lightInk
            }
        }
        Label {
            Layout.topMargin: Theme.spaceS
            text: "ATASAN LANGSUNG"
            textFormat: Text.PlainText
            font: Theme.eyebrow
            color: Theme.textOnDarkMuted
        }
        Label {
            objectName: "mineManagerNote"
            visible: root.mine.hasManager !== true
            text: root.mine.managerNote ?? ""
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: Theme.lightInk
        }
        AbstractButton {
            id: managerButton

            objectName: "mineManager"
            Layout.fillWidth: true
            visible: root.mine.hasManager === true
            enabled: root.manager.hasCard === true
            Accessible.role: root.manager.hasCard === true ? Accessible.Button : Accessible.StaticText
            Accessible.name: root.manager.label ?? ""
            onClicked: root.managerTapped()
            // Return and Enter open the profile as Space does.
            Keys.onReturnPressed: event => UiKit.pressFromKeys(managerButton, event)
            Keys.onEnterPressed: event => UiKit.pressFromKeys(managerButton, event)
            background: Item {}

            contentItem: RowLayout {
                spacing: Theme.spaceM

                AvatarCircle {
                    size: Theme.sizeIconLarge
                    source: root.manager.avatarUrl ?? ""
                    initials: root.manager.initials ?? ""
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        text: root.manager.name ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.titleSmall
                        color: Theme.lightInk
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.manager.line ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodySmall
                        color: Theme.textOnDarkMuted
                    }
                }
                KitIcon {
                    visible: root.manager.hasCard === true
                    glyph: Theme.iconChevron
                    tone: Theme.lightInk
                }
            }
        }
    }
}
