import QtQuick
import Velto.Widgets

// Loads a part of a screen and, when building it fails, shows AppErrorView in its place; "Coba
// lagi" builds it again. The failure itself reaches the error reporter through the QML engine.
Item {
    id: root

    // The QML file to load.
    property url source
    // The initial properties of the part's root item (a route page's "route").
    property var properties: ({})

    readonly property bool failed: loader.status === Loader.Error
    readonly property Item item: loader.item as Item

    function load() {
        loader.setSource(root.source, root.properties);
    }

    implicitWidth: root.item ? root.item.implicitWidth : 0
    implicitHeight: root.item ? root.item.implicitHeight : 0
    onSourceChanged: root.load()
    Component.onCompleted: {
        if (loader.source !== root.source)
            root.load();
    }

    Loader {
        id: loader

        anchors.fill: parent
    }
    ErrorViewState {
        id: errorState

        onRetryRequested: {
            loader.source = "";
            root.load();
        }
    }
    AppErrorView {
        objectName: "appErrorView"
        anchors.fill: parent
        visible: root.failed
        viewState: errorState
    }
}
