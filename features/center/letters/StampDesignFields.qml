import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The chips and swatches are delegates of repeaters, which reach the file's objects by id.
// qmllint disable unqualified

// The design controls of the stamp designer: the shape, the texts and centre of a round or oval
// stamp, the title and date line of a rectangular one, the ink and the five sliders.
ColumnLayout {
    id: root

    required property StampDesignerState designer
    // The state's maps, read through untyped properties: the linter cannot see their keys.
    readonly property var spec: root.designer.spec
    readonly property var choices: root.designer.choices
    readonly property var sliders: root.designer.sliders
    readonly property var centerField: root.designer.centerField
    readonly property bool ring: root.spec.shape === "round" || root.spec.shape === "oval"
    readonly property bool rect: root.spec.shape === "rect"

    // The place of value among [{value, label}] options; -1 when none carries it.
    function indexOf(options: var, value: string): int {
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === value)
                return i;
        }
        return -1;
    }

    spacing: Theme.spaceM

    SegmentedControl {
        objectName: "shapeChoice"
        Layout.fillWidth: true
        options: root.choices.shapes
        value: root.spec.shape
        onSelected: value => root.designer.setShape(value)
    }
    StampTextField {
        visible: root.ring
        designer: root.designer
        key: "top_text"
        label: "Teks melingkar atas (nama perusahaan)"
    }
    StampTextField {
        visible: root.ring
        designer: root.designer
        key: "bottom_text"
        label: "Teks melingkar bawah (kota)"
    }
    Label {
        visible: root.ring
        text: "Isi tengah"
        textFormat: Text.PlainText
        font: Theme.labelMedium
        color: VeltoColors.muted
    }
    KitComboBox {
        objectName: "centerMode"
        visible: root.ring
        Layout.fillWidth: true
        model: root.choices.centerModes
        textRole: "label"
        valueRole: "value"
        currentIndex: root.indexOf(root.choices.centerModes, root.spec.center_mode ?? "text")
        Accessible.name: "Isi tengah"
        onActivated: index => root.designer.choose("center_mode", root.choices.centerModes[index].value)
    }
    StampTextField {
        objectName: "centerText"
        visible: root.ring && root.centerField.label !== undefined
        designer: root.designer
        key: "center_text"
        label: root.centerField.label ?? ""
        lines: root.centerField.lines ?? 1
    }
    KitSwitch {
        objectName: "stars"
        visible: root.ring
        text: "Bintang pemisah"
        checked: root.spec.stars === true
        onToggled: root.designer.choose("stars", checked)
    }
    StampTextField {
        visible: root.rect
        designer: root.designer
        key: "title"
        label: "Teks utama"
    }
    Flow {
        visible: root.rect
        Layout.fillWidth: true
        spacing: Theme.spaceS

        Repeater {
            model: root.choices.titleWords

            KitChip {
                id: word

                required property string modelData

                objectName: "word_" + word.modelData
                text: word.modelData
                chosen: root.spec.title === word.modelData
                onClicked: root.designer.choose("title", word.modelData)
            }
        }
    }
    StampTextField {
        visible: root.rect
        designer: root.designer
        key: "subtitle"
        label: "Subjudul (opsional)"
    }
    Label {
        visible: root.rect
        text: "Baris tanggal"
        textFormat: Text.PlainText
        font: Theme.labelMedium
        color: VeltoColors.muted
    }
    KitComboBox {
        objectName: "dateMode"
        visible: root.rect
        Layout.fillWidth: true
        model: root.choices.dateModes
        textRole: "label"
        valueRole: "value"
        currentIndex: root.indexOf(root.choices.dateModes, root.spec.date_mode ?? "none")
        Accessible.name: "Baris tanggal"
        onActivated: index => root.designer.choose("date_mode", root.choices.dateModes[index].value)
    }
    Label {
        text: "Warna tinta"
        textFormat: Text.PlainText
        font: Theme.titleSmall
        color: VeltoColors.text
        Accessible.role: Accessible.Heading
    }
    Row {
        Layout.leftMargin: 2 * Theme.sizeAvatarBadgeBorder
        spacing: Theme.spaceL

        Repeater {
            model: root.choices.inks

            AbstractButton {
                id: swatch

                required property var modelData
                readonly property bool chosen: root.spec.color === swatch.modelData.value

                objectName: "ink_" + swatch.modelData.value
                width: Theme.sizeMark
                height: Theme.sizeMark
                Accessible.role: Accessible.RadioButton
                Accessible.name: swatch.modelData.label
                Accessible.checkable: true
                Accessible.checked: swatch.chosen
                onClicked: root.designer.choose("color", swatch.modelData.value)

                background: Rectangle {
                    radius: swatch.width / 2
                    color: swatch.modelData.swatch

                    // The ring stands off the swatch, so it shows on the black ink too.
                    Rectangle {
                        visible: swatch.chosen
                        anchors.fill: parent
                        anchors.margins: -2 * Theme.sizeAvatarBadgeBorder
                        radius: width / 2
                        color: Theme.transparent
                        border.width: Theme.sizeAvatarBadgeBorder
                        border.color: VeltoColors.text
                    }
                }
            }
        }
    }
    Repeater {
        model: ["width_mm", "height_mm", "texture", "opacity", "rotation"]

        StampDesignSlider {
            id: sliderRow

            required property string modelData

            Layout.fillWidth: true
            designer: root.designer
            key: sliderRow.modelData
            row: root.sliders[sliderRow.modelData]
        }
    }
}
