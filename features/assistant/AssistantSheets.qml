import QtQuick
import QtQuick.Controls
import Velto.Assistant

// qmllint disable

// The desk's sheets, opened from its top bar, caption and bottom panel.
Item {
    id: root

    required property AssistantScreenState deskState
    required property var view
    readonly property var sheets: root.view.sheets

    function openTranscript() {
        transcript.open();
    }
    function openHistory() {
        root.deskState.loadThreads();
        history.open();
    }
    function openSettings() {
        settings.load(root.sheets.prefs);
        settings.open();
    }
    function openSpecialists() {
        root.deskState.specialistsReset();
        specialists.open();
    }
    function openPanel() {
        root.deskState.panelReset();
        panel.question = "";
        panel.open();
    }
    function openHeard() {
        heard.load(root.view.heard ? root.view.heard.text : "", root.view.heard ? root.view.heard.alternatives : []);
        heard.open();
    }

    anchors.fill: parent

    Connections {
        target: root.deskState

        function onTranscriptRequested() {
            root.openTranscript();
        }
    }
    AssistantTranscriptSheet {
        id: transcript

        parent: Overlay.overlay
        lines: root.view.lines
        onDecide: (line, approval, decision) => root.deskState.decide(line, approval, decision)
        onOpenFile: (file, share) => root.deskState.openFile(file, share)
        onOpenLink: link => root.deskState.openLink(link)
    }
    AssistantHistorySheet {
        id: history

        parent: Overlay.overlay
        sheets: root.sheets
        onReload: root.deskState.loadThreads()
        onFinished: value => {
            if (value !== undefined)
                root.deskState.openHistoryThread(value);
        }
    }
    AssistantSettingsSheet {
        id: settings

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                root.deskState.saveSettings(value);
        }
    }
    AssistantSpecialistSheet {
        id: specialists

        parent: Overlay.overlay
        sheets: root.sheets
        onSample: (id, face) => root.deskState.playSample(id, face)
        onMakeDefault: id => root.deskState.setDefaultCharacter(id)
        onFinished: value => {
            if (value !== undefined)
                root.deskState.callSpecialist(value);
        }
    }
    AssistantPanelSheet {
        id: panel

        parent: Overlay.overlay
        sheets: root.sheets
        onToggle: id => root.deskState.panelToggle(id)
        onFinished: value => {
            if (value !== undefined)
                root.deskState.startPanel(value);
        }
    }
    AssistantHeardSheet {
        id: heard

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                root.deskState.correctHeard(value);
        }
    }
}
