pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Notes

// "Kirim ke VeChat": the user's conversations with a search; a tap sends the note's text there.
VeltoSheet {
    id: root

    signal sent(string message, string route)

    function share(text: string) {
        share.text = text;
        if (!root.loaded) {
            root.loaded = true;
            share.load();
        }
        root.open();
    }

    property bool loaded: false

    // Where there is no chat: the text goes to the clipboard.
    function copyOnly(text: string) {
        share.text = text;
        share.copyText();
    }

    objectName: "noteShare"
    openFraction: 0.7

    ShareToChatState {
        id: share

        objectName: "noteShareState"
        onSent: (message, route) => {
            root.close();
            root.sent(message, route);
        }
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: "Kirim ke VeChat"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.titleLarge
                Accessible.role: Accessible.Heading
            }
            TextLinkButton {
                objectName: "shareElsewhere"
                glyph: "share"
                text: "Lainnya"
                onClicked: share.copyText()
            }
        }
        KitTextField {
            Layout.fillWidth: true
            glyph: "search"
            hint: "Cari percakapan"
            onTextEdited: share.query = text
        }
        SkeletonList {
            visible: share.loading
            Layout.fillWidth: true
            rowCount: 4
        }
        ErrorState {
            visible: !share.loading && share.errorText !== ""
            Layout.fillWidth: true
            compact: true
            error: share.errorText
            canRetry: true
            onRetry: share.load()
        }
        EmptyState {
            visible: !share.loading && share.errorText === "" && share.conversations.length === 0
            Layout.fillWidth: true
            compact: true
            glyph: share.empty.glyph
            title: share.empty.title
            message: share.empty.message
        }
        Repeater {
            model: share.loading ? [] : share.conversations

            KitItemDelegate {
                id: row

                required property var modelData

                objectName: "noteShareTo_" + modelData.id
                Layout.fillWidth: true
                enabled: share.sendingId === ""
                Accessible.name: modelData.name
                onClicked: share.send(modelData.id)

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    AvatarCircle {
                        size: 42
                        initials: row.modelData.letter
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font: Theme.bodyMedium
                        }
                        Label {
                            text: row.modelData.subtitle
                            textFormat: Text.PlainText
                            color: VeltoColors.muted
                            font: Theme.bodySmall
                        }
                    }
                    BusyIndicator {
                        visible: share.sendingId === row.modelData.id
                        running: visible
                        implicitWidth: 20
                        implicitHeight: 20
                    }
                    KitIcon {
                        visible: share.sendingId !== row.modelData.id
                        glyph: "send"
                        tone: VeltoColors.muted
                    }
                }
            }
        }
        Item {
            Layout.preferredHeight: Theme.spaceXl
        }
    }
}
