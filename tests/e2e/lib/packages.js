'use strict';
// Where the harness's npm packages live, and whether `npm ci` has put them there.

const fs = require('fs');
const path = require('path');

const E2E_DIR = path.resolve(__dirname, '..');
const RUFFLE_DIR = path.join(E2E_DIR, 'node_modules', '@ruffle-rs', 'ruffle');
const PLAYWRIGHT_DIR = path.join(E2E_DIR, 'node_modules', 'playwright-core');

// Null when installed, else the message to show.
function missingPackages() {
  if (fs.existsSync(path.join(RUFFLE_DIR, 'ruffle.js')) && fs.existsSync(path.join(PLAYWRIGHT_DIR, 'package.json'))) {
    return null;
  }
  return `the npm packages of ${E2E_DIR} are missing; run "npm ci" there (scripts/install-deps.sh does)`;
}

// For the tests that publish with lumivale-cli and play what it made: exits with 77 (a skip for ctest),
// saying why, when the npm packages, the program or ffmpeg are missing.
function skipUnlessPublishing(cli) {
  const { spawnSync } = require('child_process');
  let reason = missingPackages();
  if (!reason && !fs.existsSync(cli)) reason = `${cli} is not built`;
  if (!reason && spawnSync('ffmpeg', ['-version']).status !== 0) reason = 'ffmpeg is not installed';
  if (!reason) return;
  process.stdout.write(`skipped: ${reason}\n`);
  process.exit(77);
}

module.exports = { E2E_DIR, RUFFLE_DIR, missingPackages, skipUnlessPublishing };
