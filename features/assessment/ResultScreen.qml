import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The outcome of an attempt: the score ring with its verdict, the badge and certificate, unit
// scores, recommendations, the answer review, and the ways home and to a new try.
Rectangle {
    id: root

    property string attemptId
    readonly property var view: result.view

    signal replaceRequested(string location)
    signal openRequested(string location)
    signal homeRequested
    signal backRequested

    objectName: "resultScreen"
    color: VeltoColors.paper
    Component.onCompleted: result.load()

    ResultState {
        id: result

        attemptId: root.attemptId
        onCelebrate: (entries, report) => celebration.celebrate(entries, report)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Hasil asesmen"
        canGoBack: true
        backGlyph: "close"
        backLabel: "Tutup"
        onBack: root.backRequested()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        loading: !result.loaded && result.errorText === ""
        error: !result.loaded && result.errorText !== "" ? result.errorText : null
        empty: !result.loaded
        onRefresh: result.reload()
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
            PullToRefresh {
                target: flick
                onTriggered: result.reload()
            }

            ContentWidth {
                id: holder

                y: Theme.spaceL
                width: flick.width
                maximumWidth: Theme.sizeColumnWidth

                ColumnLayout {
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceM

                    ResultHero {
                        Layout.fillWidth: true
                        view: root.view
                    }
                    SoftCard {
                        objectName: "resultBadge"
                        Layout.fillWidth: true
                        visible: root.view.badge !== undefined
                        tappable: true
                        innerPadding: Theme.spaceL
                        accessibleLabel: root.view.badge ? root.view.badge.caption + " " + root.view.badge.title : ""
                        onTapped: result.celebrateAgain()

                        RowLayout {
                            width: parent.width
                            spacing: Theme.spaceM

                            AsmBadgeIcon {
                                badge: root.view.badge ?? null
                                size: 56
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                Label {
                                    text: (root.view.badge?.caption ?? "").toUpperCase()
                                    textFormat: Text.PlainText
                                    font: Theme.sans(11, Font.ExtraBold, 1.0)
                                    color: VeltoColors.kraftDark
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: root.view.badge?.title ?? ""
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.titleSmall
                                    color: VeltoColors.text
                                }
                                Label {
                                    text: root.view.badge?.tierLabel ?? ""
                                    textFormat: Text.PlainText
                                    font: Theme.sans(13, Font.Bold, 0)
                                    color: AsmStyle.tierInk(AsmStyle.tierColor(root.view.badge?.tier ?? 0), VeltoColors.isDark)
                                }
                            }
                            KitIcon {
                                glyph: "celebration"
                                tone: VeltoColors.kraft
                            }
                        }
                    }
                    SoftCard {
                        id: certCard

                        objectName: "resultCertificate"
                        Layout.fillWidth: true
                        visible: root.view.certificate !== undefined
                        tappable: true
                        innerPadding: Theme.spaceL
                        accessibleLabel: "Sertifikat " + (root.view.certificate?.heading ?? "")
                        onTapped: root.openRequested(result.openCertificate())

                        // The issued certificate stands out from the plain cards: a kraft rim
                        // over a soft shadow.
                        background: Item {
                            Rectangle {
                                anchors.fill: parent
                                anchors.topMargin: Theme.spaceXs
                                anchors.bottomMargin: -Theme.spaceXs
                                radius: 18
                                color: Theme.shadowSoft
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 18
                                color: VeltoColors.surface
                                border.width: 1.4
                                border.color: Theme.fade(VeltoColors.kraft, 0.6)

                                Rectangle {
                                    anchors.fill: parent
                                    radius: parent.radius
                                    color: VeltoColors.text
                                    opacity: certCard.hovered ? 0.04 : 0
                                }
                            }
                        }

                        RowLayout {
                            width: parent.width
                            spacing: Theme.spaceM

                            Rectangle {
                                implicitWidth: 48
                                implicitHeight: 56
                                radius: Theme.radiusTiny
                                color: VeltoColors.kraftLight

                                KitIcon {
                                    anchors.centerIn: parent
                                    glyph: "workspace_premium"
                                    size: 28
                                    tone: VeltoColors.kraftDark
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                Label {
                                    text: "SERTIFIKAT TERBIT"
                                    font: Theme.sans(11, Font.ExtraBold, 1.1)
                                    color: VeltoColors.kraftDark
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: root.view.certificate?.heading ?? ""
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.titleSmall
                                    color: VeltoColors.text
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: root.view.certificate?.line ?? ""
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.sans(12, Font.Normal, 0)
                                    color: VeltoColors.muted
                                }
                            }
                            KitIcon {
                                glyph: "chevron_right"
                                tone: VeltoColors.muted
                            }
                        }
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        visible: (root.view.units ?? []).length > 0
                        title: "Skor per unit"
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        visible: (root.view.units ?? []).length > 0
                        innerPadding: Theme.spaceL

                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.spaceL

                            Repeater {
                                model: root.view.units ?? []

                                UnitBar {
                                    required property var modelData

                                    Layout.fillWidth: true
                                    title: modelData.title
                                    score: modelData.score
                                    passed: modelData.passed
                                    count: modelData.count
                                    marker: modelData.marker
                                }
                            }
                        }
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        visible: (root.view.recommendations ?? []).length > 0
                        title: "Rekomendasi belajar"
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        visible: (root.view.recommendations ?? []).length > 0

                        Column {
                            width: parent.width

                            Repeater {
                                model: root.view.recommendations ?? []

                                MenuRow {
                                    required property var modelData
                                    required property int index

                                    width: parent.width
                                    glyph: "menu_book"
                                    tone: VeltoColors.kraftDark
                                    title: modelData.title
                                    subtitle: modelData.subtitle
                                    tappable: true
                                    last: index === (root.view.recommendations ?? []).length - 1
                                    onActivated: root.openRequested(modelData.location)
                                }
                            }
                        }
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        visible: root.view.hasReview ?? false
                        title: "Pembahasan"
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: root.view.hasReview ?? false
                        text: root.view.reviewLine ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    Repeater {
                        id: reviewCards

                        model: (root.view.hasReview ?? false) ? result.review : []

                        ReviewCard {
                            required property var modelData

                            Layout.fillWidth: true
                            card: modelData
                            onReferenceOpened: url => result.openReference(url)
                        }
                    }
                    TextLinkButton {
                        id: reviewAll

                        objectName: "reviewAll"
                        Layout.alignment: Qt.AlignHCenter
                        visible: (root.view.hasReview ?? false) && result.reviewMore !== ""
                        text: result.reviewMore
                        onClicked: {
                            // From the keyboard the focus would stay on this button as it goes;
                            // it moves on to the first card that was hidden, or past the review.
                            const fromKeys = reviewAll.visualFocus;
                            const first = reviewCards.count;
                            result.showAllReview();
                            if (!fromKeys)
                                return;
                            for (let i = first; i < reviewCards.count; ++i) {
                                const card = reviewCards.itemAt(i);
                                if (card && card.tappable) {
                                    card.forceActiveFocus(Qt.TabFocusReason);
                                    return;
                                }
                            }
                            resultHome.forceActiveFocus(Qt.TabFocusReason);
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spaceS
                        spacing: Theme.spaceM

                        KitButton {
                            id: resultHome
                            objectName: "resultHome"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            glyph: "home"
                            text: "Beranda asesmen"
                            onClicked: root.homeRequested()
                        }
                        KitButton {
                            objectName: "resultRetry"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            glyph: "replay"
                            text: "Coba lagi"
                            fill: Theme.primary
                            ink: Theme.textOnPrimary
                            enabled: (root.view.retryLocation ?? "") !== ""
                            onClicked: root.replaceRequested(root.view.retryLocation)
                        }
                    }
                }
            }
        }
    }
    AsmCelebration {
        id: celebration

        onClosed: report => result.celebrationClosed(report === true)
    }
}
