// Template parameters: the defaults this movie declares in its own ParamsDefine text, overridden by the
// values the publishing program injects as ParamsValue. Read once at start into a plain object:
//   { names: [...], defaults: {name: text}, values: {name: text}, choices: {name: [lower-case texts]},
//     given: how many values came from ParamsValue }

// The first element child of an XML node, or null.
function lvFirstElement(node) {
    if (node == null) return null;
    var child = node.firstChild;
    while (child != null && child.nodeType != 1) child = child.nextSibling;
    return child;
}

// The text between <name> and </name> in the values text, or null. The values text is built without
// escaping (a value may hold HTML markup or a bare "&"), so it is searched as text rather than parsed.
function lvParamsValueOf(valueText, name) {
    var open = "<" + name + ">";
    var start = valueText.indexOf(open);
    if (start < 0) return null;
    start += open.length;
    var end = valueText.indexOf("</" + name + ">", start);
    if (end < 0) return null;
    return valueText.substring(start, end);
}

function lvReadParams(defineText, valueText) {
    var params = {names: [], defaults: {}, values: {}, choices: {}, given: 0};
    var doc = new XML();
    doc.ignoreWhite = true;
    doc.parseXML(defineText);
    var root = lvFirstElement(doc);
    var hasValues = typeof valueText == "string" && valueText.length > 0;
    for (var node = lvFirstElement(root); node != null; node = node.nextSibling) {
        if (node.nodeType != 1) continue;
        var name = node.nodeName;
        var declared = node.attributes["default"];
        if (declared == undefined) declared = "";
        params.names.push(name);
        params.defaults[name] = declared;
        params.values[name] = declared;
        var selection = node.attributes.selection;
        if (selection != undefined) params.choices[name] = selection.toLowerCase().split(";");
        if (hasValues) {
            var given = lvParamsValueOf(valueText, name);
            if (given != null) {
                params.values[name] = given;
                params.given++;
            }
        }
    }
    return params;
}

function lvParamText(params, name) {
    var value = params.values[name];
    return value == undefined ? "" : String(value);
}

// An integer kept within min..max; a value that is not a number falls back to the declared default.
function lvParamNumber(params, name, min, max) {
    var number = parseInt(lvParamText(params, name), 10);
    if (isNaN(number)) number = parseInt(params.defaults[name], 10);
    if (isNaN(number)) number = min;
    if (number < min) number = min;
    if (number > max) number = max;
    return number;
}

// "0xRRGGBB" as a number; anything else falls back to the declared default, then to black.
function lvColorOf(text) {
    if (typeof text != "string" || text.length < 3) return NaN;
    var prefix = text.substr(0, 2).toLowerCase();
    if (prefix == "0x") return parseInt(text.substr(2), 16);
    if (text.charAt(0) == "#") return parseInt(text.substr(1), 16);
    return NaN;
}

function lvParamColor(params, name) {
    var color = lvColorOf(lvParamText(params, name));
    if (isNaN(color)) color = lvColorOf(params.defaults[name]);
    return isNaN(color) ? 0 : color;
}

function lvParamBool(params, name) {
    return lvParamText(params, name).toLowerCase() == "true";
}

// The chosen entry of a selection parameter in lower case; a value that is none of the choices gives
// the declared default.
function lvParamChoice(params, name) {
    var value = lvParamText(params, name).toLowerCase();
    var choices = params.choices[name];
    if (choices == undefined) return value;
    for (var i = 0; i < choices.length; i++) {
        if (choices[i] == value) return value;
    }
    return String(params.defaults[name]).toLowerCase();
}
