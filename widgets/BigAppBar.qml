pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core

// An app bar whose title may carry a subtitle under it; actions go to its right.
ToolBar {
    id: root

    property string title
    property string subtitle
    default property alias actions: actionRow.data

    signal back

    property bool canGoBack: false
    // The leading button alone can be off (work on its way that leaving would cut short) while
    // the bar's actions stay on.
    property bool backEnabled: true
    // The leading button's icon and name: a screen in a mode of its own (a selection) leaves the
    // mode with it instead of going back.
    property string backGlyph: Theme.iconBack
    property string backLabel: "Kembali"
    // The bar's look: a screen of its own colour (a camera's black page, a see-through bar over
    // full-bleed media) sets its fill, the colour of its title and back button, and a title size.
    property color fill: VeltoColors.paper
    property color ink: VeltoColors.text
    property color subtitleInk: VeltoColors.muted
    property font titleFont: Theme.appBarTitle
    // Over full-bleed media the title stands on a soft black shadow, drawn as faint copies because
    // the software renderer has no graphics effects.
    property bool titleShadow: false

    background: Rectangle {
        color: root.fill
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // Kept clear of the window's edge on a narrow window, as the actions are at the other end.
        RoundIconButton {
            Layout.leftMargin: Theme.spaceS
            visible: root.canGoBack
            enabled: root.backEnabled
            glyph: root.backGlyph
            fill: Theme.transparent
            ink: root.ink
            tooltip: root.backLabel
            onClicked: root.back()
        }
        Column {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL

            Label {
                id: titleLabel

                objectName: "appBarTitle"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: root.ink
                font: root.titleFont

                Repeater {
                    model: root.titleShadow ? 8 : 0
                    Label {
                        id: shadowCopy

                        required property int index
                        z: -1
                        x: Math.round(Math.cos(shadowCopy.index * Math.PI / 4) * 3)
                        y: Math.round(Math.sin(shadowCopy.index * Math.PI / 4) * 3) + 1
                        width: titleLabel.width
                        text: root.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: root.titleFont
                        color: Theme.fade(Theme.shadowInk, 0.08)
                        Accessible.ignored: true
                    }
                }
            }
            Label {
                width: parent.width
                visible: root.subtitle.length > 0
                text: root.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: root.subtitleInk
                font: Theme.bodySmall
            }
        }
        // Kept clear of the window's edge, as the back button is at the other end.
        Row {
            id: actionRow

            Layout.rightMargin: Theme.spaceS
        }
    }
}
