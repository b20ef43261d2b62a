import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// A round control of the live page with its label under it; drawn at half opacity when off.
AbstractButton {
    id: root

    property string glyph
    property string label
    property bool primary: false
    property color iconTone: RecorderUi.tone("liveText", true)

    opacity: root.enabled ? 1 : 0.5
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    contentItem: ColumnLayout {
        id: column

        spacing: Theme.spaceXsS

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: root.primary ? RecorderUi.livePrimaryButton : RecorderUi.liveButton
            height: width
            radius: width / 2
            color: root.primary ? RecorderUi.tone("white", true) : RecorderUi.tone("liveChip", true)

            KitIcon {
                anchors.centerIn: parent
                glyph: root.glyph
                size: root.primary ? Theme.sizeIconLarge : RecorderUi.liveButtonIcon
                tone: root.primary ? RecorderUi.tone("livePage", true) : root.iconTone
            }
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: root.label
            textFormat: Text.PlainText
            font: Theme.caption
            color: RecorderUi.tone("liveText", true)
        }
    }
}
