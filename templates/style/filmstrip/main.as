// Style "Filmstrip": the slides play one after another over the picture area, each with its own effect
// and time, above (or below) a strip of film that holds the thumbnails of the album on screen. The
// current slide's frame is marked and the film winds to keep it in view; a click on a frame jumps to
// that slide. Folder tabs on the film name the albums: a click plays that album from its first slide.
// The film's left end holds play / pause and the slide count, its ends previous and next. Runs as a
// clip of the published movie, so it only uses its own timeline (never _root).
#include "params_define.as"
#include "../../common/params.as"
#include "../../common/gallery_data.as"
#include "../../common/media.as"
#include "../../common/ui.as"
#include "../../common/transitions.as"
#include "../../common/pan_zoom.as"
#include "../../common/slideshow.as"
#include "../../common/thumbnails.as"

stop();
var lvTimeline = this;
var lvStyleName = "Filmstrip";
var lvParams = lvReadParams(FILMSTRIP_PARAMS_DEFINE, ParamsValue);
var lvMovie = lvReadMovieParams(globalMovieParamXML, Stage.width, Stage.height);
// Long names: in version 6 movies names are case-insensitive, and a short "w" would be "W".
var lvWidth = lvMovie.width;
var lvHeight = lvMovie.height;

var LV_DEPTH_BACKGROUND = 1;
var LV_DEPTH_SHOW = 2;
var LV_DEPTH_CAPTION = 3;
var LV_DEPTH_TABS = 4;
var LV_DEPTH_FILM = 5;
var LV_DEPTH_NAME = 6;

var lvMarkerColor = lvParamColor(lvParams, "Strip.MarkerColor");
var lvStripColor = lvParamColor(lvParams, "Strip.Color");
var lvTextColour = lvParamColor(lvParams, "Text.Color");
var lvFontSize = lvParamNumber(lvParams, "Text.FontSize", 8, 28);
var lvFilmOnTop = lvParamChoice(lvParams, "Strip.Position") == "top";

// The film: a band of sprocket holes above and below the frames, the controls at its left end.
var lvFrameHeight = lvParamNumber(lvParams, "Strip.ThumbHeight", 24, 120);
var lvFrameWidth = Math.round(lvFrameHeight * 4 / 3);
var LV_SPROCKET_BAND = 8;
var LV_FRAME_GAP = 6;
var LV_ARROW_WIDTH = 18;
var LV_CONTROL_WIDTH = 52;
var lvFilmHeight = lvFrameHeight + 2 * LV_SPROCKET_BAND;
var lvTabHeight = lvFontSize + 12;
var lvViewLeft = LV_CONTROL_WIDTH + LV_ARROW_WIDTH;
var lvViewWidth = lvWidth - lvViewLeft - LV_ARROW_WIDTH;

// The picture area, the tab row and the film, from the top down or from the bottom up.
var lvAreaTop = lvFilmOnTop ? lvFilmHeight + lvTabHeight : 0;
var lvAreaHeight = Math.max(40, lvHeight - lvFilmHeight - lvTabHeight);
var lvTabTop = lvFilmOnTop ? lvFilmHeight : lvAreaHeight;
var lvFilmTop = lvFilmOnTop ? 0 : lvHeight - lvFilmHeight;

// The project's own background (a colour or the page behind a transparent movie) shows unless the style
// is asked to paint its own.
if (lvParamBool(lvParams, "Bg.Fill")) {
    var lvBackground = lvTimeline.createEmptyMovieClip("lvBackgroundClip", LV_DEPTH_BACKGROUND);
    lvDrawRect(lvBackground, 0, 0, lvWidth, lvHeight, lvParamColor(lvParams, "Bg.Color"), 100);
}

var lvGallery = null;
var lvShow = null;
var lvFilmAlbum = -1;     // the album whose frames are on the film
var lvFilmOffset = 0;     // where the frames are wound to, and where they are going
var lvFilmTarget = 0;

function lvText(field, html, size, align) {
    lvSetText(field, html, "Text.Font", lvParamText(lvParams, "Text.Font"), size, lvTextColour, align);
}

function lvAlbumTitle(index) {
    var album = lvGallery.albums[index];
    return album.name != "" ? album.name : "Album " + (index + 1);
}

// ---- caption: over the foot of the picture, on a bar with a mark in the marker colour
var lvCaption = lvTimeline.createEmptyMovieClip("lvCaptionClip", LV_DEPTH_CAPTION);
var lvCaptionField = lvNewTextField(lvCaption, "field", 2, 14, 4, lvWidth - 24, 20);
lvCaption._visible = false;

function lvCaptionText(html) {
    lvCaption.clear();
    if (html == "" || !lvParamBool(lvParams, "Caption.Show")) {
        lvCaption._visible = false;
        return;
    }
    lvText(lvCaptionField, html, lvFontSize, "left");
    var barHeight = lvFitFieldHeight(lvCaptionField, lvAreaHeight / 2 - 8) + 8;
    lvDrawRect(lvCaption, 0, 0, lvWidth, barHeight, lvBackingColor(lvCaptionField, 0x000000), 72);
    lvDrawRect(lvCaption, 0, 0, 4, barHeight, lvMarkerColor, 100);
    lvCaption._y = lvAreaTop + lvAreaHeight - barHeight;
    lvCaption._visible = true;
}

// ---- tabs: a folder tab for each album, standing on the film; the album on screen joins the film
function lvDrawTab(clip, w, h, color, alpha) {
    var top = lvFilmOnTop ? h : 0;
    var foot = lvFilmOnTop ? 0 : h;
    var lip = lvFilmOnTop ? -2 : 2;
    clip.beginFill(color, alpha);
    clip.moveTo(0, foot);
    clip.lineTo(6, top + lip);
    clip.lineTo(w - 6, top + lip);
    clip.lineTo(w, foot);
    clip.lineTo(0, foot);
    clip.endFill();
}

function lvShowTabs() {
    var row = lvTimeline.createEmptyMovieClip("lvTabRow", LV_DEPTH_TABS);
    row._y = lvTabTop;
    var left = 0;
    var title = lvParamText(lvParams, "Title.Text");
    if (title != "") {
        var label = row.createEmptyMovieClip("title", 1);
        var field = lvNewTextField(label, "field", 2, 8, 0, lvWidth / 2, lvTabHeight);
        field.wordWrap = false;
        field.multiline = false;
        lvText(field, "<b>" + title + "</b>", lvFontSize + 1, "left");
        var width = Math.min(Math.round(field.textWidth) + 20, Math.round(lvWidth / 2));
        field._width = width - 12;
        field._y = Math.round((lvTabHeight - field.textHeight - 4) / 2);
        lvDrawRect(label, 0, 0, width, lvTabHeight, lvBackingColor(field, lvStripColor), 100);
        lvDrawRect(label, width - 3, 4, 3, lvTabHeight - 8, lvMarkerColor, 100);
        left = width + 6;
    }
    var tabs = [];
    var wanted = 0;
    for (var i = 0; i < lvGallery.albums.length; i++) {
        if (lvGallery.albums[i].slides.length == 0) continue;
        var tab = lvNewButton(row, "tab" + i, 10 + i, function (b) {}, null);
        var text = lvNewTextField(tab, "label", 2, 8, 0, lvWidth, lvTabHeight);
        text.wordWrap = false;
        text.multiline = false;
        lvText(text, lvAlbumTitle(i), lvFontSize, "center");
        tab.lvAlbumIndex = i;
        tab.lvWanted = Math.max(56, Math.round(text.textWidth) + 28);
        wanted += tab.lvWanted + 2;
        tabs.push(tab);
    }
    // Tabs that do not fit side by side share the row alike.
    var room = lvWidth - left;
    var squeeze = wanted > room ? (room - 2 * tabs.length) / (wanted - 2 * tabs.length) : 1;
    for (var j = 0; j < tabs.length; j++) {
        var button = tabs[j];
        var tabWidth = Math.floor(button.lvWanted * squeeze);
        button._x = left;
        button.label._width = tabWidth - 16;
        button.label._y = Math.round((lvTabHeight - button.label.textHeight - 4) / 2) + (lvFilmOnTop ? -1 : 1);
        button.lvWidth = tabWidth;
        button.onRelease = function () {
            lvPlayAlbum(this.lvAlbumIndex);
        };
        left += tabWidth + 2;
    }
    lvMarkTab();
}

function lvMarkTab() {
    var row = lvTimeline.lvTabRow;
    var current = lvShowSlide(lvShow);
    for (var i = 0; i < lvGallery.albums.length; i++) {
        var tab = row["tab" + i];
        if (tab == undefined) continue;
        var open = current != null && current.album == i;
        tab.clear();
        lvDrawTab(tab, tab.lvWidth, lvTabHeight, lvStripColor, open ? 100 : 62);
        if (open) lvDrawRect(tab, 7, lvFilmOnTop ? lvTabHeight - 5 : 2, tab.lvWidth - 14, 3, lvMarkerColor, 100);
        tab.label._alpha = open ? 100 : 70;
    }
}

// Plays the album from its first slide, from wherever the show was and whether it was paused or not.
function lvPlayAlbum(index) {
    var first = lvGallery.albums[index].slides[0];
    trace(lvStyleName + ": tab " + (index + 1) + " plays album " + (index + 1) + " from slide " + (first.index + 1) +
          "/" + lvGallery.slides.length);
    lvShow.paused = false;
    lvShow.rounds = 0;
    lvShowGoTo(lvShow, first.index);
}

// ---- the film
function lvShowFilm() {
    var film = lvTimeline.createEmptyMovieClip("lvFilmClip", LV_DEPTH_FILM);
    film._y = lvFilmTop;
    lvDrawRect(film, 0, 0, lvWidth, lvFilmHeight, lvStripColor, 100);
    // The control end is a shade off the film, as a leader before the first frame.
    lvDrawRect(film, 0, 0, LV_CONTROL_WIDTH, lvFilmHeight, lvBrightness(lvStripColor) < 128 ? 0xFFFFFF : 0x000000, 8);
    if (lvParamBool(lvParams, "Strip.Sprockets")) {
        var holes = film.createEmptyMovieClip("holes", 1);
        for (var x = lvViewLeft + 4; x < lvWidth - LV_ARROW_WIDTH - 6; x += 13) {
            lvDrawRect(holes, x, 2, 6, 4, 0xFFFFFF, 30);
            lvDrawRect(holes, x, lvFilmHeight - 6, 6, 4, 0xFFFFFF, 30);
        }
    }
    var frames = film.createEmptyMovieClip("frames", 2);
    frames._x = lvViewLeft;
    frames._y = LV_SPROCKET_BAND;
    var view = film.createEmptyMovieClip("view", 3);
    // The marker frame stands out of the frame a little: the window leaves room for it.
    lvDrawRect(view, lvViewLeft, LV_SPROCKET_BAND - 3, lvViewWidth, lvFrameHeight + 6, 0xFFFFFF, 100);
    frames.setMask(view);

    lvFilmButton(film, "previous", 4, LV_CONTROL_WIDTH, -1, function () { lvShowPrevious(lvShow); });
    lvFilmButton(film, "next", 5, lvWidth - LV_ARROW_WIDTH, 1, function () { lvShowNext(lvShow, false); });
    var play = lvNewButton(film, "play", 6, function (b) {}, function () {
        var paused = !(lvShow.paused || lvShow.ended);
        trace(lvStyleName + ": " + (paused ? "paused at" : "plays from") + " slide " + (lvShow.index + 1) + "/" +
              lvShow.slides.length);
        lvShowSetPaused(lvShow, paused);
    });
    play._x = LV_CONTROL_WIDTH / 2;
    var counted = lvFilmHeight >= 52;
    play._y = counted ? Math.round(lvFilmHeight / 2) - 7 : Math.round(lvFilmHeight / 2);
    if (counted) {
        var count = lvNewTextField(film, "count", 7, 0, play._y + 14, LV_CONTROL_WIDTH, lvFontSize + 6);
        count.wordWrap = false;
    }
    film.onEnterFrame = function () {
        if (Math.abs(lvFilmTarget - lvFilmOffset) < 0.5) lvFilmOffset = lvFilmTarget;
        else lvFilmOffset += (lvFilmTarget - lvFilmOffset) * 0.25;
        this.frames._x = lvViewLeft + Math.round(lvFilmOffset);
    };
}

// An end of the film: a chevron pointing the way it winds.
function lvFilmButton(film, name, depth, x, side, clicked) {
    var button = lvNewButton(film, name, depth, function (b) {
        lvDrawRect(b, 0, 0, LV_ARROW_WIDTH, lvFilmHeight, 0x000000, 1);
        var middle = lvFilmHeight / 2;
        var tip = side > 0 ? 12 : 6;
        var back = side > 0 ? 6 : 12;
        b.lineStyle(3, lvTextColour, 80);
        b.moveTo(back, middle - 7);
        b.lineTo(tip, middle);
        b.lineTo(back, middle + 7);
        b.lineStyle();
    }, clicked);
    button._x = x;
    return button;
}

// The play button shows what a click does: play while paused or stopped at the end, else pause.
function lvDrawPlay() {
    var b = lvTimeline.lvFilmClip.play;
    var radius = Math.min(14, Math.floor(lvFilmHeight / 2) - 4);
    var unit = radius / 14;
    b.clear();
    lvDrawCircle(b, 0, 0, radius, lvMarkerColor, 100);
    b.beginFill(lvStripColor, 100);
    if (lvShow.paused || lvShow.ended) {
        b.moveTo(-4 * unit, -7 * unit); b.lineTo(7 * unit, 0); b.lineTo(-4 * unit, 7 * unit); b.lineTo(-4 * unit, -7 * unit);
    } else {
        lvDrawRect(b, -6 * unit, -6 * unit, 4 * unit, 12 * unit, lvStripColor, 100);
        lvDrawRect(b, 2 * unit, -6 * unit, 4 * unit, 12 * unit, lvStripColor, 100);
    }
    b.endFill();
}

// The frames of the album on screen, one a thumbnail.
function lvLoadFilm(albumIndex) {
    lvFilmAlbum = albumIndex;
    var frames = lvTimeline.lvFilmClip.frames;
    var slides = lvGallery.albums[albumIndex].slides;
    for (var old in frames) {
        if (typeof frames[old] == "movieclip") frames[old].removeMovieClip();
    }
    var mode = "scaletofill";
    for (var i = 0; i < slides.length; i++) {
        var cell = lvNewSlideThumbnail(frames, "frame" + i, i + 1, i * (lvFrameWidth + LV_FRAME_GAP), 0, lvFrameWidth,
                                       lvFrameHeight, slides[i], lvInner(), mode, null);
        cell.lvSlide = slides[i];
        cell.onRelease = function () {
            var slide = this.lvSlide;
            trace(lvStyleName + ": frame " + (slide.index - lvGallery.albums[slide.album].slides[0].index + 1) + " of album " +
                  (slide.album + 1) + " shows slide " + (slide.index + 1) + "/" + lvGallery.slides.length);
            lvShowGoTo(lvShow, slide.index);
        };
        cell.onRollOver = function () {
            this._alpha = 100;
        };
        cell.onRollOut = cell.onReleaseOutside = function () {
            lvMarkFilm();
        };
    }
    trace(lvStyleName + ": film of album " + (albumIndex + 1) + ", " + slides.length + " frames");
}

var lvMode = "none";
function lvInner() {
    return lvMode == "slideshow";
}

// Marks the current slide's frame, dims the others and winds the film so that the frame is in the middle
// of the window when it can be (the film does not run past its ends).
function lvMarkFilm() {
    var slide = lvShowSlide(lvShow);
    if (slide == null) return;
    if (slide.album != lvFilmAlbum) lvLoadFilm(slide.album);
    var album = lvGallery.albums[slide.album];
    var first = album.slides[0].index;
    var frames = lvTimeline.lvFilmClip.frames;
    for (var i = 0; i < album.slides.length; i++) {
        var cell = frames["frame" + i];
        var current = first + i == slide.index;
        lvMarkThumbnail(cell, lvFrameWidth, lvFrameHeight, current, 3, lvMarkerColor);
        cell._alpha = current ? 100 : 60;
    }
    var step = lvFrameWidth + LV_FRAME_GAP;
    var length = album.slides.length * step - LV_FRAME_GAP;
    var wanted = lvViewWidth / 2 - ((slide.index - first) * step + lvFrameWidth / 2);
    lvFilmTarget = Math.round(Math.max(Math.min(wanted, 3), Math.min(3, lvViewWidth - length - 3)));
    var count = lvTimeline.lvFilmClip.count;
    if (count != undefined) lvText(count, (slide.index - first + 1) + "/" + album.slides.length, Math.max(8, lvFontSize - 2),
                                   "center");
}

function lvChanged(show) {
    lvMarkFilm();
    lvMarkTab();
    lvDrawPlay();
}

var lvKeys = {
    onKeyDown: function () {
        if (lvShow == null) return;
        var code = Key.getCode();
        if (code == Key.LEFT) lvShowPrevious(lvShow);
        else if (code == Key.RIGHT) lvShowNext(lvShow, false);
        else if (code == Key.SPACE) lvShowSetPaused(lvShow, !(lvShow.paused || lvShow.ended));
    }
};

// ---- start
function lvStart(gallery, mode) {
    if (gallery == null) {
        trace(lvStyleName + ": no data");
        lvShowStyleName(lvTimeline, LV_DEPTH_NAME, lvWidth, lvHeight, lvStripColor, lvStyleName);
        return;
    }
    lvGallery = gallery;
    lvMode = mode;
    trace(lvStyleName + ": " + mode + ", " + gallery.albums.length + " albums, " + gallery.slides.length + " slides, " +
          lvParams.given + " of " + lvParams.names.length + " values given");
    if (gallery.slides.length == 0) return;
    lvShow = lvNewShow(lvTimeline, "lvShowClip", LV_DEPTH_SHOW, 0, lvAreaTop, lvWidth, lvAreaHeight, gallery.slides,
                       mode == "slideshow", {
        name: lvStyleName, fps: lvMovie.fps, speed: lvParamNumber(lvParams, "Slides.Speed", 25, 400) / 100,
        fitMode: lvScaleModeOf(lvParamChoice(lvParams, "Slides.ScaleMode")), loop: lvMovie.loop,
        pauseOnMouseOver: lvMovie.pauseOnMouseOver, videoPreview: lvMovie.videoPreview,
        link: lvMovie.link, target: lvMovie.target,
        changed: lvChanged,
        caption: function (show, html) {
            lvCaptionText(html);
        }
    });
    lvShowFilm();
    lvShowTabs();
    Key.addListener(lvKeys);
    lvShowGoTo(lvShow, 0);
}

lvLoadGallery(lvTimeline, lvStart);
