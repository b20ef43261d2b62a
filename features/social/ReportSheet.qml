import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// The report of a post or a comment: one of six reasons, an optional note, "Kirim laporan".
VeltoSheet {
    id: root

    property string postId
    property string commentId
    property string reason

    function openFor(postId: string, commentId: string) {
        root.postId = postId;
        root.commentId = commentId;
        root.reason = "";
        note.text = "";
        root.open();
    }

    objectName: "reportSheet"
    parent: Overlay.overlay
    title: root.commentId.length > 0 ? "Laporkan komentar" : "Laporkan postingan"
    onFinished: value => {
        if (value === true && root.reason.length > 0)
            report.send(root.postId, root.commentId, root.reason, note.text);
    }

    ReportSheetState {
        id: report

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceXs

        Label {
            Layout.leftMargin: Theme.spaceL
            text: "Laporan dikirim ke admin VeChat secara rahasia."
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        Repeater {
            model: report.reasons

            KitRadioDelegate {
                id: option

                required property var modelData

                Layout.fillWidth: true
                text: option.modelData.label
                checked: root.reason === option.modelData.value
                onClicked: root.reason = option.modelData.value
            }
        }
        KitTextArea {
            id: note

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            hint: "Keterangan tambahan (opsional)"
            wrapMode: TextArea.Wrap
            color: VeltoColors.text
        }
        Item {
            implicitHeight: Theme.spaceXs
        }
    }

    // Under the reasons, out of their scrolling: a low window keeps the button in sight.
    footer: Item {
        width: root.width
        implicitHeight: send.implicitHeight + 2 * Theme.spaceL

        KitButton {
            id: send

            objectName: "reportSend"
            x: Theme.spaceL
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            text: "Kirim laporan"
            fill: Theme.accent
            ink: Theme.textOnAccent
            enabled: root.reason.length > 0
            onClicked: root.closeWith(true)
        }
    }
}
