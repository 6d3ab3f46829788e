'use strict';
// Checks a movie file before the browser sees it, so that its faults get plain messages.

const fs = require('fs');

// Null when the file is readable and starts like a SWF movie, else the reason it is not
// (the caller names the file).
function checkSwfFile(file) {
  let handle;
  try {
    const stat = fs.statSync(file);
    if (!stat.isFile()) return 'not a file';
    handle = fs.openSync(file, 'r');
    const head = Buffer.alloc(8);
    const count = fs.readSync(handle, head, 0, 8, 0);
    const signature = head.toString('latin1', 0, 3);
    if (count < 8 || !['FWS', 'CWS', 'ZWS'].includes(signature)) {
      return 'not a SWF movie (it does not start with FWS, CWS or ZWS)';
    }
    return null;
  } catch (error) {
    return `cannot read the file: ${error.code || error.message}`;
  } finally {
    if (handle !== undefined) fs.closeSync(handle);
  }
}

module.exports = { checkSwfFile };
