'use strict';
// Runs the harness's own tests with node's test runner; exits 77 (a skip for ctest) when the npm
// packages are not installed.

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { missingPackages } = require('../lib/packages');

if (missingPackages()) {
  process.stdout.write(`skipped: ${missingPackages()}\n`);
  process.exit(77);
}
const files = fs.readdirSync(__dirname).filter((name) => name.endsWith('.test.js')).sort().map((name) => path.join(__dirname, name));
const run = spawnSync(process.execPath, ['--test', '--test-reporter=spec', ...files], { stdio: 'inherit' });
process.exit(run.status === null ? 1 : run.status);
