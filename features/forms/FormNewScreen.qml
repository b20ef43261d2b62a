import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// "Formulir baru": a spinner while the template picker runs; a created form replaces this page
// with its builder.
Rectangle {
    id: root

    signal replaceRequested(string location)
    signal closeRequested

    objectName: "formNewScreen"
    color: VeltoColors.paper
    Component.onCompleted: home.load(true)

    FormsHomeState {
        id: home

        onLoaded: picker.open()
        onCreated: location => root.replaceRequested(location)
        onFailed: root.closeRequested()
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Formulir baru"
        canGoBack: true
        onBack: root.closeRequested()
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: true
    }
    TemplatePickerSheet {
        id: picker

        parent: Overlay.overlay
        templates: home.templates
        onFinished: value => {
            if (value !== undefined)
                home.create(value);
            else
                root.closeRequested();
        }
    }
}
