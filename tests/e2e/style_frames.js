#!/usr/bin/env node
'use strict';
// The Frames style at work: every photo a print on paper, stacked over the few before it on a table, its
// caption written on the wide bottom border. The shared cases (lib/style_kit.js) on three effects, then
// this style's own table: the stack in both modes, the buttons and keys, how many prints stay, and the
// parameters. Every time is movie time; screenshots stay in tests/e2e/out/style_frames.
//
//     node tests/e2e/style_frames.js build/bin/lumivale-cli
//
// LUMIVALE_E2E_CASE=TEXT runs the cases whose names hold TEXT. Exits 77 (a skip for ctest) when the npm
// packages, Chromium or ffmpeg are missing.

const path = require('path');

const { test: testCase, describe } = require('node:test');
const assert = require('node:assert/strict');
const kit = require('./lib/style_kit');
const { meanColour } = require('./lib/png');
const { publish, run, assertLooks, picture, white, media, PAGES } = kit;

kit.start('style_frames');

// The middle of a print's picture window: above the middle of the movie, over the wide bottom border.
const CENTRE = [202, 126];

// The prints fall the same way in every play: the first one turned a little to the left, the second to
// the right. Where both picture windows of a 400 x 300 movie are, the first print's paper that the second
// leaves uncovered, and the chips at the table's right edge.
const FRAMES = {
  open: [],
  area: [88, 40, 228, 171],
  next: [383, 283],
  pause: [383, 255],
  previous: [383, 227],
  // leftin and rightin move the whole print by the movie's width, which the shared points (made for a
  // slide as large as the movie) do not follow: they have cases of their own below.
  effects: ['fadein', 'rollleft', 'heart'],
  middle: CENTRE,
  change: {
    // The caption is written on the print's bottom border (below the window, around y 249): in the ink of
    // its own colour on the paper, on a dark label when that colour is too light for the paper.
    'a caption of one line': { look: { caption: [[207, 261, 'dark'], [207, 272, 'light'], [130, 249, 'light']] } },
    'a caption with a line break': { look: { caption: [[207, 248, 'dark'], [207, 272, 'dark'], [130, 249, 'light']] } },
    'a caption in a dark colour gets a light bar': { look: { caption: [[207, 261, 'light'], [207, 272, 'light'], [165, 249, 'light']] } },
  },
};
const OLD_PAPER = [[61, 40], [328, 21]];

// The share of the region's pixels that are dark: ink on the paper.
function inkShare(png, x, y, w, h) {
  let dark = 0;
  for (let j = y; j < y + h; j++) {
    for (let i = x; i < x + w; i++) {
      const [r, g, b] = png.pixel(i, j);
      if (r + g + b < 300) dark++;
    }
  }
  return dark / (w * h);
}

const underTop = (traces) => traces.filter((line) => / prints under the top one$/.test(line)).map((line) => Number(line.split(' ')[1]));

describe('Frames', { concurrency: PAGES }, () => {
  const test = kit.caseFilter(testCase);
  kit.sharedStyleCases(test, 'Frames', FRAMES);

  // ---- the stack in both modes: two albums, a caption with a line break, a video; the first print stays
  // under the second and third, and only the top one is a link.
  const STACK_CASES = [
    { slideshow: true, version: 0 },
    { slideshow: false, version: 2 },
  ];
  for (const c of STACK_CASES) {
    const name = `Frames: a stack of prints (SWF ${6 + c.version}, ${c.slideshow ? 'slideshow' : 'gallery'} mode)`;
    test(name, async () => {
      const swf = await publish({
        style: 'Frames', slideshow: c.slideshow, movie: { version: c.version, background: '#000000' },
        albums: [
          { name: 'First', slides: [picture('red.jpg', { name: 'Red<br>second line', link: 'http://example.com/red', target: '_blank' }),
            picture('blue.jpg')] },
          { name: 'Second', slides: [picture('green.jpg', { name: 'Green' }), { file: media('clip.mp4'), effect: 'noeffect', duration: 1 }] },
        ],
      });
      const result = await run(name, FRAMES, swf, [
        { at: 1, shot: 'first' },
        { at: 0.5, shot: 'second', after: ': slide 2/' },
        { at: 0.6, click: OLD_PAPER[0], after: ': slide 2/' },
        { at: 0.5, shot: 'third', after: ': slide 3/' },
        { at: 0.6, shot: 'video', after: ': slide 4/' },
      ]);
      assertLooks(name, result, {
        // a red photo in a window of paper, on the black table
        first: [[...CENTRE, 'red'], [65, 126, 'light'], [130, 240, 'light'], [20, 150, 'dark']],
        // the blue print on top, the red one's paper beside it
        second: [[...CENTRE, 'blue'], ...OLD_PAPER.map((point) => [...point, 'light'])],
        third: [[...CENTRE, 'green'], ...OLD_PAPER.map((point) => [...point, 'light'])],
      });
      // Written in ink: two lines on the red print, none on the blue one.
      const ink = (shot) => inkShare(result.pictures[shot], 150, 228, 104, 44);
      assert.ok(ink('first') > 0.005 && ink('first') < 0.4, `${name}: ink on the first print ${ink('first')}`);
      assert.equal(ink('second'), 0, `${name}: ink on the second print`);
      assert.ok(meanColour(result.pictures.video, ...CENTRE, 5, 5).some((v) => v > 60), `${name}: the video print is dark`);
      assert.deepEqual(result.links, [], `${name}: a click on the print underneath opened a link`);
      assert.deepEqual(underTop(result.traces), [1, 2, 3], result.traces.join('\n'));
      assert.equal(result.metadata.swfVersion, 6 + c.version);
    });
  }

  // ---- a print that slides in: halfway, the new print's window is half out of the movie on its side,
  // over the print before it
  const SLIDING_CASES = [
    { effect: 'leftin', look: [[60, 126, 'red'], [250, 126, 'blue']] },
    { effect: 'rightin', look: [[340, 126, 'red'], [150, 126, 'blue']] },
  ];
  for (const c of SLIDING_CASES) {
    const name = `Frames: a print comes in with ${c.effect}`;
    test(name, async () => {
      const swf = await publish({
        style: 'Frames', slideshow: true, movie: { background: '#000000' },
        albums: [{ slides: [picture('blue.jpg', { duration: 1 }), picture('red.jpg', { effect: c.effect, duration: 3, speed: 1 })] }],
      });
      const result = await run(name, FRAMES, swf, [{ at: 1.5, shot: 'during', after: ': slide 2/' }]);
      assertLooks(name, result, { during: c.look });
    });
  }

  // ---- the chips and the keys, in a version 6 movie
  kit.controlsCase(test, 'Frames', FRAMES, CENTRE, (result) => {
    assert.deepEqual(result.traces.filter((line) => /Frames: (paused|playing|next|previous)/.test(line)), [
      'Frames: paused on slide 1/3',
      'Frames: next, now slide 2/3',
      'Frames: next, now slide 3/3',
      'Frames: previous, now slide 2/3',
      'Frames: playing from slide 2/3',
    ]);
  });

  // ---- how many prints stay under the top one: older ones are taken away
  const KEEP_CASES = [
    { stack: '0', under: [0, 0, 0, 0], oldPaper: 'dark' },
    { stack: '2', under: [1, 2, 2, 2], oldPaper: 'light' },
  ];
  for (const c of KEEP_CASES) {
    const name = `Frames: ${c.stack} prints left underneath`;
    test(name, async () => {
      const swf = await publish({
        style: 'Frames', slideshow: true, movie: { background: '#000000' }, styleValues: { 'Print.Stack': c.stack },
        albums: [{ slides: ['red.jpg', 'blue.jpg', 'green.jpg', 'red.jpg', 'blue.jpg'].map((file) => picture(file, { duration: 1 })) }],
      });
      const result = await run(name, FRAMES, swf, [{ at: 1.5, shot: 'second' }, { at: 4.6, shot: 'fifth' }]);
      // Slides two to five (a busy machine may have played on into the show's second round by the end).
      assert.deepEqual(underTop(result.traces).slice(0, c.under.length), c.under, result.traces.join('\n'));
      assertLooks(name, result, { second: [[...CENTRE, 'blue'], [...OLD_PAPER[0], c.oldPaper]], fifth: [[...CENTRE, 'blue']] });
    });
  }

  // ---- each parameter of the table and the prints shows
  const PARAMETER_CASES = [
    { name: 'a table of its own colour', values: { 'Table.Fill': 'True', 'Table.Color': '0x3050D0', 'Table.Surface': 'Plain' },
      look: [[20, 150, 'blue'], [...CENTRE, 'red']] },
    { name: 'red paper', values: { 'Print.Color': '0xD02020' }, look: [[65, 126, 'red'], [130, 240, 'red'], [20, 150, 'dark']] },
    { name: 'no captions: a narrower bottom border', values: { 'Caption.Show': 'False' }, look: [[202, 242, 'red']] },
    { name: 'a label on the table', values: { 'Table.Label': 'Summer' }, look: [[30, 22, 'light'], [...CENTRE, 'red']] },
    { name: 'a print as large as the movie', values: { 'Print.Size': '100', 'Print.Tilt': '0' }, look: [[60, 150, 'red'], [15, 150, 'dark']] },
  ];
  for (const c of PARAMETER_CASES) {
    const name = `Frames: ${c.name}`;
    test(name, async () => {
      const swf = await publish({
        style: 'Frames', slideshow: true, movie: { background: '#000000' }, styleValues: c.values,
        albums: [{ slides: [picture('red.jpg', { name: 'Red' })] }],
      });
      const result = await run(name, FRAMES, swf, [{ at: 0.5, shot: 'shown' }]);
      assertLooks(name, result, { shown: c.look });
    });
  }
});
