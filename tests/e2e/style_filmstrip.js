#!/usr/bin/env node
'use strict';
// The Filmstrip style at work: the cases every style shares (lib/style_kit.js), then its own: the film
// follows the show and winds to keep the current frame in view, frames and tabs jump, the buttons and
// keys steer, and its parameters show. Screenshots stay in tests/e2e/out/style_filmstrip.
//
//     node tests/e2e/style_filmstrip.js build/bin/lumivale-cli
//
// LUMIVALE_E2E_CASE=TEXT runs the cases whose names hold TEXT. Exits 77 (a skip for ctest) when the npm
// packages, Chromium or ffmpeg are missing.

const path = require('path');

const { test: testCase, describe } = require('node:test');
const assert = require('node:assert/strict');
const kit = require('./lib/style_kit');
const { meanColour } = require('./lib/png');
const { publish, run, assertLooks, picture, white, PAGES } = kit;

const CLI = kit.start('style_filmstrip');

// A 400 x 300 movie with the default parameters: the picture area over the top 216 pixels (a 4:3 slide
// fits it 288 wide in the middle), the tab row under it (216 to 240), the film at the foot (240 to 300)
// with play / pause at its left end, previous beside it and next at its right end. Frames are 59 x 44,
// 65 apart, from x = 70 in a window 312 wide.
const FILMSTRIP = {
  open: [],
  next: [390, 270],
  previous: [61, 270],
  pause: [26, 263],
  area: [56, 0, 288, 216],
  effects: ['fadein', 'leftin', 'heart'],
  // The caption bar keeps its own height in the smaller picture area.
  change: {
    'a caption of one line': { look: { caption: [[300, 170, 'red'], [300, 210, 'darkRed']] } },
    'a caption with a line break': { look: { caption: [[300, 176, 'darkRed'], [300, 210, 'darkRed']] } },
    'a caption in a dark colour gets a light bar': { look: { caption: [[300, 210, 'pale']] } },
  },
};
const FRAME_Y = 270;
const frameX = (slot, offset = 0) => 70 + offset + slot * 65 + 29;

// Colours the film's own parts are painted in.
const OWN_LOOKS = {
  amber: ([r, g, b]) => r > 200 && g > 130 && g < 190 && b < 100,
  cyan: ([r, g, b]) => r < 60 && g > 160 && b > 200,
  film: ([r, g, b]) => r < 50 && g < 50 && b < 50,
  navy: ([r, g, b]) => r < 35 && g < 50 && b > 40 && b < 90,
  // a green frame that is not the current one
  dimGreen: ([r, g, b]) => g > 70 && g < 140 && r < 60 && b < 80,
};
function assertColour(name, pictureData, [x, y, look]) {
  const colour = meanColour(pictureData, x - 1, y - 1, 3, 3);
  assert.ok(OWN_LOOKS[look](colour), `${name}: (${x}, ${y}) should be ${look}, is ${colour}`);
}

const navigation = (result) => result.traces.filter((line) => /: (film|frame|tab|paused|plays from)/.test(line));

describe('Filmstrip', { concurrency: PAGES }, () => {
  const test = kit.caseFilter(testCase);
  kit.sharedStyleCases(test, 'Filmstrip', FILMSTRIP);

  // ---- the film clicked through, in a version 6 movie in gallery mode: the buttons wind it to a frame
  // out of sight, a frame and a tab jump, previous goes back into the first album, and the keys steer.
  test('Filmstrip: the film, its frames, tabs, buttons and keys (SWF 6, gallery mode)', async () => {
    const name = 'Filmstrip click-through';
    const long = (file) => picture(file, { duration: 20 });
    const swf = await publish({
      style: 'Filmstrip', slideshow: false, movie: { version: 0, background: '#000000' },
      albums: [
        { name: 'First', slides: [long('red.jpg'), long('blue.jpg'), long('blue.jpg'), long('blue.jpg'), long('blue.jpg'),
          long('green.jpg'), long('blue.jpg')] },
        { name: 'Second', slides: [picture('green.jpg', { duration: 1 }), long('red.jpg')] },
      ],
    });
    // Seven frames do not fit the window: at the sixth the film has wound to its end, 137 pixels left.
    const result = await run(name, FILMSTRIP, swf, [
      { at: 0.3, shot: 'start' },
      { at: 0.4, click: 'next' }, { at: 0.6, click: 'next' }, { at: 0.8, click: 'next' }, { at: 1.0, click: 'next' },
      { at: 1.2, click: 'next' }, { at: 2.2, shot: 'wound' },
      { at: 2.3, click: [frameX(6, -140), FRAME_Y] }, { at: 2.9, shot: 'frame clicked' },
      { at: 3.0, click: [95, 228] }, { at: 3.7, shot: 'second album' },
      { at: 3.8, click: 'pause' }, { at: 5.4, shot: 'paused' },
      { at: 5.5, key: 'Space' }, { at: 7.0, shot: 'played on' },
      { at: 7.1, click: 'previous' }, { at: 7.3, click: 'previous' }, { at: 8.2, shot: 'back in the first' },
      { at: 8.3, key: 'ArrowLeft' }, { at: 9.0, shot: 'left key' },
    ]);
    assertLooks(name, result, {
      // the first frame marked at full strength, the others dimmed
      start: [[200, 108, 'red'], [frameX(0), FRAME_Y, 'red'], [frameX(1), FRAME_Y, 'dimBlue']],
      wound: [[200, 108, 'green'], [frameX(5, -140), FRAME_Y, 'green'], [frameX(6, -140), FRAME_Y, 'dimBlue']],
      'frame clicked': [[200, 108, 'blue'], [frameX(6, -140), FRAME_Y, 'blue']],
      'second album': [[200, 108, 'green'], [frameX(0), FRAME_Y, 'green'], [frameX(1), FRAME_Y, 'dimRed']],
      paused: [[200, 108, 'green']],
      'played on': [[200, 108, 'red'], [frameX(1), FRAME_Y, 'red']],
      'back in the first': [[200, 108, 'blue'], [frameX(6, -140), FRAME_Y, 'blue']],
      'left key': [[200, 108, 'green'], [frameX(5, -140), FRAME_Y, 'green']],
    });
    for (const shot of ['start', 'second album']) assertColour(name, result.pictures[shot], [26, 253, 'amber']);
    assertColour(name, result.pictures['back in the first'], [frameX(5, -140), FRAME_Y, 'dimGreen']);
    assert.equal(result.metadata.swfVersion, 6);
    assert.deepEqual(navigation(result), [
      'Filmstrip: film of album 1, 7 frames',
      'Filmstrip: frame 7 of album 1 shows slide 7/9',
      'Filmstrip: tab 2 plays album 2 from slide 8/9',
      'Filmstrip: film of album 2, 2 frames',
      'Filmstrip: paused at slide 8/9',
      'Filmstrip: film of album 1, 7 frames',
    ]);
  });

  // ---- every parameter of the film at once, in a version 8 movie in slideshow mode, against the same
  // project with the defaults: the film moves to the top, grows and takes its colour, the marker takes
  // its own, the title stands beside the tabs, the caption goes and the style paints its own background.
  const CHANGED = {
    'Strip.Position': 'Top', 'Strip.ThumbHeight': '60', 'Strip.MarkerColor': '0x00C8FF', 'Caption.Show': 'False',
    'Title.Text': 'Studio', 'Bg.Fill': 'True', 'Bg.Color': '0x3366CC', 'Strip.Sprockets': 'False', 'Strip.Color': '0x0A1A3A',
  };
  const PARAMETER_CASES = [
    {
      name: 'the defaults', values: {},
      look: [[200, 108, 'red'], [20, 108, 'light'], [300, 210, 'darkRed'], [frameX(1, 3), FRAME_Y, 'dimBlue']],
      colours: [[26, 253, 'amber'], [200, 297, 'film']],
      // sprocket holes in the film's edge band
      holes: true,
    },
    {
      name: 'every film parameter changed', values: CHANGED,
      // film 76 high at the top with frames of 80 x 60, the tab row under it, the picture from 100 down
      look: [[200, 200, 'red'], [20, 200, 'blue'], [300, 292, 'red'], [110, 40, 'red'], [200, 40, 'dimBlue']],
      colours: [[26, 21, 'cyan'], [200, 4, 'navy'], [4, 88, 'navy']],
      holes: false,
    },
  ];
  for (const c of PARAMETER_CASES) {
    const name = `Filmstrip: ${c.name} (SWF 8, slideshow mode)`;
    test(name, async () => {
      const swf = await publish({
        style: 'Filmstrip', slideshow: true, movie: { version: 2, background: 'transparent' }, styleValues: c.values,
        albums: [{ name: 'Only', slides: [picture('red.jpg', { name: white('One'), duration: 20 }), picture('blue.jpg'), picture('blue.jpg')] }],
      });
      const result = await run(name, FILMSTRIP, swf, [{ at: 0.5, shot: 'shown' }]);
      assertLooks(name, result, { shown: c.look });
      for (const point of c.colours) assertColour(name, result.pictures.shown, point);
      // A hole is a lighter dot in the dark band at the film's top edge.
      const band = c.values['Strip.Position'] === 'Top' ? 4 : 244;
      let lightest = 0;
      for (let x = 72; x < 110; x++) lightest = Math.max(lightest, meanColour(result.pictures.shown, x, band - 1, 1, 2)[0]);
      assert.equal(lightest > 60, c.holes, `${name}: the lightest point of the sprocket band is ${lightest}`);
    });
  }

  // ---- played on its own, without data, the style shows its name
  test('Filmstrip: played without data', async () => {
    const program = process.env.LUMIVALE_PROGRAM_DIR || path.dirname(CLI);
    const result = await run('Filmstrip without data', FILMSTRIP, path.join(program, 'style', 'Filmstrip'),
      [{ at: 0.2, shot: 'alone' }], { viewer: false, from: 'no data' });
    assert.deepEqual(result.traces, ['Filmstrip: no data']);
    assertColour('Filmstrip without data', result.pictures.alone, [20, 20, 'film']);
  });
});
