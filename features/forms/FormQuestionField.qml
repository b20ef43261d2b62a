import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// One question of a form being filled and its answer control, for each of the sixteen types.
// Every change goes to the fill state, which stores it and redraws the field.
Rectangle {
    id: root

    required property FormFillState fill
    required property var q
    required property var answer
    required property var files
    required property var uploads
    required property string error
    required property color accent

    readonly property string type: root.q.type
    readonly property bool statement: root.type === "statement"

    signal pickDate(string questionId, string type)

    objectName: "question_" + root.q.id
    onTypeChanged: editor.place()
    implicitHeight: card.implicitHeight + 2 * Theme.spaceL
    radius: Theme.radiusCard
    color: root.statement ? VeltoColors.paper2 : VeltoColors.surface
    border.width: root.statement ? 0 : (root.error !== "" ? 1.6 : 1)
    border.color: root.error !== "" ? VeltoColors.bad : VeltoColors.line

    Behavior on border.color {
        ColorAnimation {
            duration: Motion.duration(200)
        }
    }
    ColumnLayout {
        id: card

        x: Theme.spaceL
        y: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        // The title, and on a required question the mark as the text's last run: it wraps with
        // the title's last word and takes the bad colour wherever that word lands.
        Label {
            id: title

            readonly property bool marked: root.q.required === true && !root.statement

            objectName: "questionTitle"
            Layout.fillWidth: true
            visible: (root.q.title ?? "") !== ""
            text: FormsLook.markedTitle(root.q.title ?? "", title.marked, VeltoColors.bad)
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            // A question's title stands a little above the answer text (15.5 px).
            font.family: Theme.titleSmall.family
            font.pixelSize: root.statement ? Theme.titleMedium.pixelSize : Theme.studioCaption.pixelSize
            font.weight: Theme.titleSmall.weight
            color: VeltoColors.text
            Accessible.name: (root.q.title ?? "") + (title.marked ? " wajib" : "")
        }
        Label {
            Layout.fillWidth: true
            visible: text !== ""
            text: root.q.description ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        // Made only for a question with a picture; it goes again if the picture fails.
        Loader {
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? Theme.sizeHero : 0
            active: (root.q.image ?? "") !== ""
            visible: active && item !== null && item.status !== Image.Error

            sourceComponent: Image {
                source: root.q.image ?? ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                clip: true
            }
        }
        // The short texts, the long text, the choices, the scale and the date button are made from
        // this file; the rarer controls come from their own files, so that a form loads only the
        // controls its questions use.
        Loader {
            id: editor

            function place() {
                const file = {
                    "dropdown": "FillDropdown.qml",
                    "rating": "FillRating.qml",
                    "file_upload": "FillFiles.qml",
                    "grid": "FillGrid.qml"
                }[root.type];
                if (file !== undefined) {
                    editor.setSource(file, {
                        "field": root
                    });
                    return;
                }
                switch (root.type) {
                case "short_text":
                case "email":
                case "phone":
                case "number":
                    editor.sourceComponent = textInput;
                    return;
                case "long_text":
                    editor.sourceComponent = textArea;
                    return;
                case "multiple_choice":
                case "checkboxes":
                    editor.sourceComponent = choices;
                    return;
                case "linear_scale":
                    editor.sourceComponent = scale;
                    return;
                case "date":
                case "time":
                case "datetime":
                    editor.sourceComponent = dateButton;
                    return;
                }
                editor.sourceComponent = null;
            }

            Layout.fillWidth: true
            Component.onCompleted: editor.place()
        }
        // The error line is made when the question has an error.
        Loader {
            Layout.fillWidth: true
            active: root.error !== ""
            visible: active

            sourceComponent: RowLayout {
                spacing: Theme.spaceXs

                KitIcon {
                    glyph: "error"
                    tone: VeltoColors.bad
                    size: Theme.sizeIconTiny
                }
                Label {
                    objectName: "questionError"
                    Layout.fillWidth: true
                    text: root.error
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.bad
                }
            }
        }
    }
    // A line for the short texts, a growing area for a long one: only the one the type uses.
    Component {
        id: textInput

        TextField {
            objectName: "f-" + root.q.id
            placeholderText: root.q.hint
            maximumLength: root.q.maxLength
            text: root.answer === undefined || root.answer === null ? "" : String(root.answer)
            inputMethodHints: root.type === "email" ? Qt.ImhEmailCharactersOnly : root.type === "phone" ? Qt.ImhDialableCharactersOnly : root.type === "number" ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
            Accessible.name: root.q.title || "Jawaban"
            onTextEdited: root.fill.setText(root.q.id, text)
        }
    }
    Component {
        id: textArea

        FieldScrollView {
            implicitHeight: Math.min(Math.max(area.implicitHeight, 3 * Theme.sizeField / 2), 8 * Theme.sizeField / 2)

            TextArea {
                id: area

                objectName: "f-" + root.q.id
                placeholderText: root.q.hint
                wrapMode: TextEdit.Wrap
                text: root.answer === undefined || root.answer === null ? "" : String(root.answer)
                Accessible.name: root.q.title || "Jawaban"
                onTextChanged: {
                    if (length > root.q.maxLength)
                        remove(root.q.maxLength, length);
                    if (activeFocus)
                        root.fill.setText(root.q.id, text);
                }
            }
        }
    }
    Component {
        id: choices

        ColumnLayout {
            spacing: Theme.spaceS

            Repeater {
                model: root.q.options

                ChoiceTile {
                    required property var modelData

                    Layout.fillWidth: true
                    objectName: "choice_" + modelData.id
                    label: modelData.label
                    multi: root.q.multi
                    accent: root.accent
                    other: modelData.id === "__other__"
                    otherText: root.fill.answers[root.q.id + "__other"] ?? ""
                    selected: root.q.multi ? (Array.isArray(root.answer) && root.answer.indexOf(modelData.id) >= 0) : root.answer === modelData.id
                    onTapped: root.fill.tapChoice(root.q.id, modelData.id)
                    onOtherEdited: text => root.fill.setOther(root.q.id, text)
                }
            }
        }
    }
    Component {
        id: scale

        ColumnLayout {
            spacing: Theme.spaceXs

            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: root.q.scale

                    Rectangle {
                        id: point

                        required property int modelData
                        readonly property bool chosen: Number(root.answer) === point.modelData

                        width: Theme.sizeTap - 2
                        height: Theme.sizeTap - 2
                        radius: Theme.radiusControl
                        color: point.chosen ? root.accent : VeltoColors.surface
                        border.width: point.chosen ? 1 : 1.4
                        border.color: point.chosen ? root.accent : VeltoColors.line

                        Behavior on color {
                            ColorAnimation {
                                duration: Motion.duration(140)
                            }
                        }
                        Label {
                            anchors.centerIn: parent
                            text: String(point.modelData)
                            textFormat: Text.PlainText
                            font: Theme.titleMediumBold
                            color: point.chosen ? FormsLook.white : VeltoColors.text
                        }
                        PressArea {
                            anchors.fill: parent
                            Accessible.name: String(point.modelData)
                            Accessible.checkable: true
                            Accessible.checked: point.chosen
                            onClicked: root.fill.setPoint(root.q.id, point.modelData)
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: root.q.minLabel !== "" || root.q.maxLabel !== ""

                Label {
                    Layout.fillWidth: true
                    text: root.q.minLabel
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
                Label {
                    text: root.q.maxLabel
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
            }
        }
    }
    Component {
        id: dateButton

        KitButton {
            objectName: "date_" + root.q.id
            text: root.answer ? root.fill.dateText(root.q.id) : root.q.pickLabel
            glyph: root.q.icon
            onClicked: root.pickDate(root.q.id, root.type)
        }
    }
}
