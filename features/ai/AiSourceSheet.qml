import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// A source's excerpt: its name and kind, the quoted text, and a button to its page when the
// page is a web address.
VeltoSheet {
    id: root

    property var source: ({})

    signal openLink(string link)

    ColumnLayout {
        x: Theme.spaceXl
        width: parent ? parent.width - Theme.spaceXl * 2 : 0
        spacing: Theme.spaceM

        Text {
            Layout.fillWidth: true
            text: root.source.name || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: VeltoColors.text
            font: Theme.titleMediumBold
            Accessible.role: Accessible.Heading
        }
        Text {
            text: root.source.kindLabel || ""
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        Rectangle {
            Layout.fillWidth: true
            visible: (root.source.snippet || "") !== ""
            implicitHeight: Math.min(320, snippet.implicitHeight + Theme.spaceM * 2)
            radius: Theme.radiusControl
            color: VeltoColors.paper2
            clip: true
            Flickable {
                anchors.fill: parent
                anchors.margins: Theme.spaceM
                contentHeight: snippet.implicitHeight
                TextEdit {
                    id: snippet

                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    text: root.source.snippet || ""
                    color: VeltoColors.text
                    font: Theme.bodyCompact
                }
            }
        }
        KitButton {
            Layout.fillWidth: true
            visible: root.source.openable === true
            text: root.source.kind === "web" ? "Buka halaman" : "Buka sumber"
            glyph: "open_in_new"
            fill: VeltoColors.accentAi
            ink: Theme.onAiAccent
            onClicked: {
                const link = root.source.url;
                root.close();
                root.openLink(link);
            }
        }
    }
}
