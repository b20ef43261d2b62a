import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// Adding one attendee: a person from the company directory, or a guest by the typed name.
VeltoSheet {
    id: root

    required property RecordingDetailScreenState detail
    property var rows: []
    property string error
    property bool searching: false
    readonly property string typed: search.text.trim()

    objectName: "attendeeSheet"
    onAboutToShow: {
        search.clear();
        root.rows = [];
        root.error = "";
        root.searching = false;
        search.forceActiveFocus();
    }

    Connections {
        function onDirectoryResults(rows, error) {
            root.rows = rows;
            root.error = error;
        }
        function onDirectorySearching(searching) {
            root.searching = searching;
        }

        target: root.detail
    }
    ColumnLayout {
        width: root.width
        spacing: Theme.spaceS

        Label {
            Layout.leftMargin: Theme.spaceXl
            text: "Tambah peserta"
            font: Theme.titleLarge
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        Label {
            Layout.leftMargin: Theme.spaceXl
            text: "Cari di direktori VELTO atau ketik nama tamu."
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        TextField {
            id: search

            objectName: "attendeeSearch"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            placeholderText: "Nama, username, atau email"
            Accessible.name: "Cari peserta"
            onTextChanged: root.detail.searchDirectory(text)
        }
        ProgressBar {
            objectName: "attendeeSearching"
            visible: root.searching
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            indeterminate: true
        }
        ErrorNote {
            visible: root.error.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            error: root.error
            canRetry: true
            onRetry: root.detail.searchDirectory(search.text)
        }
        Label {
            visible: root.typed.length < 2 && root.rows.length === 0
            Layout.alignment: Qt.AlignHCenter
            text: "Ketik minimal 2 huruf untuk mencari."
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        MenuRow {
            visible: root.typed.length >= 2
            Layout.fillWidth: true
            glyph: "person_add"
            title: "Tambahkan \"" + root.typed + "\""
            subtitle: "Tamu / di luar direktori"
            tappable: true
            onActivated: {
                root.detail.addGuest(root.typed);
                root.close();
            }
        }
        Repeater {
            model: root.rows

            MenuRow {
                required property var modelData
                required property int index

                Layout.fillWidth: true
                glyph: modelData.present ? "check" : "person"
                tone: modelData.present ? VeltoColors.ok : VeltoColors.text
                title: modelData.name
                subtitle: modelData.subtitle
                tappable: !modelData.present
                onActivated: {
                    root.detail.addDirectoryAttendee(index);
                    root.close();
                }
            }
        }
        Item {
            Layout.preferredHeight: Theme.spaceXl
        }
    }
}
