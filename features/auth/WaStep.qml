import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One numbered step of the WhatsApp panel: the number in a small tinted circle, then its text.
RowLayout {
    id: root

    property int number
    property alias text: body.text
    property alias textObjectName: body.objectName

    spacing: Theme.spaceM - Theme.spaceXxs

    Label {
        Layout.alignment: Qt.AlignTop // qmllint disable
        Layout.preferredWidth: Theme.sizeStepDot
        Layout.preferredHeight: Theme.sizeStepDot
        text: root.number
        textFormat: Text.PlainText
        color: VeltoColors.ok
        font: Theme.caption
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
        background: Rectangle {
            radius: width / 2
            color: VeltoColors.okSoft
        }
    }
    Label {
        id: body

        Layout.fillWidth: true
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: VeltoColors.text
        font: Theme.bodyMedium
    }
}
