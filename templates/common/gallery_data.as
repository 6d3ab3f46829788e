// The two documents the publishing program gives a style: the movie parameters (size, loop, movie link)
// and the gallery (albums and their slides). Both become plain objects so the style never walks XML.

function lvAttr(node, name) {
    var value = node.attributes[name];
    return value == undefined ? "" : String(value);
}

function lvAttrNumber(node, name, fallback) {
    var value = parseFloat(lvAttr(node, name));
    return isNaN(value) ? fallback : value;
}

// Size, playback switches and the movie link; the given size when the text is missing or unreadable.
function lvReadMovieParams(text, width, height) {
    var movie = {width: width, height: height, fps: 24, videoPreview: false, pauseOnMouseOver: false,
                 loop: -1, link: "", target: ""};
    if (typeof text != "string" || text.length == 0) return movie;
    var doc = new XML();
    doc.ignoreWhite = true;
    doc.parseXML(text);
    var node = lvFirstElement(doc);
    if (node == null || node.nodeName != "movie") return movie;
    var w = lvAttrNumber(node, "width", 0);
    var h = lvAttrNumber(node, "height", 0);
    if (w > 0 && h > 0) {
        movie.width = w;
        movie.height = h;
    }
    movie.fps = lvAttrNumber(node, "fps", 24);
    movie.videoPreview = lvAttr(node, "videopreview").toLowerCase() == "true";
    movie.pauseOnMouseOver = lvAttr(node, "pauseonmouseover").toLowerCase() == "true";
    movie.loop = lvAttrNumber(node, "loop", -1);
    movie.link = lvAttr(node, "link");
    movie.target = lvAttr(node, "target");
    return movie;
}

function lvReadSlide(node, albumIndex) {
    var slide = {album: albumIndex, type: lvAttr(node, "type"), src: lvAttr(node, "src"),
                 tnsrc: lvAttr(node, "tnsrc"), previewsrc: lvAttr(node, "previewsrc"),
                 effect: lvAttr(node, "effect").toLowerCase(), duration: lvAttrNumber(node, "duration", 4),
                 speed: lvAttrNumber(node, "effectspeed", 3), scalemode: lvAttr(node, "scalemode"),
                 tnscalemode: lvAttr(node, "tnscalemode"), name: lvAttr(node, "name"),
                 description: lvAttr(node, "description"), link: lvAttr(node, "link"),
                 target: lvAttr(node, "target"), imagezoom: lvAttrNumber(node, "imagezoom", 100),
                 imagewidth: lvAttrNumber(node, "imagewidth", 0), points: []};
    for (var child = lvFirstElement(node); child != null; child = child.nextSibling) {
        if (child.nodeName != "panzoompoint") continue;
        slide.points.push({x: lvAttrNumber(child, "x", 0), y: lvAttrNumber(child, "y", 0),
                           alpha: lvAttrNumber(child, "alpha", 100), scale: lvAttrNumber(child, "scale", 100),
                           pause: lvAttrNumber(child, "pausetime", 1), move: lvAttrNumber(child, "movetime", 3),
                           text: lvAttr(child, "text"), link: lvAttr(child, "link"),
                           target: lvAttr(child, "target")});
    }
    return slide;
}

// { albums: [{name, description, tnsrc, tnscalemode, slides: [...]}], slides: every slide in order }
function lvReadGallery(doc) {
    var gallery = {albums: [], slides: []};
    var root = lvFirstElement(doc);
    if (root == null || root.nodeName != "gallery") return gallery;
    for (var node = lvFirstElement(root); node != null; node = node.nextSibling) {
        if (node.nodeName != "album") continue;
        var album = {name: lvAttr(node, "name"), description: lvAttr(node, "description"),
                     tnsrc: lvAttr(node, "tnsrc"), tnscalemode: lvAttr(node, "tnscalemode"), slides: []};
        var albumIndex = gallery.albums.length;
        for (var child = lvFirstElement(node); child != null; child = child.nextSibling) {
            if (child.nodeName != "slide") continue;
            var slide = lvReadSlide(child, albumIndex);
            slide.index = gallery.slides.length;
            album.slides.push(slide);
            gallery.slides.push(slide);
        }
        gallery.albums.push(album);
    }
    return gallery;
}

// The gallery file published beside the movie: the movie's own address with ".xml" for its extension.
function lvGalleryFileUrl(movieUrl) {
    var url = String(movieUrl);
    var cut = url.indexOf("?");
    if (cut >= 0) url = url.substring(0, cut);
    cut = url.indexOf("#");
    if (cut >= 0) url = url.substring(0, cut);
    var dot = url.lastIndexOf(".");
    if (dot > url.lastIndexOf("/")) url = url.substring(0, dot);
    return url + ".xml";
}

// Hands done(gallery, mode) the albums: mode "slideshow" when the program put the gallery into the movie
// (media are exported symbols), "gallery" when it was loaded from the file beside the movie (media are
// files), or done(null, "none") when the movie runs without data (played on its own).
function lvLoadGallery(timeline, done) {
    var inner = timeline.globalInnerXML;
    if (typeof inner != "boolean") {
        done(null, "none");
    } else if (inner) {
        var doc = new XML();
        doc.ignoreWhite = true;
        var text = timeline.globalXMLListString;
        doc.parseXML(typeof text == "string" ? text : "");
        done(lvReadGallery(doc), "slideshow");
    } else {
        var file = new XML();
        file.ignoreWhite = true;
        file.onLoad = function (ok) {
            done(ok ? lvReadGallery(this) : null, ok ? "gallery" : "none");
        };
        file.load(lvGalleryFileUrl(timeline._url));
    }
}

// Links that run script in the page are not followed (a clickTAG comes from the page's address).
function lvSafeLink(link) {
    var lower = String(link).toLowerCase();
    while (lower.charAt(0) == " ") lower = lower.substr(1);
    var colon = lower.indexOf(":");
    if (colon < 0) return true;
    var scheme = lower.substring(0, colon);
    return scheme != "javascript" && scheme != "vbscript" && scheme != "asfunction" && scheme != "data";
}

// Opens a slide's link; "_level0.clickTAG" (or any "_levelN." path) names a variable holding the address.
function lvOpenLink(link, target) {
    if (link == undefined || link == "") return;
    var address = link;
    if (link.substr(0, 6) == "_level") address = eval(link);
    if (address == undefined || address == "" || !lvSafeLink(address)) return;
    getURL(address, target == "" ? "_self" : target);
}
