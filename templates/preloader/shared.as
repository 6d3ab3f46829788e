// What the preloaders share: the mixed colours every look draws its faint parts in (internal and
// external forms), and holding the published movie on its first frame until all of it has arrived, then
// letting it play on (internal forms).

// A colour between background (share 0) and foreground (share 1). Device text ignores _alpha, so the
// faint parts of a preloader are drawn in a mixed colour rather than with transparency.
function lvMixColor(foreground, background, share) {
    var red = ((foreground >> 16) & 255) * share + ((background >> 16) & 255) * (1 - share);
    var green = ((foreground >> 8) & 255) * share + ((background >> 8) & 255) * (1 - share);
    var blue = (foreground & 255) * share + (background & 255) * (1 - share);
    return (Math.round(red) << 16) | (Math.round(green) << 8) | Math.round(blue);
}

// Calls show(share) with the loaded share of the movie (0 to 1) on every frame until every byte has
// arrived, then traces "TITLE: loaded" and plays the movie on.
function lvHoldUntilLoaded(timeline, title, show) {
    // The published movie's main timeline; the preloader itself when it is played alone.
    var movieRoot = _root;
    movieRoot.stop();
    var arrived = function () {
        var total = movieRoot.getBytesTotal();
        var loaded = movieRoot.getBytesLoaded();
        show(total > 0 ? Math.min(loaded / total, 1) : 0);
        return total > 0 && loaded >= total;
    };
    var playOn = function () {
        trace(title + ": loaded");
        // play, not nextFrame: the movie must go on past the frame that removes the preloader.
        if (movieRoot != timeline) movieRoot.play();
    };
    if (arrived()) {
        playOn();
        return;
    }
    timeline.onEnterFrame = function () {
        if (arrived()) {
            delete timeline.onEnterFrame;
            playOn();
        }
    };
}
