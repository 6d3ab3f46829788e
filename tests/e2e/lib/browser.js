'use strict';
// Starts headless Chromium for one harness run, in a fresh profile folder that goes away with it.

const fs = require('fs');
const os = require('os');
const path = require('path');

const DEFAULT_CHROMIUM = '/usr/bin/chromium';

const CHROMIUM_FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  // Without it the audio context stays suspended and movies that sync to sound could stall.
  '--autoplay-policy=no-user-gesture-required',
];

function chromiumPath() {
  return process.env.LUMIVALE_CHROMIUM || DEFAULT_CHROMIUM;
}

async function launchBrowser() {
  const { chromium } = require('playwright-core');
  const executablePath = chromiumPath();
  if (!fs.existsSync(executablePath)) {
    throw new Error(`Chromium not found at ${executablePath} (set LUMIVALE_CHROMIUM to another one)`);
  }
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivale-play-'));
  const removeProfile = () => fs.rmSync(userDataDir, { recursive: true, force: true });
  let context;
  try {
    context = await chromium.launchPersistentContext(userDataDir, {
      executablePath,
      headless: true,
      args: CHROMIUM_FLAGS,
      viewport: { width: 1024, height: 768 },
      deviceScaleFactor: 1,
      // The harness closes the browser itself on signals, so that the profile folder goes too.
      handleSIGINT: false,
      handleSIGTERM: false,
      handleSIGHUP: false,
    });
  } catch (error) {
    removeProfile();
    throw new Error(`Chromium did not start: ${error.message.split('\n')[0]}`);
  }
  let closed = false;
  return {
    context,
    async close() {
      if (closed) return;
      closed = true;
      try {
        await context.close();
      } finally {
        removeProfile();
      }
    },
  };
}

module.exports = { launchBrowser, CHROMIUM_FLAGS };
