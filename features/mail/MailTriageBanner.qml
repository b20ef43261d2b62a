pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve the banner map's members.
// qmllint disable

// Why the server's filter sorted a mail as it did: a phishing warning, spam, or the reasons, and
// the result of the sender checks. Nothing when the mail is not junk and has no reasons.
Rectangle {
    id: root

    // The banner as the message state gives it (triageBanner).
    required property var banner
    readonly property color tone: root.banner.color ?? VeltoColors.info

    objectName: "mailTriageBanner"
    visible: root.banner.shown ?? false
    implicitHeight: visible ? column.implicitHeight + Theme.spaceM * 2 : 0
    radius: Theme.radiusControl
    color: root.banner.background ?? Theme.transparent
    border.width: 1
    border.color: root.banner.border ?? Theme.transparent
    Accessible.role: root.banner.phishing ? Accessible.AlertMessage : Accessible.StaticText
    Accessible.name: [root.banner.title].concat(root.banner.reasons ?? []).join(". ")

    ColumnLayout {
        id: column

        x: Theme.spaceM
        y: Theme.spaceM
        width: parent.width - Theme.spaceM * 2
        spacing: Theme.spaceXs

        RowLayout {
            spacing: Theme.spaceS

            KitIcon {
                glyph: root.banner.icon ?? ""
                size: 18
                tone: root.tone
            }
            Label {
                Layout.fillWidth: true
                text: root.banner.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: root.tone
                font: Theme.titleSmall
                Accessible.role: Accessible.Heading
            }
        }
        Repeater {
            model: root.banner.reasons ?? []

            delegate: RowLayout {
                required property string modelData

                Layout.fillWidth: true
                spacing: Theme.spaceS

                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 7
                    width: 5
                    height: 5
                    radius: 2.5
                    color: root.tone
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
        Label {
            visible: (root.banner.warning ?? "").length > 0
            Layout.fillWidth: true
            text: root.banner.warning ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.bodySmall
        }
        Label {
            objectName: "mailAuthLine"
            visible: (root.banner.auth ?? "").length > 0
            Layout.fillWidth: true
            text: root.banner.auth ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.caption
        }
    }
}
