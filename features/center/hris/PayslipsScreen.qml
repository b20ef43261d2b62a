import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The delegates reach the page's state by id: the router creates this page, so its components
// cannot be bound.
// qmllint disable unqualified

// The employee's own payslips: the latest take-home pay, the history, each slip's PDF; amounts
// stay hidden until an eye button reveals them.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper

    PayslipsScreenState {
        id: slips

        objectName: "payslipsState"
        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Slip gaji"
        canGoBack: true
        onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()

        KitToolButton {
            objectName: "maskToggle"
            ToolTip.text: slips.hidden ? "Tampilkan nominal" : "Sembunyikan nominal"
            ToolTip.visible: hovered
            Accessible.name: ToolTip.text
            onClicked: slips.toggleHidden()

            contentItem: KitIcon {
                glyph: slips.hidden ? "visibility_off" : "visibility"
            }
        }
        KitToolButton {
            ToolTip.text: "Buka Velto Center"
            ToolTip.visible: hovered
            Accessible.name: ToolTip.text
            onClicked: CenterUi.openWeb()

            contentItem: KitIcon {
                glyph: "open_in_new"
            }
        }
    }
    KitListView {
        id: list

        objectName: "payslipList"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        rowGap: Theme.spaceM
        skeletonRows: 4
        refreshing: slips.refreshing
        placeholder: slips.phase === "loading" ? "skeleton" : slips.phase === "failed" ? "error" : slips.phase === "notLinked" || slips.phase === "empty" ? "empty" : ""
        failure: ({
                "message": slips.errorText
            })
        emptyGlyph: slips.phase === "notLinked" ? "badge" : "receipt_long"
        emptyTitle: slips.phase === "notLinked" ? "Belum terhubung ke Velto Center" : "Belum ada slip gaji"
        emptyMessage: slips.phase === "notLinked" ? slips.notLinkedMessage : "Slip yang diterbitkan HR untuk Anda akan tampil di sini."
        model: slips.phase === "ready" ? slips.rows.length : 0
        onRefreshRequested: slips.reload()
        onRetryRequested: slips.reload()

        headerContent: Column {
            spacing: 0
            visible: slips.phase === "ready"

            OfflineBanner {
                width: parent.width
                data: slips.offlineMarks
            }
            PayslipsHero {
                width: parent.width
                hero: slips.hero
                hidden: slips.hidden
                onToggle: slips.toggleHidden()
                onOpenLatest: slips.openLatest()
            }
            SectionHeader {
                width: parent.width
                title: "Riwayat"
                padTop: Theme.spaceXxlXxxl
                padBottom: Theme.spaceSM
            }
        }
        delegate: PayslipCard {
            required property int index

            x: Theme.spaceL
            width: list.width - 2 * Theme.spaceL
            slip: slips.rows[index]
            onOpen: id => slips.openPdf(id)
        }
    }
    ToastHost {
        id: toasts
    }
}
