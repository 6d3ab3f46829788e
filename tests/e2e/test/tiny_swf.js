'use strict';
// Builds tiny uncompressed AVM1 movies for the harness's own tests: each frame runs a list of
// trace() texts, optionally followed by fscommand("quit") or stop(). Only what those tests need is here.

function rectBytes(widthTwips, heightTwips) {
  const values = [0, widthTwips, 0, heightTwips];
  const nbits = Math.max(...values.map((v) => v.toString(2).length)) + 1;
  const totalBits = 5 + 4 * nbits;
  const out = Buffer.alloc(Math.ceil(totalBits / 8));
  let bit = 0;
  const put = (value, count) => {
    for (let i = count - 1; i >= 0; i--, bit++) {
      if ((value >> i) & 1) out[bit >> 3] |= 0x80 >> (bit & 7);
    }
  };
  put(nbits, 5);
  for (const v of values) put(v, nbits);
  return out;
}

function tag(code, body) {
  if (body.length < 0x3f) {
    const head = Buffer.alloc(2);
    head.writeUInt16LE((code << 6) | body.length);
    return Buffer.concat([head, body]);
  }
  const head = Buffer.alloc(6);
  head.writeUInt16LE((code << 6) | 0x3f);
  head.writeUInt32LE(body.length, 2);
  return Buffer.concat([head, body]);
}

function action(code, body = Buffer.alloc(0)) {
  if (code < 0x80) return Buffer.from([code]);
  const head = Buffer.alloc(3);
  head[0] = code;
  head.writeUInt16LE(body.length, 1);
  return Buffer.concat([head, body]);
}

const cString = (text) => Buffer.concat([Buffer.from(text, 'utf8'), Buffer.from([0])]);
const pushString = (text) => action(0x96, Buffer.concat([Buffer.from([0]), cString(text)]));
const traceAction = (text) => Buffer.concat([pushString(text), action(0x26)]);
const getUrl = (url, target) => action(0x83, Buffer.concat([cString(url), cString(target)]));

// frames: array of { traces: [string], quit: bool, stop: bool }. Returns the SWF file bytes (version 8, UTF-8 strings).
function buildMovie({ frames, width = 320, height = 240, fps = 24, background = [0x33, 0x66, 0x99] }) {
  const tags = [tag(9, Buffer.from(background))];
  for (const frame of frames) {
    const actions = (frame.traces || []).map(traceAction);
    if (frame.quit) actions.push(getUrl('FSCommand:quit', ''));
    if (frame.stop) actions.push(action(0x07));
    if (actions.length) tags.push(tag(12, Buffer.concat([...actions, Buffer.from([0])])));
    tags.push(tag(1, Buffer.alloc(0)));
  }
  tags.push(tag(0, Buffer.alloc(0)));
  const rate = Buffer.alloc(4);
  rate.writeUInt16LE(Math.round(fps * 256), 0);
  rate.writeUInt16LE(frames.length, 2);
  const body = Buffer.concat([rectBytes(width * 20, height * 20), rate, ...tags]);
  const header = Buffer.alloc(8);
  header.write('FWS', 0, 'latin1');
  header[3] = 8;
  header.writeUInt32LE(8 + body.length, 4);
  return Buffer.concat([header, body]);
}

module.exports = { buildMovie };
