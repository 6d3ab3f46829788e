// External preloader "Bar_Ext", published beside the movie as preloader.swf. Its address carries the
// movie to load and the colours: preloader.swf?swffile=NAME.swf&bgcolor=0xRRGGBB&color=0xRRGGBB&width=W&height=H.
// It loads the movie into level 1, shows a progress bar meanwhile and then gets out of the movie's way.
#include "../../common/params.as"
#include "../../common/ui.as"

stop();
Stage.scaleMode = "noScale";
Stage.align = "TL";
var lvTimeline = this;

function lvQueryNumber(value, fallback) {
    var number = parseInt(value, 10);
    return isNaN(number) || number <= 0 ? fallback : number;
}

function lvQueryColor(value, fallback) {
    var color = lvColorOf(value);
    return isNaN(color) ? fallback : color;
}

// Only a movie file beside this one (or below it) is loaded: the name comes from the page's address,
// and another site's movie or a script address must not run with this site's rights. Any letters may
// make up the name itself (the page hands it over percent-encoded).
function lvSafeMovieFile(name) {
    if (typeof name != "string" || name.length < 5) return false;
    if (name.substr(name.length - 4).toLowerCase() != ".swf") return false;
    if (name.charAt(0) == "/" || name.indexOf("..") >= 0) return false;
    for (var i = 0; i < name.length; i++) {
        var c = name.charAt(i);
        if (c == ":" || c == "\\" || c < " ") return false;
    }
    return true;
}

// The name as an address: "#", "?", "%" and spaces would otherwise cut or change it.
function lvMovieAddress(name) {
    var parts = name.split("/");
    for (var i = 0; i < parts.length; i++) parts[i] = escape(parts[i]);
    return parts.join("/");
}

var lvWidth = lvQueryNumber(_level0.width, Stage.width);
var lvHeight = lvQueryNumber(_level0.height, Stage.height);
var lvColor = lvQueryColor(_level0.color, 0xFFFFFF);
var lvFile = _level0.swffile;

var lvScreen = lvTimeline.createEmptyMovieClip("lvScreenClip", 1);
lvDrawRect(lvScreen, 0, 0, lvWidth, lvHeight, lvQueryColor(_level0.bgcolor, 0x000000), 100);
var lvBarWidth = Math.min(160, lvWidth - 20);
var lvBarX = Math.round((lvWidth - lvBarWidth) / 2);
var lvBarY = Math.round(lvHeight / 2 - 3);
lvDrawFrame(lvScreen, lvBarX - 2, lvBarY - 2, lvBarWidth + 4, 10, 1, lvColor);
var lvFill = lvScreen.createEmptyMovieClip("fill", 1);
lvDrawRect(lvFill, 0, 0, lvBarWidth, 6, lvColor, 100);
lvFill._x = lvBarX;
lvFill._y = lvBarY;
lvFill._xscale = 0;
var lvLabel = lvNewTextField(lvScreen, "label", 2, 0, lvBarY + 10, lvWidth, 20);
lvLabel.wordWrap = false;

function lvShowLabel(text) {
    lvSetText(lvLabel, text, "", "_sans", 11, lvColor, "center");
}

if (!lvSafeMovieFile(lvFile)) {
    trace("Bar_Ext: no movie to load");
    lvShowLabel("No movie");
} else {
    lvShowLabel("0%");
    loadMovieNum(lvMovieAddress(lvFile), 1);
    lvTimeline.onEnterFrame = function () {
        var movie = _level1;
        if (movie == undefined) return;
        var total = movie.getBytesTotal();
        var loaded = movie.getBytesLoaded();
        if (total > 0) {
            var share = Math.min(loaded / total, 1);
            lvFill._xscale = share * 100;
            lvShowLabel(Math.floor(share * 100) + "%");
        }
        if (total > 0 && loaded >= total) {
            delete lvTimeline.onEnterFrame;
            lvScreen.removeMovieClip();
            trace("Bar_Ext: loaded " + lvFile);
        }
    };
}
