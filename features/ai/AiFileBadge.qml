import QtQuick
import Velto.Core
import Velto.Widgets

// A file kind's icon on its tinted rounded square.
Rectangle {
    id: root

    property string glyph
    // "word", "excel", "slides", "bad", "purple" or anything else for the kraft brown.
    property string toneName
    readonly property color tone: {
        switch (root.toneName) {
        case "word":
            return Theme.aiFileWord;
        case "excel":
            return Theme.aiFileExcel;
        case "slides":
            return Theme.aiFileSlides;
        case "bad":
            return VeltoColors.bad;
        case "purple":
            return VeltoColors.accentCenter;
        default:
            return VeltoColors.kraftDark;
        }
    }

    implicitWidth: 32
    implicitHeight: 32
    radius: Theme.radiusSmall
    color: Qt.alpha(root.tone, 0.12)

    KitIcon {
        anchors.centerIn: parent
        glyph: root.glyph
        size: 18
        tone: root.tone
    }
}
