'use strict';
// Reads the command line of `play`.

const fs = require('fs');

const USAGE = `usage: tests/e2e/play FILE.swf [options]
       tests/e2e/play --batch LIST [options]

Plays SWF movies in Ruffle inside headless Chromium and prints what they trace().

  FILE.swf             play one movie; its trace() lines go to stdout, one per line
  --batch LIST         play every movie named in LIST ("-" for stdin) in one browser: one path a
                       line, optionally a tab and a screenshot path; blank lines and lines starting
                       with "#" are skipped. Prints one JSON object a line per movie, in list order
  --seconds S          play time per movie in movie time (default 3): frames come no faster on a
                       busy machine, yet none are skipped; a movie that calls fscommand("quit")
                       stops there, unless --ignore-quit
  --screenshot OUT.png save the player area at the end of the play (single movie)
  --steps STEPS.json   what to do at given movie times (single movie): a JSON list of
                       {"at": seconds, "click": [x, y]}, {"at": s, "move": [x, y]},
                       {"at": s, "key": "ArrowRight"} or {"at": s, "screenshot": "out.png"};
                       the movie stands still while a step runs. A step with
                       "after": "TEXT" counts from the first trace holding TEXT. In --batch the steps file
                       is a line's fourth field
  --width W --height H size of the player area (default: the movie's own size)
  --root DIR           folder served to the movie for the files it loads (default: its own folder)
  --jobs N             movies played at the same time in --batch (default 1)
  --json               print the single movie's result as JSON, like --batch
  --ignore-quit        keep playing after fscommand("quit")
  --strict             also fail a movie when Ruffle logs an error while playing it (such as a tag
                       that does not parse); by default those only go to "ruffleErrors" in JSON
  --verbose            copy the page's console to stderr
  --help               show this text

Exit status: 0 every movie played; 1 a movie, its file or the player failed (message on stderr);
2 bad command line or the browser did not start.`;

class UsageError extends Error {}

function positiveNumber(name, text, integer) {
  const value = Number(text);
  if (text === undefined || text === '' || !Number.isFinite(value) || value <= 0 || (integer && !Number.isInteger(value))) {
    throw new UsageError(`${name} needs a positive ${integer ? 'whole number' : 'number'}, got ${text === undefined ? 'nothing' : `"${text}"`}`);
  }
  return value;
}

function parseOptions(argv) {
  const options = {
    file: null,
    batch: null,
    seconds: 3,
    screenshot: null,
    steps: null,
    width: null,
    height: null,
    root: null,
    jobs: 1,
    json: false,
    stopOnQuit: true,
    strict: false,
    verbose: false,
    help: false,
  };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new UsageError(`${arg} needs a value`);
      return argv[++i];
    };
    switch (arg) {
      case '--batch': options.batch = value(); break;
      case '--seconds': options.seconds = positiveNumber(arg, value(), false); break;
      case '--screenshot': options.screenshot = value(); break;
      case '--steps': options.steps = value(); break;
      case '--width': options.width = positiveNumber(arg, value(), true); break;
      case '--height': options.height = positiveNumber(arg, value(), true); break;
      case '--root': options.root = value(); break;
      case '--jobs': options.jobs = positiveNumber(arg, value(), true); break;
      case '--json': options.json = true; break;
      case '--ignore-quit': options.stopOnQuit = false; break;
      case '--strict': options.strict = true; break;
      case '--verbose': options.verbose = true; break;
      case '--help': case '-h': options.help = true; break;
      default:
        if (arg.startsWith('-') && arg !== '-') throw new UsageError(`unknown option ${arg}`);
        if (options.file !== null) throw new UsageError(`more than one movie given (${options.file}, ${arg}); use --batch`);
        options.file = arg;
    }
  }
  if (options.help) return options;
  if ((options.width === null) !== (options.height === null)) throw new UsageError('--width and --height go together');
  if (options.batch !== null && options.file !== null) throw new UsageError('give either FILE.swf or --batch LIST');
  if (options.batch === null && options.file === null) throw new UsageError('no movie given');
  if (options.batch !== null && options.screenshot !== null) {
    throw new UsageError('--screenshot is for one movie; in --batch put the screenshot path after a tab on the movie\'s line');
  }
  if (options.batch !== null && options.steps !== null) {
    throw new UsageError('--steps is for one movie; in --batch put the steps file in a line\'s fourth field');
  }
  return options;
}

const STEP_KINDS = ['click', 'move', 'key', 'screenshot', 'release'];

// The steps of a --steps file, checked; throws UsageError.
function readSteps(file) {
  let steps;
  try {
    steps = JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (error) {
    throw new UsageError(`cannot read the steps file ${file}: ${error.message}`);
  }
  if (!Array.isArray(steps)) throw new UsageError(`the steps file ${file} does not hold a list`);
  for (const step of steps) {
    const kinds = STEP_KINDS.filter((kind) => step && step[kind] !== undefined);
    const point = step && (step.click || step.move);
    if (!step || typeof step.at !== 'number' || !(step.at >= 0) || kinds.length !== 1 ||
        (step.after !== undefined && typeof step.after !== 'string') ||
        (step.release !== undefined && step.release !== true) ||
        (point && !(Array.isArray(point) && point.length === 2 && point.every(Number.isFinite)))) {
      throw new UsageError(`a step of ${file} is not {"at": seconds, one of ${STEP_KINDS.join('/')}}: ${JSON.stringify(step)}`);
    }
  }
  return steps;
}

// Lines of a batch list: "movie.swf", then after tabs a screenshot path, a trace count and a steps file,
// each of which may be left empty.
function parseBatchList(text) {
  const movies = [];
  for (const rawLine of text.split(/\r?\n/)) {
    if (rawLine.trim() === '' || rawLine.startsWith('#')) continue;
    const [swf, screenshot, traces, steps, ...extra] = rawLine.split('\t');
    if (extra.length) throw new UsageError(`batch line has more than four fields: ${rawLine}`);
    let stopAfterTraces = null;
    if (traces !== undefined && traces !== '') {
      stopAfterTraces = Number(traces);
      if (!Number.isInteger(stopAfterTraces) || stopAfterTraces < 1) {
        throw new UsageError(`the trace count of a batch line must be a whole number from 1: ${rawLine}`);
      }
    }
    movies.push({ swf, screenshot: screenshot || null, stopAfterTraces, steps: steps ? readSteps(steps) : null });
  }
  return movies;
}

module.exports = { parseOptions, parseBatchList, readSteps, UsageError, USAGE };
