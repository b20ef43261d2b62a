import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// One certificate: its face, the PDF actions, the details and the verification block.
Rectangle {
    id: root

    required property string code
    readonly property var view: cert.view
    readonly property bool revoked: root.view.revoked === true

    signal backRequested

    objectName: "asmCertificateScreen"
    color: VeltoColors.paper
    Component.onCompleted: {
        cert.code = root.code;
        cert.load();
    }

    CertificateState {
        id: cert

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onPreviewReady: (path, title) => {
            preview.path = path;
            preview.title = title;
            preview.active = true;
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Sertifikat"
        canGoBack: true
        onBack: root.backRequested()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        loading: !cert.loaded && cert.errorText === ""
        error: !cert.loaded && cert.errorText !== "" ? cert.errorText : null
        empty: !cert.loaded
        onRefresh: cert.retry()
        loadingPlaceholder: SkeletonList {
            rowCount: 4
        }

        content: Flickable {
            id: flick

            contentWidth: width
            contentHeight: holder.implicitHeight + Theme.spaceXxxl
            clip: true
            ScrollBar.vertical: ScrollBar {
            }

            ContentWidth {
                id: holder

                y: Theme.spaceL
                width: flick.width
                maximumWidth: Theme.sizeFormWidth

                ColumnLayout {
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceM

                    AsmCertificateFace {
                        Layout.fillWidth: true
                        cert: root.view
                    }
                    ThinProgress {
                        objectName: "asmCertProgress"
                        Layout.fillWidth: true
                        visible: cert.busy
                        value: cert.progress
                        tone: VeltoColors.kraft
                        barHeight: 6
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        KitButton {
                            objectName: "asmCertView"
                            Layout.fillWidth: true
                            glyph: "picture_as_pdf"
                            text: "Lihat PDF"
                            fill: Theme.primary
                            ink: Theme.textOnPrimary
                            enabled: !cert.busy && !root.revoked
                            onClicked: cert.viewPdf()
                        }
                        RoundIconButton {
                            objectName: "asmCertShare"
                            implicitWidth: 50
                            implicitHeight: 50
                            cornerRadius: Theme.radiusControl
                            outline: VeltoColors.line
                            glyph: "share"
                            tooltip: "Bagikan"
                            enabled: !cert.busy && !root.revoked
                            onClicked: cert.share()
                        }
                        RoundIconButton {
                            objectName: "asmCertOpen"
                            implicitWidth: 50
                            implicitHeight: 50
                            cornerRadius: Theme.radiusControl
                            outline: VeltoColors.line
                            glyph: "print"
                            tooltip: "Buka di aplikasi lain / cetak"
                            enabled: !cert.busy && !root.revoked
                            onClicked: cert.openElsewhere()
                        }
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        title: "Detail"
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        innerPadding: Theme.spaceL

                        Column {
                            width: parent.width

                            Repeater {
                                model: root.view.rows ?? []

                                delegate: Item {
                                    id: detail

                                    required property var modelData
                                    required property int index
                                    readonly property bool last: detail.index === (root.view.rows ?? []).length - 1

                                    width: parent.width
                                    implicitHeight: Math.max(valueLabel.implicitHeight, trailingBox.implicitHeight, labelText.implicitHeight) + 2 * Theme.spaceSM

                                    Label {
                                        id: labelText

                                        width: 110
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: detail.modelData.label
                                        textFormat: Text.PlainText
                                        font: Theme.sans(13.5, Font.Normal, 0)
                                        color: VeltoColors.muted
                                    }
                                    Label {
                                        id: valueLabel

                                        anchors.left: labelText.right
                                        anchors.right: trailingBox.left
                                        anchors.rightMargin: trailingBox.implicitWidth > 0 && text.length > 0 ? Theme.spaceS : 0
                                        anchors.verticalCenter: parent.verticalCenter
                                        horizontalAlignment: Text.AlignRight
                                        text: detail.modelData.value
                                        textFormat: Text.PlainText
                                        font: Theme.sans(14, Font.DemiBold, detail.modelData.spaced ? 0.6 : 0)
                                        color: VeltoColors.text
                                        wrapMode: Text.Wrap
                                    }
                                    Row {
                                        id: trailingBox

                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter

                                        Pill {
                                            visible: detail.index === 0
                                            text: root.view.status ?? ""
                                            tone: root.view.tone === "bad" ? UiKit.Bad : (root.view.tone === "warn" ? UiKit.Warn : UiKit.Ok)
                                        }
                                        TierChip {
                                            visible: detail.modelData.label === "Skor"
                                            tier: detail.modelData.label === "Skor" ? (root.view.tier ?? 0) : 0
                                            label: root.view.tierLabel ?? ""
                                        }
                                    }
                                    Rectangle {
                                        anchors.bottom: parent.bottom
                                        width: parent.width
                                        height: Theme.sizeHairline
                                        visible: !detail.last
                                        color: VeltoColors.lineSoft
                                    }
                                }
                            }
                        }
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        title: "Verifikasi"
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        innerPadding: Theme.spaceL

                        RowLayout {
                            width: parent.width
                            spacing: Theme.spaceL

                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                implicitWidth: 104
                                implicitHeight: 104
                                radius: Theme.radiusTooltip
                                color: Theme.qrGround
                                border.color: VeltoColors.line
                                Accessible.role: Accessible.Graphic
                                Accessible.name: root.view.qrLabel ?? ""

                                QrCode {
                                    objectName: "asmCertQr"
                                    anchors.fill: parent
                                    anchors.margins: Theme.spaceXsS
                                    text: root.view.verifyUrl ?? ""
                                    ink: AsmStyle.pdfGround
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Theme.spaceXs

                                Label {
                                    Layout.fillWidth: true
                                    text: "Pindai QR atau buka tautan untuk memeriksa keaslian sertifikat ini."
                                    font: Theme.bodySmall
                                    color: VeltoColors.muted
                                    wrapMode: Text.Wrap
                                }
                                Label {
                                    objectName: "asmCertLink"
                                    Layout.fillWidth: true
                                    text: root.view.verifyUrl ?? ""
                                    textFormat: Text.PlainText
                                    font: Theme.sans(12.5, Font.DemiBold, 0)
                                    color: VeltoColors.tabDark
                                    wrapMode: Text.WrapAnywhere
                                }
                                Row {
                                    spacing: Theme.spaceS

                                    TextLinkButton {
                                        objectName: "asmCertCopy"
                                        glyph: "content_copy"
                                        text: "Salin"
                                        onClicked: cert.copyLink()
                                    }
                                    TextLinkButton {
                                        objectName: "asmCertBrowse"
                                        glyph: "open_in_new"
                                        text: "Buka"
                                        onClicked: cert.openLink()
                                    }
                                }
                            }
                        }
                    }
                    ErrorNote {
                        Layout.fillWidth: true
                        visible: root.revoked
                        error: "Sertifikat ini telah dicabut dan tidak lagi berlaku. Hubungi HR VELTO bila ada pertanyaan."
                    }
                }
            }
        }
    }
    // Escape and the desktop's back close the preview first.
    BackLayer {
        active: preview.active
        onRequested: preview.active = false
    }
    Loader {
        id: preview

        property string path
        property string title

        anchors.fill: parent
        active: false
        z: 5
        sourceComponent: AsmPdfPreview {
            path: preview.path
            title: preview.title
            onShare: cert.share()
            onOpenElsewhere: cert.openElsewhere()
            onClosed: preview.active = false
        }
    }
}
