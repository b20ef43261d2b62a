import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// One list of the forms home: the forms addressed to the user or the user's own, reloaded by
// the home's refresh counter and after a tapped form's page closed.
Item {
    id: root

    required property bool inbox
    property int refresh: 0
    property bool onTop: true
    property bool canCreate: false

    signal openRequested(string location)
    signal createRequested

    // A tapped form's page closed: this list reloads.
    property bool waitingForReturn: false

    Component.onCompleted: list.reload()
    onRefreshChanged: list.reload()
    onOnTopChanged: {
        if (root.onTop && root.waitingForReturn) {
            root.waitingForReturn = false;
            list.reload();
        }
    }

    FormsListState {
        id: list

        inbox: root.inbox
    }
    DataBody {
        anchors.fill: parent
        loading: !list.loaded && list.errorText === ""
        error: !list.loaded && list.errorText !== "" ? list.errorText : null
        empty: list.loaded && list.cards.length === 0
        onRefresh: list.reload()
        emptyPanel: EmptyState {
            objectName: root.inbox ? "inboxEmpty" : "mineEmpty"
            glyph: root.inbox ? "inbox" : "assignment"
            title: root.inbox ? "Tidak ada formulir untukmu" : "Belum ada formulir"
            message: root.inbox ? "Formulir dari HR, panitia acara, atau tim akan muncul di sini." : "Buat daftar hadir, pendaftaran, atau survei dalam hitungan menit — mulai dari templat."
            hasAction: !root.inbox && root.canCreate
            actionLabel: "Buat formulir"
            tone: root.inbox ? VeltoColors.ink3 : FormsLook.accent
            onAction: root.createRequested()
        }
        content: Flickable {
            id: flick

            contentWidth: width
            contentHeight: holder.implicitHeight + Theme.spaceXxxl * 2
            clip: true
            ScrollBar.vertical: ScrollBar {
            }

            ContentWidth {
                id: holder

                y: Theme.spaceL
                width: flick.width
                maximumWidth: Theme.sizeListWidth

                ColumnLayout {
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceM

                    Repeater {
                        model: list.cards

                        FormCard {
                            required property var modelData

                            Layout.fillWidth: true
                            card: modelData
                            onTapped: {
                                root.waitingForReturn = true;
                                root.openRequested(modelData.location);
                            }
                            onResponses: root.openRequested(modelData.responsesLocation)
                        }
                    }
                }
            }
        }
    }
}
