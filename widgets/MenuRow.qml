import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One row of a settings or menu list: a tinted icon square, title and subtitle, and a trailing
// control, a chevron when it can be tapped, or nothing.
ItemDelegate {
    id: root

    property string glyph
    property color tone: VeltoColors.text
    // The title's colour: the text colour, or the tone for a row that is wholly a warning
    // (a destructive entry).
    property bool titleInTone: false
    // An entry that no longer counts (a hidden one): its title muted and struck through.
    property bool struck: false
    property string title
    // 0: a long title wraps onto as many lines as it needs; otherwise at most this many, cut
    // with an ellipsis.
    property int titleLines: 0
    // How many lines the subtitle may take before it is cut.
    property int subtitleLines: 2
    property string subtitle
    property Component trailing: null
    property bool tappable: false
    property bool last: false

    signal activated

    implicitHeight: Math.max(60, body.implicitHeight)
    padding: 0
    // The style gives delegates a vertical padding of their own, which "padding" does not reset.
    verticalPadding: 0
    hoverEnabled: root.tappable
    enabled: true
    down: root.tappable && root.pressed
    focusPolicy: root.tappable ? Qt.StrongFocus : Qt.NoFocus // qmllint disable
    Accessible.role: root.tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: root.title
    onClicked: if (root.tappable)
        root.activated()
    // Return and Enter press it as Space does.
    Keys.onReturnPressed: event => {
        if (root.tappable)
            UiKit.pressFromKeys(root, event);
    }
    Keys.onEnterPressed: event => {
        if (root.tappable)
            UiKit.pressFromKeys(root, event);
    }

    background: Rectangle {
        color: root.tappable && (root.pressed || root.hovered) ? (root.pressed ? Theme.pressed : Theme.hover) : Theme.transparent
    }
    contentItem: RowLayout { // qmllint disable
        id: body

        spacing: 0

        Item {
            Layout.preferredWidth: Theme.spaceL
        }
        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: Theme.radiusSmall
            color: VeltoColors.tint(root.tone, 0.11)

            KitIcon {
                anchors.centerIn: parent
                glyph: root.glyph
                size: 19
                tone: root.tone
            }
        }
        Item {
            Layout.preferredWidth: Theme.spaceML
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: textRow.implicitHeight + Theme.spaceXlXxl

            RowLayout {
                id: textRow

                anchors.fill: parent
                anchors.topMargin: Theme.spaceRowInset
                anchors.bottomMargin: Theme.spaceRowInset
                anchors.rightMargin: Theme.spaceL
                spacing: Theme.spaceS

                Column {
                    Layout.fillWidth: true
                    spacing: 1

                    // A long title wraps onto more lines (a narrow window would cut it otherwise),
                    // unless the row holds it to a number of lines.
                    Label {
                        objectName: "menuRowTitle"
                        width: parent.width
                        text: root.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: root.titleLines > 0 ? root.titleLines : 1000000
                        elide: root.titleLines > 0 ? Text.ElideRight : Text.ElideNone
                        color: root.struck ? VeltoColors.muted : root.titleInTone ? root.tone : VeltoColors.text
                        font.family: Theme.listTitle.family
                        font.pointSize: Theme.listTitle.pointSize
                        font.weight: Theme.listTitle.weight
                        font.letterSpacing: Theme.listTitle.letterSpacing
                        font.strikeout: root.struck
                    }
                    Label {
                        objectName: "menuRowSubtitle"
                        width: parent.width
                        visible: root.subtitle.length > 0
                        text: root.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: root.subtitleLines
                        elide: Text.ElideRight
                        color: VeltoColors.muted
                        font: Theme.bodySmall
                    }
                }
                Loader {
                    objectName: "menuRowTrailing"
                    sourceComponent: root.trailing
                    visible: root.trailing !== null
                }
                KitIcon {
                    objectName: "menuRowChevron"
                    visible: root.trailing === null && root.tappable
                    glyph: Theme.iconChevron
                    size: 20
                    tone: VeltoColors.faint
                }
            }
            Rectangle {
                objectName: "menuRowLine"
                visible: !root.last
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: VeltoColors.lineSoft
            }
        }
    }
}
