import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One section of the briefing: its tinted icon, title with count, subtitle and action, then its
// lines (or the empty text). A tappable line leads to its item.
SoftCard {
    id: root

    required property var section

    signal open(string route, bool replace)

    function tone(name) {
        const tones = {
            "absensi": VeltoColors.accentAbsensi,
            "meet": VeltoColors.accentMeet,
            "center": VeltoColors.accentCenter,
            "chat": VeltoColors.accentChat,
            "bad": VeltoColors.bad,
            "warn": VeltoColors.warn,
            "ok": VeltoColors.ok,
            "orange": Theme.accent,
            "faint": VeltoColors.faint
        };
        return tones[name] ?? VeltoColors.faint;
    }

    innerPadding: Theme.spaceM

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceSM

            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: Theme.radiusSmall
                color: VeltoColors.tint(root.tone(root.section.tone), 0.12)
                KitIcon {
                    anchors.centerIn: parent
                    glyph: root.section.icon
                    size: 19
                    tone: root.tone(root.section.tone)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    text: root.section.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.titleSmall
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    visible: root.section.subtitle !== ""
                    text: root.section.subtitle
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
            TextLinkButton {
                visible: root.section.actionLabel !== ""
                text: root.section.actionLabel
                ink: VeltoColors.accentAi
                onClicked: root.open(root.section.actionRoute, root.section.actionReplace)
            }
        }
        Text {
            Layout.fillWidth: true
            visible: root.section.lines.length === 0 && root.section.emptyText !== ""
            text: root.section.emptyText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        Repeater {
            model: root.section.lines
            delegate: ItemDelegate {
                id: line

                required property var modelData
                readonly property bool tappable: line.modelData.route !== ""

                Layout.fillWidth: true
                enabled: true
                hoverEnabled: line.tappable
                focusPolicy: line.tappable ? Qt.StrongFocus : Qt.NoFocus
                implicitHeight: Math.max(line.tappable ? 44 : 0, content.implicitHeight + Theme.spaceXs * 2)
                padding: 0
                verticalPadding: 0
                Accessible.role: line.tappable ? Accessible.Button : Accessible.StaticText
                Accessible.name: line.modelData.text
                onClicked: if (line.tappable)
                    root.open(line.modelData.route, false)
                background: Rectangle {
                    radius: Theme.radiusNote
                    color: line.tappable && line.hovered ? Theme.hover : Theme.transparent
                }
                contentItem: RowLayout {
                    id: content

                    spacing: Theme.spaceS

                    Text {
                        visible: line.modelData.hasLeading
                        Layout.minimumWidth: 42
                        text: line.modelData.leading
                        textFormat: Text.PlainText
                        color: VeltoColors.accentAi
                        font.family: Theme.labelLarge.family
                        font.pixelSize: Theme.labelLarge.pixelSize
                        font.weight: Font.Bold
                    }
                    KitIcon {
                        visible: !line.modelData.hasLeading && line.modelData.icon !== ""
                        glyph: line.modelData.icon
                        size: 17
                        tone: root.tone(line.modelData.tone)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Text {
                            Layout.fillWidth: true
                            text: line.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font: Theme.labelLarge
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: line.modelData.sub !== ""
                            text: line.modelData.sub
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.muted
                            font: Theme.captionRegular
                        }
                    }
                    KitIcon {
                        visible: line.tappable
                        glyph: "chevron_right"
                        size: 18
                        tone: VeltoColors.faint
                    }
                }
            }
        }
    }
}
