import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of the row maps handed
// over from C++.
// qmllint disable

// The call history ("/chat/calls"): recent one-to-one calls, newest as the server orders them,
// each with a call-back button; the top bar opens the default ringtone.
Rectangle {
    id: root

    // The router's description of this page (no inputs).
    property var route: ({})

    objectName: "callsScreen"
    color: VeltoColors.paper

    CallsScreenState {
        id: history

        objectName: "callsState"
    }
    Component.onCompleted: history.load()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 60
            color: VeltoColors.surface

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spaceXs
                anchors.rightMargin: Theme.spaceS

                KitToolButton {
                    objectName: "callsBack"
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.sizeIcon
                    text: Theme.iconBack
                    ToolTip.visible: hovered
                    ToolTip.text: "Kembali"
                    Accessible.name: "Kembali"
                    onClicked: VeltoOneAppState.router.pop()
                }
                Label {
                    objectName: "callsTitle"
                    Layout.fillWidth: true
                    text: "Panggilan"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font.pointSize: Theme.appBarTitle.pointSize
                    font.weight: Font.Bold
                    Accessible.role: Accessible.Heading
                }
                KitToolButton {
                    objectName: "callsRingtone"
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.sizeIcon
                    text: "music_note"
                    ToolTip.visible: hovered
                    ToolTip.text: "Nada dering"
                    Accessible.name: "Nada dering"
                    onClicked: ringtoneSheet.open()
                }
            }
        }

        DataBody {
            objectName: "callsBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            loading: !history.loaded
            error: history.error !== "" ? history.error : null
            empty: history.calls.length === 0
            onRefresh: history.load()
            emptyPanel: Item {
                id: emptyBox

                EmptyState {
                    objectName: "callsEmpty"
                    anchors.centerIn: emptyBox
                    width: emptyBox.width
                    glyph: "call"
                    title: "Belum ada panggilan"
                    message: "Panggilan suara/video dari ruang obrolan akan tercatat di sini."
                    hasAction: true
                    actionLabel: "Buka Pesan"
                    actionGlyph: "chat_bubble"
                    onAction: history.openChats()
                }
            }
            content: ListView {
                id: list

                objectName: "callsList"
                clip: true
                model: history.calls
                boundsBehavior: Flickable.DragOverBounds
                // Pulled past the top: load again; a failure keeps the rows.
                onDragEnded: if (list.contentY < -64)
                    history.load()
                ScrollBar.vertical: ScrollBar {}

                delegate: CallHistoryRow {
                    width: ListView.view.width
                    onCallBack: location => history.callBack(location)
                }
            }
        }
    }

    RingtonePickerSheet {
        id: ringtoneSheet
    }
}
