import QtQuick
import Velto.Widgets

// Loads a part of a screen and, when building it fails, shows AppErrorView in its place; "Coba
// lagi" builds it again. The failure itself reaches the error reporter through the QML engine.
Item {
    id: root

    // The QML file to load.
    property url source

    readonly property bool failed: loader.status === Loader.Error
    readonly property Item item: loader.item as Item

    implicitWidth: root.item ? root.item.implicitWidth : 0
    implicitHeight: root.item ? root.item.implicitHeight : 0

    Loader {
        id: loader

        anchors.fill: parent
        source: root.source
    }
    ErrorViewState {
        id: errorState

        onRetryRequested: {
            loader.active = false;
            loader.active = true;
        }
    }
    AppErrorView {
        objectName: "appErrorView"
        anchors.fill: parent
        visible: root.failed
        viewState: errorState
    }
}
