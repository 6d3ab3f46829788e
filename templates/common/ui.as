// Drawing and text helpers shared by the templates.

function lvDrawRect(clip, x, y, w, h, color, alpha) {
    clip.beginFill(color, alpha);
    clip.moveTo(x, y);
    clip.lineTo(x + w, y);
    clip.lineTo(x + w, y + h);
    clip.lineTo(x, y + h);
    clip.lineTo(x, y);
    clip.endFill();
}

function lvDrawFrame(clip, x, y, w, h, thickness, color) {
    clip.lineStyle(thickness, color, 100);
    clip.moveTo(x, y);
    clip.lineTo(x + w, y);
    clip.lineTo(x + w, y + h);
    clip.lineTo(x, y + h);
    clip.lineTo(x, y);
    clip.lineStyle();
}

function lvDrawCircle(clip, x, y, radius, color, alpha) {
    // Eight curves, each a good enough eighth of a circle.
    var control = radius / Math.cos(Math.PI / 8);
    clip.beginFill(color, alpha);
    clip.moveTo(x + radius, y);
    for (var i = 1; i <= 8; i++) {
        var angle = i * Math.PI / 4;
        var middle = angle - Math.PI / 8;
        clip.curveTo(x + Math.cos(middle) * control, y + Math.sin(middle) * control, x + Math.cos(angle) * radius,
                     y + Math.sin(angle) * radius);
    }
    clip.endFill();
}

function lvBrightness(color) {
    return 0.299 * ((color >> 16) & 255) + 0.587 * ((color >> 8) & 255) + 0.114 * (color & 255);
}

// The colour of the text in the field, as its HTML set it at the first character.
function lvTextColor(field) {
    if (field.length == 0) return field.textColor;
    var format = field.getTextFormat(0, 1);
    return format.color == undefined || format.color == null ? field.textColor : format.color;
}

// A colour for a bar under the field's text: the preferred one when it stands apart from the text's
// colour, else black under light text and white under dark text. The texts come from the project with
// colours of their own, so a style cannot know them beforehand.
function lvBackingColor(field, preferred) {
    var text = lvBrightness(lvTextColor(field));
    if (Math.abs(text - lvBrightness(preferred)) >= 100) return preferred;
    return text > 128 ? 0x000000 : 0xFFFFFF;
}

// A text field that shows HTML and takes no mouse input.
function lvNewTextField(parent, name, depth, x, y, w, h) {
    parent.createTextField(name, depth, x, y, w, h);
    var field = parent[name];
    field.selectable = false;
    field.multiline = true;
    field.wordWrap = true;
    field.html = true;
    return field;
}

// Sets the field's HTML text in a style font. fontName is the font parameter's name, under which the
// publishing program exports the embedded font; faceName its value, the family to use when no such
// font is embedded (the style played on its own, or an HTML face the embedded font does not cover).
function lvSetText(field, html, fontName, faceName, size, color, align) {
    var format = new TextFormat();
    format.size = size;
    format.color = color;
    format.align = align;
    format.font = fontName;
    field.embedFonts = true;
    field.setNewTextFormat(format);
    field.htmlText = html;
    if (field.textWidth == 0 && html != "") {
        field.embedFonts = false;
        format.font = faceName;
        field.setNewTextFormat(format);
        field.htmlText = html;
    }
    // The alignment alone is applied to the whole text; sizes and colours of the HTML stay.
    var paragraph = new TextFormat();
    paragraph.align = align;
    field.setTextFormat(paragraph);
}

// Makes the field tall enough for all of its lines (at most maxHeight) and returns its height. A text
// whose own sizes differ from the field's size can take more room than its measured height says (the
// line breaks keep the field's size), so half a line of the field's size is added.
function lvFitFieldHeight(field, maxHeight) {
    field.autoSize = "none";
    var size = field.getNewTextFormat().size;
    var height = Math.min(field.textHeight + 6 + Math.round((size > 0 ? size : 12) / 2), maxHeight);
    field._height = height;
    while (field.maxscroll > 1 && height < maxHeight) {
        height = Math.min(height + 4, maxHeight);
        field._height = height;
    }
    return height;
}

// A clip drawn by draw(clip) that calls clicked() when released.
function lvNewButton(parent, name, depth, draw, clicked) {
    var button = parent.createEmptyMovieClip(name, depth);
    draw(button);
    button.onRelease = function () {
        clicked();
    };
    return button;
}

// What a style shows when it runs without data: its background and its name.
function lvShowStyleName(timeline, depth, w, h, color, styleName) {
    var plate = timeline.createEmptyMovieClip("lvNamePlate", depth);
    lvDrawRect(plate, 0, 0, w, h, color, 100);
    var field = lvNewTextField(plate, "label", 1, 0, h / 2 - 16, w, 32);
    var brightness = ((color >> 16) & 255) + ((color >> 8) & 255) + (color & 255);
    lvSetText(field, styleName, "", "_sans", 20, brightness > 384 ? 0x333333 : 0xDDDDDD, "center");
    return plate;
}
