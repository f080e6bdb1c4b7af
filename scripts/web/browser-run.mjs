// Opens a page of the browser build in Debian's headless Chromium through the DevTools
// protocol, taps the screen with two fingers at once, waits for the game to stop, saves a
// screenshot and prints the page's console as JSON lines ({"level":"log","text":...}).
//
//   node --experimental-websocket browser-run.mjs URL SCREENSHOT WIDTHxHEIGHT TIMEOUT_S [URL2]
//
// With URL2, once the game stopped and the page has written its storage, the same tab (same
// profile) opens URL2 as a returning player would, and the run ends when that game stops; the
// files the page keeps in browser storage are then printed ("browser-run: stored PATH: TEXT").
// Exits 0 when the game stopped by itself, 1 otherwise (timeout, crash, no WebGL 2).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [url, screenshot, size = '1170x540', timeoutS = '120', url2] = process.argv.slice(2);
const [width, height] = size.split('x').map(Number);
const chromium = process.env.RS_CHROMIUM || 'chromium';
const profile = mkdtempSync(join(tmpdir(), 'ringside-chromium-'));
const flags = [
  '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--remote-debugging-port=0', `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
  // The machine's network is closed: no background connections, no first-run pages.
  '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-extensions',
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  '--autoplay-policy=user-gesture-required',
];
// Chromium refuses to start as root with its sandbox on.
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const browser = spawn(chromium, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });

const out = (level, text) => process.stdout.write(JSON.stringify({ level, text }) + '\n');
let finished = false;
function finish(code) {
  if (finished) return;
  finished = true;
  try { browser.kill('SIGTERM'); } catch {}
  setTimeout(() => { rmSync(profile, { recursive: true, force: true }); process.exit(code); }, 300);
}
setTimeout(() => { out('error', 'browser-run: timed out'); finish(1); }, Number(timeoutS) * 1000);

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

const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
const page = (m, p) => send(m, p, sessionId);

let stopped = false;
handlers.push((msg) => {
  if (msg.sessionId !== sessionId) return;
  if (msg.method === 'Runtime.consoleAPICalled') {
    const text = msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
    out(msg.params.type === 'assert' ? 'error' : msg.params.type, text);
    if (text.startsWith('ringside: stopped') || text === 'ringside: no WebGL 2') stopped = true;
  } else if (msg.method === 'Runtime.exceptionThrown') {
    const d = msg.params.exceptionDetails;
    out('error', 'exception: ' + (d.exception?.description || d.text));
    // The game does not recover from an uncaught exception: no use waiting for it.
    setTimeout(() => finish(1), 1000);
  } else if (msg.method === 'Log.entryAdded') {
    out(msg.params.entry.level, msg.params.entry.text + ' ' + (msg.params.entry.url || ''));
  } else if (msg.method === 'Inspector.targetCrashed') {
    out('error', 'browser-run: the page crashed');
    finish(1);
  }
});
await page('Runtime.enable');
await page('Log.enable');
await page('Page.enable');
await page('Inspector.enable');
// A phone held sideways: touch input, no mouse.
await page('Emulation.setDeviceMetricsOverride',
           { width, height, deviceScaleFactor: 1, mobile: true });
await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
await page('Page.navigate', { url });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Two fingers down together and up together, one on each half of the screen, as two
// players would: a tap the page also takes as the gesture that lets sound start.
async function twoFingerTap() {
  const points = [{ x: width * 0.25, y: height * 0.7, id: 1 }, { x: width * 0.75, y: height * 0.7, id: 2 }];
  await page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
  await sleep(80);
  await page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
const evaluate = async (expression) =>
  (await page('Runtime.evaluate', { expression, returnByValue: true })).result.value;
async function runGame() {
  let tapped = false;
  while (!stopped && !finished) {
    await sleep(250);
    if (!tapped && await evaluate("document.getElementById('loading')?.hidden === true")) {
      tapped = true;
      await sleep(500);
      await twoFingerTap();
    }
  }
  if (finished) await new Promise(() => {});
}
await runGame();
if (url2) {
  // The settings reach IndexedDB a moment after the game saved them.
  for (let i = 0; i < 40 && await evaluate('window.Module?.storageBusy === true'); ++i) await sleep(100);
  out('info', 'browser-run: opening ' + url2);
  stopped = false;
  await page('Page.navigate', { url: url2 });
  await runGame();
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
  for (const [path, text] of stored) out('info', `browser-run: stored ${path}: ${text}`);
}
const shot = await page('Page.captureScreenshot', { format: 'png' });
writeFileSync(screenshot, Buffer.from(shot.data, 'base64'));
out('info', 'browser-run: screenshot ' + screenshot);
finish(0);
