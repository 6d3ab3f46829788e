// Style "Albums": a gallery of albums as a photographer hands it over. It opens on a page of album
// covers, cards with the album's picture (or its first slide's), its name and its description; a cover
// opens the album's thumbnails as prints in pages of a grid, and a thumbnail opens the viewer, which
// plays the album from there with the slides' own effects and times. A bar at the top holds the way
// back as breadcrumbs ("Albums › Holidays › 3/12"), whose parts lead to the covers and to the album's
// thumbnails, and the viewer's previous / play-pause / next buttons. Arrows, space and Escape work as
// in the Gallery. Only one page is on screen at a time, so the project's background (or the page behind
// a transparent movie) shows around the cards, prints and pictures. Runs as a clip of the published
// movie, so it only uses its own timeline (never _root).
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
var lvStyleName = "Albums";
var lvParams = lvReadParams(ALBUMS_PARAMS_DEFINE, ParamsValue);
var lvMovie = lvReadMovieParams(globalMovieParamXML, Stage.width, Stage.height);
// Long names: in version 6 movies names are case-insensitive, and a short "h" would be "H".
var lvWidth = lvMovie.width;
var lvHeight = lvMovie.height;

var LV_DEPTH_BACKGROUND = 1;
var LV_DEPTH_PAGE = 2;
var LV_DEPTH_HEADER = 3;
var LV_DEPTH_NAME = 4;

var lvThemeColor = lvParamColor(lvParams, "Theme.Color");
var lvAccentColor = lvParamColor(lvParams, "Theme.Accent");
var lvTextColour = lvParamColor(lvParams, "Text.Color");
var lvFontSize = lvParamNumber(lvParams, "Text.FontSize", 8, 24);
var lvBarHeight = lvFontSize + 16;
var LV_GAP = 12;
var LV_PAGER_HEIGHT = 24;

// The project's own background (a colour or the page behind a transparent movie) shows unless the style
// is asked to paint its own.
if (lvParamBool(lvParams, "Bg.Fill")) {
    var lvBackground = lvTimeline.createEmptyMovieClip("lvBackgroundClip", LV_DEPTH_BACKGROUND);
    lvDrawRect(lvBackground, 0, 0, lvWidth, lvHeight, lvParamColor(lvParams, "Bg.Color"), 100);
}

var lvGallery = null;
var lvInner = false;
var lvPageKind = "none";   // "covers", "album" or "viewer"
var lvAlbum = 0;           // the album open, or last open
var lvLastSlide = -1;      // the slide of that album last seen in the viewer
var lvCoverPage = 0;
var lvThumbPage = 0;
var lvPageCount = 1;       // pages of the grid on screen
var lvViewer = null;       // the viewer's show while it is open

function lvText(field, html, size, color, align) {
    lvSetText(field, html, "Text.Font", lvParamText(lvParams, "Text.Font"), size, color, align);
}

// A one-line label that is as wide as its text (at most maxWidth).
function lvLabel(parent, name, depth, html, size, color, maxWidth) {
    var field = lvNewTextField(parent, name, depth, 0, 0, maxWidth, size + 8);
    field.wordWrap = false;
    field.multiline = false;
    lvText(field, html, size, color, "left");
    field._width = Math.min(maxWidth, Math.ceil(field.textWidth) + 6);
    return field;
}

// Texts on the bar are plain: an album name's own colours would vanish on it.
function lvPlain(html) {
    var text = "";
    var inTag = false;
    for (var i = 0; i < html.length; i++) {
        var c = html.charAt(i);
        if (c == "<") inTag = true;
        else if (c == ">") inTag = false;
        else if (!inTag) text += c;
    }
    return text;
}

function lvAlbumName(index) {
    var album = lvGallery.albums[index];
    return album.name != "" ? album.name : "Album " + (index + 1);
}

function lvHasCovers() {
    return lvGallery.albums.length > 1;
}

// ---- the bar: breadcrumbs at the left, a note or the viewer's buttons at the right
function lvNewHeader(note) {
    var header = lvTimeline.createEmptyMovieClip("lvHeaderClip", LV_DEPTH_HEADER);
    lvDrawRect(header, 0, 0, lvWidth, lvBarHeight, lvThemeColor, 100);
    lvDrawRect(header, 0, lvBarHeight, lvWidth, 2, lvAccentColor, 100);
    if (note != "") {
        var field = lvLabel(header, "note", 3, note, Math.max(8, lvFontSize - 1), lvTextColour, lvWidth / 3);
        field._x = lvWidth - field._width - 8;
        field._y = Math.round((lvBarHeight - field._height) / 2);
        field._alpha = 60;
    }
    return header;
}

// crumbs: [{html, clicked}] from the top down; a crumb without clicked is where the visitor is.
var lvTracedCrumbs = "";

function lvSetCrumbs(crumbs) {
    var words = [];
    for (var k = 0; k < crumbs.length; k++) words.push(lvPlain(crumbs[k].html));
    if (words.join(" > ") != lvTracedCrumbs) {
        lvTracedCrumbs = words.join(" > ");
        trace(lvStyleName + ": at " + lvTracedCrumbs);
    }
    var trail = lvTimeline.lvHeaderClip.createEmptyMovieClip("crumbs", 2);
    var x = 10;
    var room = lvWidth - (lvPageKind == "viewer" ? 100 : lvWidth / 3);
    for (var i = 0; i < crumbs.length; i++) {
        if (i > 0) {
            var mark = trail.createEmptyMovieClip("mark" + i, 2 * i);
            mark.lineStyle(1.5, lvTextColour, 45);
            var middle = lvBarHeight / 2;
            mark.moveTo(x + 3, middle - 4);
            mark.lineTo(x + 7, middle);
            mark.lineTo(x + 3, middle + 4);
            x += 14;
        }
        var crumb = crumbs[i];
        var part = trail.createEmptyMovieClip("crumb" + i, 2 * i + 1);
        var link = crumb.clicked != undefined;
        var field = lvLabel(part, "label", 2, link ? lvPlain(crumb.html) : "<b>" + lvPlain(crumb.html) + "</b>", lvFontSize,
                            link ? lvAccentColor : lvTextColour, Math.max(30, room - x));
        field._y = Math.round((lvBarHeight - field._height) / 2);
        part._x = x;
        if (link) {
            var width = field._width;
            lvDrawRect(part, 0, 0, width, lvBarHeight, lvThemeColor, 0);
            part.lvWidth = width;
            part.lvClicked = crumb.clicked;
            part.onRelease = function () {
                this.lvClicked();
            };
            part.onRollOver = function () {
                lvDrawRect(this.createEmptyMovieClip("line", 3), 2, lvBarHeight - 7, this.lvWidth - 4, 1, lvAccentColor, 100);
            };
            part.onRollOut = part.onReleaseOutside = function () {
                this.line.removeMovieClip();
            };
        }
        x += field._width;
    }
}

function lvRootCrumb() {
    return {html: lvParamText(lvParams, "Header.Title"), clicked: function () {
        trace(lvStyleName + ": back to the covers");
        lvShowCovers(Math.floor(lvAlbum / Math.max(1, lvCoverGrid().perPage)));
    }};
}

// ---- paging: a small bar at the foot with previous and next
function lvAddPager(page, pages, turn) {
    lvPageCount = pages;
    if (pages < 2) return;
    var pager = lvTimeline.lvPageClip.createEmptyMovieClip("pager", 1000);
    var width = 120;
    pager._x = Math.round((lvWidth - width) / 2);
    pager._y = lvHeight - LV_PAGER_HEIGHT - 4;
    lvDrawRect(pager, 0, 0, width, LV_PAGER_HEIGHT, lvThemeColor, 100);
    var count = lvLabel(pager, "count", 3, (page + 1) + " / " + pages, Math.max(8, lvFontSize - 1), lvTextColour, width - 50);
    count._x = Math.round((width - count._width) / 2);
    count._y = Math.round((LV_PAGER_HEIGHT - count._height) / 2);
    for (var side = -1; side <= 1; side += 2) {
        var button = lvNewButton(pager, side < 0 ? "previous" : "next", side + 5, function (b) {}, null);
        lvDrawRect(button, 0, 0, 28, LV_PAGER_HEIGHT, lvAccentColor, 100);
        button.lineStyle(2, lvThemeColor, 100);
        var tip = side < 0 ? 11 : 17;
        var back = side < 0 ? 17 : 11;
        button.moveTo(back, 6);
        button.lineTo(tip, 12);
        button.lineTo(back, 18);
        button._x = side < 0 ? 0 : width - 28;
        button.lvSide = side;
        button.onRelease = function () {
            turn((page + this.lvSide + pages) % pages);
        };
    }
}

function lvNewPage(kind) {
    if (lvViewer != null) {
        lvShowRemove(lvViewer);
        lvViewer = null;
    }
    lvPageKind = kind;
    lvPageCount = 1;
    return lvTimeline.createEmptyMovieClip("lvPageClip", LV_DEPTH_PAGE);
}

// ---- the covers: a card for each album
function lvCardText() {
    return 3 * lvFontSize + 22;
}

function lvCoverGrid() {
    var count = lvGallery.albums.length;
    var columns = Math.min(lvParamNumber(lvParams, "Covers.Columns", 1, 6), count);
    var cardWidth = Math.floor((lvWidth - LV_GAP * (columns + 1)) / columns);
    var room = lvHeight - lvBarHeight - 2 * LV_GAP;
    var pictureHeight = Math.min(Math.round(cardWidth * 0.66), room - lvCardText() - 12);
    var grid = lvGridPages(count, cardWidth, pictureHeight + lvCardText() + 6, LV_GAP, lvWidth - 2 * LV_GAP, room);
    if (grid.pages > 1) {
        pictureHeight = Math.min(pictureHeight, room - LV_PAGER_HEIGHT - lvCardText() - 12);
        grid = lvGridPages(count, cardWidth, pictureHeight + lvCardText() + 6, LV_GAP, lvWidth - 2 * LV_GAP,
                           room - LV_PAGER_HEIGHT);
    }
    grid.pictureHeight = Math.max(16, pictureHeight);
    return grid;
}

function lvShowCovers(page) {
    var clip = lvNewPage("covers");
    lvCoverPage = page;
    var albums = lvGallery.albums;
    var grid = lvCoverGrid();
    var first = page * grid.perPage;
    var last = Math.min(albums.length, first + grid.perPage);
    // A last row that is not full stands in the middle, as the full ones do.
    var lastRow = first + Math.floor((last - 1 - first) / grid.columns) * grid.columns;
    var shift = (grid.columns - (last - lastRow)) * (grid.cellW + grid.spacing) / 2;
    for (var i = first; i < last; i++) {
        var place = lvGridCell(grid, i);
        lvAddCover(clip, i, LV_GAP + place.x + (i >= lastRow ? Math.floor(shift) : 0), lvBarHeight + LV_GAP + place.y,
                   grid.cellW, grid.cellH, grid.pictureHeight);
    }
    lvAddPager(page, grid.pages, lvShowCovers);
    trace(lvStyleName + ": covers page " + (page + 1) + "/" + grid.pages + " with albums " + (first + 1) + " to " + last);
    lvNewHeader(albums.length + " albums");
    lvSetCrumbs([{html: lvParamText(lvParams, "Header.Title")}]);
}

function lvAddCover(clip, index, x, y, w, h, pictureHeight) {
    var album = lvGallery.albums[index];
    var card = clip.createEmptyMovieClip("card" + index, index + 1);
    card._x = x;
    card._y = y;
    lvDrawRect(card, 2, 3, w, h, 0x000000, 30);
    lvDrawRect(card, 0, 0, w, h, lvThemeColor, 100);
    var cover = lvAlbumCover(album);
    lvNewThumbnail(card, "cover", 2, 6, 6, w - 12, pictureHeight, cover.src, lvInner, lvThumbnailMode(cover, "scaletofill"));
    // The count on a tab in the picture's corner.
    var count = lvLabel(card, "count", 4, String(album.slides.length), Math.max(8, lvFontSize - 2), lvThemeColor, w / 2);
    var tab = card.createEmptyMovieClip("tab", 3);
    lvDrawRect(tab, 0, 0, count._width + 6, count._height - 2, lvAccentColor, 100);
    tab._x = w - 6 - count._width - 6;
    tab._y = 6;
    count._x = tab._x + 3;
    count._y = 5;

    var name = lvNewTextField(card, "name", 6, 6, pictureHeight + 9, w - 12, lvFontSize + 8);
    name.wordWrap = false;
    lvText(name, "<b>" + lvAlbumName(index) + "</b>", lvFontSize + 1, lvTextColour, "left");
    var words = lvNewTextField(card, "words", 7, 6, pictureHeight + lvFontSize + 14, w - 12, h - pictureHeight - lvFontSize - 16);
    lvText(words, album.description, Math.max(8, lvFontSize - 1), lvTextColour, "left");
    words._alpha = 75;
    // Texts with their own light colours get a dark plate.
    var plate = card.createEmptyMovieClip("plate", 1);
    lvDrawRect(plate, 4, pictureHeight + 8, w - 8, lvFontSize + 8, lvBackingColor(name, lvThemeColor), 100);
    if (album.description != "") lvDrawRect(plate, 4, pictureHeight + lvFontSize + 14, w - 8, h - pictureHeight - lvFontSize - 18,
                                            lvBackingColor(words, lvThemeColor), 100);
    card.onRelease = function () {
        lvShowAlbum(index, 0);
    };
    card.onRollOver = function () {
        lvDrawRect(this.createEmptyMovieClip("lift", 8), 0, h - 3, w, 3, lvAccentColor, 100);
    };
    card.onRollOut = card.onReleaseOutside = function () {
        this.lift.removeMovieClip();
    };
}

// ---- an album's thumbnails: prints with a border of the card colour, the one last seen marked
function lvThumbGrid(count) {
    var cell = lvParamNumber(lvParams, "Thumbnail.Size", 32, 200) + 6;
    var room = lvHeight - lvBarHeight - LV_GAP - 8;
    var grid = lvGridPages(count, cell, cell, LV_GAP, lvWidth - 16, room);
    if (grid.pages > 1) grid = lvGridPages(count, cell, cell, LV_GAP, lvWidth - 16, room - LV_PAGER_HEIGHT - 4);
    return grid;
}

function lvShowAlbum(index, page) {
    var clip = lvNewPage("album");
    if (index != lvAlbum) lvLastSlide = -1;
    lvAlbum = index;
    lvThumbPage = page;
    var slides = lvGallery.albums[index].slides;
    var grid = lvThumbGrid(slides.length);
    var size = grid.cellW - 6;
    var mode = lvScaleModeOf(lvParamChoice(lvParams, "Thumbnail.ScaleMode"));
    var first = page * grid.perPage;
    var last = Math.min(slides.length, first + grid.perPage);
    for (var i = first; i < last; i++) {
        var place = lvGridCell(grid, i);
        var print = clip.createEmptyMovieClip("print" + i, i + 1);
        // Rows start under the bar; only the columns are centred.
        print._x = 8 + place.x;
        print._y = lvBarHeight + LV_GAP + place.y - grid.top;
        // The print lifts under the mouse; the place it lies in stays where it was, so that a mouse at its
        // edge does not lose it by lifting it.
        lvDrawRect(print, 0, 0, grid.cellW + 2, grid.cellH + 3, 0x000000, 0);
        var body = print.createEmptyMovieClip("body", 1);
        lvDrawRect(body, 2, 3, grid.cellW, grid.cellH, 0x000000, 30);
        lvDrawRect(body, 0, 0, grid.cellW, grid.cellH, lvThemeColor, 100);
        lvNewSlideThumbnail(body, "picture", 1, 3, 3, size, size, slides[i], lvInner, mode, null);
        if (i == lvLastSlide) lvMarkThumbnail(body, grid.cellW, grid.cellH, true, 3, lvAccentColor);
        print.lvIndex = i;
        print.onRelease = function () {
            lvOpen(this.lvIndex);
        };
        print.onRollOver = function () {
            this.body._y = -2;
        };
        print.onRollOut = print.onReleaseOutside = function () {
            this.body._y = 0;
        };
    }
    lvAddPager(page, grid.pages, function (turned) {
        lvShowAlbum(lvAlbum, turned);
    });
    trace(lvStyleName + ": album " + (index + 1) + ", " + (last - first) + " thumbnails on page " + (page + 1) + "/" +
          grid.pages);
    lvNewHeader(slides.length + (slides.length == 1 ? " picture" : " pictures"));
    var crumbs = lvHasCovers() ? [lvRootCrumb()] : [];
    crumbs.push({html: lvAlbumName(index)});
    lvSetCrumbs(crumbs);
}

// Back from the viewer to the page of the album that holds the slide last seen.
function lvBackToAlbum() {
    lvShowAlbum(lvAlbum, Math.floor(lvLastSlide / lvThumbGrid(lvGallery.albums[lvAlbum].slides.length).perPage));
}

// ---- the viewer
function lvOpen(index) {
    var clip = lvNewPage("viewer");
    var slides = lvGallery.albums[lvAlbum].slides;
    lvLastSlide = index;
    var areaHeight = lvHeight - lvBarHeight - 2;
    var captionClip = clip.createEmptyMovieClip("caption", 3);
    var captionField = lvNewTextField(captionClip, "field", 2, 10, 4, lvWidth - 20, 20);
    lvNewHeader("");
    lvAddViewerButtons();
    var show = lvNewShow(clip, "show", 2, 0, lvBarHeight + 2, lvWidth, areaHeight, slides, lvInner, {
        name: lvStyleName, fps: lvMovie.fps, speed: lvParamNumber(lvParams, "Viewer.Speed", 25, 400) / 100,
        fitMode: lvScaleModeOf(lvParamChoice(lvParams, "Picture.ScaleMode")), loop: lvMovie.loop,
        pauseOnMouseOver: lvMovie.pauseOnMouseOver, videoPreview: lvMovie.videoPreview,
        link: lvMovie.link, target: lvMovie.target,
        changed: lvViewerChanged,
        caption: function (show, html) {
            lvViewerCaption(captionClip, captionField, html, areaHeight);
        }
    });
    lvViewer = show;
    if (!lvParamBool(lvParams, "Viewer.AutoPlay")) show.paused = true;
    trace(lvStyleName + ": viewer opens slide " + (index + 1) + "/" + slides.length + " of album " + (lvAlbum + 1));
    lvShowGoTo(show, index);
}

function lvViewerCaption(clip, field, html, areaHeight) {
    clip.clear();
    if (html == "" || !lvParamBool(lvParams, "Caption.Show")) {
        clip._visible = false;
        return;
    }
    lvText(field, html, lvFontSize, 0xFFFFFF, "left");
    var textHeight = lvFitFieldHeight(field, areaHeight / 3);
    lvDrawRect(clip, 0, 0, lvWidth, textHeight + 8, lvBackingColor(field, lvThemeColor), 80);
    clip._y = lvHeight - textHeight - 8;
    clip._visible = true;
}

function lvViewerChanged(show) {
    if (show != lvViewer) return;
    lvLastSlide = show.index;
    var crumbs = lvHasCovers() ? [lvRootCrumb()] : [];
    crumbs.push({html: lvAlbumName(lvAlbum), clicked: function () {
        trace(lvStyleName + ": back to album " + (lvAlbum + 1));
        lvBackToAlbum();
    }});
    crumbs.push({html: (show.index + 1) + "/" + show.slides.length});
    lvSetCrumbs(crumbs);
    lvDrawViewerButtons();
}

var LV_ROUND = 11;

function lvAddViewerButtons() {
    var header = lvTimeline.lvHeaderClip;
    var names = ["previous", "play", "next"];
    for (var i = 0; i < names.length; i++) {
        var button = lvNewButton(header, names[i], 10 + i, function (b) {}, null);
        button._x = lvWidth - 8 - LV_ROUND - (2 - i) * (2 * LV_ROUND + 5);
        button._y = Math.round(lvBarHeight / 2);
    }
    header.previous.onRelease = function () { lvShowPrevious(lvViewer); };
    header.play.onRelease = function () { lvTogglePlay(); };
    header.next.onRelease = function () { lvShowNext(lvViewer, false); };
}

function lvTogglePlay() {
    lvShowSetPaused(lvViewer, !(lvViewer.paused || lvViewer.ended));
}

// Round buttons in the accent colour; the middle one shows what a click does.
function lvDrawViewerButtons() {
    var header = lvTimeline.lvHeaderClip;
    var names = ["previous", "play", "next"];
    for (var i = 0; i < names.length; i++) {
        var b = header[names[i]];
        b.clear();
        lvDrawCircle(b, 0, 0, LV_ROUND, lvAccentColor, 100);
        b.beginFill(lvThemeColor, 100);
        if (names[i] == "previous") {
            b.moveTo(3, -5); b.lineTo(3, 5); b.lineTo(-5, 0); b.lineTo(3, -5);
        } else if (names[i] == "next") {
            b.moveTo(-3, -5); b.lineTo(-3, 5); b.lineTo(5, 0); b.lineTo(-3, -5);
        } else if (lvViewer.paused || lvViewer.ended) {
            b.moveTo(-3, -6); b.lineTo(-3, 6); b.lineTo(6, 0); b.lineTo(-3, -6);
        } else {
            b.endFill();
            lvDrawRect(b, -5, -5, 3.5, 10, lvThemeColor, 100);
            lvDrawRect(b, 1.5, -5, 3.5, 10, lvThemeColor, 100);
        }
        b.endFill();
    }
}

function lvCloseViewer() {
    trace(lvStyleName + ": viewer closed");
    lvBackToAlbum();
}

var lvKeys = {
    onKeyDown: function () {
        var code = Key.getCode();
        if (lvPageKind == "viewer") {
            if (code == Key.LEFT) lvShowPrevious(lvViewer);
            else if (code == Key.RIGHT) lvShowNext(lvViewer, false);
            else if (code == Key.SPACE) lvTogglePlay();
            else if (code == Key.ESCAPE) lvCloseViewer();
            return;
        }
        var step = code == Key.LEFT ? -1 : (code == Key.RIGHT ? 1 : 0);
        if (lvPageKind == "album") {
            if (step != 0 && lvPageCount > 1) lvShowAlbum(lvAlbum, (lvThumbPage + step + lvPageCount) % lvPageCount);
            else if (code == Key.ESCAPE && lvHasCovers()) lvRootCrumb().clicked();
        } else if (lvPageKind == "covers" && step != 0 && lvPageCount > 1) {
            lvShowCovers((lvCoverPage + step + lvPageCount) % lvPageCount);
        }
    }
};

// ---- start
function lvStart(gallery, mode) {
    if (gallery == null) {
        trace(lvStyleName + ": no data");
        lvShowStyleName(lvTimeline, LV_DEPTH_NAME, lvWidth, lvHeight, lvThemeColor, lvStyleName);
        return;
    }
    lvGallery = gallery;
    lvInner = mode == "slideshow";
    trace(lvStyleName + ": " + mode + ", " + gallery.albums.length + " albums, " + gallery.slides.length + " slides, " +
          lvParams.given + " of " + lvParams.names.length + " values given");
    Key.addListener(lvKeys);
    if (lvHasCovers()) lvShowCovers(0);
    else if (gallery.albums.length == 1) lvShowAlbum(0, 0);
}

lvLoadGallery(lvTimeline, lvStart);
