import QtQuick
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// What a meeting produced: transcription state, AI minutes, follow-ups and recordings,
// reloaded every five seconds while open.
VeltoSheet {
    id: root

    property MeetResultsState results: null

    signal openDrive(var file)
    signal followups(string slug, string title)

    function openFor(slug: string, title: string) {
        root.results = resultsComponent.createObject(root);
        root.results.open(slug, title);
        root.open();
    }
    function followupsClosed() {
        if (root.results)
            root.results.followupsClosed();
    }

    objectName: "resultsSheet"
    // 86 % of the window, whatever item the sheet is declared in.
    openFraction: 0.86
    onFinished: {
        // Closing stops the reloads: the state goes with the sheet.
        if (root.results)
            root.results.destroy();
        root.results = null;
    }

    Component {
        id: resultsComponent

        MeetResultsState {
            id: made

            objectName: "resultsState"
            onFollowupsRequested: root.followups(made.slug, made.subtitle)
        }
    }
    Loader {
        width: parent.width
        active: root.results !== null
        height: root.bodyHeight

        sourceComponent: MeetResultsBody {
            results: root.results
            onOpenDrive: file => root.openDrive(file)
            onFollowups: root.followups(root.results.slug, root.results.subtitle)
        }
    }
}
