import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The answer of a rating question: one star button per point.
Flow {
    id: root

    // The question field this control answers for: its question, answer, files and fill state.
    required property Item field

    spacing: Theme.spaceXs

    Repeater {
        model: root.field.q.ratingMax

        IconToolButton {
            required property int index
            readonly property int star: index + 1

            objectName: "star_" + star
            readonly property bool filled: typeof root.field.answer === "number" && star <= Math.trunc(root.field.answer)

            glyph: filled ? "star" : "star_border"
            tooltip: star + " dari " + root.field.q.ratingMax
            iconSize: Theme.sizeIconLarge
            tone: filled ? FormsLook.star : VeltoColors.faint
            onClicked: root.field.fill.setPoint(root.field.q.id, star)
        }
    }
}
