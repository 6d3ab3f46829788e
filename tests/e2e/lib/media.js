'use strict';
// Photos, videos and sounds for tests, made with ffmpeg: flat colours and quadrants that a screenshot can
// tell apart at a glance.

const { spawnSync } = require('child_process');

function ffmpeg(args) {
  const run = spawnSync('ffmpeg', ['-v', 'error', '-y', ...args]);
  if (run.status !== 0) throw new Error(`ffmpeg ${args.join(' ')} failed: ${run.stderr}`);
}

const hex = (rgb) => rgb.map((c) => c.toString(16).padStart(2, '0')).join('');

// A JPEG of one colour.
function makePhoto(file, rgb, width = 640, height = 480) {
  ffmpeg(['-f', 'lavfi', '-i', `color=c=0x${hex(rgb)}:s=${width}x${height}`, '-frames:v', '1', '-q:v', '2', file]);
}

// A JPEG whose four quarters have the four colours, top left, top right, bottom left, bottom right.
function makeQuadrantPhoto(file, colours, width = 800, height = 600) {
  const w = width / 2;
  const h = height / 2;
  const inputs = colours.flatMap((rgb) => ['-f', 'lavfi', '-i', `color=c=0x${hex(rgb)}:s=${w}x${h}`]);
  ffmpeg([...inputs, '-filter_complex', '[0][1]hstack[top];[2][3]hstack[bottom];[top][bottom]vstack',
    '-frames:v', '1', '-q:v', '2', file]);
}

// A video of test bars whose colours turn all the time, so that any two frames differ everywhere, with a
// steady tone.
function makeVideo(file, seconds = 3, width = 320, height = 240) {
  ffmpeg(['-f', 'lavfi', '-i', `testsrc=size=${width}x${height}:rate=25,hue=h=t*120`, '-f', 'lavfi', '-i',
    'sine=frequency=440:sample_rate=22050', '-t', String(seconds), '-pix_fmt', 'yuv420p', file]);
}

// An MP3 of a steady tone.
function makeSound(file, seconds = 5) {
  ffmpeg(['-f', 'lavfi', '-i', 'sine=frequency=330:sample_rate=44100', '-t', String(seconds), '-c:a', 'libmp3lame', file]);
}

module.exports = { makePhoto, makeQuadrantPhoto, makeVideo, makeSound };
