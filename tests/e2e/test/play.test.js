'use strict';
// Runs the `play` command on small movies made here, in real Chromium and Ruffle.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { buildMovie } = require('./tiny_swf');
const { readPng } = require('../lib/png');

const PLAY = path.join(__dirname, '..', 'play');
const TEXTS = ['hello', '', '  lead', 'trail  ', 'multi\nline', 'cr\rline', 'Grüße → 日本 😀', '%c100% %s'];
const EXPECTED_LINES = ['hello', '', '  lead', 'trail  ', 'multi', 'line', 'cr', 'line', 'Grüße → 日本 😀', '%c100% %s'];
const BACKGROUND = [0x33, 0x66, 0x99];

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivale-play-test-'));
test.after(() => fs.rmSync(work, { recursive: true, force: true }));

function writeFile(name, bytes) {
  const file = path.join(work, name);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, bytes);
  return file;
}

function play(args, input) {
  const run = spawnSync(PLAY, args, { encoding: 'utf8', input, timeout: 120000 });
  return { code: run.status, stdout: run.stdout, stderr: run.stderr };
}

// Frame 1 traces TEXTS, frame 2 traces and quits, frame 3 would trace once more and stop.
const quittingMovie = writeFile('quitting/movie.swf', buildMovie({
  frames: [
    { traces: TEXTS },
    { traces: ['frame 2'], quit: true },
    { traces: ['after quit'], stop: true },
  ],
}));

test('prints every trace line as traced and stops at fscommand quit', () => {
  const run = play([quittingMovie, '--seconds', '10']);
  assert.equal(run.code, 0, run.stderr);
  assert.equal(run.stdout, [...EXPECTED_LINES, 'frame 2'].map((line) => `${line}\n`).join(''));
});

test('--ignore-quit plays the frames after quit', () => {
  const run = play([quittingMovie, '--seconds', '1', '--ignore-quit']);
  assert.equal(run.code, 0, run.stderr);
  assert.match(run.stdout, /\nframe 2\nafter quit\n$/);
});

test('--screenshot saves the player area at the asked size', () => {
  const shot = path.join(work, 'shots', 'sized.png');
  const run = play([quittingMovie, '--seconds', '1', '--screenshot', shot, '--width', '200', '--height', '100']);
  assert.equal(run.code, 0, run.stderr);
  const png = readPng(fs.readFileSync(shot));
  assert.deepEqual([png.width, png.height], [200, 100]);
  // The movie is 320x240, so at 200x100 it is letterboxed: the centre shows its background.
  assert.deepEqual(png.pixel(100, 50).slice(0, 3), BACKGROUND);
});

// A movie whose last tag is cut off: the player plays what it can and logs an error.
function cutMovie() {
  const whole = buildMovie({ frames: [{ traces: ['before the cut'] }, { traces: ['a trace that is cut off'], stop: true }] });
  return writeFile('cut/cut.swf', whole.subarray(0, whole.length - 20));
}

test('--strict fails a movie on a Ruffle error that the player survives', () => {
  const run = play([cutMovie(), '--seconds', '1', '--strict']);
  assert.equal(run.code, 1);
  assert.equal(run.stdout, 'before the cut\n');
  assert.match(run.stderr, /^play: .*cut\.swf: Ruffle reported an error: Unexpected EOF when reading tag\n$/);
});

// A good signature over a body that does not inflate: Ruffle shows its error screen.
function corrupt() {
  return writeFile('bad/corrupt.swf', Buffer.concat([Buffer.from('CWS\x08', 'latin1'), Buffer.from([0xff, 0, 0, 0]), Buffer.alloc(64, 0x5a)]));
}

test('the movie after one that broke the player still plays', () => {
  const after = writeFile('after/after.swf', buildMovie({ frames: [{ traces: ['after the error screen'], quit: true }] }));
  const run = play(['--batch', '-'], `${corrupt()}\n${after}\n`);
  assert.equal(run.code, 1, run.stderr);
  const results = run.stdout.trim().split('\n').map((line) => JSON.parse(line));
  assert.deepEqual(results.map((r) => r.ok), [false, true]);
  assert.deepEqual(results[1].traces, ['after the error screen']);
});

test('a batch line with a trace count stops its movie once it has traced that many lines', () => {
  // Traces on every frame and never quits: without the count it would play all of its 30 seconds.
  const looping = writeFile('looping/movie.swf', buildMovie({
    frames: [{ traces: ['one', 'two'] }, { traces: ['three'] }],
  }));
  const run = play(['--batch', '-', '--seconds', '30'], `${looping}\t\t2\n`);
  assert.equal(run.code, 0, run.stderr);
  const [result] = run.stdout.trim().split('\n').map((line) => JSON.parse(line));
  assert.deepEqual(result.traces, ['one', 'two']);
  assert.equal(result.stoppedAtTraces, true);
});

test('a batch reports every movie in list order, failures included', () => {
  const cut = cutMovie();
  const second = writeFile('second/other.swf', buildMovie({ width: 64, height: 48, frames: [{ traces: ['second movie'], quit: true }] }));
  const notSwf = writeFile('bad/not_a_movie.swf', 'plain text, not a movie\n');
  const missing = path.join(work, 'bad', 'missing.swf');
  const broken = corrupt();
  const shot = path.join(work, 'shots', 'second.png');
  const list = [`# a comment`, quittingMovie, '', `${second}\t${shot}`, cut, notSwf, broken, missing].join('\n');

  const run = play(['--batch', '-', '--jobs', '2', '--seconds', '5'], list);
  assert.equal(run.code, 1, run.stderr);
  const results = run.stdout.trim().split('\n').map((line) => JSON.parse(line));
  assert.deepEqual(results.map((r) => [r.file, r.ok]), [
    [quittingMovie, true], [second, true], [cut, true], [notSwf, false], [broken, false], [missing, false],
  ]);
  assert.deepEqual(results[0].traces, [...TEXTS.map((t) => t.replace('\r', '\n')), 'frame 2']);
  assert.equal(results[0].quit, true);
  assert.deepEqual(results[1].traces, ['second movie']);
  assert.deepEqual([results[1].metadata.width, results[1].metadata.height], [64, 48]);
  const png = readPng(fs.readFileSync(shot));
  assert.deepEqual([png.width, png.height], [64, 48]);
  assert.deepEqual(png.pixel(32, 24).slice(0, 3), BACKGROUND);
  assert.deepEqual(results[2].traces, ['before the cut']);
  assert.ok(results[2].ruffleErrors.includes('Unexpected EOF when reading tag'), results[2].ruffleErrors.join('; '));
  assert.match(results[3].error, /^not a SWF movie/);
  assert.match(results[4].error, /^Ruffle stopped with an error: /);
  assert.equal(results[5].error, 'cannot read the file: ENOENT');
  for (const failed of results.slice(3)) assert.ok(run.stderr.includes(`play: ${failed.file}: ${failed.error}`), run.stderr);
});

test('a steps file takes its screenshots at its movie times, and the movie plays on past them', () => {
  const shots = [path.join(work, 'steps', 'early.png'), path.join(work, 'steps', 'late.png')];
  const steps = writeFile('steps/steps.json', JSON.stringify([
    { at: 1.2, screenshot: shots[1] }, { at: 0.2, screenshot: shots[0] }, { at: 0.5, click: [10, 10] },
  ]));
  // Without --ignore-quit the movie would end in its second frame, long before the steps.
  const run = play([quittingMovie, '--seconds', '0.1', '--ignore-quit', '--json', '--steps', steps]);
  assert.equal(run.code, 0, run.stderr);
  const result = JSON.parse(run.stdout);
  assert.deepEqual(result.screenshots, [{ at: 0.2, file: shots[0] }, { at: 1.2, file: shots[1] }]);
  for (const shot of shots) assert.deepEqual(readPng(fs.readFileSync(shot)).pixel(160, 120).slice(0, 3), BACKGROUND);
  assert.deepEqual(result.links, []);
});

test('a missing movie fails with a message and no output', () => {
  const run = play([path.join(work, 'nowhere.swf')]);
  assert.equal(run.code, 1);
  assert.equal(run.stdout, '');
  assert.match(run.stderr, /^play: .*nowhere\.swf: cannot read the file: ENOENT\n$/);
});

test('bad command lines exit with 2 and say why', () => {
  const cases = [
    { args: [], message: 'no movie given' },
    { args: ['a.swf', 'b.swf'], message: 'more than one movie given' },
    { args: ['a.swf', '--seconds', '0'], message: '--seconds needs a positive number' },
    { args: ['a.swf', '--seconds'], message: '--seconds needs a value' },
    { args: ['a.swf', '--width', '20'], message: '--width and --height go together' },
    { args: ['a.swf', '--width', '2.5', '--height', '3'], message: '--width needs a positive whole number' },
    { args: ['--batch', 'list.txt', '--screenshot', 'x.png'], message: '--screenshot is for one movie' },
    { args: ['a.swf', '--batch', 'list.txt'], message: 'give either FILE.swf or --batch LIST' },
    { args: ['a.swf', '--frobnicate'], message: 'unknown option --frobnicate' },
    { args: ['--batch', 'list.txt', '--steps', 's.json'], message: '--steps is for one movie' },
    { args: ['a.swf', '--steps', path.join(work, 'no-steps.json')], message: 'cannot read the steps file' },
    { args: ['a.swf', '--steps', writeFile('bad-steps.json', '[{"at": 1, "click": [1]}]')], message: 'a step of' },
    { args: ['a.swf', '--steps', writeFile('bad-release.json', '[{"at": 1, "release": "yes"}]')], message: 'a step of' },
  ];
  for (const { args, message } of cases) {
    const run = play(args);
    assert.equal(run.code, 2, args.join(' '));
    assert.ok(run.stderr.startsWith(`play: ${message}`), `${args.join(' ')}: ${run.stderr}`);
  }
});
