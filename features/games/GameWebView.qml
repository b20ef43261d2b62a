// qmllint disable
import QtQuick
import QtWebEngine
import QtWebChannel
import Velto.Core
import Velto.Games
import Velto.Widgets

// The game's web view: its files come only from its own private origin, nothing else is reached,
// nothing is kept on disk, and the page talks to the program through the channel object "velto".
// Kept in a file of its own so that the web engine loads only when a game is played.
WebEngineView {
    id: view

    required property GameHostState host

    objectName: "gameWebView"
    backgroundColor: Theme.transparent
    settings.javascriptEnabled: true
    settings.playbackRequiresUserGesture: false
    settings.localStorageEnabled: true
    settings.localContentCanAccessRemoteUrls: false
    settings.localContentCanAccessFileUrls: false
    settings.javascriptCanOpenWindows: false
    settings.pluginsEnabled: false
    settings.focusOnNavigationEnabled: true
    webChannel: channel
    profile: WebEngineProfile {
        offTheRecord: true
        httpCacheType: WebEngineProfile.NoCache
        persistentCookiesPolicy: WebEngineProfile.NoPersistentCookies
    }
    Component.onCompleted: {
        // The channel's script and the page's velto() come before any script of the page, and
        // every frame loses WebRTC before its own scripts run: its connections pass no request
        // guard.
        view.userScripts.collection = [{
                "name": "nowebrtc",
                "sourceCode": WebPageScripts.noWebRtc,
                "injectionPoint": WebEngineScript.DocumentCreation,
                "worldId": WebEngineScript.MainWorld,
                "runsOnSubFrames": true
            }, {
                "name": "qwebchannel",
                "sourceUrl": Qt.resolvedUrl("qrc:///qtwebchannel/qwebchannel.js"),
                "injectionPoint": WebEngineScript.DocumentCreation,
                "worldId": WebEngineScript.MainWorld
            }, {
                "name": "velto",
                "sourceCode": view.host.bridgeScript,
                "injectionPoint": WebEngineScript.DocumentCreation,
                "worldId": WebEngineScript.MainWorld
            }];
        channel.registerObject("velto", view.host.bridge);
        if (view.host.attach(view.profile))
            view.url = view.host.startUrl;
    }
    onUrlChanged: view.host.setPageUrl(view.url)
    onLoadingChanged: request => {
        if (request.status === WebEngineView.LoadStartedStatus)
            view.host.loadStarted(request.url);
        else if (request.status === WebEngineView.LoadSucceededStatus)
            view.host.loadFinished(request.url, true, "", 0);
        else if (request.status === WebEngineView.LoadFailedStatus)
            view.host.loadFinished(request.url, false, request.errorString, request.errorDomain);
    }
    onNavigationRequested: request => {
        if (!view.host.allowsNavigation(request.url))
            request.reject();
    }
    // No camera, microphone, location, notifications or anything else a page may ask for.
    onFeaturePermissionRequested: (securityOrigin, feature) => view.grantFeaturePermission(securityOrigin, feature, false)
    onContextMenuRequested: request => request.accepted = true
    // A game is drawn at its own scale.
    onZoomFactorChanged: {
        if (view.zoomFactor !== 1)
            view.zoomFactor = 1;
    }

    Connections {
        target: view.host

        function onRunScript(script) {
            view.runJavaScript(script);
        }
    }
    WebChannel {
        id: channel
    }
}
