import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// "Formulir": the forms addressed to the user and, for a user who may build, the user's own
// forms in a second tab with "Buat formulir".
Rectangle {
    id: root

    property bool onTop: true
    // A created form's builder is open: its return raises the refresh counter.
    property bool waitingForBuilder: false

    signal openRequested(string location)
    signal backRequested

    objectName: "formsHomeScreen"
    color: VeltoColors.paper
    Component.onCompleted: home.load()
    onOnTopChanged: {
        if (root.onTop && root.waitingForBuilder) {
            root.waitingForBuilder = false;
            home.raiseRefresh();
        }
    }

    FormsHomeState {
        id: home

        onCreated: location => {
            root.waitingForBuilder = true;
            root.openRequested(location);
        }
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Formulir"
        canGoBack: true
        onBack: root.backRequested()
    }
    KitTabBar {
        id: tabs

        // 0: the forms addressed to the user; 1: the user's own forms.
        readonly property int value: tabs.currentIndex

        objectName: "formsTabs"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        visible: home.canBuild
        height: home.canBuild ? implicitHeight : 0
        Material.accent: Theme.accent
        onCurrentIndexChanged: if (tabs.currentIndex === 1)
            mineLoader.active = true

        KitTabButton {
            text: "Untuk saya"
        }
        KitTabButton {
            text: "Buatanku"
        }
    }
    Item {
        anchors.top: home.canBuild ? tabs.bottom : bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Loader {
            // Set up anew when the tabs appear, as the inbox list of the tab view.
            anchors.fill: parent
            visible: !home.canBuild || tabs.value === 0
            sourceComponent: home.canBuild ? inboxInTabs : inboxAlone
        }
        Loader {
            id: mineLoader

            anchors.fill: parent
            active: false
            visible: home.canBuild && tabs.value === 1
            sourceComponent: FormsList {
                inbox: false
                refresh: home.refresh
                onTop: root.onTop
                canCreate: home.canBuild
                onOpenRequested: location => root.openRequested(location)
                onCreateRequested: picker.open()
            }
        }
    }
    Component {
        id: inboxAlone

        FormsList {
            inbox: true
            onTop: root.onTop
            onOpenRequested: location => root.openRequested(location)
        }
    }
    Component {
        id: inboxInTabs

        FormsList {
            inbox: true
            refresh: home.refresh
            onTop: root.onTop
            onOpenRequested: location => root.openRequested(location)
        }
    }
    KitButton {
        objectName: "formsCreate"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        visible: home.canBuild
        enabled: !home.creating
        text: "Buat formulir"
        glyph: Theme.iconAdd
        fill: FormsLook.accent
        ink: FormsLook.white
        onClicked: picker.open()
    }
    TemplatePickerSheet {
        id: picker

        parent: Overlay.overlay
        templates: home.templates
        onFinished: value => {
            if (value !== undefined)
                home.create(value);
        }
    }
}
