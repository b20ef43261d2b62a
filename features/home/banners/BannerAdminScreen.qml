import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Home.Banners
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Home banner administration: every banner in display order (drag to reorder), a switch per
// banner, and the editor for a new or an existing banner.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper

    BannerAdminState {
        id: admin

        objectName: "bannerAdminState"
        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    Component.onCompleted: admin.load()

    // A move made from the keyboard keeps the focus on the banner that moved, wherever the
    // list now builds its row.
    function move(id: string, from: int, to: int) {
        const keyboard = root.Window.activeFocusItem !== null && root.Window.activeFocusItem.objectName === "bannerRowCard";
        admin.reorder(from, to);
        if (keyboard)
            Qt.callLater(root.focusRow, id);
    }

    function focusRow(id: string) {
        list.forceLayout();
        for (let i = 0; i < list.count; ++i) {
            const row = list.itemAtIndex(i);
            if (row !== null && row.objectName === "bannerRow_" + id) {
                list.positionViewAtIndex(i, ListView.Contain);
                row.focusCard();
                return;
            }
        }
    }

    function edit(id: string) {
        pages.push(editorPage, {
                "bannerId": id
            });
    }

    StackView {
        id: pages

        anchors.fill: parent
        initialItem: listPage
    }
    Component {
        id: editorPage

        BannerEditorView {
            list: admin
            onFinished: saved => {
                pages.pop();
                if (saved)
                    admin.load();
            }
            onToast: (message, bad) => toasts.show(message, bad, "", null)
        }
    }
    Item {
        id: listPage

        BigAppBar {
            id: bar

            width: parent.width
            title: "Banner Beranda"
            canGoBack: true
            onBack: VeltoOneAppState.back()
        }
        ListView {
            id: list

            objectName: "bannerAdminList"
            anchors.top: bar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            spacing: Theme.spaceS
            bottomMargin: Theme.sizeTap * 2
            model: admin.phase === "data" ? admin.rows : []
            PullToRefresh {
                parent: list.parent
                target: list
                onTriggered: admin.load()
            }

            header: Column {
                x: Theme.spaceL
                width: list.width - 2 * Theme.spaceL
                bottomPadding: Theme.spaceS

                SkeletonList {
                    visible: admin.phase === "loading"
                    width: parent.width
                    rowCount: 3
                }
                ErrorNote {
                    objectName: "bannerAdminError"
                    visible: admin.phase === "error"
                    width: parent.width
                    error: admin.errorText
                    canRetry: true
                    onRetry: admin.load()
                }
                EmptyNote {
                    objectName: "bannerAdminEmpty"
                    visible: admin.phase === "data" && admin.rows.length === 0
                    width: parent.width
                    glyph: "view_carousel"
                    title: "Belum ada banner"
                    message: "Banner tampil sebagai carousel di atas Beranda. Atur audiens, peran, dan projek agar tiap orang melihat banner yang relevan."
                }
                Label {
                    visible: admin.phase === "data" && admin.rows.length > 0
                    width: parent.width
                    text: "Tahan & geser untuk mengubah urutan tayang."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            delegate: BannerAdminRow {
                id: row

                x: Theme.spaceL
                width: list.width - 2 * Theme.spaceL
                rowCount: admin.rows.length
                onOpen: id => root.edit(id)
                onToggle: id => admin.toggle(id)
                onMoved: (from, to) => root.move(row.modelData.id, from, to)
            }
        }
        AccentButton {
            objectName: "bannerAdd"
            visible: admin.phase === "data"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spaceXl
            fullWidth: false
            text: "Banner"
            glyph: Theme.iconAdd
            onClicked: root.edit("")
        }
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
