pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// An action the AI waits to run: its title, state, summary and parameters, and "Setujui" and
// "Tolak" while it can still be decided. The caller decides and updates the row.
Rectangle {
    id: root

    required property var approval

    signal decide(string decision)

    readonly property bool pending: root.approval.status === "pending"
    readonly property color statusTone: {
        switch (root.approval.status) {
        case "approved":
            return VeltoColors.ok;
        case "rejected":
            return VeltoColors.muted;
        case "failed":
            return VeltoColors.bad;
        case "working":
            return VeltoColors.accentAi;
        default:
            return VeltoColors.warn;
        }
    }

    implicitHeight: body.implicitHeight + Theme.spaceL * 2
    radius: Theme.radiusControl
    color: root.pending ? Qt.alpha(VeltoColors.warn, 0.05) : VeltoColors.surface
    border.color: root.pending ? Qt.alpha(VeltoColors.warn, 0.55) : VeltoColors.line
    border.width: root.pending ? 1.4 : Theme.sizeHairline

    ColumnLayout {
        id: body

        x: Theme.spaceL
        y: Theme.spaceL
        width: parent.width - Theme.spaceL * 2
        spacing: Theme.spaceS

        RowLayout {
            spacing: Theme.spaceM
            Rectangle {
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                radius: Theme.radiusSmall
                color: VeltoColors.warnSoft
                KitIcon {
                    anchors.centerIn: parent
                    glyph: "verified_user"
                    size: 19
                    tone: VeltoColors.warn
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs
                Text {
                    Layout.fillWidth: true
                    text: root.approval.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                    font: Theme.sans(14.5, Font.DemiBold, 0)
                    Accessible.role: Accessible.Heading
                }
                RowLayout {
                    spacing: Theme.spaceXs
                    ArcSpinner {
                        visible: root.approval.status === "working"
                        running: visible
                        Layout.preferredWidth: 10
                        Layout.preferredHeight: 10
                        stroke: 1.6
                        tone: VeltoColors.accentAi
                        backdrop: root.color
                    }
                    Text {
                        text: root.approval.statusText
                        textFormat: Text.PlainText
                        color: root.statusTone
                        font: Theme.caption
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
        Text {
            Layout.fillWidth: true
            visible: root.approval.summary !== ""
            text: root.approval.summary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.sans(13.5, Font.Normal, 0)
        }
        Rectangle {
            Layout.fillWidth: true
            visible: root.approval.params.length > 0
            implicitHeight: paramsColumn.implicitHeight + Theme.spaceM * 2
            radius: Theme.radiusSmall
            color: VeltoColors.paper2
            Column {
                id: paramsColumn

                x: Theme.spaceM
                y: Theme.spaceM
                width: parent.width - Theme.spaceM * 2
                spacing: Theme.spaceXs
                Repeater {
                    model: root.approval.params
                    delegate: Row {
                        id: param

                        required property var modelData

                        width: paramsColumn.width
                        spacing: Theme.spaceS
                        Text {
                            width: 96
                            text: param.modelData.key
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            color: VeltoColors.muted
                            font: Theme.captionRegular
                        }
                        Text {
                            width: param.width - 96 - Theme.spaceS
                            text: param.modelData.value
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 4
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font: Theme.helper
                        }
                    }
                }
            }
        }
        Text {
            Layout.fillWidth: true
            visible: root.approval.note !== ""
            text: root.approval.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.approval.status === "failed" ? VeltoColors.bad : VeltoColors.muted
            font: Theme.bodySmall
        }
        Text {
            visible: root.approval.actionable && root.approval.expiresAt !== undefined && root.approval.expiresAt !== null
            text: root.approval.expiresText ? "Berlaku sampai " + root.approval.expiresText : ""
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.sans(11.5, Font.Normal, 0)
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.approval.actionable
            spacing: Theme.spaceS
            KitButton {
                objectName: "rejectApproval"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                buttonHeight: Theme.sizeOutlinedButton
                text: "Tolak"
                glyph: Theme.iconClose
                ink: VeltoColors.bad
                onClicked: root.decide("reject")
            }
            KitButton {
                objectName: "approveApproval"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                buttonHeight: Theme.sizeOutlinedButton
                text: "Setujui"
                glyph: "check"
                fill: VeltoColors.ok
                ink: Theme.onAiAccent
                onClicked: root.decide("approve")
            }
        }
    }
}
