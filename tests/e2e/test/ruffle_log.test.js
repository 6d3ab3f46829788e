'use strict';
// How the harness reads Ruffle's console records; the inputs are records as Ruffle 0.6.0 writes them.

const test = require('node:test');
const assert = require('node:assert/strict');
const { parseRecord, isTrace, isQuit, traceLines } = require('../lib/ruffle_log');

const RECORDS = [
  { input: '%cINFO%c web/src/log_adapter.rs:18%c hello', level: 'INFO', message: 'hello', trace: true },
  { input: '%cINFO%c web/src/log_adapter.rs:18%c', level: 'INFO', message: '', trace: true },
  { input: '%cINFO%c web/src/log_adapter.rs:18%c  ', level: 'INFO', message: ' ', trace: true },
  { input: '%cINFO%c web/src/log_adapter.rs:18%c   lead', level: 'INFO', message: '  lead', trace: true },
  { input: '%cINFO%c web/src/log_adapter.rs:18%c trail  ', level: 'INFO', message: 'trail  ', trace: true },
  { input: '%cINFO%c web/src/log_adapter.rs:18%c multi\nline', level: 'INFO', message: 'multi\nline', trace: true },
  { input: '%cINFO%c web/src/log_adapter.rs:18%c %c100% %s', level: 'INFO', message: '%c100% %s', trace: true },
  { input: '%cINFO%c web/src/log_adapter.rs:18%c Grüße → 日本 😀', level: 'INFO', message: 'Grüße → 日本 😀', trace: true },
  { input: '%cINFO%c web/src/lib.rs:1416%c Ruffle WASM module has been initialized', level: 'INFO', message: 'Ruffle WASM module has been initialized', trace: false },
  { input: '%cWARN%c web/src/log_adapter.rs:25%c a warning', level: 'WARN', message: 'a warning', trace: false },
  { input: '%cERROR%c core/src/tag_utils.rs:70%c Unexpected EOF when reading tag', level: 'ERROR', message: 'Unexpected EOF when reading tag', trace: false },
  { input: "%cWARN%c %c SWF length doesn't match header, may be corrupt", level: 'WARN', message: "SWF length doesn't match header, may be corrupt", trace: false },
  { input: '%cWARN%c core/src/avm1/fscommand.rs:36%c Unhandled FSCommand: quit', level: 'WARN', message: 'Unhandled FSCommand: quit', quit: true },
];

test('reads level and message of each kind of record', () => {
  for (const row of RECORDS) {
    const record = parseRecord(row.input);
    assert.ok(record, row.input);
    assert.equal(record.level, row.level, row.input);
    assert.equal(record.message, row.message, row.input);
    assert.equal(isTrace(record), Boolean(row.trace), row.input);
    assert.equal(isQuit(record), Boolean(row.quit), row.input);
  }
});

test('ignores console output that is not a Ruffle record', () => {
  for (const input of [
    'Loading SWF file http://127.0.0.1/files/1/test.swf',
    '%cNew Ruffle instance created (Version: 0.6.0)',
    'Ruffle instance destroyed.',
    undefined,
    42,
  ]) {
    assert.equal(parseRecord(input), null, String(input));
  }
});

test('a traced "Unhandled FSCommand: quit" is not a quit', () => {
  const record = parseRecord('%cINFO%c web/src/log_adapter.rs:18%c Unhandled FSCommand: quit');
  assert.ok(isTrace(record));
  assert.equal(isQuit(record), false);
});

test('trace texts become lines, empty ones and line breaks included', () => {
  assert.deepEqual(traceLines(['a', '', 'b\nc', 'd\r\ne', 'f\rg']), ['a', '', 'b', 'c', 'd', 'e', 'f', 'g']);
  assert.deepEqual(traceLines([]), []);
});
