// Preloader "Bar": a progress bar with the loaded percentage. The published movie places it in its first
// frame; it holds the movie there until every byte has arrived, then lets it play on into the frame that
// removes the preloader.
#include "params_define.as"
#include "../../common/params.as"
#include "../../common/ui.as"

stop();
var lvTimeline = this;
var lvParams = lvReadParams(BAR_PARAMS_DEFINE, ParamsValue);
// The movie being loaded: the published movie's main timeline (this preloader itself when played alone).
var lvMovieRoot = _root;
lvMovieRoot.stop();

var lvWidth = 200;
var lvHeight = 60;
var lvBarColor = lvParamColor(lvParams, "Bg.Color");
var lvBarWidth = lvParamNumber(lvParams, "Bar.Width", 40, 400);
var lvBarHeight = lvParamNumber(lvParams, "Bar.Height", 2, 40);
var lvBarX = Math.round((lvWidth - lvBarWidth) / 2);
var lvBarY = Math.round((lvHeight - lvBarHeight) / 2);

var lvBackground = lvTimeline.createEmptyMovieClip("lvBackgroundClip", 1);
lvDrawRect(lvBackground, 0, 0, lvWidth, lvHeight, lvParamColor(lvParams, "Bg.BgColor"), 100);
var lvOutline = lvTimeline.createEmptyMovieClip("lvOutlineClip", 2);
lvDrawFrame(lvOutline, lvBarX - 2, lvBarY - 2, lvBarWidth + 4, lvBarHeight + 4, 1, lvBarColor);
var lvFill = lvTimeline.createEmptyMovieClip("lvFillClip", 3);
lvDrawRect(lvFill, 0, 0, lvBarWidth, lvBarHeight, lvBarColor, 100);
lvFill._x = lvBarX;
lvFill._y = lvBarY;
lvFill._xscale = 0;
var lvPercent = null;
if (lvParamBool(lvParams, "Text.Show")) {
    lvPercent = lvNewTextField(lvTimeline, "lvPercentField", 4, 0, lvBarY + lvBarHeight + 2, lvWidth, 20);
    lvPercent.wordWrap = false;
}

function lvShowProgress(share) {
    lvFill._xscale = share * 100;
    if (lvPercent != null) lvSetText(lvPercent, Math.floor(share * 100) + "%", "", "_sans", 11, lvBarColor, "center");
}

// Whether the whole movie has arrived; shows the progress either way.
function lvCheckLoaded() {
    var total = lvMovieRoot.getBytesTotal();
    var loaded = lvMovieRoot.getBytesLoaded();
    var share = total > 0 ? Math.min(loaded / total, 1) : 0;
    lvShowProgress(share);
    return total > 0 && loaded >= total;
}

function lvPlayOn() {
    trace("Bar: loaded");
    // play, not nextFrame: the movie must go on past the frame that removes this preloader.
    if (lvMovieRoot != lvTimeline) lvMovieRoot.play();
}

if (lvCheckLoaded()) {
    lvPlayOn();
} else {
    lvTimeline.onEnterFrame = function () {
        if (lvCheckLoaded()) {
            delete lvTimeline.onEnterFrame;
            lvPlayOn();
        }
    };
}
