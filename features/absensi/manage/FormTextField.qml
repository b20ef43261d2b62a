import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A labelled text field of the administration forms: help text and the check's message under
// it; a password field hides its text behind an eye button.
ColumnLayout {
    id: root

    property string label
    property string text
    property string placeholder
    property string help
    property string error
    property bool password: false
    property bool hidden: true
    property int maximumLength: 32767
    // Above 1 the text wraps and the field grows with it up to this many lines, then scrolls.
    property int maximumLines: 1
    property int hints: Qt.ImhNone // qmllint disable

    signal edited(string value)
    signal accepted

    spacing: Theme.spaceXs

    FontMetrics {
        id: lineMetrics

        font: area.font
    }
    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.labelMedium
        color: VeltoColors.muted
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceXs

        TextField {
            id: input

            objectName: "input"
            visible: root.maximumLines <= 1
            Layout.fillWidth: true
            enabled: root.enabled
            text: root.text
            placeholderText: root.placeholder
            maximumLength: root.maximumLength
            echoMode: root.password && root.hidden ? TextInput.Password : TextInput.Normal
            inputMethodHints: root.hints // qmllint disable
            Accessible.name: root.label
            onTextEdited: root.edited(input.text)
            onAccepted: root.accepted()
        }
        ScrollView {
            id: wrapping

            visible: root.maximumLines > 1
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(area.implicitHeight, area.topPadding + area.bottomPadding + root.maximumLines * lineMetrics.height)
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            TextArea {
                id: area

                objectName: "lines"
                enabled: root.enabled
                text: root.text
                placeholderText: root.placeholder
                wrapMode: TextEdit.Wrap
                inputMethodHints: root.hints // qmllint disable
                Accessible.name: root.label
                onTextChanged: {
                    if (area.length > root.maximumLength)
                        area.remove(root.maximumLength, area.length);
                    if (area.text !== root.text)
                        root.edited(area.text);
                }
                // Tab and Shift+Tab move on, as from the one-line fields around it.
                Keys.onTabPressed: event => {
                    event.accepted = true;
                    area.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason); // qmllint disable
                }
                Keys.onBacktabPressed: event => {
                    event.accepted = true;
                    area.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason); // qmllint disable
                }
            }
        }
        RoundIconButton {
            objectName: "eye"
            visible: root.password
            glyph: root.hidden ? Theme.iconVisible : Theme.iconHidden
            tooltip: root.hidden ? "Tampilkan kata sandi" : "Sembunyikan kata sandi"
            fill: Theme.transparent
            onClicked: root.hidden = !root.hidden
        }
    }
    // One line under the field: the check's message once there is one, else the help text.
    Label {
        objectName: "fieldNote"
        visible: root.error.length > 0 || root.help.length > 0
        Layout.fillWidth: true
        text: root.error.length > 0 ? root.error : root.help
        textFormat: Text.PlainText
        font: root.error.length > 0 ? Theme.errorText : Theme.helper
        color: root.error.length > 0 ? VeltoColors.bad : VeltoColors.muted
        wrapMode: Text.Wrap
    }
}
