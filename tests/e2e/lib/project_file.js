'use strict';
// Writes project files (.sgm) as the program saves them, from a short description, so that tests can
// publish any combination of settings with lumivale-cli.
//
//   projectText({
//     movie: { width, height, version (0, 1, 2 for SWF 6, 7, 8), background: 'transparent' | '#RRGGBB',
//              loop, pauseOnMouseOver, videoPreview, link, target, music: FILE,
//              preloader: { name: 'Bar', external: true, values: { 'Bg.Color': '0xFF8000' } } },
//     style: 'Gallery', styleValues: { 'Text.Color': '0x000000' },
//     slideshow: false, output: 'show',
//     albums: [{ name, description, picture: FILE, slides: [{ file, effect, duration, speed, name,
//                description, link, target, clickTag, panZoom: { zoom, points: [{ x, y, scale, alpha,
//                pause, move, text, link, target }] } }] }],
//   })

const EFFECTS = ['random', 'fadein', 'fadeinout', 'fadeleftin', 'faderightin', 'leftin', 'rightin', 'heart', 'star',
  'rollleft', 'rolltop'];

const xml = (text) => String(text).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;')
  .replace(/>/g, '&gt;').replace(/\n/g, '&#10;').replace(/\r/g, '&#13;');
const bool = (value) => (value ? 'True' : 'False');

// The effect index a slide stores: -1 none, 0 pan and zoom, then 1 + the row of EFFECTS.
function effectIndex(slide) {
  if (slide.panZoom) return 0;
  const effect = slide.effect === undefined ? 'fadein' : slide.effect;
  if (effect === 'noeffect') return -1;
  const row = EFFECTS.indexOf(effect);
  if (row < 0) throw new Error(`no such effect: ${effect}`);
  return row + 1;
}

function pointText(point) {
  return `<point iX="${point.x}" iY="${point.y}" iAlpha="${point.alpha ?? 100}" iScale="${point.scale ?? 100}" ` +
    `iPause="${point.pause ?? 1}" iSpeed="${point.move ?? 2}" StrText="${xml(point.text || '')}" ` +
    `bLink="${bool(point.link)}" StrLink="${xml(point.link || '')}" StrTarget="${xml(point.target || '')}"/>`;
}

function slideText(slide) {
  const points = slide.panZoom ? slide.panZoom.points : [];
  const attributes = `StrFile="${xml(slide.file)}" StrDescription="${xml(slide.name || '')}" ` +
    `StrLongDescription="${xml(slide.description || '')}" iEffect="${effectIndex(slide)}" ` +
    `iDuration="${slide.duration ?? 2}" iEffectSpeed="${slide.speed ?? 3}" PanZoomPoints.iCount="${points.length}" ` +
    `PanZoomPoints.iImgZoom="${slide.panZoom ? slide.panZoom.zoom ?? 100 : 100}" iPreviewImage="0" StrPreviewImage="" ` +
    'iPreviewStretch="1" iImageStretch="1" bPreviewStretch="False" bImageStretch="False" FLVOption.iPreset="0" ' +
    'FLVOption.iFrameRate="25" FLVOption.iVideoBitrate="1" FLVOption.iAudioSampleRate="1" ' +
    'FLVOption.iAudioBitRate="2" FLVOption.iAudioChannels="0" FLVOption.bReencodeFLV="False" ' +
    `bWebLink="${bool(slide.link || slide.clickTag)}" StrTarget="${xml(slide.target || '')}" ` +
    `iWebLinkType="${slide.clickTag ? 1 : 0}" StrURLAddress="${xml(slide.link || '')}"`;
  if (!points.length) return `      <file ${attributes}/>`;
  return `      <file ${attributes}>\n${points.map((p) => `        ${pointText(p)}`).join('\n')}\n      </file>`;
}

function albumText(album) {
  return `    <album StrName="${xml(album.name || 'Album')}" StrShortDescription="${xml(album.name || '')}" ` +
    `StrLongDescription="${xml(album.description || '')}" StrPreviewImage="${xml(album.picture || '')}" ` +
    `bPreviewStretch="False" iPreviewStretch="0" iFileCount="${album.slides.length}">\n` +
    `${album.slides.map(slideText).join('\n')}\n    </album>`;
}

// A parameter set's values as the program saves them: the set's name, then one attribute a value.
function savedValues(setName, values) {
  const entries = Object.entries(values || {});
  return `StrTemplate="${xml(setName)}" iParams="${entries.length}"` +
    entries.map(([name, value]) => ` ${name}="${xml(value)}"`).join('');
}

const preloaderValues = (preloader) => savedValues(preloader && preloader.values ? preloader.name : '', preloader && preloader.values);

function projectText(project) {
  const movie = project.movie || {};
  const solid = movie.background && movie.background !== 'transparent';
  const colour = solid ? `0x${movie.background.slice(1).toUpperCase()}` : '0x003366';
  return `<?xml version="1.0" encoding="UTF-8"?>
<options bSavedFiles="False">
  <movie>
    <basic iWidth="${movie.width || 400}" iHeight="${movie.height || 300}" iFrameRate="${movie.fps || 24}" ` +
    `iVersion="${movie.version ?? 2}" bBgSound="${bool(movie.music)}" StrBgSound="${xml(movie.music || '')}" ` +
    `bBgSoundLoop="False" iBgSoundLoop="1" bBgSoundExternal="False" bLoop="${bool(movie.loop)}" ` +
    `iLoop="${movie.loop || 1}" iBgColor="${solid ? 1 : 0}" ColorBgSolidColor="${colour}" ` +
    `bPauseOnMouseover="${bool(movie.pauseOnMouseOver)}" bVideoWithPreview="${bool(movie.videoPreview)}" ` +
    `bMovieURL="${bool(movie.link)}" StrMovieURL="${xml(movie.link || '')}" StrMovieTarget="${xml(movie.target || '')}">
      <preloader bPL="${bool(movie.preloader)}" StrPL="${xml(movie.preloader ? movie.preloader.name : '')}" ` +
    `bPLExternal="${bool(movie.preloader && movie.preloader.external)}" ${preloaderValues(movie.preloader)}/>
    </basic>
    <style StrStyle="${xml(project.style)}" ${savedValues(project.style, project.styleValues)}/>
  </movie>
  <file iAlbumCount="${project.albums.length}">
${project.albums.map(albumText).join('\n')}
  </file>
  <publish StrName="${xml(project.output || 'show')}" StrSubfolder="images" bOnlyFlash="False" ` +
    `iType="${project.slideshow ? 1 : 0}" iResizeImage="1" iResizeVideo="0"/>
</options>
`;
}

module.exports = { projectText, EFFECTS };
