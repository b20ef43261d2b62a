import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The company's subscriptions: the monthly cost, unread renewal alerts, search and status
// chips, the bills due within 30 days, the others and the monthly cost per category.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Langganan"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            color: VeltoColors.paper

            SubscriptionsState {
                id: subs

                objectName: "subscriptionsState"
                onFormRequested: form => pages.push(formPage.createObject(null, {
                                "form": form
                            }))
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    objectName: "subscriptionsBar"
                    width: parent.width
                    title: "Langganan & tagihan"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()

                    ExportAction {
                        path: "/hris/subscriptions/export"
                        formats: ["pdf", "xlsx"]
                        baseName: "langganan"
                    }
                }
                SkeletonList {
                    visible: subs.phase === "loading"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    rowCount: 4
                }
                CenterErrorView {
                    visible: subs.phase === "failed"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    failure: subs.failure
                    canRetry: true
                    onRetry: subs.reload()
                }
                Flickable {
                    id: scroller

                    objectName: "subscriptionsList"
                    visible: subs.phase === "ready"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    contentHeight: column.implicitHeight + 2 * Theme.spaceL + Theme.sizeFilledButton
                    clip: true
                    boundsBehavior: Flickable.DragOverBounds
                    onDragEnded: {
                        if (scroller.contentY < -Theme.spaceXl)
                            subs.reload();
                    }

                    ColumnLayout {
                        id: column

                        x: Theme.spaceL
                        y: Theme.spaceL
                        width: scroller.width - 2 * Theme.spaceL
                        spacing: Theme.spaceSM

                        HeroCard {
                            Layout.fillWidth: true

                            ColumnLayout {
                                width: parent.width
                                spacing: Theme.spaceXs

                                Label {
                                    text: "BIAYA LANGGANAN / BULAN"
                                    textFormat: Text.PlainText
                                    font: Theme.eyebrow
                                    color: VeltoColors.kraft
                                }
                                Label {
                                    objectName: "monthlyCost"
                                    text: subs.hero.monthly ?? "" // qmllint disable
                                    textFormat: Text.PlainText
                                    font: Theme.sans(30, Font.ExtraBold, -1)
                                    color: Theme.textOnDark
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: subs.hero.line ?? "" // qmllint disable
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.captionRegular
                                    color: Theme.textOnDark
                                    opacity: 0.7
                                }
                            }
                        }
                        SectionHeader {
                            visible: subs.alerts.length > 0
                            Layout.fillWidth: true
                            title: "Peringatan"
                        }
                        Repeater {
                            model: subs.alerts

                            delegate: RowCard {
                                id: alertCard

                                required property var modelData

                                objectName: "alert_" + modelData.title
                                Layout.fillWidth: true
                                icon: "notifications"
                                color: CenterUi.tone(modelData.tone)
                                title: modelData.title
                                subtitle: modelData.subtitle
                                meta: modelData.meta

                                TextLinkButton {
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    enabled: !alertCard.modelData.busy
                                    text: "Tandai dibaca"
                                    onClicked: subs.markRead(alertCard.modelData.id) // qmllint disable
                                }
                            }
                        }
                        SearchBox {
                            Layout.fillWidth: true
                            hint: "Cari layanan atau vendor"
                            onChanged: query => subs.setSearch(query)
                        }
                        FilterChips {
                            Layout.fillWidth: true
                            options: subs.statusOptions
                            value: subs.status
                            onSelected: value => subs.setStatus(value)
                        }
                        SectionHeader {
                            visible: subs.due.length > 0
                            Layout.fillWidth: true
                            title: "Jatuh tempo ≤ 30 hari"
                        }
                        Repeater {
                            model: subs.due

                            delegate: BillCard {
                                Layout.fillWidth: true
                                onOpened: at => sheet.show(at)
                            }
                        }
                        SectionHeader {
                            Layout.fillWidth: true
                            title: subs.due.length > 0 ? "Berikutnya" : "Semua tagihan"
                        }
                        EmptyNote {
                            visible: subs.due.length === 0 && subs.others.length === 0
                            Layout.fillWidth: true
                            glyph: "event_repeat"
                            title: "Tidak ada langganan"
                            message: "Tambahkan layanan berlangganan perusahaan untuk dipantau jatuh temponya."
                        }
                        Repeater {
                            model: subs.others

                            delegate: BillCard {
                                Layout.fillWidth: true
                                onOpened: at => sheet.show(at)
                            }
                        }
                        SectionHeader {
                            visible: subs.categories.length > 0
                            Layout.fillWidth: true
                            title: "Biaya bulanan per kategori"
                        }
                        CardSection {
                            visible: subs.categories.length > 0
                            Layout.fillWidth: true

                            HBarList {
                                // The card's inner width: an untitled section does not pass its
                                // width to its body.
                                width: column.width - 2 * Theme.spaceL
                                items: subs.categories
                                color: VeltoColors.warn
                            }
                        }
                    }
                }
                KitButton {
                    objectName: "addSubscription"
                    visible: subs.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Langganan"
                    glyph: "add"
                    fill: CenterUi.tone("accent")
                    ink: Theme.textOnAccent
                    onClicked: subs.create()
                }
            }
            Component {
                id: formPage

                FormPage {
                    id: shownForm

                    onClosed: {
                        pages.pop(); // qmllint disable
                        shownForm.destroy();
                    }
                }
            }
            SubscriptionSheet {
                id: sheet

                parent: Overlay.overlay
                subs: subs
                onFinished: value => {
                    if (value === "edit")
                        subs.edit(sheet.index);
                    else if (value === "delete") {
                        confirm.index = sheet.index;
                        confirm.message = subs.nameAt(sheet.index);
                        confirm.open();
                    }
                }
            }
            ConfirmDialog {
                id: confirm

                property int index: -1

                parent: Overlay.overlay
                title: "Hapus langganan?"
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        subs.remove(confirm.index);
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
