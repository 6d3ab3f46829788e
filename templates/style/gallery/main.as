// Style "Gallery": the thumbnails of an album in pages of a grid, album buttons above them; a click on
// a thumbnail shows the slide over the whole movie with its title, and previous / next / close buttons.
// Runs as a clip of the published movie, so it only uses its own timeline (never _root).
#include "params_define.as"
#include "../../common/params.as"
#include "../../common/gallery_data.as"
#include "../../common/media.as"
#include "../../common/ui.as"

stop();
var lvTimeline = this;
var lvStyleName = "Gallery";
var lvParams = lvReadParams(GALLERY_PARAMS_DEFINE, ParamsValue);
var lvMovie = lvReadMovieParams(globalMovieParamXML, Stage.width, Stage.height);
var W = lvMovie.width;
var H = lvMovie.height;

var LV_DEPTH_BACKGROUND = 1;
var LV_DEPTH_ALBUMS = 2;
var LV_DEPTH_GRID = 3;
var LV_DEPTH_PAGER = 4;
var LV_DEPTH_VIEWER = 5;
var LV_DEPTH_NAME = 6;

var lvBgColor = lvParamColor(lvParams, "Bg.Color");
var lvTextColor = lvParamColor(lvParams, "Text.Color");
var lvFontSize = lvParamNumber(lvParams, "Text.FontSize", 8, 36);
var lvThumbSize = lvParamNumber(lvParams, "Thumbnail.Size", 32, 200);
var lvSpacing = lvParamNumber(lvParams, "Thumbnail.Spacing", 0, 40);
var lvBackground = lvTimeline.createEmptyMovieClip("lvBackground", LV_DEPTH_BACKGROUND);
lvDrawRect(lvBackground, 0, 0, W, H, lvBgColor, 100);

var lvGallery = null;
var lvInner = false;
var lvAlbum = 0;
var lvPage = 0;
var lvViewing = -1;
var lvTracedAlbums = {};

function lvText(field, html, align) {
    lvSetText(field, html, "Text.Font", lvParamText(lvParams, "Text.Font"), lvFontSize, lvTextColor, align);
}

// A button with a text on a plate of the text colour's opposite brightness.
function lvTextButton(parent, name, depth, x, y, w, h, html, clicked) {
    var button = lvNewButton(parent, name, depth, function (b) {
        lvDrawRect(b, 0, 0, w, h, lvTextColor, 15);
        lvDrawFrame(b, 0, 0, w, h, 1, lvTextColor);
    }, clicked);
    button._x = x;
    button._y = y;
    var field = lvNewTextField(button, "label", 1, 0, 0, w, h);
    field.wordWrap = false;
    field.multiline = false;
    lvText(field, html, "center");
    field._y = Math.max(0, (h - field.textHeight - 4) / 2);
    return button;
}

// ---- album buttons
function lvAlbumBarHeight() {
    return lvParamBool(lvParams, "Album.Show") && lvGallery.albums.length > 1 ? lvFontSize + 16 : 0;
}

function lvShowAlbumButtons() {
    var bar = lvTimeline.createEmptyMovieClip("lvAlbums", LV_DEPTH_ALBUMS);
    if (lvAlbumBarHeight() == 0) return;
    var count = lvGallery.albums.length;
    var width = Math.floor((W - lvSpacing) / count) - lvSpacing;
    for (var i = 0; i < count; i++) {
        var album = lvGallery.albums[i];
        var label = album.name != "" ? album.name : "Album " + (i + 1);
        lvAlbumButton(bar, i, lvSpacing + i * (width + lvSpacing), width, label);
    }
}

function lvAlbumButton(bar, index, x, width, label) {
    var button = lvTextButton(bar, "album" + index, index + 1, x, 4, width, lvFontSize + 8, label, function () {
        lvShowAlbum(index, 0);
    });
    button._alpha = index == lvAlbum ? 100 : 60;
}

// ---- the grid
function lvGridLayout() {
    var top = lvAlbumBarHeight() + lvSpacing;
    var pagerHeight = lvFontSize + 16;
    var cell = lvThumbSize + lvSpacing;
    var columns = Math.max(1, Math.floor((W - lvSpacing) / cell));
    var rows = Math.max(1, Math.floor((H - top - pagerHeight) / cell));
    var left = Math.max(0, (W - columns * cell + lvSpacing) / 2);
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
    var cell = grid.createEmptyMovieClip("cell" + index, index * 3 + 1);
    cell._x = x;
    cell._y = y;
    if (lvParamBool(lvParams, "Thumbnail.Border")) lvDrawRect(cell, -3, -3, size + 6, size + 6,
                                                                lvParamColor(lvParams, "Thumbnail.BorderColor"), 100);
    lvDrawRect(cell, 0, 0, size, size, lvTextColor, 20);
    var mask = cell.createEmptyMovieClip("mask", 3);
    lvDrawRect(mask, 0, 0, size, size, 0xFFFFFF, 100);
    var mode = slide.tnscalemode != "" ? slide.tnscalemode : lvScaleModeOf(lvParamChoice(lvParams, "Thumbnail.ScaleMode"));
    lvPlaceMedium(cell, "picture", 2, slide.tnsrc, lvInner, function (box, ok) {
        if (ok) lvFitMedium(box, size, size, mode);
        box.setMask(mask);
    });
    cell.onRelease = function () {
        lvOpen(index);
    };
}

function lvShowPager(pages) {
    var pager = lvTimeline.createEmptyMovieClip("lvPager", LV_DEPTH_PAGER);
    if (pages < 2) return;
    var h = lvFontSize + 8;
    var y = H - h - 4;
    lvTextButton(pager, "previous", 1, W / 2 - 90, y, 40, h, "&lt;", function () {
        lvShowAlbum(lvAlbum, (lvPage + pages - 1) % pages);
    });
    lvTextButton(pager, "next", 2, W / 2 + 50, y, 40, h, "&gt;", function () {
        lvShowAlbum(lvAlbum, (lvPage + 1) % pages);
    });
    var field = lvNewTextField(pager, "count", 3, W / 2 - 45, y, 90, h + 4);
    lvText(field, (lvPage + 1) + " / " + pages, "center");
}

// ---- the viewer
function lvOpen(index) {
    var slides = lvGallery.albums[lvAlbum].slides;
    index = (index + slides.length) % slides.length;
    lvViewing = index;
    var slide = slides[index];
    var viewer = lvTimeline.createEmptyMovieClip("lvViewer", LV_DEPTH_VIEWER);
    lvDrawRect(viewer, 0, 0, W, H, lvBgColor, 100);
    // The viewer takes every click, so the grid under it cannot be used.
    viewer.onRelease = function () {};
    viewer.useHandCursor = false;
    var captionHtml = slide.description == "" ? slide.name :
                      (slide.name == "" ? slide.description : slide.name + "<br>" + slide.description);
    var captionHeight = 0;
    if (captionHtml != "") {
        var field = lvNewTextField(viewer, "caption", 3, 8, 0, W - 16, 20);
        field.autoSize = "left";
        lvText(field, captionHtml, "left");
        captionHeight = Math.min(field._height + 8, H / 3);
        field._y = H - captionHeight + 4;
    }
    var area = viewer.createEmptyMovieClip("area", 1);
    var areaMask = viewer.createEmptyMovieClip("areaMask", 2);
    lvDrawRect(areaMask, 0, 0, W, H - captionHeight, 0xFFFFFF, 100);
    area.setMask(areaMask);
    var areaHeight = H - captionHeight;
    var mode = slide.scalemode != "" ? slide.scalemode : lvScaleModeOf(lvParamChoice(lvParams, "Picture.ScaleMode"));
    lvPlaceMedium(area, "picture", 1, lvSlideSource(slide, lvInner), lvInner, function (box, ok) {
        if (ok) lvFitMedium(box, W, areaHeight, mode);
        if (lvParamBool(lvParams, "Picture.Fade")) lvFadeIn(box);
        var link = slide.link != "" ? slide.link : lvMovie.link;
        if (link != "") {
            box.onRelease = function () {
                lvOpenLink(link, slide.link != "" ? slide.target : lvMovie.target);
            };
        }
    });
    var size = 24;
    var buttons = viewer.createEmptyMovieClip("buttons", 4);
    buttons._x = W - 3 * (size + 4) - 4;
    buttons._y = 6;
    lvTextButton(buttons, "previous", 1, 0, 0, size, size, "&lt;", function () { lvOpen(lvViewing - 1); });
    lvTextButton(buttons, "next", 2, size + 4, 0, size, size, "&gt;", function () { lvOpen(lvViewing + 1); });
    lvTextButton(buttons, "close", 3, 2 * (size + 4), 0, size, size, "X", lvClose);
}

function lvFadeIn(box) {
    box._alpha = 0;
    var started = getTimer();
    box.onEnterFrame = function () {
        var p = (getTimer() - started) / 400;
        if (p >= 1) {
            this._alpha = 100;
            delete this.onEnterFrame;
        } else {
            this._alpha = p * 100;
        }
    };
}

function lvClose() {
    lvViewing = -1;
    lvTimeline.lvViewer.removeMovieClip();
}

// ---- start
function lvStart(gallery, mode) {
    if (gallery == null) {
        trace(lvStyleName + ": no data");
        lvShowStyleName(lvTimeline, LV_DEPTH_NAME, W, H, lvBgColor, lvStyleName);
        return;
    }
    lvGallery = gallery;
    lvInner = mode == "slideshow";
    trace(lvStyleName + ": " + mode + ", " + gallery.albums.length + " albums, " + gallery.slides.length +
          " slides, " + lvParams.given + " of " + lvParams.names.length + " values given");
    if (gallery.albums.length > 0) lvShowAlbum(0, 0);
}

lvLoadGallery(lvTimeline, lvStart);
