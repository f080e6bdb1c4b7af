// Loads the game into the canvas: checks for WebGL 2, shows the download, mounts the
// settings storage, turns the page's address parameters into the game's command line and
// starts it. ?scene=fighters&script=taps.txt&events=-&seconds=8 is
// `ringside --scene fighters --script taps.txt --events - --seconds 8`; a parameter with no
// value is a bare flag. An online match's room code goes with its join:
// ?online=join&code=ABCDE&relay=ws://HOST:PORT is `--online join ABCDE --relay ...` (the
// game checks them as on the command line).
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

  // The bar counts the bytes read against the files' sizes that build.js gives (what a
  // stream yields is decompressed, so the Content-Length of a compressed reply says
  // nothing of it), and it never goes back.
  const sizes = (self.RS_BUILD && self.RS_BUILD.files) || {};
  const downloads = ['ringside.wasm', 'ringside.js', 'ringside.data'];
  const expected = downloads.reduce((sum, name) => sum + (sizes[name] || 0), 0);
  let received = 0, shown = 0;
  function progress(fraction, text) {
    shown = Math.max(shown, Math.min(1, fraction));
    $('bar-fill').style.width = Math.round(shown * 100) + '%';
    if (text) $('loading-text').textContent = text;
  }
  function counted(bytes) {
    received += bytes;
    if (!expected) return;
    progress(0.95 * received / expected, received < expected ?
             'Loading… ' + Math.round(100 * received / expected) + ' %' : 'Starting…');
  }

  // Reads a reply's body, counting it as it comes.
  async function readAll(response) {
    const reader = response.body.getReader();
    const chunks = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      got += value.length;
      counted(value.length);
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  }
  const stopDownloads = new AbortController();
  async function download(url) {
    const response = await fetch(url, { signal: stopDownloads.signal });
    if (!response.ok) throw new Error(url + ': ' + response.status);
    return response;
  }

  // All three at once. The wasm compiles while it streams in; one copy of the stream is
  // counted for the bar.
  const wasmModule = download('ringside.wasm').then((response) => {
    const [counting, compiling] = response.body.tee();
    readAll(new Response(counting)).catch(() => {});
    const typed = new Response(compiling, { headers: { 'Content-Type': 'application/wasm' } });
    return WebAssembly.compileStreaming(typed);
  });
  const script = download('ringside.js').then(readAll);
  const data = download('ringside.data').then(readAll);

  // Asked once the downloads are under way: a browser's first WebGL context can take a second
  // to make (a software one on a phone without a GPU driver), time the network need not
  // wait for. The probe's context is given back at once: browsers allow only a few live
  // ones, and the game makes its own.
  const probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    fail('Ringside needs WebGL 2, which this browser does not offer (or has turned off). ' +
         'A current Chrome, Firefox, Edge or Safari has it.');
    console.log('ringside: no WebGL 2');
    stopDownloads.abort();
    for (const p of [wasmModule, script, data]) p.catch(() => {});  // aborted, as asked
    return;
  }
  const lose = probe.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();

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
    const given = new URLSearchParams(location.search);
    const joining = given.get('online') === 'join' && given.has('code');
    for (const [key, value] of given) {
      if (key === 'script') continue;  // fetched into the file system below
      if (key === 'code' && joining) continue;  // goes with --online join
      args.push('--' + key);
      if (value !== '') args.push(value);
      if (key === 'online' && joining) args.push(given.get('code'));
    }
    return args;
  }

  const params = new URLSearchParams(location.search);
  const scriptUrl = params.get('script');
  let starting = false, startError = '';

  window.Module = {
    canvas: canvas,
    // The files come from the page's fetches above, not from emscripten's own.
    locateFile: (path) => path,
    instantiateWasm: (imports, receive) => {
      wasmModule.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receive(instance, module)))
        .catch((e) => fail('Could not start the game: ' + e.message));
      return {};
    },
    print: (text) => console.log(text),
    // The game's log lines carry their level as a tag ("error: ", "warning: ", none for news).
    printErr: (text) => {
      // While main runs: the game's first line of its own says why, if it does not start.
      if (starting && !startError && text.startsWith('ringside: '))
        startError = text.slice('ringside: '.length);
      if (text.startsWith('error: ')) console.error(text);
      else if (text.startsWith('warning: ')) console.warn(text);
      else console.info(text);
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
      // Main returns once the browser's frames are set going; a bad address parameter (or
      // another reason not to start) returns its exit code instead, which the page shows,
      // as the runtime stays and calls no onExit.
      let code = 0;
      starting = true;
      try {
        code = Module.callMain(args);
      } catch (e) {
        if (e !== 'unwind' && !(e && e.name === 'ExitStatus')) throw e;
        if (e !== 'unwind') code = e.status;
      }
      starting = false;
      if (code) {
        console.log('ringside: not started (code ' + code + ')');
        $('fullscreen').hidden = true;
        fail('The game did not start: ' + (startError || 'code ' + code + ', the console says why') + '.');
        return;
      }
      // The game's first frame runs in the next animation frame, just before this one.
      requestAnimationFrame(() => {
        performance.mark('ringside-first-frame');
        console.log('ringside: first frame at ' + Math.round(performance.now()) + ' ms');
      });
      keepForOffline();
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

  // The data package is handed to emscripten's loader when the script runs, so the script
  // goes in once both are here (the wasm may still be compiling).
  Promise.all([script, data]).then(([code, package_]) => {
    Module.getPreloadedPackage = () => package_.buffer;
    const s = document.createElement('script');
    s.src = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
    s.onerror = () => fail('Could not load ringside.js.');
    document.body.appendChild(s);
  }).catch((e) => fail('Could not load the game: ' + e.message));

  // After the first start, the service worker keeps the build for offline starts; it is
  // registered only then, so its copying takes nothing from the first download.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !self.RS_BUILD) return;
    navigator.serviceWorker.register('sw.js').catch(
      (e) => console.warn('ringside: no offline copy: ' + e.message));
  }
})();
