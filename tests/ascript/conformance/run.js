#!/usr/bin/env node
'use strict';
// Conformance of the ActionScript compiler against the corpus: every avm1/NAME/test.as is compiled with
// `lumivale-cli asc --into` its own test.swf, both movies play in Ruffle for the same time, and their
// trace lines are compared. The names in the table of expected passes must all pass, so the pass count
// can only grow.
//
//   run.js --cli LUMIVALE_CLI --corpus CORPUS_DIR --table expected_pass.txt --out DIR
//          [--seconds S] [--jobs N] [--only NAME,...] [--write-table] [--verbose]
//
// Exit 0 when every name in the table passes, 1 otherwise, 77 (skip) without the corpus, the CLI or
// the player's npm packages.

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const SKIP = 77;
const ROOT = path.resolve(__dirname, '..', '..', '..');
const PLAY = path.join(ROOT, 'tests', 'e2e', 'play');

function parseArgs(argv) {
  const options = { seconds: 1, jobs: 3, only: null, writeTable: false, verbose: false };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${arg} needs a value`);
      return argv[++i];
    };
    if (arg === '--cli') options.cli = value();
    else if (arg === '--corpus') options.corpus = value();
    else if (arg === '--table') options.table = value();
    else if (arg === '--out') options.out = value();
    else if (arg === '--seconds') options.seconds = Number(value());
    else if (arg === '--jobs') options.jobs = Number(value());
    else if (arg === '--only') options.only = new Set(value().split(','));
    else if (arg === '--write-table') options.writeTable = true;
    else if (arg === '--verbose') options.verbose = true;
    else throw new Error(`unknown argument ${arg}`);
  }
  for (const name of ['cli', 'corpus', 'table', 'out']) {
    if (!options[name]) throw new Error(`--${name} is required`);
  }
  return options;
}

function readTable(file) {
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'utf8').split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
}

function skip(message) {
  console.log(`skipped: ${message}`);
  process.exit(SKIP);
}

// The class of a script that is an AS2 class with a `static function main`: the original build called
// CLASS.main(this) as the movie's entry point.
function mainClass(text) {
  const declared = /^\s*(?:dynamic\s+)?class\s+([\w.]+)/m.exec(text);
  return declared && /\bstatic\s+function\s+main\s*\(/.test(text) ? declared[1] : null;
}

// Compiles one script next to copies of the files its movie may load.
function compile(options, name) {
  const source = path.join(options.corpus, name);
  const target = path.join(options.out, name);
  fs.rmSync(target, { recursive: true, force: true });
  fs.mkdirSync(target, { recursive: true });
  for (const entry of fs.readdirSync(source, { withFileTypes: true })) {
    if (entry.name === 'test.swf' || entry.name === 'test.as') continue;
    fs.cpSync(path.join(source, entry.name), path.join(target, entry.name), { recursive: true });
  }
  const movie = path.join(target, 'test.swf');
  const args = ['asc', path.join(source, 'test.as'), '-o', movie, '--into', path.join(source, 'test.swf')];
  const entry = mainClass(fs.readFileSync(path.join(source, 'test.as'), 'latin1'));
  if (entry) args.push('--main', entry);
  const run = spawnSync(options.cli, args, { encoding: 'utf8' });
  if (run.status !== 0) return { error: (run.stderr || run.error || 'failed').toString().trim() };
  return { movie };
}

// The lines Flash Player traced for a corpus script (0 when unknown): both movies of the pair stop once
// they have traced that many, instead of playing their whole time.
function expectedLines(folder) {
  const file = path.join(folder, 'output.txt');
  if (!fs.existsSync(file)) return 0;
  const text = fs.readFileSync(file, 'latin1');
  if (text === '') return 0;
  const breaks = text.split('\n').length - 1;
  return text.endsWith('\n') ? breaks : breaks + 1;
}

// The batch lines of the given movies of a pair ('original', 'compiled').
function batchLines(pair, which = ['original', 'compiled']) {
  const stop = pair.lines > 0 ? `\t\t${pair.lines}` : '';
  return which.map((movie) => `${pair[movie]}${stop}`);
}

// What Flash Player traced for a corpus script, a line each (null when unknown).
function flashLines(folder) {
  const file = path.join(folder, 'output.txt');
  if (!fs.existsSync(file)) return null;
  const text = fs.readFileSync(file, 'utf8').replace(/\r\n/g, '\n');
  if (text === '') return null;
  return (text.endsWith('\n') ? text.slice(0, -1) : text).split('\n');
}

const PLAYER_SIZE = '32';

function play(options, movies) {
  const run = spawnSync(process.execPath,
    [PLAY, '--batch', '-', '--seconds', String(options.seconds), '--jobs', String(options.jobs),
      // Only traces are compared: a tiny player area spares the drawing, every round alike.
      '--width', PLAYER_SIZE, '--height', PLAYER_SIZE],
    { input: movies.join('\n') + '\n', encoding: 'utf8', maxBuffer: 256 * 1024 * 1024, cwd: ROOT });
  if (run.status === 2) throw new Error(`play could not start: ${run.stderr}`);
  const results = new Map();
  for (const line of run.stdout.split('\n')) {
    if (!line.startsWith('{')) continue;
    const result = JSON.parse(line);
    results.set(path.resolve(result.file), result);
  }
  return results;
}

// The loopback server gives every movie its own URL; a trace of a URL only compares past that part.
function normalized(traces) {
  return traces.map((t) => t.replace(/http:\/\/127\.0\.0\.1:\d+\/files\/\d+\//g, 'http://server/'));
}

function firstDifference(a, b) {
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) i++;
  return `line ${i + 1}: original ${JSON.stringify(a[i])}, compiled ${JSON.stringify(b[i])}`;
}

function main() {
  const options = parseArgs(process.argv.slice(2));
  if (!fs.existsSync(path.join(options.corpus, 'avm1'))) skip(`no corpus at ${options.corpus}`);
  if (!fs.existsSync(options.cli)) skip(`no lumivale-cli at ${options.cli}`);
  if (!fs.existsSync(path.join(ROOT, 'tests', 'e2e', 'node_modules', '@ruffle-rs'))) {
    skip('the player packages are not installed (npm ci in tests/e2e)');
  }
  options.corpus = path.join(path.resolve(options.corpus), 'avm1');
  options.out = path.resolve(options.out);
  const names = fs.readdirSync(options.corpus).filter((name) =>
    fs.existsSync(path.join(options.corpus, name, 'test.as')) &&
    fs.existsSync(path.join(options.corpus, name, 'test.swf')) &&
    (!options.only || options.only.has(name))).sort();

  const outcome = new Map();
  const pairs = [];
  for (const name of names) {
    const compiled = compile(options, name);
    if (compiled.error) outcome.set(name, { pass: false, why: `does not compile: ${compiled.error}` });
    else {
      pairs.push({
        name,
        original: path.join(options.corpus, name, 'test.swf'),
        compiled: compiled.movie,
        lines: expectedLines(path.join(options.corpus, name)),
      });
    }
  }
  const compare = (results, pair) => {
    const a = results.get(path.resolve(pair.original));
    const b = results.get(path.resolve(pair.compiled));
    if (!a || !a.ok) return `original does not play: ${a ? a.error : 'no result'}`;
    if (!b || !b.ok) return `compiled does not play: ${b ? b.error : 'no result'}`;
    const ta = normalized(a.traces);
    const tb = normalized(b.traces);
    return JSON.stringify(ta) === JSON.stringify(tb) ? null : `traces differ at ${firstDifference(ta, tb)}`;
  };
  // A compiled movie that traces what Flash Player traced for the original is right whatever the player
  // makes of the original, so originals are played only beside the compiled movies that do not.
  const alone = play(options, pairs.flatMap((pair) => batchLines(pair, ['compiled'])));
  const unsettled = [];
  for (const pair of pairs) {
    const result = alone.get(path.resolve(pair.compiled));
    const flash = flashLines(path.dirname(pair.original));
    const lines = result && result.ok ? normalized(result.traces).join('\n').split('\n') : null;
    if (flash && lines && JSON.stringify(lines) === JSON.stringify(flash)) outcome.set(pair.name, { pass: true, why: null });
    else unsettled.push(pair);
  }
  // Each compiled movie's play alone stands beside its original's play.
  const originals = unsettled.length ? play(options, unsettled.flatMap((pair) => batchLines(pair, ['original']))) : new Map();
  fs.writeFileSync(path.join(options.out, 'results.json'),
    JSON.stringify([...alone.values(), ...originals.values()], null, 1));
  const results = new Map([...alone, ...originals]);
  for (const pair of unsettled) {
    const why = compare(results, pair);
    outcome.set(pair.name, { pass: !why, why });
  }
  // Movies that trace on timers or per frame can come out a frame apart on a busy machine: the pairs
  // of the table that differ play once more, for longer, before they count as failures.
  const table = readTable(options.table);
  const again = pairs.filter((p) => !outcome.get(p.name).pass && table.includes(p.name));
  if (again.length) {
    const retry = play({ ...options, seconds: options.seconds * 2 }, again.flatMap((pair) => batchLines(pair)));
    for (const pair of again) {
      const why = compare(retry, pair);
      if (!why) outcome.set(pair.name, { pass: true, why: null });
    }
  }

  const expected = readTable(options.table).filter((n) => names.includes(n));
  const passing = names.filter((n) => outcome.get(n).pass);
  const regressions = expected.filter((n) => names.includes(n) && !outcome.get(n).pass);
  const newPasses = passing.filter((n) => !expected.includes(n));
  for (const name of names) {
    const o = outcome.get(name);
    if (!o.pass && (options.verbose || regressions.includes(name))) console.log(`FAIL ${name}: ${o.why}`);
  }
  for (const name of newPasses) console.log(`new pass (add it to the table): ${name}`);
  if (options.writeTable) {
    const header = '# Corpus scripts whose compiled movie traces what the original traces (one name a line).\n';
    fs.writeFileSync(options.table, header + passing.join('\n') + '\n');
  }
  console.log(`conformance: ${passing.length} of ${names.length} scripts trace like the original`);
  console.log(`${expected.length - regressions.length} passed, ${regressions.length} failed`);
  process.exit(regressions.length ? 1 : 0);
}

try {
  main();
} catch (error) {
  console.error(`conformance: ${error.message}`);
  process.exit(1);
}
