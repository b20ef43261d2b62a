pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// One compliance item: its header, the actions of its status, the details, the source passage
// and documents and its history; edits open the item form.
Rectangle {
    id: root

    required property string itemId

    signal replaceRequested(string location)
    signal backRequested

    color: VeltoColors.paper

    ComplianceDetailState {
        id: detail

        objectName: "complianceDetail"
        itemId: root.itemId
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onReplaceRequested: location => root.replaceRequested(location)
        onFormRequested: form => pages.push(formPage.createObject(null, {
                        "form": form
                    }))
    }
    StackView {
        id: pages

        anchors.fill: parent
        initialItem: main
    }
    Component {
        id: formPage

        FormPage {
            id: shownForm

            onClosed: {
                pages.pop();
                shownForm.destroy();
            }
        }
    }
    Item {
        id: main

        BigAppBar {
            id: bar

            objectName: "complianceDetailBar"
            width: parent.width
            title: "Pengingat"
            canGoBack: true
            onBack: root.backRequested()

            IconToolButton {
                objectName: "editItem"
                visible: detail.hasItem && detail.manage && !detail.busy
                glyph: "edit"
                tooltip: "Ubah"
                onClicked: detail.edit(false)
            }
        }
        Flickable {
            visible: !detail.hasItem
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spaceL
            contentHeight: waiting.implicitHeight
            clip: true

            Column {
                id: waiting

                width: parent.width

                SkeletonList {
                    visible: Object.keys(detail.failure).length === 0
                    width: parent.width
                    rowCount: 4
                }
                CenterErrorView {
                    visible: Object.keys(detail.failure).length > 0
                    width: parent.width
                    failure: detail.failure
                    canRetry: true
                    onRetry: detail.load()
                }
            }
        }
        Flickable {
            id: body

            visible: detail.hasItem
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentHeight: content.implicitHeight + Theme.spaceXxl * 2
            clip: true

            ColumnLayout {
                id: content

                x: Theme.spaceL
                y: Theme.spaceXs
                width: body.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                ProgressLine {
                    visible: detail.busy
                    Layout.fillWidth: true
                    value: 0
                }
                ComplianceHeaderCard {
                    Layout.fillWidth: true
                    header: detail.header
                }
                Flow {
                    objectName: "complianceActions"
                    visible: detail.actions.length > 0
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: detail.actions

                        KitButton {
                            required property var modelData

                            objectName: "action_" + modelData.key
                            enabled: !detail.busy
                            text: modelData.label
                            glyph: modelData.icon
                            fill: modelData.filled ? VeltoColors.accentCenter : Theme.transparent
                            ink: modelData.filled ? Theme.textOnPrimary : (modelData.tone ? InsightsUi.color(modelData.tone) : VeltoColors.text)
                            onClicked: {
                                switch (modelData.key) {
                                case "renew":
                                    renewDialog.renewal = detail.renewal;
                                    renewDialog.ask();
                                    break;
                                case "editConfirm":
                                    detail.edit(true);
                                    break;
                                case "done":
                                    prompt.action = "done";
                                    prompt.label = "Catatan (opsional)";
                                    prompt.okLabel = "Tandai selesai";
                                    prompt.ask("Tandai selesai", "", "", 3, null);
                                    break;
                                case "dismiss":
                                    prompt.action = "dismiss";
                                    prompt.label = "Alasan (opsional)";
                                    prompt.okLabel = "Abaikan";
                                    prompt.ask("Abaikan pengingat", "", "", 3, null);
                                    break;
                                default:
                                    detail.act(modelData.key, "");
                                }
                            }
                        }
                    }
                }
                CardSection {
                    Layout.fillWidth: true
                    title: "Rincian"

                    Repeater {
                        model: detail.details

                        InfoRow {
                            required property var modelData

                            width: parent ? parent.width : 0
                            label: modelData.label
                            value: modelData.value
                            copyable: modelData.copyable
                        }
                    }
                }
                CardSection {
                    visible: detail.description.length > 0
                    Layout.fillWidth: true
                    title: "Keterangan"

                    Label {
                        width: parent ? parent.width : 0
                        text: detail.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                    }
                }
                CardSection {
                    visible: detail.excerpt.length > 0
                    Layout.fillWidth: true
                    title: "Kutipan dokumen"

                    Rectangle {
                        width: parent ? parent.width : 0
                        implicitHeight: quote.implicitHeight + 2 * Theme.spaceM
                        radius: Theme.radiusNote
                        color: VeltoColors.paper

                        Rectangle {
                            width: Theme.spaceXs
                            height: parent.height
                            color: VeltoColors.kraft
                        }
                        Label {
                            id: quote

                            x: Theme.spaceM
                            y: Theme.spaceM
                            width: parent.width - 2 * Theme.spaceM
                            text: detail.excerpt
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.italic: true
                            font.pixelSize: Theme.bodySmall.pixelSize
                            color: VeltoColors.text
                        }
                    }
                }
                CardSection {
                    visible: detail.sourceIds.length > 0
                    Layout.fillWidth: true
                    title: "Dokumen sumber (" + detail.sourceIds.length + ")"

                    Repeater {
                        model: detail.sourceIds

                        KitItemDelegate {
                            id: copyRow

                            required property string modelData

                            width: parent ? parent.width : 0
                            Accessible.name: "Salin ID dokumen " + copyRow.modelData
                            onClicked: {
                                CenterUi.copyText(copyRow.modelData);
                                VeltoOneAppState.showToast("ID dokumen disalin", false);
                            }

                            contentItem: RowLayout {
                                spacing: Theme.spaceSM

                                KitIcon {
                                    glyph: "description"
                                    tone: VeltoColors.muted
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: copyRow.modelData
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.bodySmall
                                    color: VeltoColors.text
                                }
                                KitIcon {
                                    glyph: "content_copy"
                                    tone: VeltoColors.muted
                                }
                            }
                        }
                    }
                }
                CardSection {
                    visible: detail.events.length > 0
                    Layout.fillWidth: true
                    title: "Riwayat"

                    EventTimeline {
                        width: parent ? parent.width : 0
                        events: detail.events
                    }
                }
            }
        }
    }
    PromptDialog {
        id: prompt

        property string action

        objectName: "compliancePrompt"
        parent: Overlay.overlay
        onAnswered: text => {
            if (text !== undefined)
                detail.act(prompt.action, text);
        }
    }
    RenewDialog {
        id: renewDialog

        parent: Overlay.overlay
        onRenewed: (day, reference, note) => detail.renew(day, reference, note)
    }
}
