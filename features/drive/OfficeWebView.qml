// qmllint disable
import QtQuick
import QtWebEngine
import QtWebChannel
import Velto.Core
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
    // Nothing of the server loads unless every request of the page, its frames and scripts is
    // held to the server's origin.
    Component.onCompleted: {
        // Every frame loses WebRTC before its own scripts run: its connections pass no request
        // guard.
        view.userScripts.collection = [{
                "name": "nowebrtc",
                "sourceCode": WebPageScripts.noWebRtc,
                "injectionPoint": WebEngineScript.DocumentCreation,
                "worldId": WebEngineScript.MainWorld,
                "runsOnSubFrames": true
            }];
        if (guard.active)
            view.loadHtml(view.viewer.pageHtml(), view.viewer.pageBase);
        else
            view.viewer.unguarded();
    }
    onNavigationRequested: request => {
        if (!view.viewer.allowsNavigation(request.url, request.isMainFrame))
            request.reject();
    }

    WebRequestGuard {
        id: guard

        profile: view.profile
        origin: view.viewer.pageBase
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
