import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// One row of the live status panel: an icon, a title and a line under it.
RowLayout {
    id: root

    property string glyph
    property string title
    property string text
    property color iconTone: RecorderUi.tone("livePlace", true)

    spacing: Theme.spaceM

    KitIcon {
        Layout.alignment: Qt.AlignTop
        glyph: root.glyph
        size: Theme.sizeIconMedium
        tone: root.iconTone
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceXxs

        Label {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.titleSmall
            color: RecorderUi.tone("liveText", true)
        }
        Label {
            Layout.fillWidth: true
            visible: root.text.length > 0
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.helper
            lineHeight: 1.35
            color: RecorderUi.tone("liveMuted", true)
        }
    }
}
