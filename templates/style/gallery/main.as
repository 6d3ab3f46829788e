// Style "Gallery": the thumbnails of an album in pages of a grid, album buttons above them; a click on
// a thumbnail opens the viewer, which plays the album from there as a slideshow with the slides' own
// effects and times, with previous / play-pause / next / close buttons and the arrow keys. Runs as a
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
var lvStyleName = "Gallery";
var lvParams = lvReadParams(GALLERY_PARAMS_DEFINE, ParamsValue);
var lvMovie = lvReadMovieParams(globalMovieParamXML, Stage.width, Stage.height);
// Long names: in version 6 movies names are case-insensitive, and a short "h" would be "H".
var lvWidth = lvMovie.width;
var lvHeight = lvMovie.height;

var LV_DEPTH_BACKGROUND = 1;
var LV_DEPTH_ALBUMS = 2;
var LV_DEPTH_GRID = 3;
var LV_DEPTH_PAGER = 4;
var LV_DEPTH_VIEWER = 5;
var LV_DEPTH_NAME = 6;

var lvTextColour = lvParamColor(lvParams, "Text.Color");
var lvFontSize = lvParamNumber(lvParams, "Text.FontSize", 8, 36);
var lvThumbSize = lvParamNumber(lvParams, "Thumbnail.Size", 32, 200);
var lvSpacing = lvParamNumber(lvParams, "Thumbnail.Spacing", 0, 40);
var LV_PLATE_COLOR = 0x000000;
var LV_PLATE_ALPHA = 55;

// The project's own background (a colour or the page behind a transparent movie) shows unless the style
// is asked to paint its own.
if (lvParamBool(lvParams, "Bg.Fill")) {
    var lvBackground = lvTimeline.createEmptyMovieClip("lvBackgroundClip", LV_DEPTH_BACKGROUND);
    lvDrawRect(lvBackground, 0, 0, lvWidth, lvHeight, lvParamColor(lvParams, "Bg.Color"), 100);
}

var lvGallery = null;
var lvInner = false;
var lvAlbum = 0;
var lvPage = 0;
var lvViewer = null;     // the open viewer's show, or null
var lvTracedAlbums = {};

function lvText(field, html, align) {
    lvSetText(field, html, "Text.Font", lvParamText(lvParams, "Text.Font"), lvFontSize, lvTextColour, align);
}

// A plate under a text field, in a colour that stands apart from the text's own.
function lvTextPlate(clip, field, x, y, w, h) {
    lvDrawRect(clip, x, y, w, h, lvBackingColor(field, LV_PLATE_COLOR), LV_PLATE_ALPHA);
}

// A button with a text on a plate.
function lvTextButton(parent, name, depth, x, y, w, h, html, clicked) {
    var button = lvNewButton(parent, name, depth, function (b) {}, clicked);
    button._x = x;
    button._y = y;
    var field = lvNewTextField(button, "label", 2, 0, 0, w, h);
    field.wordWrap = false;
    field.multiline = false;
    lvText(field, html, "center");
    field._y = Math.max(0, (h - field.textHeight - 4) / 2);
    var plate = button.createEmptyMovieClip("plate", 1);
    lvTextPlate(plate, field, 0, 0, w, h);
    lvDrawFrame(plate, 0, 0, w, h, 1, lvBackingColor(field, LV_PLATE_COLOR) == 0xFFFFFF ? 0x000000 : 0xFFFFFF);
    return button;
}

// ---- album buttons: the album's picture and texts, the open album marked
function lvAlbumBarHeight() {
    if (!lvParamBool(lvParams, "Album.Show") || lvGallery.albums.length < 2) return 0;
    for (var i = 0; i < lvGallery.albums.length; i++) {
        var album = lvGallery.albums[i];
        if (album.tnsrc != "" || album.description != "") return Math.max(44, 2 * lvFontSize + 16);
    }
    return lvFontSize + 12;
}

function lvShowAlbumButtons() {
    var bar = lvTimeline.createEmptyMovieClip("lvAlbums", LV_DEPTH_ALBUMS);
    var height = lvAlbumBarHeight();
    if (height == 0) return;
    var count = lvGallery.albums.length;
    var width = Math.floor((lvWidth - lvSpacing) / count) - lvSpacing;
    for (var i = 0; i < count; i++) lvAlbumButton(bar, i, lvSpacing + i * (width + lvSpacing), width, height - 8);
}

function lvAlbumButton(bar, index, x, width, height) {
    var album = lvGallery.albums[index];
    var button = lvNewButton(bar, "album" + index, index + 1, function (b) {}, function () {
        lvShowAlbum(index, 0);
    });
    button._x = x;
    button._y = 4;
    var left = 4;
    if (album.tnsrc != "" && height >= 32) {
        var size = height - 6;
        var picture = button.createEmptyMovieClip("picture", 3);
        picture._x = 3;
        picture._y = 3;
        lvPlaceMedium(picture, "box", 1, album.tnsrc, lvInner, function (box, ok) {
            if (ok) lvFitMedium(box, size, size, album.tnscalemode != "" ? album.tnscalemode : "scaletofill");
            var mask = picture.createEmptyMovieClip("mask", 2);
            lvDrawRect(mask, 0, 0, size, size, 0xFFFFFF, 100);
            box.setMask(mask);
        });
        left = size + 8;
    }
    var html = album.name != "" ? album.name : "Album " + (index + 1);
    if (album.description != "") html += "<br>" + album.description;
    var field = lvNewTextField(button, "label", 2, left, 0, width - left - 2, height);
    lvText(field, html, "left");
    field._y = Math.max(0, (height - field.textHeight - 4) / 2);
    var plate = button.createEmptyMovieClip("plate", 1);
    lvTextPlate(plate, field, 0, 0, width, height);
    if (index == lvAlbum) lvDrawFrame(plate, 0, 0, width, height, 2, lvParamColor(lvParams, "Thumbnail.BorderColor"));
    else button._alpha = 75;
}

// ---- the grid
function lvGridLayout() {
    var top = lvAlbumBarHeight() + lvSpacing;
    var pagerHeight = lvFontSize + 16;
    var cell = lvThumbSize + lvSpacing;
    var columns = Math.max(1, Math.floor((lvWidth - lvSpacing) / cell));
    var rows = Math.max(1, Math.floor((lvHeight - top - pagerHeight) / cell));
    var left = Math.max(0, (lvWidth - columns * cell + lvSpacing) / 2);
    return {top: top, left: left, columns: columns, rows: rows, cell: cell, perPage: columns * rows};
}

function lvShowAlbum(index, page) {
    lvAlbum = index;
    lvPage = page;
    lvShowAlbumButtons();
    var slides = lvGallery.albums[index].slides;
    var layout = lvGridLayout();
    var pages = Math.max(1, Math.ceil(slides.length / layout.perPage));
    var grid = lvTimeline.createEmptyMovieClip("lvGrid", LV_DEPTH_GRID);
    var first = page * layout.perPage;
    var last = Math.min(slides.length, first + layout.perPage);
    for (var i = first; i < last; i++) {
        var slot = i - first;
        lvAddThumbnail(grid, slides[i], i, layout.left + (slot % layout.columns) * layout.cell,
                       layout.top + Math.floor(slot / layout.columns) * layout.cell);
    }
    lvShowPager(pages);
    if (lvTracedAlbums[index] == undefined) {
        lvTracedAlbums[index] = true;
        trace(lvStyleName + ": album " + (index + 1) + ", " + (last - first) + " thumbnails on page 1/" + pages);
    }
}

function lvAddThumbnail(grid, slide, index, x, y) {
    var size = lvThumbSize;
    var mode = lvThumbnailMode(slide, lvScaleModeOf(lvParamChoice(lvParams, "Thumbnail.ScaleMode")));
    lvNewThumbnail(grid, "cell" + index, index * 3 + 1, x, y, size, size, slide.tnsrc, lvInner, mode, function () {
        lvOpen(index);
    }, function (cell) {
        if (lvParamBool(lvParams, "Thumbnail.Border")) lvDrawRect(cell, -3, -3, size + 6, size + 6,
                                                                    lvParamColor(lvParams, "Thumbnail.BorderColor"), 100);
    });
}

function lvShowPager(pages) {
    var pager = lvTimeline.createEmptyMovieClip("lvPager", LV_DEPTH_PAGER);
    if (pages < 2) return;
    var buttonHeight = lvFontSize + 8;
    var top = lvHeight - buttonHeight - 4;
    lvTextButton(pager, "previous", 1, lvWidth / 2 - 90, top, 40, buttonHeight, "&lt;", function () {
        lvShowAlbum(lvAlbum, (lvPage + pages - 1) % pages);
    });
    lvTextButton(pager, "next", 2, lvWidth / 2 + 50, top, 40, buttonHeight, "&gt;", function () {
        lvShowAlbum(lvAlbum, (lvPage + 1) % pages);
    });
    var count = pager.createEmptyMovieClip("count", 3);
    var field = lvNewTextField(count, "label", 2, lvWidth / 2 - 45, top, 90, buttonHeight + 4);
    lvText(field, (lvPage + 1) + " / " + pages, "center");
    lvTextPlate(count, field, lvWidth / 2 - 45, top, 90, buttonHeight);
}

// ---- the viewer
// The viewer covers the grid: its plate takes the clicks that would reach the thumbnails under it. The
// plate is a child of its own beside the show and the buttons, since a clip with a click handler would
// take the clicks of all of its children too.
function lvOpen(index) {
    lvCloseViewer();
    var slides = lvGallery.albums[lvAlbum].slides;
    var viewer = lvTimeline.createEmptyMovieClip("lvViewerClip", LV_DEPTH_VIEWER);
    var plate = viewer.createEmptyMovieClip("plate", 1);
    lvDrawRect(plate, 0, 0, lvWidth, lvHeight, lvParamColor(lvParams, "Viewer.BgColor"),
               lvParamNumber(lvParams, "Viewer.BgAlpha", 0, 100));
    plate.onRelease = function () {};
    plate.useHandCursor = false;

    var captionClip = viewer.createEmptyMovieClip("caption", 3);
    var captionField = lvNewTextField(captionClip, "field", 2, 8, 4, lvWidth - 16, 20);
    var show = lvNewShow(viewer, "show", 2, 0, 0, lvWidth, lvHeight, slides, lvInner, {
        name: lvStyleName, fps: lvMovie.fps, speed: lvParamNumber(lvParams, "Viewer.Speed", 25, 400) / 100,
        fitMode: lvScaleModeOf(lvParamChoice(lvParams, "Picture.ScaleMode")), loop: lvMovie.loop,
        pauseOnMouseOver: lvMovie.pauseOnMouseOver, videoPreview: lvMovie.videoPreview,
        link: lvMovie.link, target: lvMovie.target,
        changed: lvDrawViewerButtons,
        caption: function (show, html) {
            lvViewerCaption(captionClip, captionField, html);
        }
    });
    lvViewer = show;
    lvAddViewerButtons(viewer);
    if (!lvParamBool(lvParams, "Viewer.AutoPlay")) show.paused = true;
    trace(lvStyleName + ": viewer opens slide " + (index + 1) + "/" + slides.length + " of album " + (lvAlbum + 1));
    lvShowGoTo(show, index);
}

function lvViewerCaption(clip, field, html) {
    clip.clear();
    if (html == "") {
        clip._visible = false;
        return;
    }
    lvText(field, html, "left");
    var textHeight = lvFitFieldHeight(field, lvHeight / 3);
    lvTextPlate(clip, field, 0, 0, lvWidth, textHeight + 8);
    clip._y = lvHeight - textHeight - 8;
    clip._visible = true;
}

function lvCloseViewer() {
    if (lvViewer == null) return;
    lvShowRemove(lvViewer);
    lvViewer = null;
    lvTimeline.lvViewerClip.removeMovieClip();
}

var LV_VIEWER_BUTTON = 26;

function lvViewerButton(bar, name, depth, slot, clicked) {
    var button = lvNewButton(bar, name, depth, function (b) {}, clicked);
    button._x = slot * (LV_VIEWER_BUTTON + 4);
    return button;
}

function lvAddViewerButtons(viewer) {
    var bar = viewer.createEmptyMovieClip("buttons", 4);
    bar._x = lvWidth - 4 * (LV_VIEWER_BUTTON + 4) - 4;
    bar._y = 6;
    lvViewerButton(bar, "previous", 1, 0, function () { lvShowPrevious(lvViewer); });
    lvViewerButton(bar, "play", 2, 1, function () { lvShowSetPaused(lvViewer, !(lvViewer.paused || lvViewer.ended) ); });
    lvViewerButton(bar, "next", 3, 2, function () { lvShowNext(lvViewer, false); });
    lvViewerButton(bar, "close", 4, 3, function () { lvClose(); });
    lvDrawViewerButtons(lvViewer);
}

// Icons in the button colour on dark plates; the play button shows what a click does.
function lvDrawViewerButtons(show) {
    var bar = lvTimeline.lvViewerClip.buttons;
    if (bar == undefined || show != lvViewer) return;
    var size = LV_VIEWER_BUTTON;
    var color = lvParamColor(lvParams, "Viewer.ButtonColor");
    var names = ["previous", "play", "next", "close"];
    for (var i = 0; i < names.length; i++) {
        var b = bar[names[i]];
        b.clear();
        lvDrawRect(b, 0, 0, size, size, LV_PLATE_COLOR, LV_PLATE_ALPHA + 10);
        if (names[i] == "close") {
            b.lineStyle(3, color, 100);
            b.moveTo(8, 8); b.lineTo(size - 8, size - 8);
            b.moveTo(size - 8, 8); b.lineTo(8, size - 8);
            b.lineStyle();
            continue;
        }
        b.beginFill(color, 100);
        if (names[i] == "previous") {
            b.moveTo(17, 6); b.lineTo(17, 20); b.lineTo(7, 13); b.lineTo(17, 6);
        } else if (names[i] == "next") {
            b.moveTo(9, 6); b.lineTo(9, 20); b.lineTo(19, 13); b.lineTo(9, 6);
        } else if (show.paused || show.ended) {
            b.moveTo(9, 6); b.lineTo(9, 20); b.lineTo(20, 13); b.lineTo(9, 6);
        } else {
            b.moveTo(7, 7); b.lineTo(11, 7); b.lineTo(11, 19); b.lineTo(7, 19); b.lineTo(7, 7);
            b.moveTo(15, 7); b.lineTo(19, 7); b.lineTo(19, 19); b.lineTo(15, 19); b.lineTo(15, 7);
        }
        b.endFill();
    }
}

function lvClose() {
    if (lvViewer == null) return;
    lvCloseViewer();
    trace(lvStyleName + ": viewer closed");
}

var lvKeys = {
    onKeyDown: function () {
        if (lvViewer == null) return;
        var code = Key.getCode();
        if (code == Key.LEFT) lvShowPrevious(lvViewer);
        else if (code == Key.RIGHT) lvShowNext(lvViewer, false);
        else if (code == Key.SPACE) lvShowSetPaused(lvViewer, !(lvViewer.paused || lvViewer.ended));
        else if (code == Key.ESCAPE) lvClose();
    }
};

// ---- start
function lvStart(gallery, mode) {
    if (gallery == null) {
        trace(lvStyleName + ": no data");
        lvShowStyleName(lvTimeline, LV_DEPTH_NAME, lvWidth, lvHeight, lvParamColor(lvParams, "Bg.Color"), lvStyleName);
        return;
    }
    lvGallery = gallery;
    lvInner = mode == "slideshow";
    trace(lvStyleName + ": " + mode + ", " + gallery.albums.length + " albums, " + gallery.slides.length +
          " slides, " + lvParams.given + " of " + lvParams.names.length + " values given");
    Key.addListener(lvKeys);
    if (gallery.albums.length > 0) lvShowAlbum(0, 0);
}

lvLoadGallery(lvTimeline, lvStart);
