// Runs inside the harness page, after ruffle_log.js and before ruffle.js. Node calls
// lumivaleHarness.start(config) for each movie, one after another in the same page (Ruffle's
// WebAssembly module then starts only once), and polls lumivaleHarness.poll() to follow it.
(() => {
  'use strict';
  const { parseRecord, isTrace, isQuit } = window.lumivaleRuffleLog;

  const freshState = () => ({
    log: [],          // first argument of every console.log call that had a string there, in order
    logTimes: [],     // the movie's own time in ms at each of them
    pageErrors: [],   // uncaught exceptions and rejections of the page
    metadata: null,   // the movie's header as Ruffle read it, once loaded
    loadError: null,
    quit: false,
    links: [],        // { url, target } of every page the movie asked to open
    sound: { buffers: 0, audible: 0 },  // audio buffers the player filled, and those with a signal
  });
  let state = freshState();
  let config = null;
  let player = null;

  const consoleLog = console.log;
  console.log = function (...args) {
    if (typeof args[0] === 'string') {
      state.log.push(args[0]);
      const played = startedAt === null ? 0 : movieTime - startedAt;
      state.logTimes.push(played);
      holdAfterAnchors(args[0], played);
      if (config && config.stopOnQuit && !state.quit && isQuit(parseRecord(args[0]))) stopAtQuit(player);
    }
    return consoleLog.apply(this, args);
  };

  window.addEventListener('error', (event) => state.pageErrors.push(String(event.message)));
  window.addEventListener('unhandledrejection', (event) => {
    const reason = event.reason;
    state.pageErrors.push(String((reason && reason.message) || reason));
  });

  // Ruffle moves its movie on by the time between animation frames and, when frames come late on
  // a busy machine, catches up by running several movie frames in one go. Telling it that at most
  // one movie frame's time has passed keeps one movie frame per animation frame, so that a quit
  // (below) stops right after its own frame however busy the machine is. movieTime is that clock;
  // the harness measures play time on it, so a movie plays the same frames on a busy machine.
  //
  // Hold points stop that clock: once movieTime reaches one, the player's frame callbacks are kept
  // back, so the movie stands still at that movie time (its last frame stays on screen) until Node has
  // clicked or taken its screenshot there and calls resume().
  const requestFrame = window.requestAnimationFrame.bind(window);
  let realTime = null;
  let movieTime = 0;
  let holds = [];      // movie times in ms from the movie's start, ascending
  let startedAt = null; // movieTime when the movie's header was read, where its own time starts
  let heldAt = null;   // the movie's own time the clock stands at, or null while it runs
  let heldCallbacks = [];
  window.requestAnimationFrame = (callback) => requestFrame((timestamp) => {
    if (heldAt !== null) {
      heldCallbacks.push(callback);
      return;
    }
    if (realTime === null) realTime = timestamp;
    if (timestamp !== realTime) {
      const frameRate = state.metadata && state.metadata.frameRate > 0 ? state.metadata.frameRate : 60;
      movieTime += Math.min(timestamp - realTime, (0.99 * 1000) / frameRate);
      realTime = timestamp;
    }
    const played = startedAt === null ? 0 : movieTime - startedAt;
    if (holds.length && startedAt !== null && played >= holds[0]) {
      while (holds.length && played >= holds[0]) holds.shift();
      heldAt = played;
      heldCallbacks.push(callback);
      return;
    }
    callback(movieTime);
  });

  // A step that counts from a trace holds the clock at its own time, set here the moment the trace
  // comes: Node sees the trace only at its next poll, when a busy machine may have played past it.
  let anchors = [];    // { text, after: ms } of steps still waiting for their trace
  function holdAfterAnchors(line, played) {
    if (!anchors.length) return;
    const record = parseRecord(line);
    if (!isTrace(record)) return;
    const matched = anchors.filter((anchor) => record.message.includes(anchor.text));
    if (!matched.length) return;
    anchors = anchors.filter((anchor) => !matched.includes(anchor));
    holds = holds.concat(matched.map((anchor) => played + anchor.after)).sort((a, b) => a - b);
  }

  function resume() {
    if (heldAt === null) return;
    heldAt = null;
    realTime = null;
    const callbacks = heldCallbacks;
    heldCallbacks = [];
    for (const callback of callbacks) window.requestAnimationFrame(callback);
  }

  // A movie's getURL and its links end here instead of navigating the harness page away. A getURL that
  // posts its variables submits a form, which would open a new tab and take the foreground from this
  // page: the browser then gives this page's player about one frame a second.
  window.open = (url, target) => {
    state.links.push({ url: String(url), target: target === undefined ? '' : String(target) });
    return null;
  };
  HTMLFormElement.prototype.submit = function () {
    state.links.push({ url: String(this.action), target: String(this.target || ''), method: String(this.method || '') });
    if (this.parentNode) this.parentNode.removeChild(this);
  };

  // The player mixes its sounds into audio buffers that it starts one after another; a buffer with a
  // signal in it means a sound plays.
  const startSource = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const buffer = this.buffer;
    if (buffer) {
      state.sound.buffers++;
      const samples = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; i++) {
        if (Math.abs(samples[i]) > 0.01) {
          state.sound.audible++;
          break;
        }
      }
    }
    return startSource.apply(this, args);
  };

  // The standalone Flash Player closes after the frame that asked it to quit; pausing as soon as
  // the player is out of that frame keeps the later frames' traces out. A paused player draws its
  // play button over the movie, which a screenshot must not show.
  function stopAtQuit(quitting) {
    state.quit = true;
    queueMicrotask(() => {
      quitting.ruffle().suspend();
      const style = document.createElement('style');
      style.textContent = '#play-button { display: none !important; }';
      quitting.shadowRoot.appendChild(style);
    });
  }

  function panicText() {
    const root = player && player.shadowRoot;
    const panic = root && root.querySelector('#panic');
    if (!panic) return null;
    return (panic.textContent || '').replace(/\s+/g, ' ').trim() || 'error screen';
  }

  function setSize(element, width, height) {
    element.style.width = `${width}px`;
    element.style.height = `${height}px`;
  }

  // config: { swfUrl, base, width, height, stopOnQuit, playerOptions, holds: [movie ms], anchors:
  // [{ text, after: ms }] (a hold `after` ms past the first trace holding text), parameters: the movie's
  // FlashVars as an object }
  function start(movieConfig) {
    if (player) player.remove(); // leaving the document ends the previous movie's player
    player = null;
    state = freshState();
    config = movieConfig;
    holds = (config.holds || []).slice().sort((a, b) => a - b);
    anchors = (config.anchors || []).slice();
    startedAt = null;
    // Frames held for the player just removed are its own: they are dropped, not run.
    heldAt = null;
    heldCallbacks = [];
    if (!window.RufflePlayer || typeof window.RufflePlayer.newest !== 'function') {
      state.loadError = 'ruffle.js did not load';
      return;
    }
    const current = window.RufflePlayer.newest().createPlayer();
    player = current;
    current.id = 'player';
    if (config.width && config.height) setSize(current, config.width, config.height);
    document.getElementById('stage').appendChild(current);
    // On a machine without a graphics card the player offers advice about hardware acceleration in a
    // box that opens at the first mouse over and would catch the steps' clicks.
    const quiet = document.createElement('style');
    quiet.textContent = '#hardware-acceleration-modal { display: none !important; }';
    current.shadowRoot.appendChild(quiet);

    const api = current.ruffle();
    const movieState = state;
    current.addEventListener('loadedmetadata', () => {
      movieState.metadata = { ...api.metadata };
      // A movie that loads another into level 0 gets its metadata again; its time goes on.
      if (startedAt === null) startedAt = movieTime;
      if (!(config.width && config.height)) setSize(current, movieState.metadata.width, movieState.metadata.height);
    });
    api.load({ url: config.swfUrl, base: config.base, parameters: config.parameters || {}, ...config.playerOptions }).catch((error) => {
      movieState.loadError = String((error && error.message) || error);
    });
  }

  window.lumivaleHarness = {
    start(movieConfig) {
      try {
        start(movieConfig);
      } catch (error) {
        state.loadError = String((error && error.message) || error);
      }
    },
    resume,
    poll(from) {
      return {
        heldAt,
        links: state.links.slice(),
        sound: { ...state.sound },
        log: state.log.slice(from),
        logTimes: state.logTimes.slice(from),
        pageErrors: state.pageErrors.slice(),
        metadata: state.metadata,
        loadError: state.loadError,
        quit: state.quit,
        panic: panicText(),
        movieTime,
        played: startedAt === null ? 0 : movieTime - startedAt,
      };
    },
  };
})();
