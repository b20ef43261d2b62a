import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The version and trail rows are delegates of repeaters, which reach the page's objects by id.
// qmllint disable unqualified

// One company stamp: its preview, information, versions and trail; a manager archives it,
// reactivates it or opens its design.
Rectangle {
    id: root

    required property string stampId
    // The state's maps, read through untyped properties: the linter cannot see their keys.
    readonly property var failure: detail.failure
    readonly property var view: detail.view

    // The page closes: true when the stamp was changed while it was open.
    signal finished(bool changed)

    function leave() {
        root.finished(detail.stampChanged);
        root.StackView.view.pop();
    }

    color: VeltoColors.paper
    Component.onCompleted: detail.reload()

    StampDetailState {
        id: detail

        objectName: "stampDetailState"
        stampId: root.stampId
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: root.view.name ?? "Cap"
        canGoBack: true
        onBack: root.leave()

        RoundIconButton {
            visible: detail.manager && detail.loaded && root.view.active === true
            glyph: "edit"
            fill: Theme.transparent
            tooltip: "Ubah desain"
            Accessible.name: "Ubah desain"
            onClicked: {
                const designer = root.StackView.view.push(Qt.resolvedUrl("StampDesignerScreen.qml"), {
                    "route": {},
                    "stamp": detail.record
                });
                designer.saved.connect(() => detail.designSaved());
            }
        }
    }
    SkeletonList {
        visible: detail.loading && !detail.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 4
    }
    CenterErrorView {
        visible: !detail.loading && !detail.loaded && root.failure.kind !== undefined
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        failure: detail.failure
        canRetry: true
        onRetry: detail.reload()
    }
    Flickable {
        id: flick

        visible: detail.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + Theme.spaceS + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        PullToRefresh {
            parent: flick.parent
            target: flick
            running: detail.loading
            onTriggered: detail.reload()
        }
        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            StampThumbBox {
                Layout.alignment: Qt.AlignHCenter // qmllint disable
                size: Theme.sizeChart * 1.25
                source: root.view.thumb ?? ""
            }
            Label {
                objectName: "stampCaption"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.view.caption ?? ""
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            StampLegalNote {
                Layout.fillWidth: true
            }
            CardSection {
                Layout.fillWidth: true
                title: "Informasi"

                Repeater {
                    model: root.view.info ?? []

                    InfoRow {
                        required property var modelData

                        width: parent.width
                        label: modelData.label
                        value: modelData.value
                    }
                }
                Label {
                    visible: (root.view.deny ?? "").length > 0
                    width: parent.width
                    topPadding: Theme.spaceS
                    text: root.view.deny ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.bad
                }
            }
            KitButton {
                objectName: "stampStatus"
                visible: detail.manager
                Layout.fillWidth: true
                buttonHeight: Theme.sizeOutlinedButton
                glyph: root.view.active === true ? "inventory_2" : "unarchive"
                text: root.view.active === true ? "Cabut / arsipkan cap" : "Aktifkan kembali"
                onClicked: {
                    if (root.view.active === true)
                        reason.open();
                    else
                        detail.changeStatus("");
                }
            }
            CardSection {
                visible: detail.manager && (root.view.versions ?? []).length > 0
                Layout.fillWidth: true
                title: "Riwayat versi"

                Repeater {
                    model: root.view.versions ?? []

                    RowLayout {
                        id: versionRow

                        required property var modelData

                        width: parent.width
                        spacing: Theme.spaceM

                        StampThumbBox {
                            size: Theme.sizeRowIcon * 1.15
                            source: versionRow.modelData.thumb
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            Label {
                                text: versionRow.modelData.title
                                textFormat: Text.PlainText
                                font: Theme.listTitle
                                color: VeltoColors.text
                            }
                            Label {
                                Layout.fillWidth: true
                                text: versionRow.modelData.subtitle
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font: Theme.captionRegular
                                color: VeltoColors.muted
                            }
                        }
                    }
                }
            }
            CardSection {
                visible: detail.manager
                Layout.fillWidth: true
                title: "Jejak cap"

                Label {
                    visible: (root.view.trail ?? []).length === 0
                    width: parent.width
                    text: "Belum ada catatan."
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                Repeater {
                    model: root.view.trail ?? []

                    RowLayout {
                        id: eventRow

                        required property var modelData

                        width: parent.width
                        spacing: Theme.spaceS

                        KitIcon {
                            Layout.alignment: Qt.AlignTop // qmllint disable
                            glyph: eventRow.modelData.icon
                            size: Theme.sizeIconSmall
                            tone: eventRow.modelData.bad ? VeltoColors.bad : VeltoColors.muted
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            Label {
                                Layout.fillWidth: true
                                text: eventRow.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.listTitle
                                color: VeltoColors.text
                            }
                            Label {
                                Layout.fillWidth: true
                                text: eventRow.modelData.meta
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.captionRegular
                                color: VeltoColors.muted
                            }
                        }
                    }
                }
            }
        }
    }
    PromptDialog {
        id: reason

        parent: Overlay.overlay
        title: "Cabut / arsipkan cap"
        label: "Alasan (wajib)"
        helper: "Cap terarsip tidak bisa dibubuhkan ke dokumen baru. Dokumen lama tetap sah."
        required: true
        minLength: 3
        multiline: true
        okLabel: "Arsipkan"
        onAnswered: text => {
            if (text !== undefined && text.length >= 3)
                detail.changeStatus(text);
        }
    }
}
