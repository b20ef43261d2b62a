import QtQuick
import QtQuick.Layouts
import Velto.Office
import Velto.Widgets

// Starts the timer for an optional project, task and description. finished(true) once started.
VeltoSheet {
    id: root

    signal toast(string message, bool bad)

    function start() {
        timer.reset();
        what.text = "";
        root.open();
    }

    title: "Mulai timer"

    TimerSheetState {
        id: timer

        objectName: "timerSheetState"
        onToast: (message, bad) => root.toast(message, bad)
        onDone: root.closeWith(true)
    }
    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceL

        SoftCard {
            Layout.fillWidth: true

            MenuRow {
                objectName: "timerProject"
                width: parent.width
                glyph: "folder"
                title: timer.projectTitle
                subtitle: timer.projectSubtitle
                tappable: true
                last: true
                onActivated: picker.start(timer.projectId)
            }
        }
        KitTextField {
            id: what

            objectName: "timerDescription"
            Layout.fillWidth: true
            label: "Sedang mengerjakan…"
            EnterKey.type: Qt.EnterKeyGo // qmllint disable
            onTextChanged: timer.description = what.text
            onAccepted: timer.start()
        }
        AccentButton {
            objectName: "timerGo"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL
            text: timer.starting ? "Memulai…" : "Mulai"
            glyph: "play_arrow"
            busy: timer.starting
            enabled: !timer.starting
            onClicked: timer.start()
        }
    }
    ProjectTaskPickerSheets {
        id: picker

        onPicked: result => timer.setProject(result)
        onFailed: message => root.toast(message, true)
    }
}
