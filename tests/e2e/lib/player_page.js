// Runs inside the harness page, after ruffle_log.js and before ruffle.js. Node calls
// lumivaleHarness.start(config) for each movie, one after another in the same page (Ruffle's
// WebAssembly module then starts only once), and polls lumivaleHarness.poll() to follow it.
(() => {
  'use strict';
  const { parseRecord, isQuit } = window.lumivaleRuffleLog;

  const freshState = () => ({
    log: [],          // first argument of every console.log call that had a string there, in order
    pageErrors: [],   // uncaught exceptions and rejections of the page
    metadata: null,   // the movie's header as Ruffle read it, once loaded
    loadError: null,
    quit: false,
  });
  let state = freshState();
  let config = null;
  let player = null;

  const consoleLog = console.log;
  console.log = function (...args) {
    if (typeof args[0] === 'string') {
      state.log.push(args[0]);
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
  const requestFrame = window.requestAnimationFrame.bind(window);
  let realTime = null;
  let movieTime = 0;
  window.requestAnimationFrame = (callback) => requestFrame((timestamp) => {
    if (realTime === null) realTime = timestamp;
    if (timestamp !== realTime) {
      const frameRate = state.metadata && state.metadata.frameRate > 0 ? state.metadata.frameRate : 60;
      movieTime += Math.min(timestamp - realTime, (0.99 * 1000) / frameRate);
      realTime = timestamp;
    }
    callback(movieTime);
  });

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

  // config: { swfUrl, base, width, height, stopOnQuit, playerOptions }
  function start(movieConfig) {
    if (player) player.remove(); // leaving the document ends the previous movie's player
    player = null;
    state = freshState();
    config = movieConfig;
    if (!window.RufflePlayer || typeof window.RufflePlayer.newest !== 'function') {
      state.loadError = 'ruffle.js did not load';
      return;
    }
    const current = window.RufflePlayer.newest().createPlayer();
    player = current;
    current.id = 'player';
    if (config.width && config.height) setSize(current, config.width, config.height);
    document.getElementById('stage').appendChild(current);

    const api = current.ruffle();
    const movieState = state;
    current.addEventListener('loadedmetadata', () => {
      movieState.metadata = { ...api.metadata };
      if (!(config.width && config.height)) setSize(current, movieState.metadata.width, movieState.metadata.height);
    });
    api.load({ url: config.swfUrl, base: config.base, ...config.playerOptions }).catch((error) => {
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
    poll(from) {
      return {
        log: state.log.slice(from),
        pageErrors: state.pageErrors.slice(),
        metadata: state.metadata,
        loadError: state.loadError,
        quit: state.quit,
        panic: panicText(),
        movieTime,
      };
    },
  };
})();
