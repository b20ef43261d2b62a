import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// One kudos in the large card, when it was sent, who may see it, its recipients and the way to
// thank back.
EngagePage {
    id: root

    required property var route
    readonly property var kudos: detail.data ?? null

    title: "Kudos"
    onRefresh: detail.reload()
    Component.onCompleted: {
        detail.kudosId = root.route?.args?.id ?? "";
        detail.reload();
    }

    KudosDetailState {
        id: detail

        objectName: "kudosDetail"
    }
    SkeletonList {
        width: parent.width
        visible: detail.view === "loading"
        rowCount: 4
    }
    ErrorState {
        width: parent.width
        visible: detail.view === "error"
        error: detail.error
        canRetry: true
        onRetry: detail.retry()
    }
    KudosCard {
        width: parent.width
        visible: root.kudos !== null
        large: true
        template: root.kudos?.template ?? null
        message: root.kudos?.message ?? ""
        values: root.kudos?.values ?? []
        recipients: root.kudos?.recipients ?? []
        recipientsLabel: root.kudos?.recipientsLabel ?? ""
        sender: root.kudos?.from ?? null
        timeText: root.kudos?.timeText ?? ""
    }
    SoftCard {
        width: parent.width
        visible: root.kudos !== null

        Column {
            width: parent.width

            MenuRow {
                width: parent.width
                glyph: Theme.iconClock
                title: root.kudos?.sentText ?? ""
                subtitle: "Dikirim"
            }
            MenuRow {
                width: parent.width
                visible: root.kudos?.audience !== null && root.kudos?.audience !== undefined
                glyph: root.kudos?.audience?.icon ?? "groups_2"
                title: root.kudos?.audience?.label ?? ""
                subtitle: "Terlihat oleh"
            }
            Repeater {
                model: root.kudos?.recipients ?? []

                MenuRow {
                    id: recipientRow

                    required property var modelData

                    width: parent.width
                    glyph: Theme.iconPerson
                    title: modelData.name
                    subtitle: modelData.subtitle.length > 0 ? modelData.subtitle : "Penerima"
                    tappable: true
                    // The row leads to this person's badges, which its medal says. (The page's
                    // components are not bound to their context, so that the row's loader can
                    // make this one.)
                    trailing: Component {
                        KitIcon {
                            glyph: "military_tech"
                            size: 20
                            tone: Theme.accent
                            Accessible.ignored: false
                            Accessible.role: Accessible.Graphic
                            Accessible.name: "Lencana " + recipientRow.modelData.name
                        }
                    }
                    onActivated: root.go("/engage/badges?sub=" + encodeURIComponent(modelData.sub))
                }
            }
            MenuRow {
                width: parent.width
                visible: (root.kudos?.postId ?? "").length > 0
                glyph: "dynamic_feed"
                title: "Lihat di Feed"
                tappable: true
                last: true
                onActivated: root.go("/social/post/" + encodeURIComponent(root.kudos.postId))
            }
        }
    }
    AccentButton {
        objectName: "kudosReply"
        width: parent.width
        visible: root.kudos !== null && root.kudos.toMe && !root.kudos.mine
        text: "Balas dengan Kudos"
        glyph: "volunteer_activism"
        onClicked: root.go("/engage/kudos/new?to=" + encodeURIComponent(root.kudos.from.sub) + "&name=" + encodeURIComponent(root.kudos.from.name))
    }
    KitButton {
        width: parent.width
        visible: root.kudos !== null && !(root.kudos.toMe && !root.kudos.mine)
        text: "Kirim kudos lain"
        glyph: Theme.iconAdd
        onClicked: root.go("/engage/kudos/new")
    }
    Label {
        width: parent.width
        visible: root.kudos?.toMe ?? false
        horizontalAlignment: Text.AlignHCenter
        text: "Kudos ini menambah progres lencana Rekan Penolong-mu."
        font: Theme.caption
        color: VeltoColors.ink3
        wrapMode: Text.Wrap
    }
}
