pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// "Dokumen saya": the documents sent to the user, those waiting for their signature first.
Rectangle {
    id: root

    signal openRequested(string id)
    signal signatureRequested

    // Back from a document: what was signed there moves down.
    function refresh() {
        docs.reload();
    }

    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var failure: docs.failure

    color: VeltoColors.paper
    Component.onCompleted: docs.reload()

    MyDocumentsState {
        id: docs

        objectName: "myDocumentsState"
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Dokumen saya"
        canGoBack: root.StackView.view !== null && root.StackView.view.depth > 1
        onBack: root.StackView.view.pop()

        RoundIconButton {
            glyph: "draw"
            fill: Theme.transparent
            tooltip: "Tanda tangan & PIN"
            Accessible.name: "Tanda tangan & PIN"
            onClicked: root.signatureRequested()
        }
    }
    SkeletonList {
        visible: docs.loading && docs.empty
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 4
    }
    CenterErrorView {
        visible: !docs.loading && root.failure.kind !== undefined && docs.empty
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        failure: docs.failure
        canRetry: true
        onRetry: docs.reload()
    }
    EmptyState {
        objectName: "myDocumentsEmpty"
        visible: !docs.loading && root.failure.kind === undefined && docs.empty
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        glyph: "description"
        title: "Belum ada dokumen"
        message: "Kontrak dan dokumen yang perlu Anda tandatangani akan muncul di sini."
    }
    Flickable {
        id: flick

        visible: !docs.empty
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
            running: docs.loading
            onTriggered: docs.reload()
        }
        Column {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            SectionHeader {
                objectName: "waitingHeader"
                width: parent.width
                title: docs.waitingTitle
                padTop: Theme.spaceS
            }
            SoftCard {
                visible: docs.waiting.length === 0
                width: parent.width
                innerPadding: Theme.spaceL

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: "task_alt"
                        tone: VeltoColors.ok
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Tidak ada yang menunggu tanda tangan Anda."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                    }
                }
            }
            Repeater {
                model: docs.waiting

                MyDocCard {
                    required property var modelData

                    width: column.width
                    card: modelData
                    onTapped: root.openRequested(modelData.id)
                }
            }
            SectionHeader {
                visible: docs.others.length > 0
                width: parent.width
                title: "Selesai & lainnya"
                padTop: Theme.spaceXl
            }
            Repeater {
                model: docs.others

                MyDocCard {
                    required property var modelData

                    width: column.width
                    card: modelData
                    onTapped: root.openRequested(modelData.id)
                }
            }
        }
    }
}
