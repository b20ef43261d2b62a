import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The countdown in the runner's header: ink above five minutes, amber from five minutes, red in
// the last minute.
Rectangle {
    id: root

    property int seconds: 0
    property string text
    readonly property int band: root.seconds > 300 ? 0 : (root.seconds > 60 ? 1 : 2)
    readonly property color ink: root.band === 0 ? AsmStyle.lightInk : (root.band === 1 ? VeltoColors.warn : AsmStyle.white)
    readonly property color ground: root.band === 0 ? VeltoColors.ink : (root.band === 1 ? VeltoColors.warnSoft : AsmStyle.alarm)
    // The band shown so far: only time running out animates; the first countdown (and a deadline
    // moved later) takes its colour at once, never flashing the last minute's red.
    property int shownBand: root.band
    property bool animateBand: false

    function showBand() {
        root.animateBand = root.band > root.shownBand;
        root.shownBand = root.band;
        root.color = root.ground;
    }

    implicitWidth: row.implicitWidth + 2 * Theme.spaceM
    implicitHeight: row.implicitHeight + 2 * Theme.spaceXs
    radius: height / 2
    Component.onCompleted: root.color = root.ground
    onBandChanged: root.showBand()
    onGroundChanged: if (root.band === root.shownBand)
        root.color = root.ground
    Accessible.role: Accessible.StaticText
    Accessible.name: "Sisa waktu " + root.text

    Behavior on color {
        enabled: root.animateBand

        ColorAnimation {
            duration: Theme.motionReduced ? 0 : 280
        }
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spaceXs

        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: "timer"
            size: 15
            tone: root.ink
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: Theme.tabular(Theme.sans(13.5, Font.ExtraBold, 0))
            color: root.ink
        }
    }
}
