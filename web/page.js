// The page around the game: one tab at a time, the save folder kept in the browser's storage
// (IndexedDB), the loading bar, the text box the browser's input method types into, and the
// export and import of the cloud text.
'use strict';

const $ = (id) => document.getElementById(id);
const canvas = $('canvas');
const textBox = $('text');
let textWanted = false;
let started = false;
const benchMode = new URLSearchParams(location.search).has('bench');

function say(text, withBar) {
  $('cover').classList.remove('hidden');
  $('message').textContent = text;
  $('bar').classList.toggle('hidden', !withBar);
}

// Calls the game with one string argument, kept off the stack (a save's text can be long).
function callWithText(name, text, ...before) {
  const size = Module.lengthBytesUTF8(text) + 1;
  const ptr = Module._malloc(size);
  Module.stringToUTF8(text, ptr, size);
  try {
    return Module.UTF8ToString(Module['_' + name](...before, ptr));
  } finally {
    Module._free(ptr);
  }
}

var Module = {
  canvas,
  print: (t) => console.log(t),
  printErr: (t) => console.warn(t),
  preRun: [() => {
    Module.FS.mkdir('/metro');
    // The frame benchmark (bench/all) plays in memory, never over the player's saves.
    if (benchMode) return;
    // The data folder comes from the browser's storage before the game reads it.
    Module.FS.mount(Module.IDBFS, {}, '/metro');
    Module.addRunDependency('metro-saves');
    Module.FS.syncfs(true, (err) => {
      if (err) {
        // A new game flushed over saves that could not be read would lose them.
        say('브라우저 저장소에서 저장 파일을 읽을 수 없습니다.\n' + err, false);
        console.error('metro: cannot read the saves from the browser storage', err);
        return;
      }
      Module.removeRunDependency('metro-saves');
    });
  }],
  setStatus: (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m) $('fill').style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
  },
  metroStarted() {
    started = true;
    $('cover').classList.add('hidden');
    $('tools').classList.remove('hidden');
    canvas.focus();
  },
  metroStopped(text) {
    started = false;
    say(text, false);
  },
  // Copies the data folder to the browser's storage; the game hears how it went.
  metroFlush() {
    if (benchMode) { callWithText('metro_flush_done', ''); return; }
    Module.FS.syncfs(false, (err) => {
      if (err) console.error('metro: flush to the browser storage failed', err);
      callWithText('metro_flush_done', err ? String(err.message || err) || 'error' : '');
    });
  },
  metroTextFocus(on, x, y, w, h) {
    textWanted = !!on;
    if (!on) {
      textBox.blur();
      canvas.focus();
      return;
    }
    Object.assign(textBox.style, { left: x + 'px', top: y + 'px', width: w + 'px', height: h + 'px' });
    textBox.value = '';
    textBox.focus();
  },
};
const kinds = { composing: 1, typed: 2, backspace: 3, enter: 4 };
function text(kind, data) {
  if (started) callWithText('metro_text_input', data || '', kinds[kind]);
}

// The browser's input method types here; the game shows what is being composed.
textBox.addEventListener('compositionupdate', (e) => text('composing', e.data));
textBox.addEventListener('compositionend', (e) => {
  text('typed', e.data);
  textBox.value = '';
});
textBox.addEventListener('input', (e) => {
  if (e.isComposing) return;
  if (e.data) text('typed', e.data);
  textBox.value = '';
});
textBox.addEventListener('keydown', (e) => {
  if (e.isComposing || e.keyCode === 229) return;
  if (e.key === 'Backspace') { text('backspace'); e.preventDefault(); }
  else if (e.key === 'Enter') { text('enter'); e.preventDefault(); }
  else if (e.key === 'Escape') { text('enter'); }
});
// A click on the game takes the focus from the text box; it goes back while a field is edited.
canvas.addEventListener('pointerup', () => setTimeout(() => { if (textWanted) textBox.focus(); }, 0));
canvas.addEventListener('pointerdown', () => { if (!textWanted) canvas.focus(); });

// What the last seconds earned is saved when the tab is hidden or closed; a tab back after a
// while starts the game anew from that save, with the offline revenue for the time away.
let hiddenAt = null;
function leaving() {
  if (!started) return;
  hiddenAt = Date.now();
  Module._metro_page_hidden();
}
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') { leaving(); return; }
  if (started && hiddenAt !== null) Module._metro_page_shown((Date.now() - hiddenAt) / 1000);
  hiddenAt = null;
});
window.addEventListener('pagehide', leaving);

$('more').addEventListener('click', () => $('tools').classList.toggle('open'));
$('export').addEventListener('click', () => {
  if (!started) return;
  const saved = Module.UTF8ToString(Module._metro_export_cloud());
  if (!saved) { alert('저장을 내보낼 수 없습니다.'); return; }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([saved + '\n'], { type: 'text/plain' }));
  link.download = 'metro-save.txt';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});
$('import').addEventListener('click', () => $('importFile').click());
$('importFile').addEventListener('change', async (e) => {
  const file = e.target.files[0];
  e.target.value = '';
  if (!file || !started) return;
  if (file.size > 16 * 1024 * 1024) { alert('저장 파일이 아닙니다.'); return; }
  const saved = await file.text();
  if (!confirm('지금 게임을 이 파일의 게임으로 바꿀까요? 지금 게임은 백업으로 남습니다.')) return;
  const error = callWithText('metro_import_cloud', saved);
  if (error) alert('가져올 수 없습니다: ' + error);
});

// One tab plays: a second one would save over the first one's progress.
function load() {
  say('불러오는 중…', true);
  const script = document.createElement('script');
  script.src = 'metro.js';
  document.body.appendChild(script);
}
if (navigator.locks) {
  navigator.locks.request('metro-game', { ifAvailable: true }, (lock) => {
    if (!lock) {
      say('게임이 다른 탭에서 열려 있습니다.\n그 탭을 닫은 뒤 이 페이지를 다시 불러오세요.', false);
      return undefined;
    }
    load();
    return new Promise(() => {});  // held while the page lives
  });
} else {
  console.warn('metro: no Web Locks in this browser; a second tab is not detected');
  load();
}
