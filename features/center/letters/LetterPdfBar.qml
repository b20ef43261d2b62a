import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center.Letters
import Velto.Widgets

// The PDF reader's app bar: dark in both themes, as the reader is, with white title and icons,
// the subtitle at 70 % and the actions at its right.
ToolBar {
    id: root

    property string title
    property string subtitle
    default property alias actions: actionRow.data

    signal back

    background: Rectangle {
        color: LettersUi.tone("viewerBar")
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        IconToolButton {
            Layout.leftMargin: Theme.spaceS
            glyph: Theme.iconBack
            tone: Theme.textOnDark
            tooltip: "Kembali"
            onClicked: root.back()
        }
        Column {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL

            Label {
                objectName: "pdfBarTitle"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.textOnDark
                font: Theme.appBarTitle
            }
            Label {
                width: parent.width
                visible: root.subtitle.length > 0
                text: root.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.textOnDarkMuted
                font: Theme.bodySmall
            }
        }
        Row {
            id: actionRow

            Layout.rightMargin: Theme.spaceS
        }
    }
}
