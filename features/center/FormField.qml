pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// One field of the generic form, drawn by its kind: a text field (text, e-mail, phone, number,
// integer, amount), a text area, chips or a tap field (day, date-time, choice, pick) or a switch.
// Tap fields ask the page for their picker through tapped.
ColumnLayout {
    id: root

    required property FormPageState form
    required property var field
    readonly property string kind: root.field.kind
    readonly property string key: root.field.key
    readonly property bool singleLine: root.kind === "text" || root.kind === "email" || root.kind === "phone" || root.kind === "number" || root.kind === "integer" || root.kind === "money"
    readonly property bool tapKind: root.kind === "date" || root.kind === "datetime" || root.kind === "pick" || (root.kind === "select" && !root.field.chips)
    readonly property string error: root.form.errors[root.key] ?? ""
    readonly property string shown: root.form.display[root.key] ?? ""
    readonly property var value: root.form.values[root.key]
    readonly property bool canClear: root.tapKind && !root.field.required && root.value !== undefined && root.value !== null && root.value !== ""
    readonly property string tapIcon: ({
            "date": "calendar_today",
            "datetime": "schedule",
            "select": "unfold_more",
            "pick": "person_search"
        })[root.kind] ?? ""

    // The page opens this field's picker.
    signal tapped(string key, string kind)

    spacing: Theme.spaceXsS

    Label {
        objectName: "section_" + root.key
        visible: root.field.section.length > 0
        Layout.topMargin: Theme.spaceSM
        text: root.field.section
        textFormat: Text.PlainText
        color: VeltoColors.muted
        font: Theme.caption
        Accessible.role: Accessible.Heading
    }
    Label {
        objectName: "label_" + root.key
        visible: root.kind !== "toggle"
        text: root.field.label
        textFormat: Text.PlainText
        color: root.error.length > 0 ? VeltoColors.bad : VeltoColors.muted
        font: Theme.floatingLabel
    }
    TextField {
        id: line

        color: VeltoColors.text
        placeholderTextColor: VeltoColors.faint
        objectName: "field_" + root.key
        visible: root.singleLine
        Layout.fillWidth: true
        placeholderText: root.field.hint
        readOnly: root.field.readOnly
        maximumLength: root.field.maxLength > 0 ? root.field.maxLength : 32767
        echoMode: root.field.masked && !reveal.checked ? TextInput.Password : TextInput.Normal
        passwordCharacter: "•"
        rightPadding: root.field.masked ? reveal.width + Theme.spaceS : Theme.spaceML
        leftPadding: root.kind === "money" ? prefix.implicitWidth + Theme.spaceXl : Theme.spaceML
        font: root.kind === "money" ? Theme.titleMediumBold : Theme.bodyLarge
        selectByMouse: true
        implicitHeight: Theme.sizeField
        topPadding: Theme.spaceFieldY
        bottomPadding: Theme.spaceFieldY
        verticalAlignment: TextInput.AlignVCenter
        // The same box as the tap fields beside it, under the name that stands above.
        background: Rectangle {
            radius: Theme.radiusControl
            color: VeltoColors.surface
            border.width: line.activeFocus ? Theme.sizeFieldFocused : 1
            border.color: root.error.length > 0 ? VeltoColors.bad : line.activeFocus ? Theme.primary : VeltoColors.line
        }
        inputMethodHints: root.kind === "email" ? Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase : root.kind === "phone" ? Qt.ImhDialableCharactersOnly : root.kind === "number" ? Qt.ImhFormattedNumbersOnly : (root.kind === "integer" || root.kind === "money") ? Qt.ImhDigitsOnly : Qt.ImhNone // qmllint disable
        Accessible.name: root.field.label
        Component.onCompleted: line.text = root.form.textOf(root.key)
        onTextEdited: {
            const kept = root.form.edit(root.key, line.text);
            if (kept !== line.text) {
                line.text = kept;
                line.cursorPosition = kept.length;
            }
        }
        onAccepted: line.nextItemInFocusChain().forceActiveFocus()

        Label {
            id: prefix

            visible: root.kind === "money"
            x: Theme.spaceML
            anchors.verticalCenter: parent.verticalCenter
            text: "Rp "
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.titleMedium
        }
        IconToolButton {
            // Hidden characters stay hidden until the user asks to see them.
            id: reveal

            objectName: "reveal_" + root.key
            visible: root.field.masked
            checkable: true
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: reveal.checked ? Theme.iconHidden : Theme.iconVisible
            tooltip: reveal.checked ? "Sembunyikan" : "Tampilkan"
        }
    }
    TextArea {
        id: area

        color: VeltoColors.text
        placeholderTextColor: VeltoColors.faint
        objectName: "area_" + root.key
        visible: root.kind === "multiline"
        Layout.fillWidth: true
        Layout.minimumHeight: 3 * area.font.pixelSize * 1.6 + Theme.spaceXxl
        Layout.maximumHeight: 8 * area.font.pixelSize * 1.6 + Theme.spaceXxl
        placeholderText: root.field.hint
        readOnly: root.field.readOnly
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        leftPadding: Theme.spaceML
        rightPadding: Theme.spaceML
        topPadding: Theme.spaceFieldY
        bottomPadding: Theme.spaceFieldY
        background: Rectangle {
            radius: Theme.radiusControl
            color: VeltoColors.surface
            border.width: area.activeFocus ? Theme.sizeFieldFocused : 1
            border.color: root.error.length > 0 ? VeltoColors.bad : area.activeFocus ? Theme.primary : VeltoColors.line
        }
        Accessible.name: root.field.label
        Component.onCompleted: area.text = root.form.textOf(root.key)
        onTextChanged: {
            if (area.activeFocus)
                root.form.edit(root.key, area.text);
        }
    }
    Flow {
        objectName: "chips_" + root.key
        visible: root.kind === "select" && root.field.chips
        Layout.fillWidth: true
        spacing: Theme.spaceS

        Repeater {
            model: root.field.options

            delegate: Button {
                id: chip

                required property var modelData
                readonly property bool chosen: root.value === chip.modelData.value

                objectName: "option_" + root.key + "_" + chip.modelData.value
                text: chip.modelData.label
                font: Theme.chip
                topInset: 0
                bottomInset: 0
                implicitHeight: Theme.sizeChip
                Accessible.checked: chip.chosen
                onClicked: root.form.choose(root.key, chip.modelData.value)

                background: Rectangle {
                    radius: Theme.radiusPill
                    color: chip.chosen ? VeltoColors.text : VeltoColors.surface
                    border.width: chip.visualFocus ? Theme.sizeFocusRing : 1
                    border.color: chip.visualFocus ? Theme.focusRing : VeltoColors.line
                }
                contentItem: Label {
                    text: chip.text
                    textFormat: Text.PlainText
                    font: chip.font
                    color: chip.chosen ? VeltoColors.paper : VeltoColors.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
    AbstractButton {
        id: tap

        objectName: "tap_" + root.key
        visible: root.tapKind
        Layout.fillWidth: true
        implicitHeight: Theme.sizeField
        focusPolicy: Qt.StrongFocus // qmllint disable
        Accessible.name: root.field.title + ": " + (root.shown.length > 0 ? root.shown : (root.field.hint.length > 0 ? root.field.hint : "Pilih"))
        onClicked: root.tapped(root.key, root.kind)

        background: Rectangle {
            radius: Theme.radiusControl
            color: tap.hovered ? Theme.hover : VeltoColors.surface
            border.width: tap.visualFocus ? Theme.sizeFocusRing : 1
            border.color: tap.visualFocus ? Theme.focusRing : root.error.length > 0 ? VeltoColors.bad : VeltoColors.line
        }
        contentItem: RowLayout {
            spacing: Theme.spaceS

            Label {
                objectName: "tapText_" + root.key
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceML
                text: root.shown.length > 0 ? root.shown : (root.field.hint.length > 0 ? root.field.hint : "Pilih")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: root.shown.length > 0 ? VeltoColors.text : VeltoColors.muted
                // The same size either way; only a chosen value is set in the heavier weight.
                font.family: Theme.labelLarge.family
                font.pixelSize: Theme.labelLarge.pixelSize
                font.weight: root.shown.length > 0 ? Font.DemiBold : Font.Normal
            }
            KitToolButton {
                objectName: "clear_" + root.key
                visible: root.canClear
                ToolTip.text: "Kosongkan " + root.field.title
                ToolTip.visible: hovered
                Accessible.name: "Kosongkan " + root.field.title
                onClicked: root.form.clear(root.key)

                contentItem: KitIcon {
                    glyph: "close"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.muted
                }
            }
            KitIcon {
                visible: !root.canClear
                Layout.rightMargin: Theme.spaceML
                glyph: root.tapIcon
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
        }
    }
    Rectangle {
        objectName: "toggleBox_" + root.key
        visible: root.kind === "toggle"
        Layout.fillWidth: true
        implicitHeight: toggleRow.implicitHeight + Theme.spaceL
        radius: Theme.radiusControl
        color: VeltoColors.surface
        border.width: 1
        border.color: VeltoColors.line

        RowLayout {
            id: toggleRow

            anchors.fill: parent
            anchors.leftMargin: Theme.spaceML
            anchors.rightMargin: Theme.spaceS
            spacing: Theme.spaceS

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: root.field.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                    font.family: Theme.fieldLabel.family
                    font.pixelSize: Theme.fieldLabel.pixelSize
                    font.weight: Font.DemiBold
                }
                Label {
                    visible: root.field.helper.length > 0
                    Layout.fillWidth: true
                    text: root.field.helper
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.helper
                }
            }
            KitSwitch {
                objectName: "switch_" + root.key
                checked: root.value === true
                enabled: !root.field.readOnly
                Accessible.name: root.field.title
                onToggled: root.form.setToggle(root.key, checked)
            }
        }
    }
    Label {
        objectName: "helper_" + root.key
        visible: root.kind !== "toggle" && root.field.helper.length > 0
        Layout.fillWidth: true
        text: root.field.helper
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        color: VeltoColors.muted
        font: Theme.helper
    }
    Label {
        objectName: "error_" + root.key
        visible: root.error.length > 0
        Layout.fillWidth: true
        text: root.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.bad
        font: Theme.errorText
    }
}
