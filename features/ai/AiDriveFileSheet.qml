import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// A drive document an answer cites or produced. The drive's own viewer is not part of this
// build, so the sheet names the document and says so.
VeltoSheet {
    id: root

    property var file: ({})

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: Theme.spaceM

        Text {
            Layout.fillWidth: true
            text: root.file.name || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.titleMediumBold
            Accessible.role: Accessible.Heading
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: root.file.office ? "Dokumen VelDrive · penampil dokumen belum tersedia di aplikasi ini." : "File VelDrive · pratinjau belum tersedia di aplikasi ini."
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
    }
}
