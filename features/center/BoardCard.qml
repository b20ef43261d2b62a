import QtQuick
import Velto.Core
import Velto.Widgets

// A ready-made board card: an accent strip, the title, an optional subtitle and a row of chips;
// a stronger shadow while it is lifted.
Item {
    id: root

    property string title
    property string subtitle
    property color accent: VeltoColors.accentCenter
    property bool lifted: false
    default property alias chips: chipRow.data

    implicitHeight: content.implicitHeight + Theme.spaceXlXxl

    // Outside the clipped face, so the shadow shows around it.
    SoftShadow {
        anchors.fill: face
        radius: face.radius
        shadow: VeltoTheme.soft(root.lifted ? 0.18 : 0.04)
    }
    Rectangle {
        id: face

        anchors.fill: parent
        radius: Theme.radiusControl
        color: VeltoColors.surface
        border.width: VeltoColors.isDark ? 1 : 0
        border.color: VeltoColors.lineSoft
        clip: true

        Rectangle {
            width: Theme.spaceXs
            height: parent.height
            color: root.accent
        }
    }
    // Plain texts in a column: a board makes many of these at once.
    Column {
        id: content

        x: Theme.spaceL
        y: Theme.spaceRowInset
        width: root.width - 2 * Theme.spaceML
        spacing: Theme.spaceXxs

        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            lineHeight: 1.3
            color: VeltoColors.text
            font.family: Theme.titleSmall.family
            font.pixelSize: Theme.titleSmall.pixelSize
            font.weight: Font.Bold
            // A plain text is not read out by itself, as a label is.
            Accessible.role: Accessible.StaticText
            Accessible.name: root.title
        }
        Text {
            visible: root.subtitle.length > 0
            width: parent.width
            text: root.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: VeltoColors.muted
            font: Theme.captionRegular
            Accessible.role: Accessible.StaticText
            Accessible.name: root.subtitle
        }
        Flow {
            id: chipRow

            visible: chipRow.children.length > 0
            width: parent.width
            topPadding: Theme.spaceXsS
            spacing: Theme.spaceXsS
        }
    }
}
