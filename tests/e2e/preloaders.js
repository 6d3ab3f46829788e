#!/usr/bin/env node
'use strict';
// The preloaders at work, each in both forms, in one table: published with a one-photo show of Simple, the
// external form is played from its own page's address (the query keys swffile, bgcolor, color, width and
// height) while the show's file is held back, so that it is seen on its background in the options
// panel's two colours, and then gives way to the show; two colour pairs show that both colours reach
// it. The internal form must let the show play on. Screenshots stay in tests/e2e/out/preloaders.
//
//     node tests/e2e/preloaders.js build/bin/lumivale-cli
//
// Ruffle starts a movie only once its whole file has arrived, so an internal preloader is never seen
// loading there; its own frame is checked by its trace. LUMIVALE_E2E_CASE=TEXT runs the cases whose names
// hold TEXT. Exits 77 (a skip for ctest) when the npm packages, Chromium or ffmpeg are missing.

const fs = require('fs');
const path = require('path');

const { test: testCase, describe } = require('node:test');
const assert = require('node:assert/strict');
const kit = require('./lib/style_kit');
const { meanColour } = require('./lib/png');
const { publish, run, assertLooks, picture, PAGES } = kit;

kit.start('preloaders');
const test = kit.caseFilter(testCase);

// The show: Simple with one red photo; its picture fills the middle of the 400 x 300 movie.
const SIMPLE = { open: [] };
const CENTRE = [200, 140];
// Each shows something in its own colour at 0 %, but Dots, whose dots are grey until they fill.
const PRELOADERS = [
  { name: 'Bar', coloured: true }, { name: 'Ring', coloured: true }, { name: 'Percent', coloured: true },
  { name: 'Dots', coloured: false },
];
// Two pairs of (foreground, background) colours, far apart from each other and from the red photo.
const COLOURS = [
  { fore: [255, 160, 0], back: [16, 48, 96] },
  { fore: [40, 230, 230], back: [70, 20, 70] },
];
const hex = (rgb) => `0x${rgb.map((c) => c.toString(16).padStart(2, '0')).join('').toUpperCase()}`;
const distance = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));

// How many pixels of the picture lie within `near` of the colour in every channel.
function pixelsLike(png, rgb, near) {
  let count = 0;
  for (let y = 0; y < png.height; y++) {
    for (let x = 0; x < png.width; x++) {
      if (distance(png.pixel(x, y).slice(0, 3), rgb) <= near) count++;
    }
  }
  return count;
}

// The address the published preloader page gives the movie, as FlashVars.
function pageQuery(folder) {
  const page = fs.readFileSync(path.join(folder, 'preloader.html'), 'utf8');
  const address = page.match(/preloader\.swf\?([^"']+)/);
  assert.ok(address, 'the preloader page names no preloader.swf?… address');
  return Object.fromEntries(new URLSearchParams(address[1].replace(/&amp;/g, '&')));
}

const CASES = PRELOADERS.flatMap(({ name, coloured }, i) => [
  { name, external: false, slideshow: i % 2 === 0, version: i % 3 },
  ...COLOURS.map((colours, pair) => ({
    name, coloured, external: true, slideshow: (i + pair) % 2 === 1, version: (i + pair + 1) % 3, colours,
  })),
]);

describe('preloaders', { concurrency: PAGES }, () => {
  for (const c of CASES) {
    const form = c.external ? `external, ${hex(c.colours.fore)} on ${hex(c.colours.back)}` : 'internal';
    const title = `${c.name} (${form}, SWF ${6 + c.version}, ${c.slideshow ? 'slideshow' : 'gallery'} mode)`;
    test(title, async () => {
      const values = c.external ? { 'Bg.Color': hex(c.colours.fore), 'Bg.BgColor': hex(c.colours.back) } : undefined;
      const show = await publish({
        style: 'Simple', slideshow: c.slideshow,
        movie: { version: c.version, background: '#000000', preloader: { name: c.name, external: c.external, values } },
        albums: [{ slides: [picture('red.jpg', { duration: 30 })] }],
      });
      const folder = path.dirname(show);
      const shown = [{ at: 1, shot: 'show' }];
      if (!c.external) {
        const result = await run(title, SIMPLE, show, shown);
        assert.ok(result.traces.includes(`${c.name}: loaded`), result.traces.join('\n'));
        assertLooks(title, result, { show: [[...CENTRE, 'red']] });
        return;
      }
      // The show's file is held back until the preloader has been seen loading it.
      const result = await run(title, SIMPLE, path.join(folder, 'preloader.swf'),
        [{ at: 1, shot: 'loading', after: null }, { at: 1.1, release: true, after: null }, ...shown],
        { parameters: pageQuery(folder) });
      const loading = result.pictures.loading;
      const corner = meanColour(loading, 2, 2, 5, 5);
      assert.ok(distance(corner, c.colours.back) <= 12, `${title}: the background is ${corner}`);
      const area = loading.width * loading.height;
      const drawn = area - pixelsLike(loading, c.colours.back, 40);
      assert.ok(drawn > area / 1000, `${title}: nothing drawn over the background while loading`);
      if (c.coloured) {
        const other = COLOURS.find((pair) => pair !== c.colours).fore;
        const own = pixelsLike(loading, c.colours.fore, 50);
        assert.ok(own >= 10 && pixelsLike(loading, other, 50) < own / 4,
          `${title}: ${own} pixels in the preloader's colour, ${pixelsLike(loading, other, 50)} in the other case's`);
      }
      assert.ok(result.traces.includes(`${c.name}_Ext: loaded show.swf`), result.traces.join('\n'));
      assertLooks(title, result, { show: [[...CENTRE, 'red']] });
    });
  }
});
