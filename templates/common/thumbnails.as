// Thumbnails for the styles that show them: a cell with a slide's or an album's thumbnail cropped to its
// size, a marker around the current one, a badge on video slides, and cells laid out in pages of a grid.
// Needs ui.as and media.as.

var LV_DEPTH_THUMB_PICTURE = 2;
var LV_DEPTH_THUMB_MASK = 3;
var LV_DEPTH_THUMB_BADGE = 4;
var LV_DEPTH_THUMB_MARKER = 5;

// The fit for a thumbnail: the one the user set for the slide or album, else the style's.
function lvThumbnailMode(item, fallback) {
    return item.tnscalemode != undefined && item.tnscalemode != "" ? item.tnscalemode : fallback;
}

// parent[name] at (x, y): a w x h cell that shows the picture at source fitted by mode and cropped to
// the cell, on a grey plate that shows until the picture arrives (and stays when it never does).
// clicked() runs on release. The picture is the cell's child "picture"; the cell's own drawing lies
// under it: drawUnder(cell), when given, draws there first (a border or a shadow), under the plate.
function lvNewThumbnail(parent, name, depth, x, y, w, h, source, inner, mode, clicked, drawUnder) {
    var cell = parent.createEmptyMovieClip(name, depth);
    cell._x = x;
    cell._y = y;
    if (drawUnder != undefined) drawUnder(cell);
    lvDrawRect(cell, 0, 0, w, h, 0x808080, 40);
    var mask = cell.createEmptyMovieClip("mask", LV_DEPTH_THUMB_MASK);
    lvDrawRect(mask, 0, 0, w, h, 0xFFFFFF, 100);
    lvPlaceMedium(cell, "picture", LV_DEPTH_THUMB_PICTURE, source, inner, function (box, ok) {
        if (ok) lvFitMedium(box, w, h, mode);
        box.setMask(mask);
    });
    if (clicked != undefined) {
        cell.onRelease = function () {
            clicked();
        };
    }
    return cell;
}

// The thumbnail of a slide in a cell; a video gets a play badge in its corner.
function lvNewSlideThumbnail(parent, name, depth, x, y, w, h, slide, inner, fallbackMode, clicked) {
    var cell = lvNewThumbnail(parent, name, depth, x, y, w, h, slide.tnsrc, inner, lvThumbnailMode(slide, fallbackMode),
                              clicked);
    if (slide.type == "flv") {
        var badge = cell.createEmptyMovieClip("badge", LV_DEPTH_THUMB_BADGE);
        var size = Math.max(8, Math.min(18, Math.round(Math.min(w, h) / 3)));
        lvDrawCircle(badge, size / 2, size / 2, size / 2, 0x000000, 60);
        badge.beginFill(0xFFFFFF, 100);
        badge.moveTo(size * 0.38, size * 0.27);
        badge.lineTo(size * 0.75, size * 0.5);
        badge.lineTo(size * 0.38, size * 0.73);
        badge.lineTo(size * 0.38, size * 0.27);
        badge.endFill();
        badge._x = 3;
        badge._y = h - size - 3;
    }
    return cell;
}

// The picture that stands for an album, {src, mode}: its own, else its first slide's thumbnail.
function lvAlbumCover(album) {
    if (album.tnsrc != "") return {src: album.tnsrc, mode: album.tnscalemode};
    if (album.slides.length > 0) return {src: album.slides[0].tnsrc, mode: album.slides[0].tnscalemode};
    return {src: "", mode: ""};
}

// A frame of the given thickness just outside a w x h cell, or none.
function lvMarkThumbnail(cell, w, h, marked, thickness, color) {
    var marker = cell.createEmptyMovieClip("marker", LV_DEPTH_THUMB_MARKER);
    if (!marked) return;
    // Four bars rather than a line, so that the corners are square at any thickness.
    lvDrawRect(marker, -thickness, -thickness, w + 2 * thickness, thickness, color, 100);
    lvDrawRect(marker, -thickness, h, w + 2 * thickness, thickness, color, 100);
    lvDrawRect(marker, -thickness, 0, thickness, h, color, 100);
    lvDrawRect(marker, w, 0, thickness, h, color, 100);
}

// Cells of cellW x cellH, spacing apart, in an areaW x areaH area: the columns and rows that fit, the
// pages that count cells take, and the offset that centres a full row and column in the area.
function lvGridPages(count, cellW, cellH, spacing, areaW, areaH) {
    var columns = Math.max(1, Math.floor((areaW + spacing) / (cellW + spacing)));
    var rows = Math.max(1, Math.floor((areaH + spacing) / (cellH + spacing)));
    var grid = {count: count, columns: columns, rows: rows, perPage: columns * rows, cellW: cellW, cellH: cellH,
                spacing: spacing};
    grid.pages = Math.max(1, Math.ceil(count / grid.perPage));
    grid.left = Math.max(0, Math.floor((areaW - columns * (cellW + spacing) + spacing) / 2));
    grid.top = Math.max(0, Math.floor((areaH - rows * (cellH + spacing) + spacing) / 2));
    return grid;
}

// Where the cell of item index lies in its page, and which page that is.
function lvGridCell(grid, index) {
    var slot = index % grid.perPage;
    return {page: Math.floor(index / grid.perPage),
            x: grid.left + (slot % grid.columns) * (grid.cellW + grid.spacing),
            y: grid.top + Math.floor(slot / grid.columns) * (grid.cellH + grid.spacing)};
}
