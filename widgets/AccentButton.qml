import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core

// The brand-orange filled button; a spinner stands in for the icon while busy. Enabled only
// with an action and when not busy.
Button {
    id: root

    property string glyph
    property bool hasAction: true
    property bool busy: false
    property bool fullWidth: true

    enabled: root.hasAction && !root.busy
    implicitHeight: 52
    leftPadding: 22
    rightPadding: 22
    Layout.fillWidth: root.fullWidth

    background: Rectangle {
        radius: 14
        color: root.enabled ? VeltoTheme.brandOrange : VeltoColors.paper2
        opacity: root.down ? 0.9 : 1
    }
    contentItem: Item { // qmllint disable
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.centerIn: parent
            spacing: 8

        BusyIndicator {
            objectName: "accentSpinner"
            visible: root.busy
            running: root.busy
            width: 18
            height: 18
            padding: 0
        }
        KitIcon {
            visible: !root.busy && root.glyph.length > 0
            glyph: root.glyph
            size: 19
            tone: root.enabled ? VeltoTheme.nearBlack : VeltoColors.faint
        }
        Label {
            text: root.text
            textFormat: Text.PlainText
            color: root.enabled ? VeltoTheme.nearBlack : VeltoColors.faint
            font.pixelSize: 15
            font.weight: Font.Bold
        }
        }
    }
}
