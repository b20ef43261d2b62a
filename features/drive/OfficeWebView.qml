// qmllint disable
import QtQuick
import QtWebEngine
import QtWebChannel
import Velto.Drive
import Velto.Widgets

// The document server's editor page in a web view; the page's messages come over the channel
// "VeltoOffice". Kept in a file of its own so that the web engine loads only when a document
// is opened, never at the program's start.
WebEngineView {
    id: view

    required property OfficeViewerState viewer

    objectName: "officeWebView"
    backgroundColor: Theme.transparent
    settings.javascriptEnabled: true
    settings.localContentCanAccessRemoteUrls: false
    settings.javascriptCanOpenWindows: false
    webChannel: channel
    // Nothing of the editor's session stays on disk: no cookies, cache or local storage.
    profile: WebEngineProfile {
        offTheRecord: true
        httpCacheType: WebEngineProfile.MemoryHttpCache
        persistentCookiesPolicy: WebEngineProfile.NoPersistentCookies
    }
    Component.onCompleted: view.loadHtml(view.viewer.pageHtml(), view.viewer.pageBase)
    onNavigationRequested: request => {
        if (!view.viewer.allowsNavigation(request.url, request.isMainFrame))
            request.reject();
    }

    OfficeBridge {
        id: bridge

        WebChannel.id: "VeltoOffice"
        onMessage: text => view.viewer.message(text)
    }
    WebChannel {
        id: channel

        registeredObjects: [bridge]
    }
}
