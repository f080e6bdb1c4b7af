// Loads the game into the canvas: checks for WebGL 2, shows the download, mounts the
// settings storage, turns the page's address parameters into the game's command line and
// starts it. ?scene=fighters&script=taps.txt&events=-&seconds=8 is
// `ringside --scene fighters --script taps.txt --events - --seconds 8`; a parameter with no
// value is a bare flag.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const loading = $('loading');

  function fail(text) {
    loading.hidden = true;
    const m = $('message');
    m.textContent = text;
    m.hidden = false;
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('Ringside needs WebGL 2, which this browser does not offer (or has turned off). ' +
         'A current Chrome, Firefox, Edge or Safari has it.');
    console.log('ringside: no WebGL 2');
    return;
  }

  function progress(fraction, text) {
    $('bar-fill').style.width = Math.round(Math.min(1, fraction) * 100) + '%';
    if (text) $('loading-text').textContent = text;
  }

  // The wasm is most of the download: fetched here so the bar can show it.
  async function fetchWithProgress(url, share, offset) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    const total = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      got += value.length;
      if (total) progress(offset + share * got / total, 'Loading… ' + (got >> 20) + ' MB');
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  }

  // Settings are written to IndexedDB one copy at a time; a save during a copy asks for one
  // more after it, so the last values always reach storage.
  let syncing = false, again = false;
  function persistStorage() {
    if (syncing) { again = true; return; }
    syncing = true;
    Module.storageBusy = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('ringside: settings not stored in the browser: ' + err);
      if (again) { again = false; persistStorage(); return; }
      Module.storageBusy = false;
    });
  }

  function commandLine() {
    const args = [];
    for (const [key, value] of new URLSearchParams(location.search)) {
      if (key === 'script') continue;  // fetched into the file system below
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }

  const params = new URLSearchParams(location.search);
  const scriptUrl = params.get('script');

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    // The game's log lines carry their level as a tag ("error: ", "warning: ", none for news).
    printErr: (text) => {
      if (text.startsWith('error: ')) console.error(text);
      else if (text.startsWith('warning: ')) console.warn(text);
      else console.info(text);
    },
    setStatus: (text) => {
      const m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress(0.9 + 0.1 * Number(m[1]) / Number(m[3]), 'Loading fonts…');
    },
    persistStorage: persistStorage,
    preRun: [function () {
      // SDL's per-user folder for the game: the settings file lives there.
      FS.mkdir('/libsdl');
      FS.mount(IDBFS, {}, '/libsdl');
      Module.addRunDependency('settings');
      FS.syncfs(true, (err) => {
        if (err) console.warn('ringside: browser storage unavailable, settings last this visit: ' + err);
        Module.removeRunDependency('settings');
      });
      if (scriptUrl) {
        Module.addRunDependency('script');
        fetch(scriptUrl).then((r) => {
          if (!r.ok) throw new Error(scriptUrl + ': ' + r.status);
          return r.text();
        }).then((text) => {
          FS.writeFile('/tmp/script.txt', text);
          Module.removeRunDependency('script');
        }).catch((e) => fail('Cannot read the script: ' + e.message));
      }
    }],
    onRuntimeInitialized: function () {
      loading.hidden = true;
      $('fullscreen').hidden = !document.fullscreenEnabled;
      const args = commandLine();
      if (scriptUrl) args.push('--script', '/tmp/script.txt');
      console.log('ringside: starting ' + args.join(' '));
      canvas.focus();
      try {
        Module.callMain(args);
      } catch (e) {
        if (e !== 'unwind' && !(e && e.name === 'ExitStatus')) throw e;
      }
    },
    onExit: (code) => {
      if (code !== 0) fail('The game stopped (code ' + code + '); the console says why.');
    },
    onAbort: (what) => fail('The game stopped with an error: ' + what),
  };

  // Browsers keep sound off until the player touches the page: start SDL's audio then.
  function startAudio() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown'])
    window.addEventListener(type, startAudio, { capture: true, passive: true });

  $('fullscreen').addEventListener('click', () => {
    startAudio();
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    canvas.focus();
  });
  // Touches must not scroll, zoom or open menus.
  for (const type of ['touchstart', 'touchmove'])
    canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  fetchWithProgress('ringside.wasm', 0.9, 0).then((bytes) => {
    Module.wasmBinary = bytes;
    const s = document.createElement('script');
    s.src = 'ringside.js';
    s.onerror = () => fail('Could not load ringside.js.');
    document.body.appendChild(s);
  }).catch((e) => fail('Could not load the game: ' + e.message));
})();
