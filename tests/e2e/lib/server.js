'use strict';
// The loopback web server of one harness run. It serves the harness page, Ruffle's files and, for
// each registered movie, the files of that movie's folder; nothing else on the machine is reachable.

const fs = require('fs');
const http = require('http');
const path = require('path');

const MIME_TYPES = {
  '.css': 'text/css',
  '.flv': 'video/x-flv',
  '.gif': 'image/gif',
  '.html': 'text/html; charset=utf-8',
  '.jpeg': 'image/jpeg',
  '.jpg': 'image/jpeg',
  '.js': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.mp3': 'audio/mpeg',
  '.mp4': 'video/mp4',
  '.png': 'image/png',
  '.swf': 'application/x-shockwave-flash',
  '.txt': 'text/plain; charset=utf-8',
  '.wasm': 'application/wasm',
  '.xml': 'text/xml',
};

// The harness's own scripts that the page loads.
const PAGE_SCRIPTS = ['ruffle_log.js', 'player_page.js'];

function mimeType(file) {
  return MIME_TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// Maps URL path segments onto a file inside root; null when they would leave it.
function fileInside(root, segments) {
  const parts = [];
  for (const raw of segments) {
    let part;
    try {
      part = decodeURIComponent(raw);
    } catch {
      return null;
    }
    if (part === '' || part === '.' || part === '..' || /[\\/\0]/.test(part)) return null;
    parts.push(part);
  }
  const file = path.resolve(root, ...parts);
  const prefix = root.endsWith(path.sep) ? root : root + path.sep;
  return file.startsWith(prefix) ? file : null;
}

const encodePath = (relative) => relative.split(path.sep).map(encodeURIComponent).join('/');

const PAGE_HTML = `<!doctype html>
<html><head><meta charset="utf-8"><title>Lumivale player</title>
<style>html,body{margin:0;padding:0;overflow:hidden;background:#000}#stage{position:absolute;left:0;top:0}</style>
<script src="/harness/ruffle_log.js"></script>
<script src="/harness/player_page.js"></script>
<script src="/ruffle/ruffle.js"></script>
</head><body><div id="stage"></div></body></html>
`;

class HarnessServer {
  constructor({ ruffleDir, harnessDir }) {
    this.ruffleDir = path.resolve(ruffleDir);
    this.harnessDir = path.resolve(harnessDir);
    this.movies = new Map();
    this.nextId = 1;
    this.server = http.createServer((request, response) => this.handle(request, response));
  }

  async start() {
    await new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(0, '127.0.0.1', resolve);
    });
    this.origin = `http://127.0.0.1:${this.server.address().port}`;
  }

  close() {
    this.server.closeAllConnections();
    return new Promise((resolve) => this.server.close(() => resolve()));
  }

  get pageUrl() {
    return `${this.origin}/harness/`;
  }

  // movie: { swf, root, width, height, stopOnQuit, playerOptions }.
  // Returns { id, config }: the config is what the page's lumivaleHarness.start() takes.
  register(movie) {
    const id = String(this.nextId++);
    const relative = path.relative(movie.root, movie.swf);
    const folder = path.dirname(relative);
    const baseUrl = `${this.origin}/files/${id}/${folder === '.' ? '' : encodePath(folder) + '/'}`;
    // gate: the movies this movie loads (not its own file) are held back until release(id).
    this.movies.set(id, { root: path.resolve(movie.root), own: path.resolve(movie.swf), gate: Boolean(movie.gate), held: [] });
    const config = {
      swfUrl: `${this.origin}/files/${id}/${encodePath(relative)}`,
      base: baseUrl,
      width: movie.width || null,
      height: movie.height || null,
      stopOnQuit: movie.stopOnQuit,
      playerOptions: movie.playerOptions,
      holds: movie.holds || [],
      anchors: movie.anchors || [],
      parameters: movie.parameters || {},
    };
    return { id, config };
  }

  // Lets the movies held back for a gated movie come.
  release(id) {
    const movie = this.movies.get(id);
    if (!movie) return;
    movie.gate = false;
    for (const send of movie.held.splice(0)) send();
  }

  unregister(id) {
    this.release(id);
    this.movies.delete(id);
  }

  handle(request, response) {
    if (request.method !== 'GET' && request.method !== 'HEAD') return this.send(response, 405);
    const urlPath = new URL(request.url, 'http://127.0.0.1').pathname;
    const segments = urlPath.split('/').slice(1);
    const [area, ...rest] = segments;
    if (area === 'harness' && rest.length === 1 && rest[0] === '') {
      return this.send(response, 200, 'text/html; charset=utf-8', Buffer.from(PAGE_HTML), request);
    }
    if (area === 'harness' && rest.length === 1 && PAGE_SCRIPTS.includes(rest[0])) {
      return this.sendFile(request, response, path.join(this.harnessDir, rest[0]), false);
    }
    if (area === 'ruffle' && rest.length === 1) {
      const file = fileInside(this.ruffleDir, rest);
      if (file) return this.sendFile(request, response, file, true);
    }
    if (area === 'files' && rest.length >= 2 && this.movies.has(rest[0])) {
      const movie = this.movies.get(rest[0]);
      const file = fileInside(movie.root, rest.slice(1));
      if (file && movie.gate && file !== movie.own && path.extname(file) === '.swf') {
        movie.held.push(() => this.sendFile(request, response, file, false));
        return undefined;
      }
      if (file) return this.sendFile(request, response, file, false);
    }
    if (urlPath === '/favicon.ico') return this.send(response, 204);
    return this.send(response, 404);
  }

  sendFile(request, response, file, cacheable) {
    fs.readFile(file, (error, data) => {
      if (error) return this.send(response, error.code === 'ENOENT' ? 404 : 403);
      if (cacheable) response.setHeader('Cache-Control', 'max-age=3600');
      return this.send(response, 200, mimeType(file), data, request);
    });
  }

  send(response, status, type, body, request) {
    const headers = { 'Cache-Control': response.getHeader('Cache-Control') || 'no-store' };
    if (type) headers['Content-Type'] = type;
    if (body) headers['Content-Length'] = body.length;
    response.writeHead(status, headers);
    response.end(body && request && request.method !== 'HEAD' ? body : undefined);
  }
}

module.exports = { HarnessServer, fileInside };
