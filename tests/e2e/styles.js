#!/usr/bin/env node
'use strict';
// The styles at work: each case publishes a small project with lumivale-cli, plays the movie in Ruffle,
// clicks and presses keys at given movie times, takes screenshots there, and checks what is seen, what
// the style traced, which links it opened and whether a sound played. Every time is movie time (the
// harness holds the movie while a step runs), so a busy machine sees the same frames.
//
//     node tests/e2e/styles.js build/bin/lumivale-cli
//
// LUMIVALE_E2E_CASE=TEXT runs the cases whose names hold TEXT. Screenshots stay in tests/e2e/out/styles.
// Exits 77 (a skip for ctest) when the npm packages, Chromium or ffmpeg are missing.

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { RUFFLE_DIR, skipUnlessPublishing } = require('./lib/packages');

const CLI = path.resolve(process.argv[2] || 'build/bin/lumivale-cli');
// The example style of docs/templates.md as the build compiled it.
const MINIMAL = path.resolve(process.argv[3] || 'build/docs/Minimal');

skipUnlessPublishing(CLI);

const { test: testCase, describe } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser } = require('./lib/browser');
const { HarnessServer } = require('./lib/server');
const { MoviePlayer } = require('./lib/movie_player');
const { readPng, meanColour, regionDifference } = require('./lib/png');
const { projectText, EFFECTS } = require('./lib/project_file');
const { makePhoto, makeQuadrantPhoto, makeVideo, makeSound } = require('./lib/media');

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivale-styles-'));
const SHOTS = path.join(__dirname, 'out', 'styles');
fs.rmSync(SHOTS, { recursive: true, force: true });
fs.mkdirSync(SHOTS, { recursive: true });

// ---- media
const RED = [210, 30, 30];
const BLUE = [30, 50, 210];
const GREEN = [30, 170, 60];
const media = (name) => path.join(work, 'media', name);
fs.mkdirSync(media(''), { recursive: true });
makePhoto(media('red.jpg'), RED, 320, 240);
makePhoto(media('blue.jpg'), BLUE, 320, 240);
makePhoto(media('green.jpg'), GREEN, 320, 240);
makePhoto(media('tall.jpg'), GREEN, 150, 300);
makeQuadrantPhoto(media('quad.jpg'), [RED, GREEN, BLUE, [230, 230, 0]]);
makeVideo(media('clip.mp4'), 3);
makeSound(media('music.mp3'));

// What a colour looks like, loosely: screenshots are JPEG pictures blended by effects.
const LOOKS = {
  red: ([r, g, b]) => r > 150 && g < 90 && b < 90,
  blue: ([r, g, b]) => b > 150 && r < 90 && g < 110,
  green: ([r, g, b]) => g > 120 && r < 90 && b < 110,
  // the two slides blended half and half
  blend: ([r, g, b]) => r > 60 && r < 190 && b > 60 && b < 190,
  dimBlue: ([r, g, b]) => b > 50 && b < 170 && r < 50,
  dimRed: ([r, g, b]) => r > 50 && r < 170 && b < 50,
  darkRed: ([r, g, b]) => r < 110 && r > g + 15 && g < 40,
  light: ([r, g, b]) => r > 200 && g > 200 && b > 200,
  // a light bar over a red picture
  pale: ([r, g, b]) => r > 200 && g > 110 && b > 110,
};
const lookOf = (colour) => Object.keys(LOOKS).filter((name) => LOOKS[name](colour)).join('/') || 'other';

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
  },
};

const SHIPPED = ['Simple', 'Gallery'];

// ---- publishing and playing
let caseNumber = 0;
function publish(project, env = process.env) {
  const folder = path.join(work, String(++caseNumber));
  fs.mkdirSync(folder, { recursive: true });
  const file = path.join(folder, 'project.sgm');
  fs.writeFileSync(file, projectText({ output: 'show', ...project }));
  const out = path.join(folder, 'out');
  // A work folder of its own: publishing prepares media in the work folder's temp folder, which another
  // test's publish at the same time would empty.
  const run = spawnSync(CLI, ['publish', file, '--out', out],
    { encoding: 'utf8', timeout: 120000, env: { ...env, LUMIVALE_WORK_DIR: path.join(work, 'work') } });
  assert.equal(run.status, 0, `publish failed:\n${run.stdout}\n${run.stderr}`);
  return path.join(out, 'show.swf');
}

let browser;
let server;
const idle = [];
const waiting = [];
const PAGES = 3;

// Plays the movie with its steps in one of a few pages, whichever is free.
async function play(swf, steps, parameters) {
  const player = idle.pop() || (await new Promise((resolve) => waiting.push(resolve)));
  try {
    return await player.play({ swf, steps, root: path.dirname(swf), parameters });
  } finally {
    const next = waiting.shift();
    if (next) next(player);
    else idle.push(player);
  }
}

testCase.before(async () => {
  server = new HarnessServer({ ruffleDir: RUFFLE_DIR, harnessDir: path.join(__dirname, 'lib') });
  await server.start();
  browser = await launchBrowser();
  for (let i = 0; i < PAGES; i++) idle.push(new MoviePlayer(browser, server, { seconds: 0.1, stopOnQuit: false, log: () => {} }));
});
testCase.after(async () => {
  for (const player of idle) await player.close();
  if (browser) await browser.close();
  if (server) await server.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// Plays a published movie. Steps are given in seconds from the first slide's coming (the style traces it
// once it has its picture, which in gallery mode is loaded in real time); the Gallery first opens its
// viewer from its grid once that is shown. `from` names another trace to count from. Screenshots by name.
async function run(name, styleName, swf, steps, { viewer = true, parameters = {}, from = ': slide 1/' } = {}) {
  const style = STYLES[styleName];
  const shots = {};
  const opening = (viewer ? style.open : []).map((step) => ({ ...step, after: 'thumbnails on page' }));
  const timed = opening.concat(steps.map((step) => {
    const moved = { after: from, ...step };
    if (step.shot) {
      delete moved.shot;
      moved.screenshot = path.join(SHOTS, `${name.replace(/[^A-Za-z0-9]+/g, '_')}-${step.shot}.png`);
      shots[step.shot] = moved.screenshot;
    }
    for (const control of ['next', 'previous', 'pause', 'close']) {
      if (step.click === control) moved.click = style[control];
    }
    return moved;
  }));
  const result = await play(swf, timed, parameters);
  assert.equal(result.error, null, `${name}: the movie did not play: ${result.error}`);
  result.pictures = {};
  for (const [shot, file] of Object.entries(shots)) result.pictures[shot] = readPng(fs.readFileSync(file));
  return result;
}

// Checks { shot: { look: [[x, y, 'red'], ...] } } against the pictures.
function assertLooks(name, result, expected) {
  for (const [shot, points] of Object.entries(expected)) {
    for (const [x, y, look] of points) {
      const colour = meanColour(result.pictures[shot], x - 2, y - 2, 5, 5);
      assert.ok(LOOKS[look](colour), `${name}: at ${shot} (${x}, ${y}) should look ${look}, is ${lookOf(colour)} ${colour}`);
    }
  }
}

const slideTraces = (result) => result.traces.filter((line) => /: slide \d+\/\d+ /.test(line));

// The cases run side by side, one a page; LUMIVALE_E2E_CASE picks cases by a part of their names.
const only = process.env.LUMIVALE_E2E_CASE;
describe('styles', { concurrency: PAGES }, () => {
  const test = (name, options, body) => {
    const run = body || options;
    const given = body ? options : {};
    return testCase(name, { ...given, skip: given.skip || (only !== undefined && !name.includes(only) && 'not asked for') }, run);
  };
  // ---- every effect: a blue slide, then a red one coming in with the effect over 3 seconds
  // `at` is the share of the effect at which the screenshot is taken; versions and modes take turns.
  const EFFECT_CASES = [
    { effect: 'noeffect', at: 0.5, look: [[200, 150, 'red']] },
    { effect: 'fadein', at: 0.5, look: [[200, 150, 'blend']] },
    { effect: 'fadeinout', at: 0.25, look: [[200, 150, 'dimBlue']] },
    { effect: 'fadeleftin', at: 0.5, look: [[300, 150, 'blend']] },
    { effect: 'faderightin', at: 0.5, look: [[100, 150, 'blend']] },
    { effect: 'leftin', at: 0.5, look: [[100, 150, 'red'], [300, 150, 'blue']] },
    { effect: 'rightin', at: 0.5, look: [[100, 150, 'blue'], [300, 150, 'red']] },
    { effect: 'heart', at: 0.25, look: [[200, 150, 'red'], [8, 8, 'blue'], [392, 292, 'blue']] },
    { effect: 'star', at: 0.25, look: [[200, 150, 'red'], [8, 8, 'blue'], [392, 292, 'blue']] },
    { effect: 'rollleft', at: 0.5, look: [[40, 150, 'red'], [360, 150, 'blue']] },
    { effect: 'rolltop', at: 0.5, look: [[200, 30, 'red'], [200, 270, 'blue']] },
    { effect: 'random', at: 1.2, look: [[200, 150, 'red']] },
  ];

  for (const styleName of SHIPPED) {
    for (const [row, c] of EFFECT_CASES.entries()) {
      const version = row % 3;
      const slideshow = row % 2 === 0;
      const name = `${styleName}: ${c.effect} (SWF ${6 + version}, ${slideshow ? 'slideshow' : 'gallery'} mode)`;
      test(name, async () => {
        const swf = publish({
          style: styleName, slideshow, movie: { version, background: '#000000' },
          albums: [{ slides: [{ file: media('blue.jpg'), effect: 'noeffect', duration: 1 },
            { file: media('red.jpg'), effect: c.effect, duration: 3, speed: 1 }] }],
        });
        // The red slide comes after a second and takes three seconds to come in.
        // The screenshot during the effect counts from the red slide's coming (gallery mode loads it in real
        // time while the blue one shows).
        const result = await run(name, styleName, swf,
          [{ at: 0.5, shot: 'before' }, { at: 3 * c.at, shot: 'during', after: ': slide 2/' }]);
        assertLooks(name, result, { before: [[200, 150, 'blue']], during: c.look });
        const traced = slideTraces(result)[1] || '';
        const effect = traced.split(' ').pop();
        if (c.effect === 'random') assert.ok(EFFECTS.includes(effect) && effect !== 'random', `${name}: traced ${traced}`);
        else assert.equal(effect, c.effect, `${name}: traced ${traced}`);
      });
    }
  }

  // ---- one setting each: what must be seen, traced or opened
  const picture = (file, more = {}) => ({ file: media(file), effect: 'noeffect', duration: 2, ...more });
  const panZoom = (zoom, x, y) => picture('quad.jpg', {
    panZoom: { zoom, points: [{ x, y, scale: 200, pause: 3, move: 1, text: 'top left' }] },
  });
  const everywhere = (look) => [[20, 20, look], [200, 150, look], [380, 120, look]];
  const white = (text) => `<font color="#FFFFFF">${text}</font>`;

  const SETTING_CASES = [
    // Points in the picture as the anchor editor showed it: at zoom 200 the picture is twice the size
    // that covers the movie; at -1 it is its own 800 x 600, whatever size it was prepared at.
    { name: 'pan and zoom at image zoom 100', slides: [panZoom(100, 100, 75)], steps: [{ at: 1, shot: 'path' }],
      look: { path: everywhere('red') } },
    { name: 'pan and zoom at image zoom 200', slides: [panZoom(200, 200, 150)], steps: [{ at: 1, shot: 'path' }],
      look: { path: everywhere('red') } },
    { name: 'pan and zoom at the picture\'s own size', slides: [panZoom(-1, 200, 150)], steps: [{ at: 1, shot: 'path' }],
      look: { path: everywhere('red') } },
    // A picture narrower than the movie leaves the background beside it.
    // (The Gallery shows it around its grid; its viewer has a plate of its own.)
    { name: 'a solid background', movie: { background: '#3366CC' }, slides: [picture('tall.jpg')], grid: true,
      steps: [{ at: 0.5, shot: 'shown' }],
      look: { shown: [[20, 150, 'blue'], [200, 150, 'green']] }, gridLook: { shown: [[200, 250, 'blue']] } },
    { name: 'a transparent background', movie: { background: 'transparent' }, slides: [picture('tall.jpg')], grid: true,
      steps: [{ at: 0.5, shot: 'shown' }],
      look: { shown: [[20, 150, 'light'], [200, 150, 'green']] }, gridLook: { shown: [[200, 250, 'light']] } },
    // A typed line break makes a second caption line: the bar under it is taller.
    { name: 'a caption of one line', slides: [picture('red.jpg', { name: white('One') })],
      steps: [{ at: 0.5, shot: 'caption' }], look: { caption: [[300, 255, 'red'], [300, 292, 'darkRed']] } },
    { name: 'a caption with a line break', slides: [picture('red.jpg', { name: white('One\nTwo') })],
      steps: [{ at: 0.5, shot: 'caption' }], look: { caption: [[300, 255, 'darkRed'], [300, 292, 'darkRed']] } },
    { name: 'a caption in a dark colour gets a light bar', slides: [picture('red.jpg', { name: '<font color="#101010">Dark</font>' })],
      steps: [{ at: 0.5, shot: 'caption' }], look: { caption: [[300, 292, 'pale']] } },
    // Links: the slide's own, the movie's for a slide without one, a pan-and-zoom point's.
    { name: 'the slide link', slides: [picture('red.jpg', { link: 'http://example.com/slide?a=1&b=2', target: '_blank' })],
      steps: [{ at: 0.5, click: [200, 150] }], links: [{ url: 'http://example.com/slide?a=1&b=2', target: '_blank' }] },
    { name: 'the movie link', movie: { link: 'http://example.com/movie', target: '_blank' }, slides: [picture('red.jpg')],
      steps: [{ at: 0.5, click: [200, 150] }], links: [{ url: 'http://example.com/movie', target: '_blank' }] },
    // An ad server hands the address over as the clickTAG of the movie's FlashVars.
    { name: 'the clickTAG link', slides: [picture('red.jpg', { clickTag: true, target: '_blank' })],
      parameters: { clickTAG: 'http://example.com/ad?id=7' },
      steps: [{ at: 0.5, click: [200, 150] }], links: [{ url: 'http://example.com/ad?id=7', target: '_blank' }] },
    { name: 'the music plays', movie: { music: media('music.mp3') }, slides: [picture('red.jpg')],
      steps: [{ at: 1.5, shot: 'shown' }], look: { shown: [[200, 150, 'red']] }, sound: true },
    { name: 'a pan-and-zoom point link',
      slides: [picture('quad.jpg', { panZoom: { zoom: 100, points: [{ x: 100, y: 75, pause: 3, link: 'http://example.com/point', target: '_blank' }] } })],
      steps: [{ at: 0.5, click: [200, 150] }], links: [{ url: 'http://example.com/point', target: '_blank' }] },
    // Rounds: with a loop count of 1 the show stops on its last slide; without one it starts again.
    { name: 'a loop count of one', movie: { loop: 1 }, slides: [picture('red.jpg', { duration: 1 }), picture('blue.jpg', { duration: 1 })],
      steps: [{ at: 3.5, shot: 'later' }], look: { later: [[200, 150, 'blue']] } },
    { name: 'no loop count', slides: [picture('red.jpg', { duration: 1 }), picture('blue.jpg', { duration: 1 })],
      steps: [{ at: 2.5, shot: 'later' }], look: { later: [[200, 150, 'red']] } },
    // The mouse over the movie holds the show (the Gallery's click left the mouse there too).
    { name: 'pause on mouse over', movie: { pauseOnMouseOver: true }, slides: [picture('red.jpg', { duration: 1 }), picture('blue.jpg')],
      steps: [{ at: 0.1, move: [200, 150] }, { at: 2, shot: 'later' }], look: { later: [[200, 150, 'red']] } },
    { name: 'no pause on mouse over', slides: [picture('red.jpg', { duration: 1 }), picture('blue.jpg')],
      steps: [{ at: 0.1, move: [200, 150] }, { at: 2, shot: 'later' }], look: { later: [[200, 150, 'blue']] } },
  ];

  for (const styleName of SHIPPED) {
    for (const c of SETTING_CASES) {
      const name = `${styleName}: ${c.name}`;
      test(name, async () => {
        const swf = publish({ style: styleName, slideshow: true, movie: { background: '#000000', ...c.movie }, albums: [{ slides: c.slides }] });
        const onGrid = c.grid && styleName === 'Gallery';
        const result = await run(name, styleName, swf, c.steps,
          { viewer: !onGrid, parameters: c.parameters, from: onGrid ? 'thumbnails on page' : ': slide 1/' });
        assertLooks(name, result, (onGrid ? c.gridLook : c.look) || {});
        if (c.sound) assert.ok(result.sound.audible > 0, `${name}: no sound played (${JSON.stringify(result.sound)})`);
        if (c.links) assert.deepEqual(result.links, c.links, name);
      });
    }
  }

  // ---- a video slide in both modes: the picture moves and the sound plays; with the preview setting
  // the preview waits for a click on its play button.
  const VIDEO_CASES = [
    { slideshow: true, videoPreview: false },
    { slideshow: false, videoPreview: false },
    { slideshow: false, videoPreview: true },
    { slideshow: true, videoPreview: true },
  ];

  for (const styleName of SHIPPED) {
    for (const c of VIDEO_CASES) {
      const name = `${styleName}: a video in ${c.slideshow ? 'slideshow' : 'gallery'} mode${c.videoPreview ? ' behind its preview' : ''}`;
      test(name, async () => {
        const swf = publish({
          style: styleName, slideshow: c.slideshow, movie: { videoPreview: c.videoPreview, background: '#000000' },
          albums: [{ slides: [{ file: media('clip.mp4'), effect: 'noeffect', duration: 1 }] }],
        });
        const play = c.videoPreview ? [{ at: 0.5, shot: 'preview' }, { at: 0.6, click: [200, 150] }] : [];
        const start = c.videoPreview ? 0.6 : 0;
        const result = await run(name, styleName, swf,
          [...play, { at: start + 0.8, shot: 'early' }, { at: start + 1.8, shot: 'late' }]);
        const moved = regionDifference(result.pictures.early, result.pictures.late, 100, 75, 200, 150);
        assert.ok(moved > 4, `${name}: the video area changed by ${moved.toFixed(1)} on average`);
        assert.ok(result.sound.audible > 0, `${name}: no sound played (${JSON.stringify(result.sound)})`);
        if (c.videoPreview) {
          const waited = regionDifference(result.pictures.preview, result.pictures.early, 100, 75, 200, 150);
          assert.ok(waited > 4, `${name}: the play button started the video (${waited.toFixed(1)})`);
        }
        if (!c.slideshow || c.videoPreview) assert.ok(result.traces.some((line) => / video .*clip\.flv started$/.test(line)), result.traces.join('\n'));
      });
    }
  }

  // ---- the Gallery clicked through, in a version 6 movie: open, next, previous, close, another album,
  // and the keys in the viewer
  test('Gallery: the viewer and the albums clicked through (SWF 6)', async () => {
    const name = 'Gallery click-through';
    const swf = publish({
      style: 'Gallery', slideshow: false, movie: { version: 0, background: '#000000' },
      albums: [
        { name: 'First', slides: [picture('red.jpg', { duration: 10 }), picture('blue.jpg', { duration: 10 })] },
        { name: 'Second', slides: [picture('green.jpg', { duration: 10 }), picture('red.jpg', { duration: 10 })] },
      ],
    });
    // Two albums: a bar of album buttons over the grid, whose first cell is at (25, 34).
    const result = await run(name, 'Gallery', swf, [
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

  // ---- Simple's buttons and keys, in a version 6 movie
  test('Simple: previous, pause and next, and the keys (SWF 6)', async () => {
    const name = 'Simple click-through';
    const swf = publish({
      style: 'Simple', slideshow: true, movie: { version: 0, background: '#000000' },
      albums: [{ slides: [picture('red.jpg', { duration: 1 }), picture('blue.jpg', { duration: 1 }), picture('green.jpg', { duration: 1 })] }],
    });
    const result = await run(name, 'Simple', swf, [
      { at: 0.3, click: 'pause' }, { at: 1.8, shot: 'paused' },
      { at: 1.9, click: 'next' }, { at: 2.3, shot: 'next' },
      { at: 2.4, key: 'ArrowRight' }, { at: 2.8, shot: 'right key' },
      { at: 2.9, click: 'previous' }, { at: 3.3, shot: 'previous' },
      { at: 3.4, key: 'Space' }, { at: 5.0, shot: 'playing' },
    ]);
    assertLooks(name, result, {
      paused: [[200, 150, 'red']],
      next: [[200, 150, 'blue']],
      'right key': [[200, 150, 'green']],
      previous: [[200, 150, 'blue']],
      playing: [[200, 150, 'green']],
    });
    assert.equal(result.metadata.swfVersion, 6);
  });

  // ---- the example style of docs/templates.md, installed as a user would: a program folder whose
  // style folder holds it
  for (const slideshow of [true, false]) {
    const name = `Minimal, the example style, in ${slideshow ? 'slideshow' : 'gallery'} mode`;
    test(name, { skip: !fs.existsSync(MINIMAL) && `${MINIMAL} is not built` }, async () => {
      const program = path.join(work, 'program');
      if (!fs.existsSync(program)) {
        fs.mkdirSync(path.join(program, 'style'), { recursive: true });
        const built = path.dirname(CLI);
        for (const entry of fs.readdirSync(built)) {
          if (entry !== 'style') fs.symlinkSync(path.join(built, entry), path.join(program, entry));
        }
        fs.copyFileSync(MINIMAL, path.join(program, 'style', 'Minimal'));
      }
      const swf = publish({
        style: 'Minimal', slideshow, movie: { background: '#000000' },
        albums: [{ slides: [picture('red.jpg', { name: white('Red'), link: 'http://example.com/minimal', target: '_blank' }),
          picture('blue.jpg')] }],
      }, { ...process.env, LUMIVALE_PROGRAM_DIR: program });
      const result = await run(name, 'Minimal', swf, [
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
