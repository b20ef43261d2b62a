import Velto.Chat

// The user's sticker library as the photo studio's sticker sheet shows it: with a GIF tab, and
// a pick only handed on (picked) to be placed on the photo.
StickerBrowser {
    standalone: true
}
