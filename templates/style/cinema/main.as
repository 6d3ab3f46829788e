// Style "Cinema": pictures over the whole movie that never stand still, between black letterbox bars. A
// slide with a pan-and-zoom path follows it; every other photo gets a slow camera move of its own. The
// captions sit in a bar; the albums play one after another, each opened by a title card over black, with
// a fade to black from one album to the next. The controls stay out of sight until the mouse moves; the
// arrow keys and the space bar work at any time. Runs as a clip of the published movie, so it only uses
// its own timeline (never _root).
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
var lvStyleName = "Cinema";
var lvParams = lvReadParams(CINEMA_PARAMS_DEFINE, ParamsValue);
var lvMovie = lvReadMovieParams(globalMovieParamXML, Stage.width, Stage.height);
// Long names: in version 6 movies names are case-insensitive, and a short "h" would be "H".
var lvWidth = lvMovie.width;
var lvHeight = lvMovie.height;

var LV_DEPTH_SHOW = 2;
var LV_DEPTH_BARS = 3;
var LV_DEPTH_CURTAIN = 4;
var LV_DEPTH_CARD = 5;
var LV_DEPTH_CONTROLS = 6;
var LV_DEPTH_DIRECTOR = 7;
var LV_DEPTH_NAME = 8;

var LV_FADE_MS = 1200;          // the fade to black and back up between albums
var LV_CARD_FADE_MS = 700;      // the title card's text coming and going
var LV_CONTROLS_MS = 2500;      // controls stay this long after the mouse stopped
var lvFrameMs = 1000 / lvMovie.fps;
var lvBarHeight = Math.round(lvHeight * lvParamNumber(lvParams, "Bars.Height", 0, 25) / 100);
var lvBarColor = lvParamColor(lvParams, "Bars.Color");
var lvBarAlpha = lvParamNumber(lvParams, "Bars.Opacity", 0, 100);
var lvCaptionOnTop = lvParamChoice(lvParams, "Caption.Position") == "top bar";
var lvCaptionSize = lvParamNumber(lvParams, "Caption.FontSize", 8, 36);
var lvTextColour = lvParamColor(lvParams, "Caption.TextColor");
var lvControlColor = lvParamColor(lvParams, "Navigation.Color");

var lvShow = null;
var lvGallery = null;
var lvAlbumShown = -1;          // the album whose slides are on screen
var lvUserPaused = false;
var lvHolding = false;          // the show waits behind a title card
var lvCurtainState = "open";    // open, card (black with the title), opening (fading up)
var lvCurtainTime = 0;
var lvCardLength = 0;
var lvControlsIdle = LV_CONTROLS_MS;

function lvText(field, html, size, align) {
    lvSetText(field, html, "Caption.Font", lvParamText(lvParams, "Caption.Font"), size, lvTextColour, align);
}

// ---- the letterbox bars; the caption in one of them, the album and the controls in the other
var lvBars = lvTimeline.createEmptyMovieClip("lvBarsClip", LV_DEPTH_BARS);
if (lvBarHeight > 0) {
    lvDrawRect(lvBars, 0, 0, lvWidth, lvBarHeight, lvBarColor, lvBarAlpha);
    lvDrawRect(lvBars, 0, lvHeight - lvBarHeight, lvWidth, lvBarHeight, lvBarColor, lvBarAlpha);
}
var lvCaptionBarTop = lvCaptionOnTop ? 0 : lvHeight - lvBarHeight;
var lvInfoBarTop = lvCaptionOnTop ? lvHeight - lvBarHeight : 0;

// The caption sits in its bar, written smaller (down to three quarters of its size) when it has more
// lines than the bar has room for; a caption that still does not fit, or a bar too thin or too clear to
// write on, puts it over the picture on a plate. So does a text whose own colour would not stand out on
// the bar.
function lvCinemaCaption(show, html) {
    var clip = lvBars.createEmptyMovieClip("caption", 3);
    if (!lvParamBool(lvParams, "Caption.Show") || html == "") return;
    var room = lvBarHeight - 4;
    var usable = room >= 12 && lvBarAlpha >= 60;
    var field = lvNewTextField(clip, "field", 2, 16, 0, lvWidth - 32, lvHeight / 3);
    var smallest = Math.max(8, Math.round(lvCaptionSize * 0.75));
    var size = lvCaptionSize + 1;
    do {
        size--;
        lvText(field, html, size, "center");
    } while (usable && size > smallest && field.textHeight + 4 > room);
    var height = lvFitFieldHeight(field, lvHeight / 3);
    // The field's own margin of 2 pixels above and below its lines may lie on the bar's edges.
    var onBar = usable && field.textHeight <= lvBarHeight;
    if (onBar) field._y = lvCaptionBarTop + (lvBarHeight - field.textHeight) / 2 - 2;
    else if (usable) field._y = lvCaptionOnTop ? 2 : lvHeight - height - 2;
    else field._y = lvCaptionOnTop ? lvBarHeight + 6 : lvHeight - lvBarHeight - height - 6;
    var backing = lvBackingColor(field, lvBarColor);
    if (usable && !onBar && backing == lvBarColor) {
        // The bar grows (up, or down for the top bar) as far as the caption reaches.
        if (lvCaptionOnTop) lvDrawRect(clip, 0, lvBarHeight, lvWidth, height + 4 - lvBarHeight, lvBarColor, lvBarAlpha);
        else lvDrawRect(clip, 0, field._y - 2, lvWidth, lvCaptionBarTop - field._y + 2, lvBarColor, lvBarAlpha);
    } else if (!onBar || backing != lvBarColor) {
        var plateW = Math.min(lvWidth - 16, field.textWidth + 32);
        var plateH = onBar ? Math.min(field.textHeight + 8, lvBarHeight) : height;
        var plateY = onBar ? lvCaptionBarTop + (lvBarHeight - plateH) / 2 : field._y;
        lvDrawRect(clip, (lvWidth - plateW) / 2, plateY, plateW, plateH, backing, onBar ? 85 : 60);
    }
}

// ---- the curtain and the title card
var lvCurtain = lvTimeline.createEmptyMovieClip("lvCurtainClip", LV_DEPTH_CURTAIN);
lvDrawRect(lvCurtain, 0, 0, lvWidth, lvHeight, 0x000000, 100);
lvCurtain._alpha = 0;
lvCurtain._visible = false;
var lvCard = lvTimeline.createEmptyMovieClip("lvCardClip", LV_DEPTH_CARD);

function lvSetCurtain(alpha) {
    lvCurtain._alpha = alpha;
    lvCurtain._visible = alpha > 0;
}

// The card's text: the movie's title on the first card, the album's name and its description.
function lvCardHtml(album, opening) {
    if (!lvParamBool(lvParams, "Title.Show")) return "";
    var lines = [];
    var title = lvParamText(lvParams, "Title.Text");
    if (opening && title != "") lines.push("<font size='" + Math.round(lvCaptionSize * 2.2) + "'>" + title + "</font>");
    if (album.name != "") lines.push("<font size='" + Math.round(lvCaptionSize * 1.6) + "'>" + album.name + "</font>");
    if (album.description != "") lines.push(album.description);
    return lines.join("<br>");
}

// A new album comes: black at once (the fade down ran at the end of the album before, unless a button
// skipped there), its card, and the show held until the curtain rises. An album without a name gets a
// moment of black between the two; the first album starts at once when it has nothing to say.
function lvStartCard(index, opening) {
    var album = lvGallery.albums[index];
    var html = lvCardHtml(album, opening);
    if (opening && html == "") return;
    lvCard.clear();
    var field = lvNewTextField(lvCard, "field", 2, 24, 0, lvWidth - 48, lvHeight);
    lvText(field, html, lvCaptionSize, "center");
    var height = lvFitFieldHeight(field, lvHeight - 16);
    field._y = (lvHeight - height) / 2;
    if (html != "") {
        lvCard.lineStyle(1, lvTextColour, 50);
        lvCard.moveTo(lvWidth / 2 - 30, field._y + height + 6);
        lvCard.lineTo(lvWidth / 2 + 30, field._y + height + 6);
    }
    lvCard._alpha = 0;
    lvCardLength = html == "" ? LV_FADE_MS / 2 : lvParamNumber(lvParams, "Title.Seconds", 1, 10) * 1000;
    lvCurtainState = "card";
    lvCurtainTime = 0;
    lvSetCurtain(100);
    lvHolding = true;
    lvApplyPause();
    trace(lvStyleName + ": album " + (index + 1) + "/" + lvGallery.albums.length + (html == "" ? " in black" : " title card"));
}

// How far the fade to black is at the end of an album: the show is about to go on to the next album's
// first slide, within the fade's time. Nothing fades before a video ends or where the show will stop.
function lvClosingShare() {
    var show = lvShow;
    if (show.phase != "showing" || show.slides.length < 2) return 0;
    var slide = show.slides[show.index];
    if (show.slides[(show.index + 1) % show.slides.length].album == slide.album) return 0;
    if (show.index == show.slides.length - 1 && show.settings.loop > 0 && show.rounds + 1 >= show.settings.loop) return 0;
    if (show.video == "playing") return 0;
    var total = show.path != null ? show.path.total : slide.duration * 1000 / show.settings.speed;
    var remaining = total - (show.clock - show.phaseStart);
    return remaining >= LV_FADE_MS ? 0 : 1 - Math.max(0, remaining) / LV_FADE_MS;
}

// Once a frame: the curtain, the card and the controls. Time counts in frames, like the show's.
function lvDirect() {
    if (lvShow == null) return;
    lvFadeControls();
    if (lvCurtainState == "open") {
        lvSetCurtain(100 * lvClosingShare());
        return;
    }
    lvCurtainTime += lvFrameMs;
    if (lvCurtainState == "card") {
        var t = lvCurtainTime;
        lvCard._alpha = 100 * Math.max(0, Math.min(1, t / LV_CARD_FADE_MS, (lvCardLength - t) / LV_CARD_FADE_MS));
        // The curtain rises once the album's first slide is there (a gallery loads it in real time).
        if (t >= lvCardLength && lvShow.phase != "loading") {
            lvCurtainState = "opening";
            lvCurtainTime = 0;
            lvCard._alpha = 0;
            lvHolding = false;
            lvApplyPause();
        }
    } else if (lvCurtainState == "opening") {
        lvSetCurtain(100 * Math.max(0, 1 - lvCurtainTime / LV_FADE_MS));
        if (lvCurtainTime >= LV_FADE_MS) lvCurtainState = "open";
    }
}

function lvApplyPause() {
    var paused = lvUserPaused || lvHolding;
    if (lvShow.paused != paused && !(lvShow.ended && !paused)) lvShowSetPaused(lvShow, paused);
}

// ---- the controls: out of sight until the mouse moves, then in the bar without the caption
var lvControls = lvTimeline.createEmptyMovieClip("lvControlsClip", LV_DEPTH_CONTROLS);
lvControls._alpha = 0;
var LV_CONTROL = 26;

function lvControlButton(name, depth, slot, action) {
    var button = lvNewButton(lvControls, name, depth, function (b) {}, function () {
        lvStep(action);
    });
    button._x = lvWidth - (3 - slot) * (LV_CONTROL + 4) - 4;
    button._y = lvInfoBarTop + Math.max(0, (lvBarHeight - LV_CONTROL) / 2);
    return button;
}

function lvAddControls() {
    // Over the picture when there is no bar to sit in.
    if (lvBarHeight < LV_CONTROL) lvDrawRect(lvControls, lvWidth - 3 * (LV_CONTROL + 4) - 8, lvInfoBarTop, 3 * (LV_CONTROL + 4) + 8,
                                               LV_CONTROL + 4, 0x000000, 45);
    lvControlButton("previous", 1, 0, "previous");
    lvControlButton("play", 2, 1, "pause");
    lvControlButton("next", 3, 2, "next");
    lvControls.createEmptyMovieClip("where", 4);
    lvDrawControls();
}

// Thin white shapes on a clear plate that takes the click; the middle one shows what a click does.
function lvDrawControls() {
    var names = ["previous", "play", "next"];
    for (var i = 0; i < names.length; i++) {
        var b = lvControls[names[i]];
        if (b == undefined) return;
        b.clear();
        lvDrawRect(b, 0, 0, LV_CONTROL, LV_CONTROL, 0x000000, 0);
        var c = LV_CONTROL / 2;
        b.beginFill(lvControlColor, 100);
        if (names[i] == "previous") {
            lvDrawRect(b, c - 7, c - 6, 2, 12, lvControlColor, 100);
            b.beginFill(lvControlColor, 100);
            b.moveTo(c + 6, c - 6); b.lineTo(c + 6, c + 6); b.lineTo(c - 4, c); b.lineTo(c + 6, c - 6);
        } else if (names[i] == "next") {
            lvDrawRect(b, c + 5, c - 6, 2, 12, lvControlColor, 100);
            b.beginFill(lvControlColor, 100);
            b.moveTo(c - 6, c - 6); b.lineTo(c - 6, c + 6); b.lineTo(c + 4, c); b.lineTo(c - 6, c - 6);
        } else if (lvShow.paused && !lvHolding || lvShow.ended) {
            b.moveTo(c - 4, c - 7); b.lineTo(c - 4, c + 7); b.lineTo(c + 7, c); b.lineTo(c - 4, c - 7);
        } else {
            b.moveTo(c - 5, c - 6); b.lineTo(c - 2, c - 6); b.lineTo(c - 2, c + 6); b.lineTo(c - 5, c + 6); b.lineTo(c - 5, c - 6);
            b.moveTo(c + 2, c - 6); b.lineTo(c + 5, c - 6); b.lineTo(c + 5, c + 6); b.lineTo(c + 2, c + 6); b.lineTo(c + 2, c - 6);
        }
        b.endFill();
    }
    // Where the show is: the album's name and the slide's number, beside the buttons.
    var where = lvControls.where;
    var field = where.field != undefined ? where.field : lvNewTextField(where, "field", 1, 8, 0, lvWidth - 3 * (LV_CONTROL + 4) - 20, 20);
    field.wordWrap = false;
    var album = lvShow.index >= 0 ? lvGallery.albums[lvShow.slides[lvShow.index].album] : null;
    var html = (album != null && album.name != "" ? album.name + "     " : "") + (lvShow.index + 1) + " / " + lvShow.slides.length;
    lvText(field, html, Math.min(lvCaptionSize, 12), "left");
    field._y = lvInfoBarTop + Math.max(0, (Math.max(lvBarHeight, LV_CONTROL) - field.textHeight - 4) / 2);
    field._visible = lvBarHeight >= 14;
}

function lvWakeControls() {
    if (lvShow == null || lvControls.previous == undefined) return;
    if (lvControlsIdle >= LV_CONTROLS_MS) trace(lvStyleName + ": controls shown");
    lvControlsIdle = 0;
}

function lvFadeControls() {
    if (lvControls.previous == undefined) return;
    var wasShown = lvControlsIdle < LV_CONTROLS_MS;
    lvControlsIdle += lvFrameMs;
    if (wasShown && lvControlsIdle >= LV_CONTROLS_MS) trace(lvStyleName + ": controls hidden");
    var target = lvControlsIdle < LV_CONTROLS_MS ? 100 : 0;
    // Quick to come, slow to go.
    if (lvControls._alpha < target) lvControls._alpha = Math.min(target, lvControls._alpha + 25);
    else if (lvControls._alpha > target) lvControls._alpha = Math.max(target, lvControls._alpha - 8);
}

function lvStep(action) {
    if (lvShow == null) return;
    if (action == "next") {
        lvShowNext(lvShow, false);
    } else if (action == "previous") {
        lvShowPrevious(lvShow);
    } else if (lvShow.ended) {
        lvUserPaused = false;
        lvShowSetPaused(lvShow, false);
    } else {
        lvUserPaused = !lvUserPaused;
        lvApplyPause();
    }
    var state = action == "pause" ? (lvUserPaused ? "paused on" : "playing from") : action + ", now";
    trace(lvStyleName + ": " + state + " slide " + (lvShow.index + 1) + "/" + lvShow.slides.length);
}

var lvKeys = {
    onKeyDown: function () {
        var code = Key.getCode();
        if (code == Key.LEFT) lvStep("previous");
        else if (code == Key.RIGHT) lvStep("next");
        else if (code == Key.SPACE) lvStep("pause");
    }
};

// After every change of slide or pause: a new album brings its card; a step back from a fade to black
// lifts it at once.
function lvCinemaChanged(show) {
    if (show.index >= 0) {
        var album = show.slides[show.index].album;
        if (album != lvAlbumShown) {
            var opening = lvAlbumShown < 0;
            lvAlbumShown = album;
            lvStartCard(album, opening);
        }
    }
    lvDrawControls();
}

// ---- start
function lvStart(gallery, mode) {
    if (gallery == null) {
        trace(lvStyleName + ": no data");
        lvShowStyleName(lvTimeline, LV_DEPTH_NAME, lvWidth, lvHeight, 0x000000, lvStyleName);
        return;
    }
    lvGallery = gallery;
    trace(lvStyleName + ": " + mode + ", " + gallery.albums.length + " albums, " + gallery.slides.length + " slides, " +
          lvParams.given + " of " + lvParams.names.length + " values given");
    if (gallery.slides.length == 0) return;
    lvShow = lvNewShow(lvTimeline, "lvShowClip", LV_DEPTH_SHOW, 0, 0, lvWidth, lvHeight, gallery.slides,
                       mode == "slideshow", {
        name: lvStyleName, fps: lvMovie.fps, speed: lvParamNumber(lvParams, "Slides.Speed", 25, 400) / 100,
        fitMode: lvScaleModeOf(lvParamChoice(lvParams, "Slides.ScaleMode")), loop: lvMovie.loop,
        pauseOnMouseOver: lvMovie.pauseOnMouseOver, videoPreview: lvMovie.videoPreview,
        link: lvMovie.link, target: lvMovie.target, drift: lvParamNumber(lvParams, "Camera.Strength", 0, 40),
        changed: lvCinemaChanged, caption: lvCinemaCaption
    });
    if (lvParamBool(lvParams, "Navigation.Show")) lvAddControls();
    var director = lvTimeline.createEmptyMovieClip("lvDirectorClip", LV_DEPTH_DIRECTOR);
    director.onEnterFrame = lvDirect;
    director.onMouseMove = lvWakeControls;
    Key.addListener(lvKeys);
    lvShowGoTo(lvShow, 0);
}

lvLoadGallery(lvTimeline, lvStart);
