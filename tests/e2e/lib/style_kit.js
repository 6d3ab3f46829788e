'use strict';
// What the style tests share: test media, loose colour looks, publishing a project with lumivale-cli,
// a few player pages in one browser, and the cases every style must pass (the effects, one setting
// each, video slides). A test file describes its style's controls and picture area once and calls
// sharedStyleCases; its own table covers what only that style does.
//
// A style description: { open: steps that bring the first slide on screen (the Gallery's thumbnail
// click), next/previous/pause/close: [x, y] of its buttons, area: [x, y, width, height] where a slide
// fills what a 400 x 300 movie would show (the shared cases' points and clicks are mapped into it),
// grid: true when settings are also checked on a first page of thumbnails, effects: the effect cases to
// run (all when absent), change: { caseName: { look, steps } } for cases whose points the style moves,
// middle: [x, y] of a slide's picture where the style does not centre it in the area, skip: { caseName:
// reason } }.

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFile } = require('child_process');
const assert = require('node:assert/strict');
const { RUFFLE_DIR, skipUnlessPublishing } = require('./packages');
const { launchBrowser } = require('./browser');
const { HarnessServer } = require('./server');
const { MoviePlayer } = require('./movie_player');
const { readPng, meanColour, regionDifference } = require('./png');
const { projectText, EFFECTS } = require('./project_file');
const { makePhoto, makeQuadrantPhoto, makeVideo, makeSound } = require('./media');

let cli = null;
let shotsFolder = null;
let work = null;

// ---- media
const RED = [210, 30, 30];
const BLUE = [30, 50, 210];
const GREEN = [30, 170, 60];
const media = (name) => path.join(work, 'media', name);

function makeMedia() {
  fs.mkdirSync(media(''), { recursive: true });
  makePhoto(media('red.jpg'), RED, 320, 240);
  makePhoto(media('blue.jpg'), BLUE, 320, 240);
  makePhoto(media('green.jpg'), GREEN, 320, 240);
  makePhoto(media('tall.jpg'), GREEN, 150, 300);
  makeQuadrantPhoto(media('quad.jpg'), [RED, GREEN, BLUE, [230, 230, 0]]);
  makeVideo(media('clip.mp4'), 3);
  makeSound(media('music.mp3'));
}

// The start of a style test file: the lumivale-cli given as the first argument (the file exits 77, a
// skip for ctest, when it or the player's packages or ffmpeg are missing), the test media in a folder of
// the run's own, screenshots in tests/e2e/out/SHOTSNAME, the pages opened before the first case and
// everything closed after the last. Returns the command's path.
function start(shotsName) {
  cli = path.resolve(process.argv[2] || 'build/bin/lumivale-cli');
  skipUnlessPublishing(cli);
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivale-styles-'));
  makeMedia();
  shotsFolder = path.join(__dirname, '..', 'out', shotsName);
  fs.rmSync(shotsFolder, { recursive: true, force: true });
  fs.mkdirSync(shotsFolder, { recursive: true });
  usePlayers(require('node:test').test);
  return cli;
}
const shots = () => shotsFolder;
const workFolder = () => work;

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
  dark: ([r, g, b]) => r < 60 && g < 60 && b < 60,
  // a light bar over a red picture
  pale: ([r, g, b]) => r > 200 && g > 110 && b > 110,
};
const lookOf = (colour) => Object.keys(LOOKS).filter((name) => LOOKS[name](colour)).join('/') || 'other';

// A photo slide shown for two seconds without an effect, and a white text.
const picture = (file, more = {}) => ({ file: media(file), effect: 'noeffect', duration: 2, ...more });
const white = (text) => `<font color="#FFFFFF">${text}</font>`;

// ---- publishing and playing
let caseNumber = 0;
async function publish(project, env = process.env) {
  const folder = path.join(work, String(++caseNumber));
  fs.mkdirSync(folder, { recursive: true });
  const file = path.join(folder, 'project.sgm');
  fs.writeFileSync(file, projectText({ output: 'show', ...project }));
  const out = path.join(folder, 'out');
  // A work folder for each publish: publishing prepares media in the work folder's temp folder, which
  // another publish at the same time (the cases run side by side) would empty. And not spawnSync: this
  // process also serves the movies that play meanwhile in the other pages, and a publish that blocked it
  // for seconds made their pictures arrive late.
  const run = await new Promise((resolve) => {
    execFile(cli, ['publish', file, '--out', out],
      { encoding: 'utf8', timeout: 120000, maxBuffer: 16 * 1024 * 1024, env: { ...env, LUMIVALE_WORK_DIR: path.join(folder, 'work') } },
      (error, stdout, stderr) => resolve({ status: error ? (error.code ?? 1) : 0, stdout, stderr }));
  });
  assert.equal(run.status, 0, `publish failed:\n${run.stdout}\n${run.stderr}`);
  return path.join(out, 'show.swf');
}

let browser;
let server;
const idle = [];
const waiting = [];
const PAGES = 4;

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

// Starts the pages before the first case and closes everything after the last one.
function usePlayers(testCase) {
  testCase.before(async () => {
    server = new HarnessServer({ ruffleDir: RUFFLE_DIR, harnessDir: __dirname });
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
}

// Plays a published movie. Steps are given in seconds from the first slide's coming (the style traces it
// once it has its picture, which in gallery mode is loaded in real time); the Gallery first opens its
// viewer from its grid once that is shown. `from` names another trace to count from. Screenshots by name.
async function run(name, style, swf, steps, { viewer = true, parameters = {}, from = ': slide 1/' } = {}) {
  const taken = {};
  const opening = (viewer ? style.open : []).map((step) => ({ ...step, after: 'thumbnails on page' }));
  const timed = opening.concat(steps.map((step) => {
    const moved = { after: from, ...step };
    if (step.shot) {
      delete moved.shot;
      moved.screenshot = path.join(shots(), `${name.replace(/[^A-Za-z0-9]+/g, '_')}-${step.shot}.png`);
      taken[step.shot] = moved.screenshot;
    }
    for (const control of ['next', 'previous', 'pause', 'close']) {
      if (step.click === control) moved.click = style[control];
    }
    return moved;
  }));
  const result = await play(swf, timed, parameters);
  assert.equal(result.error, null, `${name}: the movie did not play: ${result.error}`);
  result.pictures = {};
  for (const [shot, file] of Object.entries(taken)) result.pictures[shot] = readPng(fs.readFileSync(file));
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

// A point of a 400 x 300 slide where the style shows it.
function placed(style, [x, y, ...rest]) {
  const [ax, ay, aw, ah] = style.area || [0, 0, 400, 300];
  return [Math.round(ax + (x * aw) / 400), Math.round(ay + (y * ah) / 300), ...rest];
}
const placedSteps = (style, steps) => steps.map((step) => {
  const moved = { ...step };
  for (const kind of ['click', 'move']) if (Array.isArray(step[kind])) moved[kind] = placed(style, step[kind]);
  return moved;
});
const placedLook = (style, look) => Object.fromEntries(Object.entries(look).map(([shot, points]) =>
  [shot, points.map((point) => placed(style, point))]));

// Registers the shared cases for the style named styleName, described by `style`.
function sharedStyleCases(test, styleName, style) {
  const skip = (name) => (style.skip && style.skip[name]) || false;
  const changed = (name, c) => ({ ...c, ...((style.change && style.change[name]) || {}) });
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

  for (const [row, c] of EFFECT_CASES.entries()) {
    if (style.effects && !style.effects.includes(c.effect)) continue;
    const version = row % 3;
    const slideshow = row % 2 === 0;
    const name = `${styleName}: ${c.effect} (SWF ${6 + version}, ${slideshow ? 'slideshow' : 'gallery'} mode)`;
    test(name, async () => {
      const swf = await publish({
        style: styleName, slideshow, movie: { version, background: '#000000' },
        albums: [{ slides: [{ file: media('blue.jpg'), effect: 'noeffect', duration: 1 },
          { file: media('red.jpg'), effect: c.effect, duration: 3, speed: 1 }] }],
      });
      // The red slide comes after a second and takes three seconds to come in.
      // The screenshot during the effect counts from the red slide's coming (gallery mode loads it in real
      // time while the blue one shows).
      const result = await run(name, style, swf,
        [{ at: 0.5, shot: 'before' }, { at: 3 * c.at, shot: 'during', after: ': slide 2/' }]);
      assertLooks(name, result, placedLook(style, { before: [[200, 150, 'blue']], during: c.look }));
      const traced = slideTraces(result)[1] || '';
      const effect = traced.split(' ').pop();
      if (c.effect === 'random') assert.ok(EFFECTS.includes(effect) && effect !== 'random', `${name}: traced ${traced}`);
      else assert.equal(effect, c.effect, `${name}: traced ${traced}`);
    });
  }

  // ---- one setting each: what must be seen, traced or opened
  const panZoom = (zoom, x, y) => picture('quad.jpg', {
    panZoom: { zoom, points: [{ x, y, scale: 200, pause: 3, move: 1, text: 'top left' }] },
  });
  const everywhere = (look) => [[20, 20, look], [200, 150, look], [380, 120, look]];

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

  for (const shared of SETTING_CASES) {
    const name = `${styleName}: ${shared.name}`;
    const c = changed(shared.name, shared);
    test(name, { skip: skip(shared.name) }, async () => {
      const swf = await publish({ style: styleName, slideshow: true, movie: { background: '#000000', ...c.movie }, albums: [{ slides: c.slides }] });
      const onGrid = c.grid && style.grid;
      // Points of the style's own changes are where it shows them; the shared ones are slide points.
      const own = (style.change && style.change[shared.name]) || {};
      const steps = own.steps ? own.steps : placedSteps(style, shared.steps);
      const look = own.look ? own.look : placedLook(style, shared.look || {});
      const result = await run(name, style, swf, steps,
        { viewer: !onGrid, parameters: c.parameters, from: onGrid ? 'thumbnails on page' : ': slide 1/' });
      assertLooks(name, result, onGrid ? c.gridLook || {} : look);
      if (c.sound) assert.ok(result.sound.audible > 0, `${name}: no sound played (${JSON.stringify(result.sound)})`);
      if (c.links) assert.deepEqual(result.links, c.links, name);
    });
  }

  // ---- a video slide in both modes: the picture moves and the sound plays; with the preview setting
  // the preview waits for a click on its play button.
  const VIDEO_CASES = [
    { slideshow: true, videoPreview: false },
    { slideshow: false, videoPreview: false },
    { slideshow: false, videoPreview: true },
    { slideshow: true, videoPreview: true },
  ];

  for (const c of VIDEO_CASES) {
    const name = `${styleName}: a video in ${c.slideshow ? 'slideshow' : 'gallery'} mode${c.videoPreview ? ' behind its preview' : ''}`;
    test(name, async () => {
      const swf = await publish({
        style: styleName, slideshow: c.slideshow, movie: { videoPreview: c.videoPreview, background: '#000000' },
        albums: [{ slides: [{ file: media('clip.mp4'), effect: 'noeffect', duration: 1 }] }],
      });
      // The play button lies over the middle of the picture, wherever the style puts it.
      const middle = style.middle || placed(style, [200, 150]);
      const play = c.videoPreview ? [{ at: 0.5, shot: 'preview' }, { at: 0.6, click: middle }] : [];
      const start = c.videoPreview ? 0.6 : 0;
      const result = await run(name, style, swf,
        [...play, { at: start + 0.8, shot: 'early' }, { at: start + 1.8, shot: 'late' }]);
      const [x, y] = placed(style, [100, 75]);
      const [right, bottom] = placed(style, [300, 225]);
      const moved = regionDifference(result.pictures.early, result.pictures.late, x, y, right - x, bottom - y);
      assert.ok(moved > 4, `${name}: the video area changed by ${moved.toFixed(1)} on average`);
      assert.ok(result.sound.audible > 0, `${name}: no sound played (${JSON.stringify(result.sound)})`);
      if (c.videoPreview) {
        assertLooks(name, result, { preview: [[middle[0] + 3, middle[1], 'light']] });
        const waited = regionDifference(result.pictures.preview, result.pictures.early, x, y, right - x, bottom - y);
        assert.ok(waited > 4, `${name}: the play button started the video (${waited.toFixed(1)})`);
      }
      if (!c.slideshow || c.videoPreview) assert.ok(result.traces.some((line) => / video .*clip\.flv started$/.test(line)), result.traces.join('\n'));
    });
  }
}

// A slideshow's previous, pause and next buttons and its keys, in a version 6 movie: pause holds the first
// slide, next and the right arrow go on, previous goes back, space plays again. `centre` is where the
// slide shows; returns the result for the style's own checks of its traces.
function controlsCase(test, styleName, style, centre = [200, 150], more = () => {}) {
  test(`${styleName}: previous, pause and next, and the keys (SWF 6)`, async () => {
    const name = `${styleName} click-through`;
    const swf = await publish({
      style: styleName, slideshow: true, movie: { version: 0, background: '#000000' },
      albums: [{ slides: [picture('red.jpg', { duration: 1 }), picture('blue.jpg', { duration: 1 }), picture('green.jpg', { duration: 1 })] }],
    });
    const result = await run(name, style, swf, [
      { at: 0.3, click: 'pause' }, { at: 1.8, shot: 'paused' },
      { at: 1.9, click: 'next' }, { at: 2.3, shot: 'next' },
      { at: 2.4, key: 'ArrowRight' }, { at: 2.8, shot: 'right key' },
      { at: 2.9, click: 'previous' }, { at: 3.3, shot: 'previous' },
      { at: 3.4, key: 'Space' }, { at: 5.0, shot: 'playing' },
    ]);
    const at = (look) => [[...centre, look]];
    assertLooks(name, result, {
      paused: at('red'), next: at('blue'), 'right key': at('green'), previous: at('blue'), playing: at('green'),
    });
    assert.equal(result.metadata.swfVersion, 6);
    more(result);
  });
}

// Cases run side by side, one a page; LUMIVALE_E2E_CASE picks cases by a part of their names.
function caseFilter(testCase) {
  const only = process.env.LUMIVALE_E2E_CASE;
  return (name, options, body) => {
    const run = body || options;
    const given = body ? options : {};
    return testCase(name, { ...given, skip: given.skip || (only !== undefined && !name.includes(only) && 'not asked for') }, run);
  };
}

module.exports = {
  start, caseFilter, sharedStyleCases, controlsCase, publish, run, assertLooks, slideTraces, placed, media, picture, white,
  LOOKS, PAGES, RED, BLUE, GREEN, workFolder,
};
