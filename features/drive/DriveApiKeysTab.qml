import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The API keys for outside programs: created with chosen scopes and shown once, or revoked.
Item {
    id: root

    signal toast(string message, bool bad)

    objectName: "driveApiKeysTab"
    Component.onCompleted: keys.load()

    DriveApiKeysState {
        id: keys

        objectName: "driveApiKeysState"
        onToast: (message, bad) => root.toast(message, bad)
        onConfirmRequested: (id, message) => {
            confirm.keyId = id;
            confirm.message = message;
            confirm.open();
        }
        onCreated: key => {
            shown.key = key;
            shown.open();
        }
    }

    ErrorNote {
        visible: keys.error !== ""
        anchors.top: parent.top
        anchors.margins: Theme.spaceL
        anchors.left: parent.left
        anchors.right: parent.right
        error: keys.error
        canRetry: true
        onRetry: keys.load()
    }

    SkeletonList {
        visible: keys.error === "" && !keys.loaded
        anchors.top: parent.top
        anchors.margins: Theme.spaceL
        anchors.left: parent.left
        anchors.right: parent.right
        height: 3 * Theme.sizeTap
        rowCount: 3
    }

    ListView {
        id: list

        objectName: "driveApiKeysList"
        visible: keys.error === "" && keys.loaded
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        spacing: Theme.spaceS
        model: keys.keys
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            target: list
            onTriggered: keys.load()
        }

        header: Column {
            width: ListView.view.width
            padding: Theme.spaceL
            spacing: Theme.spaceM

            Label {
                objectName: "driveApiKeysNote"
                width: parent.width - 2 * Theme.spaceL
                text: "API key memberi akses VelDrive untuk integrasi (header Authorization: Bearer). Cakupan dibatasi peran Anda."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            EmptyNote {
                visible: keys.keys.length === 0
                width: parent.width - 2 * Theme.spaceL
                glyph: "key_off"
                title: "Belum ada API key"
                message: "Buat key untuk menghubungkan aplikasi lain."
            }
        }
        footer: Item {
            width: 1
            height: Theme.sizeBigButton + 2 * Theme.spaceXl
        }
        delegate: SoftCard {
            id: card

            required property var modelData

            x: Theme.spaceL
            width: ListView.view.width - 2 * Theme.spaceL
            innerPadding: Theme.spaceL
            implicitHeight: keyRow.implicitHeight + 2 * Theme.spaceL

            RowLayout {
                id: keyRow

                width: parent.width
                spacing: Theme.spaceM

                Rectangle {
                    readonly property color tone: card.modelData.revoked ? VeltoColors.faint : VeltoColors.ok

                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    Layout.alignment: Qt.AlignTop
                    radius: 12
                    color: Qt.alpha(tone, VeltoColors.isDark ? 0.192 : 0.12)

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: "key"
                        tone: parent.tone
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: card.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: card.modelData.detail
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font: Theme.helper
                        color: VeltoColors.muted
                    }
                    Label {
                        Layout.fillWidth: true
                        text: card.modelData.when
                        textFormat: Text.PlainText
                        font: Theme.helper
                        color: VeltoColors.muted
                    }
                }
                RoundIconButton {
                    visible: !card.modelData.revoked
                    glyph: "delete"
                    tooltip: "Cabut"
                    fill: Theme.transparent
                    ink: VeltoColors.bad
                    Accessible.name: "Cabut " + card.modelData.name
                    onClicked: keys.askRevoke(card.modelData.id)
                }
            }
        }
    }

    KitButton {
        objectName: "driveApiKeyCreate"
        visible: keys.error === "" && keys.loaded
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        text: "Buat key"
        glyph: "key"
        fill: Theme.accent
        ink: Theme.textOnAccent
        // The sheet it opens covers it: its tip does not stay over the sheet.
        ToolTip.visible: hovered && !draft.visible
        ToolTip.text: "Buat API key"
        onClicked: {
            keys.startDraft();
            draft.open();
        }
    }

    DriveApiKeySheet {
        id: draft

        keys: keys
    }

    ConfirmDialog {
        id: confirm

        property string keyId

        parent: Overlay.overlay
        title: "Cabut API key?"
        confirmLabel: "Cabut"
        destructive: true
        onAnswered: yes => {
            if (yes)
                keys.revoke(confirm.keyId);
        }
    }

    DriveApiKeyShownDialog {
        id: shown

        parent: Overlay.overlay
        keys: keys
    }
}
