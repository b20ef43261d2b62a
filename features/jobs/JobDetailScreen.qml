import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Jobs

// qmllint disable

// One posting on the board: its facts and texts, the user's application when there is one, and
// the button that opens the application sheet.
Rectangle {
    id: root

    property string slug

    signal backRequested

    objectName: "jobDetailScreen"
    color: VeltoColors.paper
    Component.onCompleted: page.load()

    JobDetailScreenState {
        id: page

        slug: root.slug
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: page.title
        canGoBack: true
        onBack: root.backRequested()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: actions.visible ? actions.top : parent.bottom
        loading: page.loading && !page.loaded
        error: !page.loaded && page.error !== "" ? page.error : null
        empty: !page.loaded
        onRefresh: page.load()

        content: Flickable {
            id: flick

            contentWidth: width
            contentHeight: holder.implicitHeight + Theme.spaceL + Theme.spaceXxxl
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            ScrollBar.vertical: ScrollBar {
            }
            PullToRefresh {
                target: flick
                onTriggered: page.load()
            }

            ContentWidth {
                id: holder

                y: Theme.spaceL
                width: flick.width
                maximumWidth: Theme.sizeColumnWidth

                JobDetailBody {
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    detail: page
                }
            }
        }
    }
    BottomActionBar {
        id: actions

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: page.loaded

        AccentButton {
            objectName: "jobApplyButton"
            width: parent.width
            text: page.actionLabel
            glyph: page.actionGlyph
            hasAction: page.canApply
            onClicked: sheet.open()
        }
    }
    VeltoSheet {
        id: sheet

        parent: Overlay.overlay
        title: "Lamar " + page.title
        onAboutToShow: applyForm.reset()
        onFinished: value => {
            if (value !== undefined)
                done.show(value.duplicate, value.kode);
        }

        JobApplySheet {
            id: applyForm

            width: sheet.width
            slug: root.slug
            start: page.applyStart
            onDone: (duplicate, kode) => {
                // Dismissed while it was being sent: the application went through all the same,
                // and the page shows it.
                if (!sheet.visible)
                    page.load();
                else
                    sheet.closeWith({
                            "duplicate": duplicate,
                            "kode": kode
                        });
            }
        }
    }
    ApplyResultDialog {
        id: done

        onClosed: page.load()
    }
}
