// Style "Simple": the slides one after another over the whole movie, each coming in with its own effect
// and staying for its duration (or following its pan-and-zoom path), its title in a caption bar, with
// previous / pause / next buttons and the arrow keys. Runs as a clip of the published movie, so it only
// uses its own timeline (never _root).
#include "params_define.as"
#include "../../common/params.as"
#include "../../common/gallery_data.as"
#include "../../common/media.as"
#include "../../common/ui.as"
#include "../../common/transitions.as"
#include "../../common/pan_zoom.as"
#include "../../common/slideshow.as"

stop();
var lvTimeline = this;
var lvStyleName = "Simple";
var lvParams = lvReadParams(SIMPLE_PARAMS_DEFINE, ParamsValue);
var lvMovie = lvReadMovieParams(globalMovieParamXML, Stage.width, Stage.height);
// Long names: in version 6 movies names are case-insensitive, and a short "w" would be "W".
var lvWidth = lvMovie.width;
var lvHeight = lvMovie.height;

var LV_DEPTH_BACKGROUND = 1;
var LV_DEPTH_SHOW = 2;
var LV_DEPTH_CAPTION = 4;
var LV_DEPTH_TITLE = 5;
var LV_DEPTH_BUTTONS = 6;
var LV_DEPTH_NAME = 8;

// The project's own background (a colour or the page behind a transparent movie) shows unless the style
// is asked to paint its own.
if (lvParamBool(lvParams, "Bg.Fill")) {
    var lvBackground = lvTimeline.createEmptyMovieClip("lvBackgroundClip", LV_DEPTH_BACKGROUND);
    lvDrawRect(lvBackground, 0, 0, lvWidth, lvHeight, lvParamColor(lvParams, "Bg.Color"), 100);
}

var lvCaptionAtTop = lvParamChoice(lvParams, "Caption.Position") == "top";
var lvCaptionSize = lvParamNumber(lvParams, "Caption.FontSize", 8, 48);
var lvShow = null;

// ---- caption bar
var lvCaption = lvTimeline.createEmptyMovieClip("lvCaptionClip", LV_DEPTH_CAPTION);
var lvCaptionBar = lvCaption.createEmptyMovieClip("bar", 1);
var lvCaptionField = lvNewTextField(lvCaption, "field", 2, 8, 4, lvWidth - 16, 20);
lvCaption._visible = false;

function lvCaptionText(html) {
    if (html == "") {
        lvCaption._visible = false;
        return;
    }
    lvSetText(lvCaptionField, html, "Caption.Font", lvParamText(lvParams, "Caption.Font"), lvCaptionSize,
              lvParamColor(lvParams, "Caption.TextColor"), "left");
    var barHeight = lvFitFieldHeight(lvCaptionField, lvHeight / 2 - 8) + 8;
    lvCaptionBar.clear();
    lvDrawRect(lvCaptionBar, 0, 0, lvWidth, barHeight, lvBackingColor(lvCaptionField, lvParamColor(lvParams, "Caption.BarColor")),
               lvParamNumber(lvParams, "Caption.BarAlpha", 0, 100));
    lvCaption._y = lvCaptionAtTop ? 0 : lvHeight - barHeight;
    lvCaption._visible = true;
}

// ---- title
var lvTitle = lvParamText(lvParams, "Title.Text");
if (lvTitle != "") {
    var lvTitleClip = lvTimeline.createEmptyMovieClip("lvTitleClip", LV_DEPTH_TITLE);
    var lvTitleField = lvNewTextField(lvTitleClip, "field", 2, 8, 2, lvWidth - 100, 30);
    lvSetText(lvTitleField, lvTitle, "Caption.Font", lvParamText(lvParams, "Caption.Font"), lvCaptionSize + 4,
              lvParamColor(lvParams, "Caption.TextColor"), "left");
    lvTitleField._height = lvTitleField.textHeight + 6;
    var lvTitleBar = lvTitleClip.createEmptyMovieClip("bar", 1);
    lvDrawRect(lvTitleBar, 0, 0, Math.min(lvTitleField.textWidth + 24, lvWidth - 92), lvTitleField._height + 4,
               lvBackingColor(lvTitleField, lvParamColor(lvParams, "Caption.BarColor")),
               lvParamNumber(lvParams, "Caption.BarAlpha", 0, 100));
    lvTitleClip._y = lvCaptionAtTop ? lvHeight - lvTitleField._height - 4 : 0;
}

// ---- buttons
function lvDrawButtonPlate(button) {
    lvDrawRect(button, 0, 0, 22, 22, 0x000000, 50);
    button.beginFill(lvParamColor(lvParams, "Navigation.Color"), 100);
}

function lvAddButtons() {
    var bar = lvTimeline.createEmptyMovieClip("lvButtons", LV_DEPTH_BUTTONS);
    lvNewButton(bar, "previous", 1, function (b) {
        lvDrawButtonPlate(b);
        b.moveTo(15, 5); b.lineTo(15, 17); b.lineTo(6, 11); b.lineTo(15, 5);
        b.endFill();
    }, function () { lvShowPrevious(lvShow); });
    var pause = lvNewButton(bar, "pause", 2, function (b) {}, function () {
        lvShowSetPaused(lvShow, !lvShow.paused);
    });
    pause._x = 26;
    var next = lvNewButton(bar, "next", 3, function (b) {
        lvDrawButtonPlate(b);
        b.moveTo(7, 5); b.lineTo(7, 17); b.lineTo(16, 11); b.lineTo(7, 5);
        b.endFill();
    }, function () { lvShowNext(lvShow, false); });
    next._x = 52;
    bar._x = lvWidth - 82;
    bar._y = lvCaptionAtTop ? lvHeight - 30 : 8;
}

// The pause button shows what a click does: play while paused or stopped at the end, else pause.
function lvDrawPauseButton(show) {
    var b = lvTimeline.lvButtons.pause;
    if (b == undefined) return;
    b.clear();
    lvDrawButtonPlate(b);
    if (show.paused || show.ended) {
        b.moveTo(8, 5); b.lineTo(8, 17); b.lineTo(17, 11); b.lineTo(8, 5);
    } else {
        b.moveTo(6, 5); b.lineTo(10, 5); b.lineTo(10, 17); b.lineTo(6, 17); b.lineTo(6, 5);
        b.moveTo(12, 5); b.lineTo(16, 5); b.lineTo(16, 17); b.lineTo(12, 17); b.lineTo(12, 5);
    }
    b.endFill();
}

var lvKeys = {
    onKeyDown: function () {
        if (lvShow == null) return;
        var code = Key.getCode();
        if (code == Key.LEFT) lvShowPrevious(lvShow);
        else if (code == Key.RIGHT) lvShowNext(lvShow, false);
        else if (code == Key.SPACE) lvShowSetPaused(lvShow, !lvShow.paused);
    }
};

// ---- start
function lvStart(gallery, mode) {
    if (gallery == null) {
        trace(lvStyleName + ": no data");
        lvShowStyleName(lvTimeline, LV_DEPTH_NAME, lvWidth, lvHeight, lvParamColor(lvParams, "Bg.Color"), lvStyleName);
        return;
    }
    trace(lvStyleName + ": " + mode + ", " + gallery.albums.length + " albums, " + gallery.slides.length + " slides, " +
          lvParams.given + " of " + lvParams.names.length + " values given");
    if (gallery.slides.length == 0) return;
    lvShow = lvNewShow(lvTimeline, "lvShowClip", LV_DEPTH_SHOW, 0, 0, lvWidth, lvHeight, gallery.slides,
                       mode == "slideshow", {
        name: lvStyleName, fps: lvMovie.fps, speed: lvParamNumber(lvParams, "Slides.Speed", 25, 400) / 100,
        fitMode: lvScaleModeOf(lvParamChoice(lvParams, "Slides.ScaleMode")), loop: lvMovie.loop,
        pauseOnMouseOver: lvMovie.pauseOnMouseOver, videoPreview: lvMovie.videoPreview,
        link: lvMovie.link, target: lvMovie.target,
        changed: lvDrawPauseButton,
        caption: function (show, html) {
            if (lvParamBool(lvParams, "Caption.Show")) lvCaptionText(html);
        }
    });
    if (lvParamBool(lvParams, "Navigation.Show") && gallery.slides.length > 1) lvAddButtons();
    Key.addListener(lvKeys);
    lvShowGoTo(lvShow, 0);
}

lvLoadGallery(lvTimeline, lvStart);
