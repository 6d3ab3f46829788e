#!/usr/bin/env node
'use strict';
// The styles at work: each case publishes a small project with lumivale-cli, plays the movie in Ruffle,
// clicks and presses keys at given movie times, takes screenshots there, and checks what is seen, what
// the style traced, which links it opened and whether a sound played. Every time is movie time (the
// harness holds the movie while a step runs), so a busy machine sees the same frames. This file holds
// Simple, Gallery and the example style of docs/templates.md; lib/style_kit.js the cases all share.
//
//     node tests/e2e/styles.js build/bin/lumivale-cli
//
// LUMIVALE_E2E_CASE=TEXT runs the cases whose names hold TEXT. Screenshots stay in tests/e2e/out/styles.
// Exits 77 (a skip for ctest) when the npm packages, Chromium or ffmpeg are missing.

const fs = require('fs');
const path = require('path');

// The example style of docs/templates.md as the build compiled it.
const MINIMAL = path.resolve(process.argv[3] || 'build/docs/Minimal');

const { test: testCase, describe } = require('node:test');
const assert = require('node:assert/strict');
const kit = require('./lib/style_kit');
const { publish, run, assertLooks, picture, white, PAGES } = kit;

const CLI = kit.start('styles');

// ---- the styles and where their controls are in a 400 x 300 movie
const STYLES = {
  Minimal: { open: [] },
  Simple: {
    open: [],          // the slides start at once
    next: [381, 19],
    previous: [329, 19],
    pause: [355, 19],
  },
  Gallery: {
    // the first thumbnail opens the viewer (one album: the grid starts 10 pixels down)
    open: [{ at: 0.1, click: [65, 50] }],
    next: [349, 19],
    previous: [289, 19],
    pause: [319, 19],
    close: [379, 19],
    grid: true,
  },
};

describe('styles', { concurrency: PAGES }, () => {
  const test = kit.caseFilter(testCase);
  for (const styleName of ['Simple', 'Gallery']) kit.sharedStyleCases(test, styleName, STYLES[styleName]);

  // ---- the Gallery clicked through, in a version 6 movie: open, next, previous, close, another album,
  // and the keys in the viewer
  test('Gallery: the viewer and the albums clicked through (SWF 6)', async () => {
    const name = 'Gallery click-through';
    const swf = await publish({
      style: 'Gallery', slideshow: false, movie: { version: 0, background: '#000000' },
      albums: [
        { name: 'First', slides: [picture('red.jpg', { duration: 10 }), picture('blue.jpg', { duration: 10 })] },
        { name: 'Second', slides: [picture('green.jpg', { duration: 10 }), picture('red.jpg', { duration: 10 })] },
      ],
    });
    // Two albums: a bar of album buttons over the grid, whose first cell is at (25, 34).
    const result = await run(name, STYLES.Gallery, swf, [
      { at: 0.3, shot: 'grid' },
      { at: 0.4, click: [65, 74] }, { at: 1.0, shot: 'opened' },
      { at: 1.1, click: 'next' }, { at: 1.6, shot: 'next' },
      { at: 1.7, click: 'previous' }, { at: 2.2, shot: 'previous' },
      { at: 2.3, key: 'ArrowLeft' }, { at: 2.8, shot: 'left key' },
      { at: 2.9, click: 'close' }, { at: 3.2, shot: 'closed' },
      { at: 3.3, click: [300, 14] }, { at: 3.7, shot: 'second album' },
      { at: 3.8, click: [65, 74] }, { at: 4.4, shot: 'second opened' },
      { at: 4.5, key: 'Escape' }, { at: 4.8, shot: 'escaped' },
    ], { viewer: false, from: 'album 1, ' });
    assertLooks(name, result, {
      grid: [[65, 74, 'red'], [155, 74, 'blue']],
      opened: [[200, 150, 'red'], [155, 74, 'red']],
      next: [[200, 150, 'blue']],
      previous: [[200, 150, 'red']],
      'left key': [[200, 150, 'blue']],
      closed: [[65, 74, 'red'], [155, 74, 'blue']],
      'second album': [[65, 74, 'green'], [155, 74, 'red']],
      'second opened': [[200, 150, 'green']],
      escaped: [[65, 74, 'green']],
    });
    assert.equal(result.metadata.swfVersion, 6);
    const viewerLines = result.traces.filter((line) => /viewer|album \d/.test(line));
    assert.deepEqual(viewerLines, [
      'Gallery: album 1, 2 thumbnails on page 1/1',
      'Gallery: viewer opens slide 1/2 of album 1',
      'Gallery: viewer closed',
      'Gallery: album 2, 2 thumbnails on page 1/1',
      'Gallery: viewer opens slide 1/2 of album 2',
      'Gallery: viewer closed',
    ]);
  });

  // ---- Simple's buttons and keys
  kit.controlsCase(test, 'Simple', STYLES.Simple);

  // ---- the example style of docs/templates.md, installed as a user would: a program folder whose
  // style folder holds it
  for (const slideshow of [true, false]) {
    const name = `Minimal, the example style, in ${slideshow ? 'slideshow' : 'gallery'} mode`;
    test(name, { skip: !fs.existsSync(MINIMAL) && `${MINIMAL} is not built` }, async () => {
      const program = path.join(kit.workFolder(), 'program');
      if (!fs.existsSync(program)) {
        fs.mkdirSync(path.join(program, 'style'), { recursive: true });
        const built = path.dirname(CLI);
        for (const entry of fs.readdirSync(built)) {
          if (entry !== 'style') fs.symlinkSync(path.join(built, entry), path.join(program, entry));
        }
        fs.copyFileSync(MINIMAL, path.join(program, 'style', 'Minimal'));
      }
      const swf = await publish({
        style: 'Minimal', slideshow, movie: { background: '#000000' },
        albums: [{ slides: [picture('red.jpg', { name: white('Red'), link: 'http://example.com/minimal', target: '_blank' }),
          picture('blue.jpg')] }],
      }, { ...process.env, LUMIVALE_PROGRAM_DIR: program });
      const result = await run(name, STYLES.Minimal, swf, [
        { at: 1.5, shot: 'first' }, { at: 1.6, click: [200, 150] }, { at: 4.5, shot: 'second' }], { from: 'Minimal: ' });
      assert.deepEqual(result.traces, ['Minimal: 2 slides']);
      assertLooks(name, result, { first: [[200, 100, 'red']], second: [[200, 100, 'blue']] });
      assert.deepEqual(result.links, [{ url: 'http://example.com/minimal', target: '_blank' }]);
    });
  }

  // The document shows the example as it is compiled.
  test('docs/templates.md holds the example style as it stands', () => {
    const docs = path.join(__dirname, '..', '..', 'docs');
    const example = fs.readFileSync(path.join(docs, 'minimal_style.as'), 'utf8');
    assert.ok(fs.readFileSync(path.join(docs, 'templates.md'), 'utf8').includes(example.trimEnd()),
      'docs/templates.md should hold docs/minimal_style.as word for word');
  });
});
