// Qt 6.4's linter does not resolve the kit's layout attachments.
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The month bar (a title between the arrows, a spinner while loading over shown data) or, for
// the day view, the day navigator (weekday over the date).
RowLayout {
    id: root

    property bool dayMode: false
    property string title
    property string weekday
    property bool busy: false

    signal previous
    signal next

    spacing: Theme.spaceXs

    IconToolButton {
        objectName: "calendarPrevious"
        glyph: "chevron_left"
        tooltip: root.dayMode ? "Hari sebelumnya" : "Bulan sebelumnya"
        onClicked: root.previous()
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Accessible.role: Accessible.StaticText
        Accessible.name: root.dayMode ? root.weekday + " " + root.title : root.title

        Label {
            visible: root.dayMode
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.weekday
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.labelMedium
        }
        Label {
            objectName: "calendarTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: VeltoColors.text
            font: Theme.titleMediumBold
        }
    }
    Item {
        visible: !root.dayMode
        implicitWidth: 20
        implicitHeight: 20

        BusyIndicator {
            anchors.fill: parent
            running: root.busy
            visible: root.busy
        }
    }
    IconToolButton {
        objectName: "calendarNext"
        glyph: "chevron_right"
        tooltip: root.dayMode ? "Hari berikutnya" : "Bulan berikutnya"
        onClicked: root.next()
    }
}
