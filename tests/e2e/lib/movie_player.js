'use strict';
// One page of the harness browser that plays movies one after another and gathers what each did.
// Ruffle starts once per page, so a page is kept for the next movie unless this one broke it.

const fs = require('fs');
const path = require('path');
const { parseRecord, isTrace } = require('./ruffle_log');
const { checkSwfFile } = require('./swf_file');

// The first movies of a batch wait for the player to compile, several pages at once on a busy machine.
const LOAD_TIMEOUT_MS = 60000;
const POLL_MS = 25;
// How much longer than the movie's play time the real time may be before the play fails: a heavy style in one of
// several pages on two loaded cores has played 17 times slower than real time.
const REAL_TIME_FACTOR = 25;
const REAL_TIME_MARGIN_MS = 30000;
// How much movie time past its other steps a movie gets for a trace that steps wait for.
const WAIT_FOR_TRACE_MS = 20000;
// A movie whose time moved less than STALLED_MOVIE_MS in STALLED_MS of real time counts as stopped: a
// player whose root movie was replaced by one that failed to load asks for a frame about once a second
// (seen: 0.7 s of a 60 fps movie in 40 s). A busy machine can come close to that (a page among several
// on two loaded cores), so a movie with steps still to run is never taken for stopped: the real-time
// deadline bounds it.
const STALLED_MS = 10000;
const STALLED_MOVIE_MS = 400;

const PLAYER_OPTIONS = {
  autoplay: 'on',
  unmuteOverlay: 'hidden',
  splashScreen: false,
  logLevel: 'info',
  polyfills: false,
  // The page takes a movie's getURL into a new window into its list of links (player_page.js).
  // Links into the harness page's own tab are refused with a warning, as the page may not be left.
  openUrlMode: 'allow',
};

// Without a graphics card the browser runs WebGL in software, and Ruffle's WebGL renderer then costs
// twice the processor time of its canvas renderer for the same pictures (measured on the style tests:
// half the busy time for the same wall time). The harness plays with the canvas renderer unless
// LUMIVALE_RUFFLE_RENDERER names another: "auto", the one Ruffle picks itself; "page:FILE.html", the one
// the published page FILE.html asks for in this browser (its inline scripts run against a window object
// of their own, so that they leave the harness page as it is).
async function rendererOption(name, page) {
  if (name === 'auto') return {};
  if (name && name.startsWith('page:')) {
    const html = fs.readFileSync(name.slice('page:'.length), 'utf8');
    const scripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((match) => match[1]);
    const preferred = await page.evaluate((code) => new Function('window', `${code}\nreturn window.RufflePlayer.config.preferredRenderer;`)({}), scripts.join('\n'));
    return preferred ? { preferredRenderer: preferred } : {};
  }
  return { preferredRenderer: name || 'canvas' };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const inside = (root, file) => file.startsWith(root.endsWith(path.sep) ? root : root + path.sep);

class MoviePlayer {
  // options: { seconds, stopOnQuit, strict, verbose, log }
  constructor(browser, server, options) {
    this.browser = browser;
    this.server = server;
    this.options = options;
    this.page = null;
    this.crashed = false;
    this.label = '';
  }

  async openPage() {
    this.page = await this.browser.context.newPage();
    this.crashed = false;
    this.page.on('crash', () => {
      this.crashed = true;
    });
    // A window the movie opened some other way than through window.open (see player_page.js) would take
    // the foreground, and the browser would then slow this page's player down to a frame a second.
    this.page.on('popup', (popup) => popup.close().catch(() => {}));
    if (this.options.verbose) {
      this.page.on('console', (message) => this.options.log(`[${this.label}] ${message.type()}: ${message.text()}`));
    }
    await this.page.goto(this.server.pageUrl, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    this.playerOptions = { ...PLAYER_OPTIONS, ...(await rendererOption(process.env.LUMIVALE_RUFFLE_RENDERER, this.page)) };
  }

  async closePage() {
    if (!this.page) return;
    const page = this.page;
    this.page = null;
    await page.close().catch(() => {});
  }

  async close() {
    await this.closePage();
  }

  // movie: { swf, root, screenshot, width, height, stopAfterTraces, steps, parameters (FlashVars) }. steps: what
  // to do at given movie times, [{ at: seconds, click: [x, y] | move: [x, y] | key: "ArrowRight" |
  // screenshot: "out.png" | release: true }], with x and y in movie pixels (with a release step, the movies
  // the movie loads are held back until that step, so that what it shows while loading can be seen); a
  // step with `after: TEXT` counts its time from the first trace that holds TEXT (for what a movie does
  // once something has loaded). Never throws for the movie's own faults.
  async play(movie) {
    const run = new MovieRun(movie, this.options);
    const fileError = checkSwfFile(movie.swf);
    if (fileError) return run.finish(fileError);
    const root = path.resolve(movie.root || path.dirname(movie.swf));
    const swf = path.resolve(movie.swf);
    if (!inside(root, swf)) return run.finish(`not inside the served folder ${root}`);

    const registration = this.server.register({
      swf,
      root,
      width: movie.width,
      height: movie.height,
      stopOnQuit: this.options.stopOnQuit,
      holds: (movie.steps || []).filter((step) => !step.after).map((step) => step.at * 1000),
      anchors: (movie.steps || []).filter((step) => step.after).map((step) => ({ text: step.after, after: step.at * 1000 })),
      parameters: movie.parameters,
      gate: (movie.steps || []).some((step) => step.release),
    });
    this.label = path.basename(movie.swf);
    let error;
    try {
      if (!this.page) await this.openPage();
      // The page's renderer may depend on the page's browser, so the options are known once it is open.
      registration.config.playerOptions = this.playerOptions;
      run.page = this.page;
      run.release = () => this.server.release(registration.id);
      run.isCrashed = () => this.crashed;
      error = await run.play(registration.config);
    } catch (thrown) {
      error = run.failure() || `the player page failed: ${thrown.message.split('\n')[0]}`;
    } finally {
      this.server.unregister(registration.id);
    }
    // A page whose player failed may be left in any state; the next movie gets a new one.
    if (error !== null) await this.closePage();
    return run.finish(error);
  }
}

// What one movie did in a page, gathered by polling the page while it plays.
class MovieRun {
  constructor(movie, options) {
    this.movie = movie;
    this.options = options;
    this.started = Date.now();
    this.page = null;
    this.isCrashed = () => false;
    this.status = null;
    this.seen = 0;
    this.traceTimes = [];  // the movie time of each trace, in ms
    this.result = {
      file: movie.swf,
      ok: false,
      error: null,
      traces: [],
      ruffleErrors: [],
      quit: false,
      metadata: null,
      screenshot: null,
      screenshots: [],
      links: [],
      sound: null,
      stoppedAtTraces: false,
      stalled: false,
      elapsed: 0,
    };
  }

  finish(error) {
    this.result.error = error;
    this.result.ok = error === null;
    this.result.elapsed = Math.round((Date.now() - this.started) / 10) / 100;
    return this.result;
  }

  async poll() {
    this.status = await this.page.evaluate((from) => window.lumivaleHarness.poll(from), this.seen);
    this.seen += this.status.log.length;
    for (const [index, entry] of this.status.log.entries()) {
      const record = parseRecord(entry);
      if (isTrace(record)) {
        this.result.traces.push(record.message);
        this.traceTimes.push(this.status.logTimes[index]);
      }
      else if (record && record.level === 'ERROR') this.result.ruffleErrors.push(record.message);
    }
    this.result.quit = this.status.quit;
    this.result.metadata = this.status.metadata;
    this.result.links = this.status.links;
    this.result.sound = this.status.sound;
  }

  // The reason the movie counts as failed so far, or null.
  failure() {
    const { status, result } = this;
    if (this.isCrashed()) return 'the browser page crashed';
    if (!status) return null;
    if (status.pageErrors.length) return `the player page failed: ${status.pageErrors.join('; ')}`;
    if (status.loadError) return `Ruffle could not load the movie: ${status.loadError}`;
    if (status.panic) {
      const cause = result.ruffleErrors.length ? result.ruffleErrors[result.ruffleErrors.length - 1] : status.panic;
      return `Ruffle stopped with an error: ${cause}`;
    }
    if (this.options.strict && result.ruffleErrors.length) return `Ruffle reported an error: ${result.ruffleErrors[0]}`;
    return null;
  }

  // Starts the movie, plays it for its time and takes the screenshot; returns a failure or null.
  async play(config) {
    await this.page.evaluate((movieConfig) => window.lumivaleHarness.start(movieConfig), config);

    const loadDeadline = Date.now() + LOAD_TIMEOUT_MS;
    for (;;) {
      await this.poll();
      if (this.failure()) return this.failure();
      if (this.status.metadata) break;
      if (Date.now() > loadDeadline) return `the movie did not start within ${LOAD_TIMEOUT_MS / 1000} s`;
      await sleep(POLL_MS);
    }

    const { metadata } = this.status;
    const width = this.movie.width || Math.max(1, Math.round(metadata.width));
    const height = this.movie.height || Math.max(1, Math.round(metadata.height));
    await this.page.setViewportSize({ width, height });

    // Play time is movie time (see player_page.js); the real time it may take is bounded. The steps
    // run while the clock stands at their hold points, so a movie gets them at the same frame each time.
    const steps = (this.movie.steps || []).filter((step) => !step.after).sort((a, b) => a.at - b.at);
    const waiting = (this.movie.steps || []).filter((step) => step.after);
    const lastStep = () => (steps.length ? steps[steps.length - 1].at * 1000 + 100 : 0);
    let playTime = Math.max(this.options.seconds * 1000, lastStep());
    // Measured from the start of the play, as steps that wait for a trace make it longer.
    const playStart = Date.now();
    const realDeadline = () => playStart + (playTime + (waiting.length ? WAIT_FOR_TRACE_MS : 0)) * REAL_TIME_FACTOR +
      REAL_TIME_MARGIN_MS;
    const played = () => this.status.played;
    // A movie whose complete output is known stops once it has traced that much; what it traced past
    // the count by the time of the poll is left out, so two plays of it compare alike.
    const wanted = this.movie.stopAfterTraces;
    const enough = () => wanted > 0 && this.result.traces.length >= wanted;
    let lastPlayed = played();
    let lastAdvance = Date.now();
    while ((played() < playTime || waiting.length) && !this.status.quit && !enough()) {
      if (played() - lastPlayed >= STALLED_MOVIE_MS || this.status.heldAt !== null) {
        lastPlayed = played();
        lastAdvance = Date.now();
      } else if (Date.now() - lastAdvance > STALLED_MS && !steps.length && !waiting.length) {
        this.result.stalled = true;
        break;
      }
      if (waiting.length && played() > playTime + WAIT_FOR_TRACE_MS) {
        return `no trace holding "${waiting[0].after}" came within ${(played() / 1000).toFixed(1)} s of the movie`;
      }
      if (Date.now() > realDeadline()) {
        return `the machine is too busy: ${(played() / 1000).toFixed(1)} of ${(playTime / 1000).toFixed(1)} s of the movie ` +
          `played in ${Math.round((Date.now() - this.started) / 1000)} s`;
      }
      await sleep(POLL_MS);
      await this.poll();
      if (this.failure()) return this.failure();
      const anchored = this.anchorSteps(waiting);
      if (anchored.length) {
        steps.push(...anchored);
        steps.sort((a, b) => a.at - b.at);
        playTime = Math.max(playTime, lastStep());
      }
      if (this.status.heldAt !== null) {
        // (An anchored step's time is summed in seconds here and in ms in the page: allow for rounding.)
        while (steps.length && steps[0].at * 1000 <= this.status.heldAt + 0.5) await this.runStep(steps.shift(), width, height);
        await this.page.evaluate(() => window.lumivaleHarness.resume());
      } else if (steps.length && steps[0].at * 1000 < played()) {
        // An anchored step whose time had passed before its trace was seen runs now.
        await this.runStep(steps.shift(), width, height);
      }
    }
    const unrun = steps.length + waiting.length;
    if (unrun && !enough()) {
      return `the movie ${this.status.quit ? 'quit' : 'stopped'} at ${(played() / 1000).toFixed(1)} s with ${unrun} of its steps not run`;
    }
    if (enough()) {
      this.result.traces.length = wanted;
      this.result.stoppedAtTraces = true;
    } else {
      // A last look: the frame that quit may still have been running at the previous poll.
      await sleep(POLL_MS);
      await this.poll();
      if (this.failure()) return this.failure();
    }

    if (this.movie.screenshot) {
      await this.screenshot(this.movie.screenshot, width, height);
      this.result.screenshot = this.movie.screenshot;
    }
    return null;
  }

  // Takes from `waiting` the steps whose trace has come, with their movie times.
  anchorSteps(waiting) {
    const anchored = [];
    for (let i = waiting.length - 1; i >= 0; i--) {
      const at = this.result.traces.findIndex((line) => line.includes(waiting[i].after));
      if (at < 0) continue;
      const { after, ...step } = waiting.splice(i, 1)[0];
      anchored.push({ ...step, at: this.traceTimes[at] / 1000 + step.at });
    }
    return anchored;
  }

  async screenshot(file, width, height) {
    fs.mkdirSync(path.dirname(path.resolve(file)), { recursive: true });
    await this.page.screenshot({ path: file, clip: { x: 0, y: 0, width, height } });
  }

  // The player sits at the page's top left corner at the movie's size, so movie pixels are page pixels.
  async runStep(step, width, height) {
    if (step.click) await this.page.mouse.click(step.click[0], step.click[1]);
    else if (step.move) await this.page.mouse.move(step.move[0], step.move[1]);
    else if (step.key) await this.page.keyboard.press(step.key);
    else if (step.release) this.release();
    else if (step.screenshot) {
      await this.screenshot(step.screenshot, width, height);
      this.result.screenshots.push({ at: step.at, file: step.screenshot });
    }
  }
}

module.exports = { MoviePlayer, PLAYER_OPTIONS };
