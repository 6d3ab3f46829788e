#!/usr/bin/env node
'use strict';
// The Albums style at work: the cases every style shares (lib/style_kit.js), then its own: covers, an
// album's pages of thumbnails and the viewer clicked through, the breadcrumbs and keys that lead back,
// and its parameters seen. Screenshots stay in tests/e2e/out/style_albums.
//
//     node tests/e2e/style_albums.js build/bin/lumivale-cli
//
// LUMIVALE_E2E_CASE=TEXT runs the cases whose names hold TEXT. Exits 77 (a skip for ctest) when the npm
// packages, Chromium or ffmpeg are missing.

const path = require('path');

const { test: testCase, describe } = require('node:test');
const assert = require('node:assert/strict');
const kit = require('./lib/style_kit');
const { meanColour } = require('./lib/png');
const { publish, run, assertLooks, picture, white, PAGES } = kit;

const CLI = kit.start('style_albums');

// A 400 x 300 movie with the default parameters. The bar at the top is 28 high (its accent line under
// it to 30); the viewer's buttons are round, at x 327, 354 and 381 on it. With one album the movie
// opens on its thumbnails: prints 82 wide, 94 apart, four in a row from (18, 40). In the viewer a 4:3
// slide fits 360 x 270 under the bar.
const ALBUMS = {
  open: [{ at: 0.1, click: [59, 81] }],
  next: [381, 14],
  previous: [327, 14],
  pause: [354, 14],
  area: [20, 30, 360, 270],
  effects: ['fadein', 'leftin', 'heart'],
};
const print = (slot) => [59 + (slot % 4) * 94, 81 + Math.floor(slot / 4) * 94];
// Two albums: two cards 182 wide, their pictures from y 78 to 198.
const COVER = [[103, 138], [297, 138]];

const OWN_LOOKS = {
  accent: ([r, g, b]) => r > 150 && r < 210 && g > 60 && g < 110 && b > 30 && b < 90,
  paper: ([r, g, b]) => r > 235 && g > 230 && b > 220,
  slate: ([r, g, b]) => r < 50 && g < 60 && b < 70 && b > r,
  sky: ([r, g, b]) => r < 90 && g > 130 && b > 190,
};
function assertColour(name, pictureData, [x, y, look], w = 3, h = 3) {
  const colour = meanColour(pictureData, x - Math.floor(w / 2), y - Math.floor(h / 2), w, h);
  assert.ok(OWN_LOOKS[look](colour), `${name}: (${x}, ${y}) should be ${look}, is ${colour}`);
}

const navigation = (result) => result.traces.filter((line) => /: (covers|album \d|viewer|back to|at )/.test(line));

describe('Albums', { concurrency: PAGES }, () => {
  const test = kit.caseFilter(testCase);
  kit.sharedStyleCases(test, 'Albums', ALBUMS);

  // ---- covers, thumbnails and the viewer clicked through in a version 6 movie in gallery mode: a cover
  // opens its album, the first crumb leads to the covers, a print opens the viewer, the buttons and keys
  // steer, the album's crumb leads back with the last slide marked, Escape goes up a page at a time.
  test('Albums: covers, thumbnails, viewer and the way back (SWF 6, gallery mode)', async () => {
    const name = 'Albums click-through';
    const long = (file, more) => picture(file, { duration: 20, ...more });
    const swf = await publish({
      style: 'Albums', slideshow: false, movie: { version: 0, background: '#000000' },
      albums: [
        { name: 'First', description: 'One<br>Two', slides: [long('red.jpg'), long('blue.jpg', { name: white('Blue') }), long('green.jpg')] },
        { name: 'Second', slides: [long('green.jpg'), long('red.jpg')] },
      ],
    });
    // Steps count from the covers page's making: in gallery mode the XML and the covers arrive first, which a
    // busy machine has taken longer than half a second of movie time to bring.
    const PAGE = 'covers page 1/1';
    const result = await run(name, ALBUMS, swf, [
      { at: 1.0, shot: 'covers', after: PAGE },
      { at: 1.1, click: COVER[1], after: PAGE }, { at: 1.8, shot: 'second album', after: PAGE },
      { at: 1.9, click: [30, 14], after: PAGE }, { at: 2.5, shot: 'covers again', after: PAGE },
      { at: 2.6, click: COVER[0], after: PAGE }, { at: 3.2, click: print(1), after: PAGE }, { at: 4.0, shot: 'viewer', after: PAGE },
      { at: 4.1, click: 'next', after: PAGE }, { at: 4.8, shot: 'next', after: PAGE },
      { at: 4.9, click: 'previous', after: PAGE }, { at: 5.6, shot: 'previous', after: PAGE },
      { at: 5.7, key: 'ArrowRight', after: PAGE }, { at: 6.4, shot: 'right key', after: PAGE },
      { at: 6.5, key: 'Space', after: PAGE },
      { at: 6.9, click: [88, 14], after: PAGE }, { at: 7.6, shot: 'back in the album', after: PAGE },
      { at: 7.7, click: print(0), after: PAGE }, { at: 8.4, shot: 'first slide', after: PAGE },
      { at: 8.5, key: 'Escape', after: PAGE }, { at: 9.0, key: 'Escape', after: PAGE }, { at: 9.7, shot: 'escaped', after: PAGE },
    ], { viewer: false, from: 'covers page' });
    assertLooks(name, result, {
      covers: [[...COVER[0], 'red'], [...COVER[1], 'green']],
      'second album': [[...print(0), 'green'], [...print(1), 'red']],
      'covers again': [[...COVER[0], 'red']],
      viewer: [[200, 165, 'blue'], [200, 120, 'blue']],
      next: [[200, 165, 'green']],
      previous: [[200, 165, 'blue']],
      'right key': [[200, 165, 'green']],
      'back in the album': [[...print(0), 'red'], [...print(2), 'green']],
      'first slide': [[200, 165, 'red']],
      escaped: [[...COVER[0], 'red'], [...COVER[1], 'green']],
    });
    // The bar and the cards are the paper colour; the slide last seen is marked in the accent colour.
    assertColour(name, result.pictures.covers, [250, 14, 'paper']);
    assertColour(name, result.pictures.covers, [103, 240, 'paper']);
    assertColour(name, result.pictures['back in the album'], [204, 81, 'accent'], 1, 5);
    assertColour(name, result.pictures['back in the album'], [113, 81, 'paper'], 1, 5);
    assert.equal(result.metadata.swfVersion, 6);
    assert.deepEqual(navigation(result), [
      'Albums: covers page 1/1 with albums 1 to 2',
      'Albums: at Albums',
      'Albums: album 2, 2 thumbnails on page 1/1',
      'Albums: at Albums > Second',
      'Albums: back to the covers',
      'Albums: covers page 1/1 with albums 1 to 2',
      'Albums: at Albums',
      'Albums: album 1, 3 thumbnails on page 1/1',
      'Albums: at Albums > First',
      'Albums: viewer opens slide 2/3 of album 1',
      'Albums: at Albums > First > 2/3',
      'Albums: at Albums > First > 3/3',
      'Albums: at Albums > First > 2/3',
      'Albums: at Albums > First > 3/3',
      'Albums: back to album 1',
      'Albums: album 1, 3 thumbnails on page 1/1',
      'Albums: at Albums > First',
      'Albums: viewer opens slide 1/3 of album 1',
      'Albums: at Albums > First > 1/3',
      'Albums: viewer closed',
      'Albums: album 1, 3 thumbnails on page 1/1',
      'Albums: at Albums > First',
      'Albums: back to the covers',
      'Albums: covers page 1/1 with albums 1 to 2',
      'Albums: at Albums',
    ]);
  });

  // ---- an album of ten in pages, in a version 8 movie in slideshow mode: larger prints (three in a
  // row, two rows), the pager and the arrow keys turn pages, the viewer goes back to the page that holds
  // the slide last seen.
  test('Albums: pages of thumbnails (SWF 8, slideshow mode)', async () => {
    const name = 'Albums pages';
    const colours = ['red', 'blue', 'green', 'blue', 'red', 'green', 'blue', 'green', 'red', 'blue'];
    const swf = await publish({
      style: 'Albums', slideshow: true, movie: { version: 2, background: '#000000' },
      styleValues: { 'Thumbnail.Size': '100' },
      albums: [{ name: 'Ten', slides: colours.map((colour) => picture(`${colour}.jpg`, { duration: 20 })) }],
    });
    // prints 106 wide, 118 apart, from (29, 40); the pager's next button at (246, 284)
    const big = (slot) => [82 + (slot % 3) * 118, 93 + Math.floor(slot / 3) * 118];
    const result = await run(name, ALBUMS, swf, [
      { at: 0.3, shot: 'first page' },
      { at: 0.4, click: [246, 284] }, { at: 0.8, shot: 'second page' },
      { at: 0.9, key: 'ArrowLeft' }, { at: 1.3, shot: 'left key' },
      { at: 1.4, key: 'ArrowRight' }, { at: 1.6, click: big(1) }, { at: 2.4, shot: 'viewer' },
      { at: 2.5, key: 'Escape' }, { at: 3.0, shot: 'back' },
    ], { viewer: false, from: 'thumbnails on page' });
    assertLooks(name, result, {
      'first page': [[...big(0), 'red'], [...big(2), 'green'], [...big(5), 'green']],
      'second page': [[...big(0), 'blue'], [...big(1), 'green'], [...big(3), 'blue']],
      'left key': [[...big(0), 'red']],
      viewer: [[200, 165, 'green']],
      back: [[...big(0), 'blue'], [...big(1), 'green']],
    });
    assertColour(name, result.pictures.back, [big(1)[0] - 56, big(1)[1], 'accent'], 1, 5);
    assert.deepEqual(navigation(result).filter((line) => /thumbnails|viewer/.test(line)), [
      'Albums: album 1, 6 thumbnails on page 1/2',
      'Albums: album 1, 4 thumbnails on page 2/2',
      'Albums: album 1, 6 thumbnails on page 1/2',
      'Albums: album 1, 4 thumbnails on page 2/2',
      'Albums: viewer opens slide 8/10 of album 1',
      'Albums: viewer closed',
      'Albums: album 1, 4 thumbnails on page 2/2',
    ]);
  });

  // ---- the look's parameters changed, in a version 7 movie in slideshow mode: a dark bar and cards
  // with light text, a blue accent, one cover a row (so two pages of covers), the list's own name, the
  // style's own background; in the viewer no caption, no slideshow and pictures that fill.
  test('Albums: its parameters changed (SWF 7, slideshow mode)', async () => {
    const name = 'Albums parameters';
    const swf = await publish({
      style: 'Albums', slideshow: true, movie: { version: 1, background: 'transparent' },
      styleValues: {
        'Header.Title': 'Portfolio', 'Theme.Color': '0x1E2630', 'Theme.Accent': '0x2E9BE6', 'Text.Color': '0xEEEEEE',
        'Covers.Columns': '1', 'Bg.Fill': 'True', 'Bg.Color': '0x3366CC', 'Caption.Show': 'False',
        'Viewer.AutoPlay': 'False', 'Picture.ScaleMode': 'Fill',
      },
      albums: [
        { name: 'First', slides: [picture('red.jpg', { name: white('Red'), duration: 1 }), picture('blue.jpg')] },
        { name: 'Second', slides: [picture('green.jpg')] },
      ],
    });
    // One card a row: 376 wide, its picture 154 high from y 49 (the pager takes the foot).
    const result = await run(name, ALBUMS, swf, [
      { at: 0.3, shot: 'covers' },
      { at: 0.4, click: [200, 150] }, { at: 0.9, click: print(0) }, { at: 3.5, shot: 'viewer' },
    ], { viewer: false, from: 'covers page' });
    assertLooks(name, result, {
      covers: [[200, 150, 'red'], [5, 150, 'blue']],
      // filled across the whole width, held on the first slide, no caption bar
      viewer: [[10, 165, 'red'], [390, 165, 'red'], [300, 292, 'red']],
    });
    assertColour(name, result.pictures.covers, [250, 14, 'slate']);
    assertColour(name, result.pictures.covers, [200, 29, 'sky'], 5, 1);
    assertColour(name, result.pictures.covers, [236, 276, 'sky']);
    assert.deepEqual(navigation(result).slice(0, 2), ['Albums: covers page 1/2 with albums 1 to 1', 'Albums: at Portfolio']);
    assert.ok(navigation(result).includes('Albums: at Portfolio > First > 1/2'), navigation(result).join('\n'));
  });

  // ---- played on its own, without data, the style shows its name
  test('Albums: played without data', async () => {
    const program = process.env.LUMIVALE_PROGRAM_DIR || path.dirname(CLI);
    const result = await run('Albums without data', ALBUMS, path.join(program, 'style', 'Albums'),
      [{ at: 0.2, shot: 'alone' }], { viewer: false, from: 'no data' });
    assert.deepEqual(result.traces, ['Albums: no data']);
    assertColour('Albums without data', result.pictures.alone, [20, 20, 'paper']);
  });
});
