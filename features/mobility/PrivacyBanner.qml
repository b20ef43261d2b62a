import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither the layouts' attached alignment nor Connections here.
// qmllint disable

// Asks for the location-privacy notice before the first trip; accepted() follows a stored
// acceptance.
SoftCard {
    id: root

    required property PrivacySheet sheet

    // The open sheet was asked for here, not by the hub's menu.
    property bool asking: false

    signal accepted

    objectName: "privacyBanner"
    width: parent ? parent.width : implicitWidth
    implicitHeight: line.implicitHeight + 2 * Theme.spaceM
    tone: VeltoColors.infoSoft
    tappable: true
    accessibleLabel: text.text
    onTapped: {
        root.asking = true;
        root.sheet.ask(false);
    }

    Connections {
        target: root.sheet
        function onDone(ok: bool) {
            const mine = root.asking;
            root.asking = false;
            if (ok && mine)
                root.accepted();
        }
    }
    RowLayout {
        id: line

        x: Theme.spaceM
        y: Theme.spaceM
        width: root.width - 2 * Theme.spaceM
        spacing: Theme.spaceM

        KitIcon {
            glyph: "privacy_tip"
            tone: VeltoColors.info
        }
        Label {
            id: text

            Layout.fillWidth: true
            text: "Lokasi hanya direkam saat perjalanan aktif. Baca & setujui pemberitahuan privasi sebelum perjalanan pertama."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.text
        }
        KitIcon {
            glyph: "chevron_right"
            tone: VeltoColors.ink3
        }
    }
}
