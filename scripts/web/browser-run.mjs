// Drives pages of the browser build in one Debian headless Chromium through the DevTools
// protocol and prints what their consoles say as JSON lines ({"run","level","text"}).
//
//   NODE_PATH=/usr/share/nodejs node browser-run.mjs < PLAN
//
// Node's own WebSocket where it has one (Node 22, or 20 with --experimental-websocket),
// else Debian's `ws` module (node-ws), so Debian 12's Node 18 runs it.
// The first line of standard input is the plan: {"timeout": S, "runs": [RUN...]}, each RUN
//   {"name", "url", "screenshot", "width", "height", "scale" (device pixels per CSS pixel),
//    "touch" (a phone: touch screen, no mouse), "input": [[SECONDS, "down"|"up"|"click",
//    OBJECT, FINGER]...], "reload": URL,
//    "standalone": true (the page as an installed app sees itself: display-mode standalone),
//    "fresh": true (a browser context of its own: empty cache, no service worker; Chromium
//      takes it for incognito, where nothing installs),
//    "clear": true (the site's storage, service worker and cache emptied first, in the
//      shared profile),
//    "throttle": {"latency": MS, "bitsPerSecond": N} (DevTools' network throttling; the
//      first frame's time, the bytes sent and the loading bar's widths while loading are
//      printed: "browser-run: first frame MS", "browser-run: transferred BYTES",
//      "browser-run: bar PERCENT..."),
//    "offline": URL (once the service worker holds the build: the manifest's and
//      installability's errors are printed, then URL is opened with the network cut; then,
//      online again, "browser-run: deploy NAME" asks the reader to put a new build in
//      place, and once it answers {"deployed": NAME} URL is opened until the worker keeps
//      only the new build's cache: "browser-run: new build ID cached, old caches dropped:
//      BOOL", "browser-run: new build started: ID"),
//    "steps": [["tap", OBJECT] | ["wait", MS] | ["targets", LABEL]...] (played once the
//      page is loaded; "targets" prints the game's controls and the page's full-screen
//      button: "browser-run: targets LABEL JSON"),
//    "peer": {NAME, SCREENSHOT and the page's settings as above, no URL} (a second page
//      played at the same time, e.g. the other player of an online match: it opens once a
//      later line of standard input says {"open": NAME, "url": URL, "input": [...]} (its
//      input as a run's, made once the reader knows what to type) and closes after the
//      first page's run (so its game's end is seen, not its page's); each page then has a
//      window of its own, so neither is a hidden tab the browser slows, and at its end
//      prints "browser-run: visibility STATE, hidden meanwhile: BOOL")}
// Runs take turns in fresh tabs of the same browser profile. "input" is played on the game's
// own clock as real browser events: "down"/"up" as touch points held together (a touchStart
// names every finger on the screen, a touchEnd the one lifted), "click" as a mouse click; OBJECT's place comes
// from the game (Module.rsLocate) and the canvas's place on the page. A run without input
// gets a two-finger tap once loaded (the gesture that lets sound start).
// A run ends when its game stops: by itself, or when a later line of standard input says
// {"stop": NAME} (the reader saw what it needed); {"shot": NAME, "path": PNG} saves the
// page as it is then (before a stop that follows it). With "reload", the same tab then opens that
// address as a returning player would and the files the page keeps in browser storage are
// printed ("browser-run: stored PATH: TEXT"). Each run ends with "browser-run: end" (info) or
// an error line. Exits 0 when every game stopped, 1 otherwise (timeout, crash, no WebGL 2).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { createRequire } from 'node:module';

const WebSocket = globalThis.WebSocket ?? createRequire(import.meta.url)('ws');

const lines = createInterface({ input: process.stdin });
const stopAsked = new Set();
const deployed = new Set();  // runs whose new build the reader has put in place
const opened = new Map();  // peer name -> takes the address the reader sent for it
const shotsAsked = new Map();  // run -> where to save a screenshot of it now
const plan = await new Promise((resolve) => {
  let first = true;
  lines.on('line', (l) => {
    if (first) { first = false; resolve(JSON.parse(l)); return; }
    try {
      const m = JSON.parse(l);
      if (m.stop) stopAsked.add(m.stop);
      if (m.deployed) deployed.add(m.deployed);
      if (m.open) opened.get(m.open)?.(m);
      if (m.shot) shotsAsked.set(m.shot, m.path);
    } catch {}
  });
});

const chromium = process.env.RS_CHROMIUM || 'chromium';
const profile = mkdtempSync(join(tmpdir(), 'ringside-chromium-'));
const flags = [
  '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--remote-debugging-port=0', `--user-data-dir=${profile}`,
  // The machine's network is closed: no background connections, no first-run pages.
  '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-extensions',
  // Pages played at once (an online match's two players) all run at full speed.
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows',
  '--autoplay-policy=user-gesture-required',
];
// More flags for this browser (RS_CHROMIUM_FLAGS, space-separated), e.g. one without WebGL.
flags.push(...(process.env.RS_CHROMIUM_FLAGS || '').split(' ').filter(Boolean));
// Chromium refuses to start as root with its sandbox on.
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const browser = spawn(chromium, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });

let runName = '';
const out = (level, text, name = runName) =>
  process.stdout.write(JSON.stringify({ run: name, level, text }) + '\n');
let finished = false;
function finish(code) {
  if (finished) return;
  finished = true;
  try { browser.kill('SIGTERM'); } catch {}
  setTimeout(() => { rmSync(profile, { recursive: true, force: true }); process.exit(code); }, 300);
}
setTimeout(() => { out('error', 'browser-run: timed out'); finish(1); }, plan.timeout * 1000);

const wsUrl = await new Promise((resolve, reject) => {
  let buf = '';
  browser.stderr.on('data', (d) => {
    buf += d;
    const m = /DevTools listening on (ws:\/\/\S+)/.exec(buf);
    if (m) resolve(m[1]);
  });
  browser.on('exit', (c) => reject(new Error('chromium exited with ' + c + ':\n' + buf)));
}).catch((e) => { out('error', 'browser-run: ' + e.message); finish(1); });
if (!wsUrl) await new Promise(() => {});

const ws = new WebSocket(wsUrl);
await new Promise((r) => ws.addEventListener('open', r, { once: true }));
let nextId = 1;
const pending = new Map();
const handlers = [];
ws.addEventListener('message', (ev) => {
  const msg = JSON.parse(ev.data);
  if (msg.id && pending.has(msg.id)) {
    const { resolve, reject } = pending.get(msg.id);
    pending.delete(msg.id);
    msg.error ? reject(new Error(msg.error.message)) : resolve(msg.result);
  } else if (msg.method) {
    for (const h of handlers) h(msg);
  }
});
const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
  const id = nextId++;
  pending.set(id, { resolve, reject });
  ws.send(JSON.stringify({ id, method, params, sessionId }));
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// One run in a fresh tab; resolves true when the game stopped (and the reload's game too).
async function run(r) {
  runName = r.name;
  const say = (level, text) => out(level, text, r.name);
  const context = r.fresh ? (await send('Target.createBrowserContext')).browserContextId : undefined;
  // A window each for two pages played at once: a tab behind another is hidden, and the
  // browser holds back its animation frames.
  // (newWindow: false would ask for a tab in a window of the context, which a fresh
  // context has not.)
  const { targetId } = await send('Target.createTarget', {
    url: 'about:blank', browserContextId: context, ...(r.window ? { newWindow: true } : {}) });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const page = (m, p) => send(m, p, sessionId);
  let stopped = false, failed = false, noGame = false;
  const handler = (msg) => {
    if (msg.sessionId !== sessionId) return;
    if (msg.method === 'Runtime.consoleAPICalled') {
      const text = msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      say(msg.params.type === 'assert' ? 'error' : msg.params.type, text);
      if (text.startsWith('ringside: stopped')) stopped = true;
      if (text === 'ringside: no WebGL 2' || text.startsWith('ringside: not started')) noGame = true;
    } else if (msg.method === 'Runtime.exceptionThrown') {
      const d = msg.params.exceptionDetails;
      say('error', 'exception: ' + (d.exception?.description || d.text));
      // The game does not recover from an uncaught exception: no use waiting for it.
      failed = true;
    } else if (msg.method === 'Log.entryAdded') {
      say(msg.params.entry.level, msg.params.entry.text + ' ' + (msg.params.entry.url || ''));
    } else if (msg.method === 'Inspector.targetCrashed') {
      say('error', 'browser-run: the page crashed');
      failed = true;
    }
  };
  handlers.push(handler);
  await page('Runtime.enable');
  await page('Log.enable');
  await page('Page.enable');
  await page('Inspector.enable');
  const { width, height, scale = 1, touch = false } = r;
  await page('Emulation.setDeviceMetricsOverride',
             { width, height, deviceScaleFactor: scale, mobile: touch });
  await page('Emulation.setTouchEmulationEnabled', { enabled: touch, maxTouchPoints: 5 });
  if (r.standalone)
    await page('Emulation.setEmulatedMedia', { features: [{ name: 'display-mode', value: 'standalone' }] });
  if (r.window) {
    // Whether the page was ever hidden while it ran, told at the end.
    await page('Page.addScriptToEvaluateOnNewDocument', { source: `
      window.rsHiddenSeen = document.hidden;
      document.addEventListener('visibilitychange', () => { if (document.hidden) rsHiddenSeen = true; });` });
  }
  if (r.throttle || r.offline || r.clear) await page('Network.enable');
  if (r.clear) {
    await page('Storage.clearDataForOrigin', { origin: new URL(r.url).origin,
      storageTypes: 'service_workers,cache_storage,indexeddb,local_storage' });
    await page('Network.clearBrowserCache');
  }
  if (r.throttle) {
    // Every width the loading bar takes, as the page sets it: each change's old value, in
    // order (the last one is read at the end).
    await page('Page.addScriptToEvaluateOnNewDocument', { source: `
      window.rsBarWidths = [];
      new MutationObserver((changes) => {
        for (const c of changes)
          if (c.target.id === 'bar-fill') rsBarWidths.push(/width:\\s*([\\d.]+)%/.exec(c.oldValue || '')?.[1] ?? '0');
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'],
                             attributeOldValue: true });` });
    const bytes = r.throttle.bitsPerSecond / 8;
    await page('Network.emulateNetworkConditions', {
      offline: false, latency: r.throttle.latency, downloadThroughput: bytes, uploadThroughput: bytes });
  }

  const evaluate = async (expression) =>
    (await page('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true })).result.value;
  // Where OBJECT is on the page, in CSS pixels: the game's screen pixel mapped onto the
  // canvas's box, so the page's scaling is not taken from the game's own sums.
  const locate = (name) => evaluate(`(() => {
    const at = Module.rsLocate && Module.rsLocate(${JSON.stringify(name)});
    if (!at) return null;
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + at.x * box.width / at.width, y: box.top + at.y * box.height / at.height };
  })()`);
  const gameTime = () => evaluate('window.Module && Module.rsTime ? Module.rsTime() : -1');

  const fingers = new Map();  // finger id -> touch point
  async function play(step) {
    const [, kind, name, finger] = step;
    let at = null;
    // The object may come a moment late (a panel opening): look for it for a while.
    const over = () => stopped || failed || stopAsked.has(r.name);
    for (let i = 0; i < 20 && !(at = await locate(name)) && !over(); ++i) await sleep(100);
    if (!at && over()) return;  // the run ended meanwhile
    if (!at) {
      if (kind !== 'up') { say('error', `browser-run: no "${name}" on screen`); return; }
      at = fingers.get(finger) || { x: 0, y: 0 };
    }
    if (kind === 'click') {
      const base = { x: at.x, y: at.y, button: 'left', clickCount: 1 };
      await page('Input.dispatchMouseEvent', { type: 'mouseMoved', x: at.x, y: at.y });
      await page('Input.dispatchMouseEvent', { type: 'mousePressed', ...base });
      await sleep(50);
      await page('Input.dispatchMouseEvent', { type: 'mouseReleased', ...base });
    } else if (kind === 'down') {
      fingers.set(finger, { x: at.x, y: at.y, id: finger });
      await page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [...fingers.values()] });
    } else {
      // touchEnd lifts the points it names (all of them when it names none).
      const point = fingers.get(finger) || { x: at.x, y: at.y, id: finger };
      fingers.delete(finger);
      await page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [point] });
    }
    say('info', `browser-run: ${kind} ${name}${kind === 'click' ? '' : ' finger ' + finger}` +
        ` at ${at.x.toFixed(0)},${at.y.toFixed(0)}`);
  }

  async function tap(name) {
    let at = null;
    for (let i = 0; i < 30 && !(at = await locate(name)) && !stopped && !failed; ++i) await sleep(100);
    if (!at) { say('error', `browser-run: no "${name}" on screen`); return; }
    if (touch) {
      const point = { x: at.x, y: at.y, id: 9 };
      await page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
      await sleep(60);
      await page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [point] });
    } else {
      const base = { x: at.x, y: at.y, button: 'left', clickCount: 1 };
      await page('Input.dispatchMouseEvent', { type: 'mouseMoved', x: at.x, y: at.y });
      await page('Input.dispatchMouseEvent', { type: 'mousePressed', ...base });
      await sleep(60);
      await page('Input.dispatchMouseEvent', { type: 'mouseReleased', ...base });
    }
    say('info', `browser-run: tap ${name} at ${at.x.toFixed(0)},${at.y.toFixed(0)}`);
  }
  // The game's controls in CSS pixels, and the page's own buttons that show.
  const targets = () => evaluate(`(() => {
    const box = Module.canvas.getBoundingClientRect();
    const sx = box.width / Module.canvas.width, sy = box.height / Module.canvas.height;
    const game = Module.rsTapTargets().map((t) => ({ name: t.name, x: box.left + t.x * sx,
      y: box.top + t.y * sy, w: t.w * sx, h: t.h * sy }));
    const page = [...document.querySelectorAll('button')].filter((b) => !b.hidden &&
      getComputedStyle(b).display !== 'none').map((b) => {
      const r = b.getBoundingClientRect();
      return { name: '#' + b.id, x: r.left, y: r.top, w: r.width, h: r.height };
    });
    return { game, page, width: innerWidth, height: innerHeight };
  })()`);
  async function playSteps(steps) {
    for (const [kind, arg] of steps) {
      if (stopped || failed || finished) return;
      if (kind === 'tap') await tap(arg);
      else if (kind === 'wait') await sleep(arg);
      else if (kind === 'targets') say('info', `browser-run: targets ${arg} ` + JSON.stringify(await targets()));
    }
  }

  async function screenshot(path) {
    const shot = await page('Page.captureScreenshot', { format: 'png' }).catch(() => null);
    if (shot) writeFileSync(path, Buffer.from(shot.data, 'base64'));
  }

  async function runGame(input, steps = []) {
    let loaded = false, stopSent = false, next = 0;
    while (!stopped && !failed && !finished) {
      await sleep(input.length ? 20 : 100);
      if (noGame) {
        // No game to wait for: what the page shows instead.
        await sleep(200);
        say('info', 'browser-run: message ' + await evaluate(
          "document.getElementById('message')?.hidden === false ? document.getElementById('message').textContent : ''"));
        stopped = true;
        break;
      }
      if (shotsAsked.has(r.name)) {
        const path = shotsAsked.get(r.name);
        shotsAsked.delete(r.name);
        await screenshot(path);
      }
      if (!stopSent && stopAsked.has(r.name)) {
        stopSent = true;
        await evaluate('Module.rsStop && Module.rsStop()');
      }
      if (!loaded) {
        if (!await evaluate("document.getElementById('loading')?.hidden === true")) continue;
        loaded = true;
        if (steps.length) {
          await playSteps(steps);
          stopAsked.add(r.name);
          continue;
        }
        if (!input.length && touch) {
          // Two fingers down together and up together, one on each half of the screen, at
          // mid height, clear of the fight buttons in the lower corners.
          await sleep(300);
          const points = [{ x: width * 0.25, y: height * 0.5, id: 1 }, { x: width * 0.75, y: height * 0.5, id: 2 }];
          await page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
          await sleep(80);
          await page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        }
      }
      if (next < input.length && !stopSent) {
        const t = await gameTime();
        while (next < input.length && input[next][0] <= t && !stopped && !stopAsked.has(r.name))
          await play(input[next++]);
      }
    }
  }

  // After a first visit: the worker holds every file of the build, the manifest and the
  // installability are asked of DevTools, then the page is opened with the network cut.
  async function offlineStart(url) {
    let held = false;
    for (let i = 0; i < 100 && !held; ++i) {
      held = await evaluate(`(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        if (!reg || !reg.active) return false;
        const cache = await caches.open('ringside-' + RS_BUILD.id);
        const names = (await cache.keys()).map((q) => new URL(q.url).pathname.replace(/^.*\\//, ''));
        return Object.keys(RS_BUILD.files).every((f) => names.includes(f.replace(/^.*\\//, '')));
      })()`);
      if (!held) await sleep(100);
    }
    say('info', `browser-run: service worker holds the build: ${held}`);
    const manifest = await page('Page.getAppManifest').catch((e) => ({ errors: [{ message: e.message }] }));
    say('info', 'browser-run: manifest errors ' + JSON.stringify(manifest.errors || []));
    const install = await page('Page.getInstallabilityErrors').catch((e) => ({ installabilityErrors: [{ errorId: e.message }] }));
    say('info', 'browser-run: installability errors ' + JSON.stringify(install.installabilityErrors || []));
    await page('Network.emulateNetworkConditions',
               { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    say('info', 'browser-run: offline, opening ' + url);
    stopped = false;
    await page('Page.navigate', { url });
    // A page that never loads offline (the browser's error page) has no game to stop.
    const limit = sleep(20000).then(() => { if (!stopped) { say('error', 'browser-run: the offline start did not load'); failed = true; } });
    await Promise.race([runGame([]), limit]);
    const fromWorker = await evaluate(`!!navigator.serviceWorker.controller`);
    say('info', `browser-run: offline page served by the service worker: ${fromWorker}`);
    await page('Network.emulateNetworkConditions',
               { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    if (!stopped || failed) return false;
    return await newBuild(url);
  }

  // A new build deployed: the next visit installs its worker, which caches it and drops the
  // old build's cache; the visit after starts the new build.
  async function newBuild(url) {
    const oldId = await evaluate('RS_BUILD.id');
    say('info', 'browser-run: deploy ' + r.name);
    for (let i = 0; i < 200 && !deployed.has(r.name); ++i) await sleep(50);
    stopped = false;
    await page('Page.navigate', { url });
    await runGame([]);
    let names = [];
    for (let i = 0; i < 100; ++i) {
      names = await evaluate(`caches.keys().then((k) => k.filter((n) => n.startsWith('ringside-')))`) || [];
      if (names.length === 1 && names[0] !== 'ringside-' + oldId) break;
      await sleep(100);
    }
    const newId = names.length === 1 ? names[0].slice('ringside-'.length) : '';
    say('info', `browser-run: new build ${newId} cached, old caches dropped: ${names.length === 1 && newId !== oldId}`);
    stopped = false;
    await page('Page.navigate', { url });
    await runGame([]);
    say('info', 'browser-run: new build started: ' + await evaluate('RS_BUILD.id'));
    return stopped && !failed;
  }

  await page('Page.navigate', { url: r.url });
  await runGame(r.input || [], r.steps || []);
  let ok = stopped && !failed;
  if (r.throttle) {
    const first = await evaluate(`performance.getEntriesByName('ringside-first-frame')[0]?.startTime ?? -1`);
    const sent = await evaluate(`performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
      .reduce((sum, e) => sum + (e.transferSize || 0), 0)`);
    say('info', `browser-run: first frame ${Math.round(first)}`);
    say('info', `browser-run: transferred ${sent}`);
    say('info', 'browser-run: bar ' + await evaluate(`(() => {
      const fill = document.getElementById('bar-fill');
      return (window.rsBarWidths || []).concat([fill ? fill.style.width : '']).map(parseFloat)
        .filter((w) => !isNaN(w)).join(' ');
    })()`));
    say('info', 'browser-run: timing ' + JSON.stringify(await evaluate(`performance.getEntriesByType('navigation')
      .concat(performance.getEntriesByType('resource')).map((e) => [e.name.replace(/^.*\\//, ''),
      Math.round(e.startTime), Math.round(e.responseStart), Math.round(e.responseEnd), e.transferSize])`)));
  }
  if (ok && r.offline) ok = await offlineStart(r.offline);
  if (r.window) {
    say('info', 'browser-run: visibility ' + await evaluate(
      "document.visibilityState + ', hidden meanwhile: ' + window.rsHiddenSeen"));
  }
  await screenshot(r.screenshot);
  if (ok && r.reload) {
    // The settings reach IndexedDB a moment after the game saved them.
    for (let i = 0; i < 40 && await evaluate('window.Module?.storageBusy === true'); ++i) await sleep(100);
    say('info', 'browser-run: opening ' + r.reload);
    stopped = false;
    await page('Page.navigate', { url: r.reload });
    await runGame([]);
    ok = stopped && !failed;
    const stored = await evaluate(`(() => {
      const found = [];
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const path = dir + '/' + name;
          if (FS.isDir(FS.stat(path).mode)) walk(path);
          else found.push([path, FS.readFile(path, { encoding: 'utf8' })]);
        }
      };
      walk('/libsdl');
      return found;
    })()`) || [];
    for (const [path, text] of stored) say('info', `browser-run: stored ${path}: ${text}`);
  }
  handlers.splice(handlers.indexOf(handler), 1);
  // A peer page stays until the first page is done: its game's own leaving is what the
  // first sees, not the page going away.
  if (r.closeAfter) await r.closeAfter;
  await send('Target.closeTarget', { targetId });
  if (context) await send('Target.disposeBrowserContext', { browserContextId: context });
  say(ok ? 'info' : 'error', ok ? 'browser-run: end' : 'browser-run: the game did not stop');
  return ok;
}

// A run's peer: a second page, in a window of its own, played at the same time once the
// reader sends its address. Resolves false if the address never came while the run went on.
async function runPeer(r, first) {
  const peer = { ...r.peer, window: true };
  const open = await new Promise((resolve) => {
    opened.set(peer.name, resolve);
    first.then(() => resolve(null));
  });
  opened.delete(peer.name);
  if (!open) {
    out('error', 'browser-run: the peer page was never opened', peer.name);
    return false;
  }
  return run({ ...peer, url: open.url, input: open.input || [], closeAfter: first });
}

let allOk = true;
for (const r of plan.runs) {
  if (!r.peer) {
    allOk = (await run(r)) && allOk;
    continue;
  }
  const first = run({ ...r, window: true });
  const results = await Promise.all([first, runPeer(r, first)]);
  allOk = results.every(Boolean) && allOk;
}
finish(allOk ? 0 : 1);
