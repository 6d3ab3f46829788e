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

module.exports = { E2E_DIR, RUFFLE_DIR, missingPackages };
