pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat
import Velto.Center.Hris
import Velto.People

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// One colleague's profile from the shared directory: the header card, the contact bar, the work
// information, projects, the HR blocks, the biography and the colleagues.
Rectangle {
    id: root

    required property var route
    readonly property var profile: person.profile

    // Going back, the photo flies from the header into the person's avatar in the list below.
    function leavingBack() {
        header.launchAvatar();
    }

    color: VeltoColors.paper

    PersonScreenState {
        id: person

        objectName: "personState"
        personId: root.route && root.route.args && root.route.args.id !== undefined ? String(root.route.args.id) : ""
    }
    BigAppBar {
        id: bar

        objectName: "personBar"
        width: parent.width
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()

        RoundIconButton {
            objectName: "personEditEmployment"
            visible: person.phase === PersonScreenState.Ready && root.profile.canEditEmployment === true
            glyph: Theme.iconEdit
            tooltip: "Ubah data kerja"
            Accessible.name: "Ubah data kerja"
            onClicked: employmentForm.openFor(person.personId)
        }
        RoundIconButton {
            objectName: "personHrisRecord"
            visible: person.phase === PersonScreenState.Ready && root.profile.canManageEmployee === true
            enabled: !hrisForm.busy
            glyph: "badge"
            tooltip: "Data HRIS Center"
            Accessible.name: "Data HRIS Center"
            onClicked: hrisForm.openFor(root.profile.employeeId)
        }
        RoundIconButton {
            objectName: "personCopyContact"
            visible: person.phase === PersonScreenState.Ready
            glyph: Theme.iconCopy
            tooltip: "Salin kontak"
            Accessible.name: "Salin kontak"
            onClicked: person.copyContact()
        }
    }
    Column {
        objectName: "personLoading"
        visible: person.phase === PersonScreenState.Loading
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        spacing: Theme.spaceL

        Skeleton {
            width: parent.width
            height: Theme.sizeHero
            radius: Theme.radiusPanel
        }
        SkeletonList {
            width: parent.width
            rowCount: 3
        }
    }
    ErrorState {
        objectName: "personError"
        visible: person.phase === PersonScreenState.Failed
        anchors.top: bar.bottom
        anchors.topMargin: Theme.spaceXxxl
        width: parent.width
        error: person.failure
        defaultTitle: "Profil gagal dimuat"
        canRetry: true
        onRetry: person.retry()
    }
    EmptyState {
        objectName: "personNotFound"
        visible: person.phase === PersonScreenState.NotFound
        anchors.centerIn: parent
        width: parent.width
        glyph: "person_off"
        title: "Tidak ditemukan"
        message: "Karyawan ini tidak ada di daftar yang bisa Anda lihat."
        hasAction: true
        actionLabel: "Kembali"
        actionGlyph: Theme.iconBack
        onAction: person.back()
    }
    Flickable {
        id: page

        objectName: "personPage"
        visible: person.phase === PersonScreenState.Ready
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.implicitHeight + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        ColumnLayout {
            id: body

            x: Math.max(Theme.spaceL, (page.width - Theme.sizeColumnWidth) / 2)
            width: Math.min(page.width - 2 * Theme.spaceL, Theme.sizeColumnWidth)
            spacing: Theme.spaceL

            PersonHeader {
                id: header

                Layout.fillWidth: true
                profile: root.profile
                onPhotoRequested: avatar => photoViewer.showPhoto(avatar)
            }
            ContactBar {
                Layout.fillWidth: true
                actions: root.profile.actions ?? []
                onTriggered: key => key === "meeting" ? meetingSheet.open() : person.runAction(key)
            }
            // The person's badges and a kudos button, from the engagement feature; only for a
            // person with a user id, made anew for another person.
            Loader {
                id: engageSlot

                readonly property string sub: root.profile.sub ?? ""
                readonly property url view: PersonSlots.engageSection

                function place() {
                    if (engageSlot.sub.length > 0 && engageSlot.view.toString().length > 0)
                        engageSlot.setSource(engageSlot.view, {
                            sub: engageSlot.sub,
                            name: root.profile.name ?? "",
                            isMe: root.profile.own === true
                        });
                    else
                        engageSlot.source = "";
                }

                objectName: "personEngageSlot"
                Layout.fillWidth: true
                Layout.preferredHeight: item ? item.implicitHeight : 0
                visible: status === Loader.Ready
                onSubChanged: place()
                onViewChanged: place()
                Component.onCompleted: place()
            }
            PersonDetails {
                Layout.fillWidth: true
                profile: root.profile
                state: person
            }
        }
    }
    PullToRefresh {
        target: page
        running: person.refreshing
        onTriggered: person.refresh()
    }
    VeltoSheet {
        id: meetingSheet

        objectName: "meetingSheet"
        parent: Overlay.overlay
        title: "Meeting sekarang?"
        onFinished: value => {
            if (value === true)
                person.startMeeting();
        }

        ColumnLayout {
            width: meetingSheet.width
            spacing: Theme.spaceL

            Label {
                objectName: "meetingNote"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                text: root.profile.meetingNote ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
                color: VeltoColors.text
            }
            AccentButton {
                objectName: "meetingCreate"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                text: "Buat & gabung"
                glyph: "videocam"
                onClicked: meetingSheet.closeWith(true)
            }
        }
    }
    EmploymentForm {
        id: employmentForm

        onSaved: person.employmentSaved()
    }
    EmployeeFormHost {
        id: hrisForm

        anchors.fill: parent
        onSaved: person.employeeRecordSaved()
        onFailed: message => person.employeeRecordFailed(message)
    }
    PersonPhotoViewer {
        id: photoViewer

        function showPhoto(avatar: Item) {
            const shown = person.photo();
            if (shown.url === undefined)
                return;
            photoViewer.showFrom(avatar, shown);
        }

        onActionChosen: action => person.photoAction(action)
    }
}
