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
    // Room for the field and a few rows whatever the window: at most 62% of it and never less
    // than 220 points.
    openFraction: root.windowHeight > 0 ? Math.max(220, Math.min(0.62 * root.windowHeight, root.windowHeight - 96)) / root.windowHeight : 0.62
    onClosed: root.detail.cancelDirectorySearch()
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
        KitTextField {
            id: search

            objectName: "attendeeSearch"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            label: "Cari peserta"
            hint: "Nama, username, atau email"
            glyph: "search"
            inputMethodHints: Qt.ImhNoPredictiveText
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
            objectName: "attendeeError"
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
            objectName: "attendeeGuest"
            visible: root.typed.length >= 2
            titleLines: 1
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

            ItemDelegate {
                id: person

                required property var modelData
                required property int index

                objectName: "attendeeResult" + index
                Layout.fillWidth: true
                leftPadding: Theme.spaceL
                rightPadding: Theme.spaceL
                // Someone already on the recording is shown checked and cannot be added again.
                enabled: !person.modelData.present
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: person.modelData.name
                onClicked: {
                    root.detail.addDirectoryAttendee(person.index);
                    root.close();
                }
                Keys.onReturnPressed: event => UiKit.pressFromKeys(person, event)
                Keys.onEnterPressed: event => UiKit.pressFromKeys(person, event)

                background: Rectangle {
                    color: person.pressed ? Theme.pressed : person.hovered || person.visualFocus ? Theme.hover : Theme.transparent
                }
                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    AvatarCircle {
                        initials: person.modelData.initials
                        size: 36
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: person.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodyLarge
                            color: VeltoColors.text
                        }
                        Label {
                            visible: text.length > 0
                            Layout.fillWidth: true
                            text: person.modelData.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                    KitIcon {
                        objectName: "attendeeResultMark"
                        glyph: person.modelData.present ? "check_circle" : "add"
                        tone: person.modelData.present ? VeltoColors.ok : VeltoColors.muted
                    }
                }
            }
        }
        Item {
            Layout.preferredHeight: Theme.spaceXl
        }
    }
}
