'use strict';
// Reads the records that Ruffle's web log adapter writes to the page console. Loaded by Node and,
// as a plain script, by the harness page.
//
// Each record is one console.log call: "%cLEVEL%c LOCATION%c MESSAGE" followed by three style
// arguments. A trace() call is an INFO record from web/src/log_adapter.rs whose message is the
// traced text, unchanged: leading and trailing spaces kept, "\r" already turned into "\n" by the
// player. With an empty message the space after the last "%c" is missing too.
(function (exports) {
  const RECORD = /^%c([A-Z]+)%c ([^%]*?)%c(?: ([\s\S]*))?$/;
  const TRACE_LOCATION = /^web\/src\/log_adapter\.rs(?::\d+)?$/;
  // Without script access the player keeps fscommand("quit") to itself and only logs it.
  const QUIT_LOCATION = /(^|\/)fscommand\.rs(?::\d+)?$/;
  const QUIT_MESSAGE = /^Unhandled FSCommand: quit$/i;

  // Returns { level, location, message } for a Ruffle log record, or null for anything else.
  function parseRecord(firstArgument) {
    if (typeof firstArgument !== 'string') return null;
    const match = RECORD.exec(firstArgument);
    if (!match) return null;
    return { level: match[1], location: match[2], message: match[3] === undefined ? '' : match[3] };
  }

  function isTrace(record) {
    return record !== null && record.level === 'INFO' && TRACE_LOCATION.test(record.location);
  }

  function isQuit(record) {
    return record !== null && QUIT_LOCATION.test(record.location) && QUIT_MESSAGE.test(record.message);
  }

  // The text lines that a list of traced texts prints, as Flash Player writes them to its log.
  function traceLines(traces) {
    return traces.flatMap((text) => text.split(/\r\n?|\n/));
  }

  Object.assign(exports, { parseRecord, isTrace, isQuit, traceLines });
})(typeof module === 'object' && module.exports ? module.exports : (window.lumivaleRuffleLog = {}));
