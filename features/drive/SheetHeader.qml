import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The first row of a storage sheet: an optional leading view, the title and an optional
// subtitle, each at most two lines.
RowLayout {
    id: root

    property string title
    property string subtitle
    default property alias leading: lead.data

    spacing: Theme.spaceM

    Item {
        id: lead

        Layout.leftMargin: 20
        visible: lead.children.length > 0
        implicitWidth: lead.childrenRect.width // qmllint disable
        implicitHeight: lead.childrenRect.height // qmllint disable
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: lead.visible ? 0 : 20
        Layout.rightMargin: 20
        Layout.bottomMargin: Theme.spaceM
        spacing: Theme.spaceXxs

        Label {
            objectName: "sheetTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.titleLarge
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        Label {
            Layout.fillWidth: true
            visible: root.subtitle !== ""
            text: root.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
    }
}
