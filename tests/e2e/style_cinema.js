#!/usr/bin/env node
'use strict';
// The Cinema style at work: pictures over the whole movie under a camera that keeps moving, black
// letterbox bars with the caption in one of them, the albums one after another behind title cards, and
// controls that show only while the mouse moves. The shared cases (lib/style_kit.js) on three effects,
// then this style's own table. Every time is movie time; screenshots stay in tests/e2e/out/style_cinema.
//
//     node tests/e2e/style_cinema.js build/bin/lumivale-cli
//
// LUMIVALE_E2E_CASE=TEXT runs the cases whose names hold TEXT. Exits 77 (a skip for ctest) when the npm
// packages, Chromium or ffmpeg are missing.

const path = require('path');

const { test: testCase, describe } = require('node:test');
const assert = require('node:assert/strict');
const kit = require('./lib/style_kit');
const { regionDifference } = require('./lib/png');
const { publish, run, assertLooks, picture, white, media, PAGES } = kit;

kit.start('style_cinema');

// A 400 x 300 movie has bars of 36 pixels: the picture shows between them, the controls sit in the top
// one and the caption in the bottom one.
const CINEMA = {
  open: [],
  area: [0, 36, 400, 228],
  previous: [319, 18],
  pause: [349, 18],
  next: [379, 18],
  effects: ['fadeinout', 'star', 'rollleft'],
  change: {
    // The bar keeps its height whatever the caption: the picture over it, the bar black beside the text.
    'a caption of one line': { look: { caption: [[300, 250, 'red'], [300, 282, 'dark'], [200, 255, 'red']] } },
    'a caption with a line break': { look: { caption: [[300, 250, 'red'], [300, 282, 'dark'], [200, 255, 'red']] } },
    // A dark text gets a light plate in the black bar.
    'a caption in a dark colour gets a light bar': { look: { caption: [[174, 282, 'light'], [300, 282, 'dark']] } },
  },
  skip: {
    'a solid background': 'every picture covers the movie at the default scale mode: the Fit cases below show the background',
    'a transparent background': 'every picture covers the movie at the default scale mode: the Fit cases below show the background',
  },
};

// The share of the region's pixels that are light: text on the black (a text still fading in is
// lighter than `level` only in part).
function lightShare(png, x, y, w, h, level = 450) {
  let light = 0;
  for (let j = y; j < y + h; j++) {
    for (let i = x; i < x + w; i++) {
      const [r, g, b] = png.pixel(i, j);
      if (r + g + b > level) light++;
    }
  }
  return light / (w * h);
}

describe('Cinema', { concurrency: PAGES }, () => {
  const test = kit.caseFilter(testCase);
  kit.sharedStyleCases(test, 'Cinema', CINEMA);

  // ---- two albums in both modes: a title card over black opens each, the curtain rises on the album's
  // first picture, and the last seconds of an album fade to black. The card takes 3 s and the fade 1.2 s;
  // the show waits while the card shows.
  const ALBUM_CASES = [
    { slideshow: true, version: 0 },
    { slideshow: false, version: 1 },
  ];
  for (const c of ALBUM_CASES) {
    const name = `Cinema: albums behind title cards (SWF ${6 + c.version}, ${c.slideshow ? 'slideshow' : 'gallery'} mode)`;
    test(name, async () => {
      const swf = await publish({
        style: 'Cinema', slideshow: c.slideshow, movie: { version: c.version, background: '#000000' },
        styleValues: { 'Title.Text': 'Our Year' },
        albums: [
          { name: 'First', description: 'Spring', slides: [picture('red.jpg', { duration: 3, name: white('Red<br>two lines') }),
            picture('blue.jpg', { duration: 3 })] },
          { name: 'Second', slides: [picture('green.jpg', { duration: 3 })] },
        ],
      });
      const result = await run(name, CINEMA, swf, [
        { at: 1.5, shot: 'card' }, { at: 3.6, shot: 'rising' }, { at: 5, shot: 'first' },
        { at: 8.5, shot: 'fading' }, { at: 10.5, shot: 'second card' }, { at: 13.5, shot: 'second album' },
      ], { from: 'album 1/2 title card' });
      assertLooks(name, result, {
        card: [[20, 150, 'dark'], [380, 150, 'dark'], [200, 282, 'dark']],
        rising: [[200, 150, 'dimRed']],
        first: [[200, 150, 'red'], [200, 18, 'dark']],
        fading: [[200, 150, 'dimBlue']],
        'second card': [[20, 150, 'dark'], [380, 150, 'dark']],
        'second album': [[200, 150, 'green']],
      });
      // The cards' texts are light on the black; the red slide's caption is in the bottom bar.
      for (const shot of ['card', 'second card']) {
        const text = lightShare(result.pictures[shot], 100, 90, 200, 120);
        assert.ok(text > 0.01 && text < 0.4, `${name}: the ${shot} text covers ${text}`);
      }
      const caption = lightShare(result.pictures.first, 100, 264, 200, 36);
      assert.ok(caption > 0.005 && caption < 0.5, `${name}: the caption covers ${caption} of its bar`);
      assert.deepEqual(result.traces.filter((line) => / album \d/.test(line)),
        ['Cinema: album 1/2 title card', 'Cinema: album 2/2 title card']);
      assert.equal(result.metadata.swfVersion, 6 + c.version);
    });
  }

  // ---- the camera moves over a photo without a path, by the strength asked for
  const CAMERA_CASES = [
    { strength: '14', moves: true },
    { strength: '40', moves: true },
    { strength: '0', moves: false },
  ];
  for (const c of CAMERA_CASES) {
    const name = `Cinema: an automatic camera move of ${c.strength}%`;
    test(name, async () => {
      const swf = await publish({
        style: 'Cinema', slideshow: true, movie: { background: '#000000' }, styleValues: { 'Camera.Strength': c.strength },
        albums: [{ slides: [picture('quad.jpg', { duration: 4 })] }],
      });
      const result = await run(name, CINEMA, swf, [{ at: 0.3, shot: 'early' }, { at: 3, shot: 'late' }]);
      const moved = regionDifference(result.pictures.early, result.pictures.late, 20, 40, 360, 220);
      if (c.moves) assert.ok(moved > 3, `${name}: the picture changed by ${moved.toFixed(2)}`);
      else assert.ok(moved < 0.5, `${name}: the picture changed by ${moved.toFixed(2)}`);
      assertLooks(name, result, { late: [[20, 50, 'red'], [20, 250, 'blue']] });
    });
  }

  // ---- the controls: out of sight, shown by a mouse move, clicked, keys, and gone again
  test('Cinema: the controls on mouse move, and the keys (SWF 6)', async () => {
    const name = 'Cinema click-through';
    const swf = await publish({
      style: 'Cinema', slideshow: true, movie: { version: 0, background: '#000000' },
      albums: [{ slides: [picture('red.jpg', { duration: 2 }), picture('blue.jpg', { duration: 2 }), picture('green.jpg', { duration: 2 })] }],
    });
    const result = await run(name, CINEMA, swf, [
      { at: 0.3, shot: 'hidden' }, { at: 0.4, move: [200, 150] }, { at: 0.7, shot: 'shown' },
      { at: 0.8, click: 'pause' }, { at: 2.6, shot: 'paused' },
      { at: 2.7, click: 'next' }, { at: 3.1, shot: 'next' },
      { at: 3.2, key: 'ArrowRight' }, { at: 3.6, shot: 'right key' },
      { at: 3.7, click: 'previous' }, { at: 4.1, shot: 'previous' },
      { at: 4.2, key: 'Space' }, { at: 7.5, shot: 'idle' },
    ]);
    // The three buttons' shapes in the top bar's right end.
    const controls = (shot) => lightShare(result.pictures[shot], 306, 5, 86, 26);
    assert.equal(controls('hidden'), 0, `${name}: controls before the mouse moved`);
    assert.ok(controls('shown') > 0.1, `${name}: controls after the mouse moved: ${controls('shown')}`);
    assert.equal(controls('idle'), 0, `${name}: controls after the mouse stood still`);
    assertLooks(name, result, {
      hidden: [[200, 150, 'red']],
      paused: [[200, 150, 'red']],
      next: [[200, 150, 'blue']],
      'right key': [[200, 150, 'green']],
      previous: [[200, 150, 'blue']],
      idle: [[200, 150, 'green']],
    });
    assert.deepEqual(result.traces.filter((line) => /Cinema: (paused|playing|next|previous|controls)/.test(line)), [
      'Cinema: controls shown',
      'Cinema: paused on slide 1/3',
      'Cinema: next, now slide 2/3',
      'Cinema: next, now slide 3/3',
      'Cinema: previous, now slide 2/3',
      'Cinema: playing from slide 2/3',
      'Cinema: controls hidden',
    ]);
  });

  // ---- each parameter of the bars, the caption, the cards and the fit shows
  const PARAMETER_CASES = [
    { name: 'no bars', values: { 'Bars.Height': '0' }, look: [[200, 10, 'red'], [300, 292, 'red']] },
    { name: 'blue bars', values: { 'Bars.Color': '0x3050D0' }, look: [[200, 10, 'blue'], [300, 292, 'blue'], [200, 150, 'red']] },
    { name: 'the caption in the top bar', values: { 'Caption.Position': 'Top Bar' }, look: [[300, 18, 'dark']],
      caption: { top: true } },
    { name: 'the caption in the bottom bar', values: {}, look: [[300, 282, 'dark']], caption: { top: false } },
    { name: 'a named album without a card', values: { 'Title.Show': 'False' }, album: 'Named', look: [[200, 150, 'red']] },
    { name: 'a named album with its card', values: {}, album: 'Named', look: [[200, 230, 'dark'], [20, 60, 'dark']],
      card: true },
    // Fitted, a tall picture leaves the background beside it: the project's colour, or the page.
    { name: 'a fitted picture on a solid background', values: { 'Slides.ScaleMode': 'Fit' }, file: 'tall.jpg',
      background: '#3366CC', look: [[40, 150, 'blue'], [200, 150, 'green']] },
    { name: 'a fitted picture on a transparent background', values: { 'Slides.ScaleMode': 'Fit' }, file: 'tall.jpg',
      background: 'transparent', look: [[40, 150, 'light'], [200, 150, 'green']] },
  ];
  for (const c of PARAMETER_CASES) {
    const name = `Cinema: ${c.name}`;
    test(name, async () => {
      const swf = await publish({
        style: 'Cinema', slideshow: true, movie: { background: c.background || '#000000' }, styleValues: c.values,
        albums: [{ name: c.album, slides: [picture(c.file || 'red.jpg', { name: white('Red') })] }],
      });
      const result = await run(name, CINEMA, swf, [{ at: 0.5, shot: 'shown' }]);
      assertLooks(name, result, { shown: c.look });
      if (c.card) {
        // Half a second in, the card's name is still fading in.
        const text = lightShare(result.pictures.shown, 100, 120, 200, 60, 150);
        assert.ok(text > 0.01 && text < 0.4, `${name}: the card's name covers ${text}`);
      }
      if (c.caption) {
        const [inside, outside] = c.caption.top ? [0, 264] : [264, 0];
        const written = lightShare(result.pictures.shown, 150, inside, 100, 36);
        assert.ok(written > 0.005, `${name}: the caption's bar holds ${written} light pixels`);
        assert.equal(lightShare(result.pictures.shown, 150, outside, 100, 36), 0, `${name}: the other bar`);
      }
    });
  }
});
