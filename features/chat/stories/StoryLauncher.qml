import QtQuick
import Velto.Chat

// Opens the story viewer and the composer over the window for a strip or the stories page;
// visited() follows every return, so that the caller reloads. Both are loaded when first opened:
// a strip that only shows its rings (the chat list, the feed) does not load the players and the
// blur effects they bring, whose libraries hold several megabytes for the rest of the run.
Item {
    id: root

    required property StatusStripState strip

    // The viewer or the composer has closed.
    signal visited

    function make(file) {
        const component = Qt.createComponent(Qt.resolvedUrl(file));
        if (component.status !== Component.Ready) {
            console.warn(component.errorString());
            return null;
        }
        return component.createObject(root);
    }
    // The viewer on the strip's groups for that bubble; its "add" result opens the composer.
    function openViewer(bubbleIndex) {
        const viewer = root.make("StoryViewer.qml");
        if (!viewer)
            return;
        viewer.finished.connect(result => {
                viewer.destroy();
                root.visited();
                if (result === "add")
                    root.createStory(false);
            });
        viewer.openFor(root.strip, bubbleIndex);
    }
    function createStory(text) {
        const composer = root.make("StoryComposer.qml");
        if (!composer)
            return;
        composer.finished.connect(published => {
                composer.destroy();
                if (published)
                    root.strip.announcePublished();
                root.visited();
            });
        composer.openWith(text, "", "");
    }
}
