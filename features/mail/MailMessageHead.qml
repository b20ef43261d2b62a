pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve every member of the state's maps.
// qmllint disable

// The top of a loaded mail on the message screen: subject, pills, the triage warning, the
// sender card and the AI's gist. The text follows as rows of the screen's list.
ColumnLayout {
    id: root

    required property MailMessageState state
    readonly property var mail: root.state.mail
    readonly property var sender: root.mail.sender ?? ({})
    readonly property var gist: root.mail.gist ?? ({})

    spacing: Theme.spaceM

    TextEdit {
        objectName: "mailSubject"
        Layout.fillWidth: true
        text: root.mail.subject ?? ""
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        color: VeltoColors.text
        font.pointSize: Theme.lockTitle.pointSize
        font.weight: Font.Bold
        font.family: Theme.titleLarge.family
    }
    Flow {
        Layout.fillWidth: true
        visible: (root.mail.pills ?? []).length > 0
        spacing: Theme.spaceXs

        Repeater {
            model: root.mail.pills ?? []

            delegate: Pill {
                required property var modelData

                text: modelData.text
                tone: modelData.tone
                foreground: modelData.color
                background: modelData.color !== undefined ? Qt.alpha(modelData.color, VeltoColors.isDark ? 0.2 : 0.11) : undefined
            }
        }
    }
    MailTriageBanner {
        Layout.fillWidth: true
        banner: root.mail.banner ?? ({})
    }
    SoftCard {
        objectName: "mailSender"
        Layout.fillWidth: true
        innerPadding: Theme.spaceM
        tappable: (root.sender.lines ?? []).length > 0
        accessibleLabel: root.state.detailsShown ? "Sembunyikan detail penerima" : "Tampilkan detail penerima"
        onTapped: root.state.toggleDetails()

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                Rectangle {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: 20
                    color: Qt.alpha(root.sender.tint ?? VeltoColors.ink3, VeltoColors.isDark ? 0.22 : 0.14)

                    Label {
                        anchors.centerIn: parent
                        text: root.sender.initial ?? "?"
                        textFormat: Text.PlainText
                        color: root.sender.tint ?? VeltoColors.ink3
                        font: Theme.titleMediumBold
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        text: root.sender.name ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VeltoColors.text
                        font.pointSize: Theme.listTitle.pointSize
                        font.weight: Font.DemiBold
                        font.family: Theme.bodyMedium.family
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.sender.address ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VeltoColors.muted
                        font.pointSize: Theme.caption.pointSize
                        font.family: Theme.caption.family
                    }
                }
                Label {
                    text: root.sender.time ?? ""
                    textFormat: Text.PlainText
                    color: VeltoColors.faint
                    font: Theme.caption
                }
                KitIcon {
                    visible: (root.sender.lines ?? []).length > 0
                    glyph: root.state.detailsShown ? "expand_less" : "expand_more"
                    size: 20
                    tone: VeltoColors.faint
                }
            }
            Repeater {
                model: root.state.detailsShown ? root.sender.lines ?? [] : []

                delegate: TextEdit {
                    required property string modelData

                    Layout.fillWidth: true
                    text: modelData
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: VeltoColors.muted
                    font: Theme.sans(12.5, Font.Normal, 0)
                }
            }
            Label {
                visible: root.state.detailsShown
                text: root.sender.fullDate ?? ""
                textFormat: Text.PlainText
                color: VeltoColors.faint
                font: Theme.caption
            }
        }
    }
    Rectangle {
        objectName: "mailGist"
        visible: root.gist.shown ?? false
        Layout.fillWidth: true
        implicitHeight: gistColumn.implicitHeight + Theme.spaceM * 2
        radius: Theme.radiusControl
        color: Qt.alpha(VeltoColors.accentAi, VeltoColors.isDark ? 0.14 : 0.06)
        border.width: Theme.sizeHairline
        border.color: Qt.alpha(VeltoColors.accentAi, 0.25)

        ColumnLayout {
            id: gistColumn

            x: Theme.spaceM
            y: Theme.spaceM
            width: parent.width - Theme.spaceM * 2
            spacing: Theme.spaceXs

            Row {
                spacing: Theme.spaceXs

                KitIcon {
                    glyph: "auto_awesome"
                    size: 16
                    tone: VeltoColors.accentAi
                }
                Label {
                    text: "Inti email"
                    textFormat: Text.PlainText
                    color: VeltoColors.accentAi
                    font: Theme.labelLarge
                    Accessible.role: Accessible.Heading
                }
            }
            Label {
                visible: (root.gist.summary ?? "").length > 0
                Layout.fillWidth: true
                text: root.gist.summary ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.sans(13.5, Font.Normal, 0)
            }
            Repeater {
                model: root.gist.actions ?? []

                delegate: RowLayout {
                    required property string modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceXs

                    KitIcon {
                        Layout.alignment: Qt.AlignTop
                        glyph: "flag"
                        size: 15
                        tone: VeltoColors.warn
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.text
                        font: Theme.bodySmall
                    }
                }
            }
        }
    }
}
