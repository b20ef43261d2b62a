import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// One option row of a multiple-choice or checkbox question; the "Lainnya" row carries its text
// field while chosen.
Rectangle {
    id: root

    required property string label
    required property bool selected
    required property bool multi
    required property color accent
    property bool other: false
    property string otherText: ""

    signal tapped
    signal otherEdited(string text)

    implicitHeight: Math.max(Theme.sizeTap, column.implicitHeight + 2 * Theme.spaceM)
    radius: Theme.radiusControl
    color: root.selected ? VeltoColors.tint(root.accent, 0.1) : Theme.transparent
    border.width: root.selected ? 1.6 : 1
    border.color: root.selected ? root.accent : VeltoColors.line

    Behavior on color {
        ColorAnimation {
            duration: Motion.duration(140)
        }
    }
    PressArea {
        objectName: "choicePress"
        anchors.fill: parent
        Accessible.role: root.multi ? Accessible.CheckBox : Accessible.RadioButton
        Accessible.name: root.label
        Accessible.checkable: true
        Accessible.checked: root.selected
        onClicked: root.tapped()
    }
    RowLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Theme.spaceM
        spacing: Theme.spaceM

        KitIcon {
            Layout.alignment: Qt.AlignTop
            glyph: root.multi ? (root.selected ? "check_box" : "check_box_outline_blank") : (root.selected ? "radio_button_checked" : "radio_button_unchecked")
            tone: root.selected ? root.accent : VeltoColors.faint
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Label {
                Layout.fillWidth: true
                text: root.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.labelLarge.family
                font.pixelSize: Theme.labelLarge.pixelSize
                font.weight: Font.Normal
                color: VeltoColors.text
            }
            TextField {
                id: otherField

                objectName: "otherField"
                Layout.fillWidth: true
                visible: root.other && root.selected
                placeholderText: "Tulis jawabanmu"
                maximumLength: 300
                text: root.otherText
                Accessible.name: "Jawaban Lainnya"
                onTextEdited: root.otherEdited(text)
                onVisibleChanged: {
                    if (visible && text === "")
                        forceActiveFocus();
                }
            }
        }
    }
}
