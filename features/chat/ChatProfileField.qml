import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// One labelled field of the chat profile with its icon, a character limit and the counter
// "length/limit"; one line, or a fixed number of lines for the bio.
ColumnLayout {
    id: root

    property string label
    property string hint
    property string glyph
    property int limit: 120
    property int lines: 1
    property string text

    // The user changed the text.
    signal edited(string text)

    spacing: Theme.spaceXs

    Label {
        text: root.label
        textFormat: Text.PlainText
        color: VeltoColors.muted
        font: Theme.fieldLabel
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        KitIcon {
            Layout.alignment: root.lines > 1 ? Qt.AlignTop : Qt.AlignVCenter
            Layout.topMargin: root.lines > 1 ? Theme.spaceM : 0
            glyph: root.glyph
            size: Theme.sizeIconSmall
            tone: VeltoColors.muted
        }
        Loader {
            Layout.fillWidth: true
            sourceComponent: root.lines > 1 ? area : line
        }
    }
    Label {
        objectName: "counter"
        Layout.alignment: Qt.AlignRight
        text: root.text.length + "/" + root.limit
        textFormat: Text.PlainText
        color: VeltoColors.faint
        font: Theme.helper
    }

    Component {
        id: line

        TextField {
            objectName: "field-" + root.label
            text: root.text
            placeholderText: root.hint
            maximumLength: root.limit
            Accessible.name: root.label
            onTextEdited: root.edited(text)
            onAccepted: nextItemInFocusChain().forceActiveFocus()
        }
    }
    Component {
        id: area

        FieldScrollView {
            implicitHeight: body.font.pixelSize * 1.45 * root.lines + body.topPadding + body.bottomPadding

            TextArea {
                id: body

                objectName: "field-" + root.label
                text: root.text
                placeholderText: root.hint
                wrapMode: TextEdit.Wrap
                Accessible.name: root.label
                // TextArea has no length limit of its own: what goes past it is cut off.
                onTextChanged: {
                    if (body.length > root.limit) {
                        const at = body.cursorPosition;
                        body.remove(root.limit, body.length);
                        body.cursorPosition = Math.min(at, root.limit);
                    }
                    if (body.text !== root.text)
                        root.edited(body.text);
                }
            }
        }
    }
}
