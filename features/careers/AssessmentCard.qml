import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// HR's own assessment: a rating of one to five stars and internal notes; read-only for users
// who may not manage. Each star saves the rating at once; the notes are saved by their button.
SoftCard {
    id: root

    property int rating: 0
    property string notes
    property bool canManage: false

    // A star pressed (its number) and "Simpan catatan" (the text as typed).
    signal rate(int star)
    signal saveNotes(string notes)

    implicitHeight: body.implicitHeight + 2 * Theme.spaceL
    // The state changes its notes only once, from the first record (later records leave the
    // user's text alone), and on a save, to the text already in the field.
    Component.onCompleted: notesField.text = root.notes
    onNotesChanged: if (notesField.text !== root.notes)
        notesField.text = root.notes

    ColumnLayout {
        id: body

        x: Theme.spaceL
        y: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        Label {
            objectName: "assessmentHeading"
            text: root.rating > 0 ? "Rating · " + root.rating + "/5" : "Rating"
            textFormat: Text.PlainText
            font: Theme.titleSmall
            color: VeltoColors.text
        }
        Row {
            spacing: 0

            Repeater {
                model: 5

                RoundIconButton {
                    id: star

                    required property int index
                    readonly property int number: star.index + 1

                    objectName: "assessmentStar" + star.number
                    enabled: root.canManage
                    glyph: star.number <= root.rating ? "star" : "star_border"
                    iconSize: 28
                    ink: VeltoColors.kraft
                    fill: Theme.transparent
                    background: null
                    tooltip: star.number === root.rating ? "Hapus rating" : "Beri " + star.number + " bintang"
                    onClicked: root.rate(star.number)
                }
            }
        }
        KitScrollingTextArea {
            id: notesField

            objectName: "assessmentNotes"
            Layout.fillWidth: true
            enabled: root.canManage
            label: "Catatan HR (internal)"
            lines: 3
            maxLines: 10
        }
        TextLinkButton {
            objectName: "assessmentSaveNotes"
            Layout.alignment: Qt.AlignRight
            visible: root.canManage
            glyph: "save"
            text: "Simpan catatan"
            onClicked: root.saveNotes(notesField.text)
        }
    }
}
