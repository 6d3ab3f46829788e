#!/usr/bin/env node
'use strict';
// Published shows as a visitor gets them: each case publishes a small project with lumivale-cli, serves
// the output folder with `lumivale-cli serve`, and opens the published page itself in headless Chromium,
// with nothing injected. Ruffle's element must be on the page, the movie area must show the photo, and a
// gallery must fetch its XML and pictures (the server's request log) and open a picture on a click.
//
//     node tests/e2e/published_pages.js build/bin/lumivale-cli
//
// Exits 77 (a skip for ctest) when the npm packages, Chromium or ffmpeg are missing.

const fs = require('fs');
const os = require('os');
const path = require('path');
const readline = require('readline');
const { spawn, spawnSync } = require('child_process');
const { skipUnlessPublishing } = require('./lib/packages');
const { projectText: projectFile } = require('./lib/project_file');
const { makePhoto } = require('./lib/media');

const CLI = path.resolve(process.argv[2] || 'build/bin/lumivale-cli');

skipUnlessPublishing(CLI);

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser } = require('./lib/browser');
const { readPng } = require('./lib/png');

// The photo: one flat colour that nothing else on the page has.
const PHOTO_RGB = [30, 160, 60];
const WAIT_MS = 60000;

const CASES = [
  { name: 'slideshow', output: 'show', photo: 'photo.jpg', slideshow: true, style: 'Simple' },
  { name: 'gallery', output: 'gallery', photo: 'photo.jpg', slideshow: false, style: 'Gallery' },
  {
    name: 'slideshow with the external preloader', output: 'show', photo: 'photo.jpg', slideshow: true,
    style: 'Simple', externalPreloader: true,
  },
  {
    name: 'a gallery whose movie and picture names hold spaces, letters beyond ASCII and #',
    output: 'Sommer Ferien #1 \u00FC', photo: 'strand \u00F6 #2.jpg', slideshow: false, style: 'Gallery',
  },
  {
    name: 'a gallery behind the external preloader', output: 'gallery', photo: 'photo.jpg', slideshow: false,
    style: 'Gallery', externalPreloader: true,
  },
  {
    name: 'the same names behind the external preloader', output: 'Sommer Ferien #1 \u00FC',
    photo: 'strand \u00F6 #2.jpg', slideshow: true, style: 'Simple', externalPreloader: true,
  },
];

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lumivale-published-'));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// The addresses the program writes: every byte but letters, digits and "-._~" percent-encoded.
const address = (name) => encodeURIComponent(name).replace(/[!'()*]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);

// A project of one album with the case's photo.
function projectText(c, photoFile) {
  return projectFile({
    style: c.style, slideshow: c.slideshow, output: c.output,
    movie: { background: '#202020', preloader: c.externalPreloader ? { name: 'Bar', external: true } : null },
    albums: [{ slides: [{ file: photoFile, effect: 'noeffect', duration: 5 }] }],
  });
}

// Publishes the case's project (its photo made in folder) into folder/out, and returns that folder.
function publishCase(c, folder) {
  const photo = path.join(folder, 'photos', c.photo);
  fs.mkdirSync(path.dirname(photo), { recursive: true });
  makePhoto(photo, PHOTO_RGB);
  const project = path.join(folder, 'project.sgm');
  fs.writeFileSync(project, projectText(c, photo));
  const output = path.join(folder, 'out');
  // A work folder of its own: publishing prepares media in the work folder's temp folder, which another
  // test's publish at the same time would empty.
  const published = spawnSync(CLI, ['publish', project, '--out', output],
    { encoding: 'utf8', timeout: 120000, env: { ...process.env, LUMIVALE_WORK_DIR: path.join(folder, 'work') } });
  assert.equal(published.status, 0, `publish failed:\n${published.stdout}\n${published.stderr}`);
  return output;
}

// Whether the page's browser has WebGL, and the renderer the published page asked Ruffle for.
const askedRenderer = (page) => page.evaluate(() => ({
  webgl: !!document.createElement('canvas').getContext('webgl'),
  asks: window.RufflePlayer.config.preferredRenderer,
}));

// `lumivale-cli serve`, with its address and the request log it prints.
async function startServer(folder) {
  const child = spawn(CLI, ['serve', folder], { stdio: ['ignore', 'pipe', 'inherit'] });
  const server = { child, origin: null, requests: [] };
  const lines = readline.createInterface({ input: child.stdout });
  const ready = new Promise((resolve, reject) => {
    child.once('exit', (code) => reject(new Error(`lumivale-cli serve ended with ${code}`)));
    lines.on('line', (line) => {
      const serving = /^serving .* at (http:\/\/127\.0\.0\.1:\d+)\/$/.exec(line);
      if (serving) {
        server.origin = serving[1];
        resolve();
      }
      const request = /^(GET|HEAD) (\S+) (\d+)$/.exec(line);
      if (request) server.requests.push({ path: request[2], status: Number(request[3]) });
    });
  });
  await ready;
  return server;
}

// Whether a path was answered; paths are compared decoded, as a movie may encode more than it must.
const fetched = (server, urlPath) => server.requests.some(
  (r) => decodeURIComponent(r.path) === decodeURIComponent(urlPath) && r.status === 200);

// Screenshots for a person to look at: the last one of each step of each case.
const SHOTS = path.join(__dirname, 'out', 'published');
fs.mkdirSync(SHOTS, { recursive: true });

// The player element's pixels, and where the photo's colour is in them.
async function photoPixels(player, shot) {
  const bytes = await player.screenshot();
  fs.writeFileSync(path.join(SHOTS, shot), bytes);
  const png = readPng(bytes);
  let count = 0;
  let sumX = 0;
  let sumY = 0;
  for (let y = 0; y < png.height; y++) {
    for (let x = 0; x < png.width; x++) {
      const [r, g, b] = png.pixel(x, y);
      if (Math.abs(r - PHOTO_RGB[0]) < 24 && Math.abs(g - PHOTO_RGB[1]) < 24 && Math.abs(b - PHOTO_RGB[2]) < 24) {
        count++;
        sumX += x;
        sumY += y;
      }
    }
  }
  return { count, area: png.width * png.height, x: count ? sumX / count : 0, y: count ? sumY / count : 0 };
}

// Waits until the player shows at least `least` pixels of the photo.
async function waitForPhoto(player, least, shot) {
  const deadline = Date.now() + WAIT_MS;
  let seen;
  do {
    seen = await photoPixels(player, shot);
    if (seen.count >= least) return seen;
    await sleep(250);
  } while (Date.now() < deadline);
  return seen;
}

// Clicks the movie at (x, y) of the player element. Without a graphics card Ruffle answers the first
// click with a notice about hardware acceleration, which a visitor closes and then clicks again.
async function clickMovie(page, player, x, y) {
  const box = await player.boundingBox();
  await page.mouse.click(box.x + x, box.y + y);
  const notice = page.locator('#hardware-acceleration-modal:not(.hidden) .close-modal').first();
  if (await notice.waitFor({ state: 'visible', timeout: 2000 }).then(() => true, () => false)) {
    await notice.click();
    await page.mouse.click(box.x + x, box.y + y);
  }
}

let browser;
test.before(async () => {
  browser = await launchBrowser();
});
test.after(async () => {
  if (browser) await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
});

const only = process.env.LUMIVALE_E2E_CASE;
for (const [index, c] of CASES.entries()) {
  if (only !== undefined && String(index) !== only) continue;
  test(c.name, async (t) => {
    const output = publishCase(c, path.join(work, String(index)));
    const pageName = c.externalPreloader ? 'preloader.html' : `${c.output}.html`;
    assert.ok(fs.existsSync(path.join(output, pageName)), `${pageName} was written`);
    assert.ok(fs.existsSync(path.join(output, 'ruffle', 'ruffle.js')), 'the web player was copied');

    const server = await startServer(output);
    t.after(() => server.child.kill());
    const page = await browser.context.newPage();
    t.after(() => page.close());
    await page.goto(`${server.origin}/${address(pageName)}`, { waitUntil: 'load' });

    const player = page.locator('ruffle-object, ruffle-embed').first();
    await player.waitFor({ state: 'visible', timeout: WAIT_MS });
    const shown = await waitForPhoto(player, 2000, `${index}-shown.png`);
    assert.ok(shown.count >= 2000, `the movie area shows the photo (${shown.count} of ${shown.area} pixels)`);

    // This browser draws WebGL in software (or has none): the page asks Ruffle for its canvas renderer.
    const renderer = await askedRenderer(page);
    if (renderer.webgl) assert.equal(renderer.asks, 'canvas', 'software WebGL: the canvas renderer is asked for');

    const movie = `/${address(c.output)}.swf`;
    assert.ok(fetched(server, movie), `the movie ${movie} was fetched: ${JSON.stringify(server.requests)}`);
    if (c.externalPreloader) assert.ok(fetched(server, '/preloader.swf'), 'the external preloader was fetched');
    if (!c.slideshow) {
      const xmlFile = `/${address(c.output)}.xml`;
      const thumbnail = `/images/${address(`tn_${c.photo}`)}`;
      assert.ok(fetched(server, xmlFile), `the gallery XML ${xmlFile} was fetched: ${JSON.stringify(server.requests)}`);
      assert.ok(fetched(server, thumbnail), `the thumbnail ${thumbnail} was fetched: ${JSON.stringify(server.requests)}`);

      // A click on the thumbnail opens the picture over the movie.
      await clickMovie(page, player, shown.x, shown.y);
      const opened = await waitForPhoto(player, Math.max(4 * shown.count, shown.area / 4), `${index}-clicked.png`);
      assert.ok(opened.count >= shown.area / 4,
        `a click opens the picture (${opened.count} of ${opened.area} pixels, the thumbnail had ${shown.count})`);
      const picture = `/images/${address(c.photo)}`;
      assert.ok(fetched(server, picture), `the picture ${picture} was fetched: ${JSON.stringify(server.requests)}`);
    }
    const missing = server.requests.filter((r) => r.status !== 200 && r.path !== '/favicon.ico');
    assert.deepEqual(missing, [], 'every address the page and the movie asked for was there');
  });
}

// Which renderer a published page asks for, by the name the browser gives its WebGL renderer: the canvas
// one for a software renderer, and Ruffle's own choice on a graphics card. The names are those browsers
// give (Chromium and Safari behind "WebKit WebGL" and the debug extension, Firefox at once); the page's
// WebGL answers with them.
const RENDERER_NAMES = [
  { renderer: 'WebKit WebGL', unmasked: 'ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)', asks: undefined },
  { renderer: 'WebKit WebGL', unmasked: 'ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)', asks: 'canvas' },
  { renderer: 'WebKit WebGL', unmasked: 'ANGLE (Microsoft, Microsoft Basic Render Driver Direct3D11 vs_5_0 ps_5_0, D3D11)', asks: 'canvas' },
  { renderer: 'Mesa Intel(R) UHD Graphics 620 (KBL GT2)', unmasked: null, asks: undefined },
  { renderer: 'llvmpipe (LLVM 15.0.6, 256 bits)', unmasked: null, asks: 'canvas' },
];
if (only === undefined) {
  test('the renderer a published page asks for, by the name of the browser\'s WebGL renderer', async (t) => {
    const server = await startServer(publishCase(CASES[0], path.join(work, 'renderer')));
    t.after(() => server.child.kill());
    for (const row of RENDERER_NAMES) {
      const page = await browser.context.newPage();
      try {
        await page.addInitScript((names) => {
          const answer = (original) => function (what) {
            if (what === 0x1F01) return names.renderer;
            if (what === 0x9246) return names.unmasked;
            return original.call(this, what);
          };
          for (const kind of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
            if (kind) kind.prototype.getParameter = answer(kind.prototype.getParameter);
          }
          if (names.unmasked === null && window.WebGLRenderingContext) {
            const getExtension = WebGLRenderingContext.prototype.getExtension;
            WebGLRenderingContext.prototype.getExtension = function (name) {
              return name === 'WEBGL_debug_renderer_info' ? null : getExtension.call(this, name);
            };
          }
        }, row);
        await page.goto(`${server.origin}/${CASES[0].output}.html`, { waitUntil: 'load' });
        const seen = await askedRenderer(page);
        if (!seen.webgl) {
          t.skip('this browser has no WebGL');
          return;
        }
        assert.equal(seen.asks, row.asks, `${row.renderer} / ${row.unmasked}`);
      } finally {
        await page.close();
      }
    }
  });
}
