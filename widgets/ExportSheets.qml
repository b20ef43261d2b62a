pragma ComponentBehavior: Bound
import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The sheets of an export: the format choice, then the finished file with "Bagikan" and "Buka".
// The flow's messages go to the screen's toast.
Item {
    id: root

    required property ExportFlow flow
    property ToastHost toastHost: null

    // Opens the sheet of the flow's phase.
    function follow() {
        if (!root.flow)
            return;
        if (root.flow.phase === ExportFlow.Choosing)
            choice.open();
        else if (root.flow.phase === ExportFlow.Ready)
            result.open();
    }

    Component.onCompleted: Qt.callLater(root.follow)

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        target: root.flow
        function onToast(message: string, bad: bool) {
            if (root.toastHost)
                root.toastHost.show(message, bad, "", null);
        }
        function onPhaseChanged() {
            root.follow();
        }
    }
    // qmllint enable
    VeltoSheet {
        id: choice

        objectName: "exportChoice"
        parent: Overlay.overlay
        title: root.flow ? root.flow.sheetTitle : ""
        onFinished: value => {
            if (value === undefined)
                root.flow.dismiss();
            else
                root.flow.choose(value);
        }

        Repeater {
            model: root.flow ? root.flow.formats : []

            MenuRow {
                required property var modelData

                objectName: "exportRow_" + modelData.key
                width: choice.width
                glyph: modelData.key === "xlsx" ? Theme.iconSheet : Theme.iconDocument
                tone: modelData.tone === "ok" ? VeltoColors.ok : VeltoColors.info
                title: modelData.title
                subtitle: modelData.subtitle
                tappable: true
                onActivated: choice.closeWith(modelData.key)
            }
        }
    }
    VeltoSheet {
        id: result

        objectName: "exportResult"
        parent: Overlay.overlay
        onFinished: value => {
            if (value === "share")
                root.flow.share();
            else if (value === "open")
                root.flow.open();
            else
                root.flow.dismiss();
        }

        ColumnLayout {
            width: result.width
            spacing: Theme.spaceL

            RowLayout {
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                spacing: Theme.spaceML

                Rectangle {
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                    radius: Theme.radiusControl
                    color: VeltoColors.okSoft

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: Theme.iconCheck
                        tone: VeltoColors.ok
                    }
                }
                Column {
                    Layout.fillWidth: true

                    Label {
                        text: "File siap"
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        font: Theme.titleLarge
                    }
                    Label {
                        objectName: "exportFileName"
                        width: parent.width
                        text: root.flow ? root.flow.fileName : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: VeltoColors.muted
                        font: Theme.bodySmall
                    }
                }
            }
            RowLayout {
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                spacing: Theme.spaceM

                KitButton {
                    objectName: "exportShare"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "Bagikan"
                    glyph: Theme.iconShare
                    onClicked: result.closeWith("share")
                }
                AccentButton {
                    objectName: "exportOpen"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "Buka"
                    glyph: Theme.iconOpenExternal
                    onClicked: result.closeWith("open")
                }
            }
        }
    }
}
