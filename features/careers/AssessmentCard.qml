import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// HR's own assessment: a rating of one to five stars and internal notes; read-only for users
// who may not manage.
SoftCard {
    id: root

    property int rating: 0
    property string notes
    property bool canManage: false
    property int chosen: root.rating

    signal save(int rating, string notes)

    implicitHeight: body.implicitHeight + 2 * Theme.spaceL
    onRatingChanged: root.chosen = root.rating
    onNotesChanged: notesField.text = root.notes

    ColumnLayout {
        id: body

        x: Theme.spaceL
        y: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        RowLayout {
            spacing: 0

            Repeater {
                model: 5

                RoundIconButton {
                    id: star

                    required property int index

                    enabled: root.canManage
                    glyph: star.index < root.chosen ? "star" : "star_border"
                    ink: VeltoColors.kraft
                    fill: Theme.transparent
                    tooltip: "Rating " + (star.index + 1) + " dari 5"
                    onClicked: {
                        root.chosen = star.index + 1;
                        root.save(root.chosen, notesField.text);
                    }
                }
            }
        }
        TextArea {
            id: notesField

            objectName: "assessmentNotes"
            Layout.fillWidth: true
            readOnly: !root.canManage
            placeholderText: "Catatan internal HR"
            wrapMode: TextArea.Wrap
            Component.onCompleted: notesField.text = root.notes
        }
        KitButton {
            visible: root.canManage
            buttonHeight: 44
            glyph: "save"
            text: "Simpan catatan"
            onClicked: root.save(root.chosen, notesField.text)
        }
    }
}
