import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// One unit's score as a labelled bar: title and score, the bar with an optional marker, and
// "Kompeten" / "Belum Kompeten" with the number of questions.
ColumnLayout {
    id: root

    property string title
    property var score: undefined
    property bool passed: false
    property int count: 0
    property real marker: -1
    readonly property bool scored: root.score !== undefined && root.score !== null
    readonly property color tone: !root.scored ? VeltoColors.faint : (root.passed ? VeltoColors.ok : VeltoColors.warn)
    property real fill: 0

    spacing: Theme.spaceXs
    readonly property real target: root.scored ? Math.max(0, Math.min(100, root.score)) / 100 : 0
    // Grows in once shown, then follows a changed score from where it stands.
    property bool shown: false

    Component.onCompleted: {
        root.shown = true;
        root.fill = root.target;
    }
    onTargetChanged: if (root.shown)
        root.fill = root.target

    Behavior on fill {
        NumberAnimation {
            duration: Theme.motionReduced ? 0 : 800
            easing.type: Easing.OutCubic
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Label {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font: Theme.titleSmall
            color: VeltoColors.text
        }
        Label {
            text: root.scored ? AsmStyle.score(root.score) : "—"
            textFormat: Text.PlainText
            font: Theme.sans(15, Font.ExtraBold, 0)
            color: root.tone
        }
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: 14

        Rectangle {
            id: track

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 8
            radius: 4
            color: VeltoColors.paper2

            Rectangle {
                width: parent.width * root.fill
                height: parent.height
                radius: parent.radius
                color: root.tone
            }
        }
        Rectangle {
            visible: root.marker > 0 && root.marker < 100
            x: parent.width * root.marker / 100 - 1
            y: track.y - 3
            width: 2
            height: 14
            color: VeltoColors.tint(VeltoColors.text, 0.4)
        }
    }
    Label {
        Layout.fillWidth: true
        text: (!root.scored ? "Belum dinilai" : (root.passed ? "Kompeten" : "Belum Kompeten"))
        textFormat: Text.PlainText
        font: Theme.sans(12.5, Font.Bold, 0)
        color: root.tone

        Label {
            anchors.left: parent.left
            anchors.leftMargin: parent.contentWidth
            visible: root.count > 0
            text: " · " + root.count + " soal"
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
    }
}
