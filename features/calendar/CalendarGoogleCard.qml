// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The two-way link with Google: its warning, a placeholder while loading, the linked account
// with "Putuskan Google", or the offer to link it.
ColumnLayout {
    id: root

    // {state: "error" | "loading" | "connected" | "off", title, text, lastError}.
    required property var google
    property bool busy: false
    property bool readGoogle: false

    signal readGoogleToggled(bool on)
    signal connectRequested
    signal disconnectRequested

    spacing: Theme.spaceS

    InfoLine {
        visible: root.google.state === "error"
        Layout.fillWidth: true
        glyph: "cloud_off"
        tone: VeltoColors.warn
        text: root.google.text ?? ""
    }
    SkeletonList {
        visible: root.google.state === "loading"
        Layout.fillWidth: true
        rowCount: 1
    }
    SoftCard {
        visible: root.google.state === "connected" || root.google.state === "off"
        Layout.fillWidth: true
        innerPadding: Theme.spaceL
        implicitHeight: body.implicitHeight + 2 * Theme.spaceL

        ColumnLayout {
            id: body

            width: parent.width
            spacing: Theme.spaceM

            RowLayout {
                visible: root.google.state === "connected"
                spacing: Theme.spaceS

                KitIcon {
                    glyph: "link"
                    tone: VeltoColors.ok
                }
                Label {
                    objectName: "googleTitle"
                    text: root.google.title ?? ""
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.titleMediumBold
                }
            }
            Label {
                Layout.fillWidth: true
                text: root.google.text ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            InfoLine {
                visible: root.google.state === "connected" && (root.google.lastError ?? "") !== ""
                Layout.fillWidth: true
                glyph: "error_outline"
                tone: VeltoColors.warn
                text: root.google.lastError ?? ""
            }
            KitButton {
                visible: root.google.state === "connected"
                enabled: !root.busy
                text: "Putuskan Google"
                onClicked: root.disconnectRequested()
            }
            KitSwitch {
                visible: root.google.state === "off"
                Layout.fillWidth: true
                text: "Tampilkan acara Google saya di Velto"
                subtitle: "Pribadi, hanya terlihat oleh Anda"
                checked: root.readGoogle
                onToggled: root.readGoogleToggled(checked)
            }
            AccentButton {
                visible: root.google.state === "off"
                Layout.fillWidth: true
                glyph: Theme.iconLogin
                text: "Hubungkan Google"
                busy: root.busy
                enabled: !root.busy
                onClicked: root.connectRequested()
            }
        }
    }
}
