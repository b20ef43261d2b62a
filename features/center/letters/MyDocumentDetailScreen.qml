import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The signer rows' chips are components that MenuRow creates, which a bound component forbids;
// they reach the rows by id, which the linter cannot follow without it.
// qmllint disable unqualified

// One personal document: its head, its PDF, its signers, and "Tolak" / "Tanda tangani" on the
// user's turn.
Rectangle {
    id: root

    required property string documentId
    readonly property var view: doc.view

    signal pdfRequested(string id, string title, string sha256)
    signal signRequested(var record)
    signal rejectRequested(var record)

    function reload() {
        doc.reload();
    }
    function signed() {
        doc.signingDone();
    }

    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var failure: doc.failure

    color: VeltoColors.paper
    Component.onCompleted: doc.reload()

    MyDocumentDetailState {
        id: doc

        objectName: "myDocumentState"
        documentId: root.documentId
        onSignedAll: toasts.show("Dokumen lengkap ditandatangani dan tersimpan di Data Pribadi", false, "Buka", () => doc.openPersonalDocuments())
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: root.view.title ?? "Dokumen"
        canGoBack: true
        onBack: root.StackView.view.pop()
    }
    SkeletonList {
        visible: doc.loading && !doc.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 4
    }
    CenterErrorView {
        visible: !doc.loading && !doc.loaded && root.failure.kind !== undefined
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        failure: doc.failure
        canRetry: true
        onRetry: doc.reload()
    }
    Flickable {
        id: flick

        visible: doc.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: actions.visible ? actions.top : parent.bottom
        contentHeight: column.implicitHeight + Theme.spaceS + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        PullToRefresh {
            parent: flick.parent
            target: flick
            running: doc.loading
            onTriggered: doc.reload()
        }
        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Label {
                    objectName: "myDocumentTitle"
                    Layout.fillWidth: true
                    text: root.view.title ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.titleLarge
                    color: VeltoColors.text
                }
                Badge2 {
                    text: root.view.chip ?? ""
                    tone: LettersUi.tone(root.view.tone ?? "info")
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceXs
                visible: text.length > 0
                text: root.view.meta ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Rectangle {
                visible: root.view.signed === true
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceM
                implicitHeight: filed.implicitHeight + 2 * Theme.spaceM
                radius: Theme.radiusControl
                color: VeltoColors.okSoft

                RowLayout {
                    id: filed

                    x: Theme.spaceM
                    y: Theme.spaceM
                    width: parent.width - 2 * Theme.spaceM
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: "folder_shared"
                        tone: VeltoColors.ok
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Salinan bertanda tangan tersimpan otomatis di Data Pribadi."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                    }
                }
            }
            SoftCard {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceL
                innerPadding: Theme.spaceL
                tappable: true
                accessibleLabel: "Buka PDF"
                onTapped: root.pdfRequested(root.documentId, root.view.title ?? "", root.view.sha256 ?? "")

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    Rectangle {
                        Layout.preferredWidth: 46
                        Layout.preferredHeight: 56
                        radius: Theme.spaceSM
                        color: VeltoColors.tint(VeltoColors.bad, 0.1)

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: "picture_as_pdf"
                            tone: VeltoColors.bad
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: root.view.pdfLabel ?? ""
                            textFormat: Text.PlainText
                            font: Theme.titleMediumBold
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Periksa isi sebelum menandatangani"
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                    KitIcon {
                        glyph: "chevron_right"
                        tone: VeltoColors.faint
                    }
                }
            }
            SectionHeader {
                visible: (root.view.signers ?? []).length > 0
                Layout.fillWidth: true
                title: "Penanda tangan"
                padTop: Theme.spaceXxlXxxl
                padBottom: Theme.spaceSM
            }
            SoftCard {
                visible: (root.view.signers ?? []).length > 0
                Layout.fillWidth: true

                Column {
                    width: parent.width

                    Repeater {
                        model: root.view.signers ?? []

                        MenuRow {
                            id: signerRow

                            required property var modelData
                            required property int index
                            readonly property color rowTone: LettersUi.tone(signerRow.modelData.tone)

                            width: parent.width
                            glyph: signerRow.modelData.icon
                            tone: signerRow.rowTone
                            title: signerRow.modelData.title
                            subtitle: signerRow.modelData.subtitle
                            last: signerRow.index === (root.view.signers ?? []).length - 1
                            trailing: Component {
                                Badge2 {
                                    text: signerRow.modelData.chip
                                    tone: signerRow.rowTone
                                }
                            }
                        }
                    }
                }
            }
            TextLinkButton {
                visible: (root.view.verificationUrl ?? "").length > 0
                Layout.topMargin: Theme.spaceL
                glyph: "verified"
                text: "Salin tautan verifikasi"
                onClicked: {
                    LettersUi.copyText(root.view.verificationUrl);
                    toasts.show("Tautan verifikasi disalin", false, "", null);
                }
            }
        }
    }
    BottomActionBar {
        id: actions

        visible: doc.canSign
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            KitButton {
                objectName: "myDocumentReject"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "close"
                text: "Tolak"
                onClicked: root.rejectRequested(doc.record)
            }
            AccentButton {
                objectName: "myDocumentSign"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                glyph: "draw"
                text: "Tanda tangani"
                onClicked: root.signRequested(doc.record)
            }
        }
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
