// The page's side of the program: the canvas, the events queued for the program's polls, the home's storage, files in and out.
'use strict';

(function () {
  const HOME = '/meroda';              // drive C: inside the program's file system
  const DROP = HOME + '/DROP';         // where opened and dropped drawings are stored
  const EVENT = { move: 1, down: 2, up: 3, key: 4, wheel: 5, drop: 6 };  // as platform/video_web.cpp
  const MOD = { shift: 1, ctrl: 2, alt: 4, altGraph: 8 };
  const params = new URLSearchParams(location.search);

  const screen = document.getElementById('screen');
  const pointer = document.getElementById('pointer');
  const frame = document.getElementById('frame');
  const stage = document.getElementById('stage');
  const status = document.getElementById('status');
  const screenContext = screen.getContext('2d', { alpha: false });
  const pointerContext = pointer.getContext('2d');

  const page = {
    home: HOME,
    fixedClock: params.get('clock') === 'fixed',  // the time of day starts at 10:00:00, as headless runs
    events: [],          // what the program's next polls take
    wake: null,          // ends the program's wait for an event
    frameW: 0, frameH: 0,
    firstPicture: 0,     // performance.now() when the first frame reached the canvas
    storing: false, storeAgain: false, stored: 0,  // the home's copy into IndexedDB
    running: false,
  };
  window.merodaPage = page;

  function say(text) { status.textContent = text; }

  // ---- the picture ------------------------------------------------------------------------

  // The frame's display is 4:3 as the monitor showed it; whole multiples of
  // the device pixels where the page has room (sharp), else the largest fit.
  function layout() {
    if (!page.frameW) return;
    const ratio = window.devicePixelRatio || 1;
    const roomW = stage.clientWidth * ratio, roomH = stage.clientHeight * ratio;
    const shapeW = page.frameW, shapeH = page.frameW * 3 / 4;
    let scale = Math.min(roomW / shapeW, roomH / shapeH);
    if (scale >= 1) scale = Math.floor(scale);
    const cssW = shapeW * scale / ratio, cssH = shapeH * scale / ratio;
    screen.style.width = cssW + 'px';
    screen.style.height = cssH + 'px';
    page.cssScaleX = cssW / page.frameW;
    page.cssScaleY = cssH / page.frameH;
    pointer.style.width = 16 * page.cssScaleX + 'px';
    pointer.style.height = 16 * page.cssScaleY + 'px';
  }
  window.addEventListener('resize', layout);

  page.showFrame = function (width, height) {
    page.frameW = width;
    page.frameH = height;
    screen.width = width;
    screen.height = height;
    frame.hidden = false;
    layout();
  };

  page.hideFrame = function () { frame.hidden = true; };

  page.putPixels = function (heap, address, width, height, x, y, w, h) {
    const pixels = new Uint8ClampedArray(heap.buffer, address, width * height * 4);
    screenContext.putImageData(new ImageData(pixels, width, height), 0, 0, x, y, w, h);
    if (!page.firstPicture) page.firstPicture = performance.now();
  };

  page.showPointer = function (visible, x, y, heap, address) {
    pointer.hidden = !visible;
    if (!visible) return;
    const pixels = new Uint8ClampedArray(heap.buffer, address, 16 * 16 * 4).slice();
    pointerContext.putImageData(new ImageData(pixels, 16, 16), 0, 0);
    pointer.style.transform = 'translate(' + x * page.cssScaleX + 'px,' + y * page.cssScaleY + 'px)';
  };

  // ---- events for the program ----------------------------------------------------------------

  function queue(event) {
    page.events.push(event);
    if (page.wake) page.wake();
  }

  page.takeEvent = function (heap32, index, textAddress, textSize) {
    const e = page.events.shift();
    if (!e) return 0;
    heap32[index] = e.x | 0;
    heap32[index + 1] = e.y | 0;
    heap32[index + 2] = e.button | 0;
    heap32[index + 3] = e.mods | 0;
    Module.stringToUTF8(e.text || '', textAddress, textSize);
    return e.kind;
  };

  // The program's wait: over after ms, or at once when an event comes.
  page.wait = function (ms) {
    if (page.events.length) return Promise.resolve();
    return new Promise(function (resolve) {
      const timer = setTimeout(done, ms);
      function done() {
        clearTimeout(timer);
        page.wake = null;
        resolve();
      }
      page.wake = done;
    });
  };

  function devicePoint(event) {
    const r = screen.getBoundingClientRect();
    const x = Math.floor((event.clientX - r.left) * page.frameW / r.width);
    const y = Math.floor((event.clientY - r.top) * page.frameH / r.height);
    return { x: Math.min(Math.max(x, 0), page.frameW - 1), y: Math.min(Math.max(y, 0), page.frameH - 1) };
  }

  let lastX = -1, lastY = -1;
  function move(event) {
    if (!page.frameW) return;
    const p = devicePoint(event);
    if (p.x === lastX && p.y === lastY) return;
    lastX = p.x;
    lastY = p.y;
    queue({ kind: EVENT.move, x: p.x, y: p.y });
  }

  function button(event) {
    if (event.button !== 0 && event.button !== 2) return;
    event.preventDefault();
    screen.focus();
    move(event);
    const down = event.type === 'pointerdown';
    if (down) screen.setPointerCapture(event.pointerId);
    queue({ kind: down ? EVENT.down : EVENT.up, button: event.button === 2 ? 1 : 0 });
  }

  screen.addEventListener('pointermove', move);
  screen.addEventListener('pointerdown', button);
  screen.addEventListener('pointerup', button);
  screen.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // One notch per wheel event; Shift turns it sideways, as in the window.
  screen.addEventListener('wheel', function (event) {
    event.preventDefault();
    let x = Math.sign(event.deltaX), y = Math.sign(event.deltaY);
    if (event.shiftKey && x === 0) { x = y; y = 0; }
    if (x || y) queue({ kind: EVENT.wheel, x: x, y: y });
  }, { passive: false });

  // The right Alt is AltGr on the layouts that have one; the browser does not always say so.
  let rightAltDown = false;
  document.addEventListener('keydown', function (event) {
    if (event.code === 'AltRight') rightAltDown = true;
    if (!page.running || event.target.tagName === 'SELECT') return;
    if (event.key === 'F11' || event.isComposing) return;  // the browser's full screen stays the browser's
    event.preventDefault();
    let mods = 0;
    if (event.shiftKey) mods |= MOD.shift;
    if (event.ctrlKey) mods |= MOD.ctrl;
    if (event.altKey) mods |= MOD.alt;
    if (event.getModifierState('AltGraph') || rightAltDown) mods |= MOD.altGraph;
    queue({ kind: EVENT.key, mods: mods, text: event.code + '\n' + event.key });
  });
  document.addEventListener('keyup', function (event) {
    if (event.code === 'AltRight') rightAltDown = false;
  });
  window.addEventListener('blur', function () { rightAltDown = false; });

  // ---- the home in the browser's storage --------------------------------------------------------

  // After every change the home is copied into IndexedDB; changes during a copy make one more.
  page.storeHome = function () {
    if (page.storing) { page.storeAgain = true; return; }
    page.storing = true;
    Module.FS.syncfs(false, function (error) {
      page.storing = false;
      if (error) say('The browser did not store the home: ' + error);
      else page.stored++;
      delete document.getElementById('drawings').dataset.chosen;
      if (page.storeAgain) { page.storeAgain = false; page.storeHome(); }
      listDrawings();
    });
  };

  page.storageFailed = function (error) { say('The home could not be read from the browser: ' + error); };

  // Every file of the home, its path below the home and its bytes.
  function homeFiles(dir, prefix, out) {
    for (const name of Module.FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const path = dir + '/' + name;
      const mode = Module.FS.stat(path).mode;
      if (Module.FS.isDir(mode)) homeFiles(path, prefix + name + '/', out);
      else if (Module.FS.isFile(mode)) out.push({ name: prefix + name, path: path, time: Module.FS.stat(path).mtime });
    }
    return out;
  }

  // The open drawing's DOS path as the program holds it ("C:\\PLAN.DRW").
  function openDrawingDosPath() {
    return page.running ? Module.UTF8ToString(Module._MerodaDrawingPath()) : '';
  }

  // The home's file for a DOS path on drive C: (names match in any case), or ''.
  function hostPathOf(dosPath) {
    if (!/^c:\\/i.test(dosPath)) return '';
    let path = HOME;
    for (const part of dosPath.slice(3).split('\\')) {
      if (!part) continue;
      let names;
      try { names = Module.FS.readdir(path); } catch (e) { return ''; }
      const found = names.find(function (n) { return n.toUpperCase() === part.toUpperCase(); });
      if (!found) return '';
      path += '/' + found;
    }
    return path;
  }

  // The drawings for "Download": the open one first (when it has been saved), then the newest.
  function listDrawings() {
    const select = document.getElementById('drawings');
    const kept = select.dataset.chosen ? select.value : '';
    const open = hostPathOf(openDrawingDosPath());
    const drawings = homeFiles(HOME, '', []).filter(function (f) { return /\.drw$/i.test(f.name); });
    drawings.sort(function (a, b) {
      return (b.path === open) - (a.path === open) || b.time - a.time || (a.name < b.name ? -1 : 1);
    });
    select.textContent = '';
    for (const f of drawings) {
      const option = document.createElement('option');
      option.value = f.path;
      option.textContent = 'C:\\' + f.name.replace(/\//g, '\\');
      select.appendChild(option);
    }
    if (kept && drawings.some(function (f) { return f.path === kept; })) select.value = kept;
  }
  page.listDrawings = listDrawings;
  // A drawing the user picks stays picked until the home changes again.
  document.getElementById('drawings').addEventListener('change', function (event) {
    event.target.dataset.chosen = '1';
  });

  // ---- files into the program ------------------------------------------------------------------

  // A DOS name of at most 8 + 3 characters from a file's name on the user's disk.
  function dosName(name) {
    const base = name.replace(/^.*[\\/]/, '');
    const dot = base.lastIndexOf('.');
    const clean = function (s, n) { return s.toUpperCase().replace(/[^A-Z0-9_-]/g, '_').slice(0, n); };
    const stem = clean(dot > 0 ? base.slice(0, dot) : base, 8) || 'DROP';
    const ext = dot > 0 ? clean(base.slice(dot + 1), 3) : '';
    return ext ? stem + '.' + ext : stem;
  }
  page.dosName = dosName;

  function sameBytes(path, bytes) {
    let old;
    try { old = Module.FS.readFile(path); } catch (e) { return false; }
    return old.length === bytes.length && old.every(function (b, i) { return b === bytes[i]; });
  }

  // A name in DROP for the file: its own, unless another file has it there
  // (one the user may have changed since): then the first free one with a number.
  function dropName(name, bytes) {
    const dot = name.indexOf('.');
    const stem = dot < 0 ? name : name.slice(0, dot), ext = dot < 0 ? '' : name.slice(dot);
    for (let n = 0; n < 1000; n++) {
      const candidate = n === 0 ? name : stem.slice(0, 8 - String(n).length) + n + ext;
      const path = DROP + '/' + candidate;
      if (!Module.FS.analyzePath(path).exists || sameBytes(path, bytes)) return candidate;
    }
    return '';
  }

  // Stores the file in the home's DROP folder, then the program opens it as --open does.
  page.openFile = async function (file) {
    if (!page.running) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    try { Module.FS.mkdir(DROP); } catch (e) { /* there already */ }
    const name = dropName(dosName(file.name), bytes);
    if (!name) { say('C:\\DROP holds too many files of that name.'); return; }
    const path = DROP + '/' + name;
    Module.FS.writeFile(path, bytes);
    page.storeHome();
    say('C:\\DROP\\' + name);
    queue({ kind: EVENT.drop, text: path });
    setTimeout(listDrawings, 1000);  // by then the program has opened it, or asks first
  };

  const picker = document.getElementById('picker');
  document.getElementById('open').addEventListener('click', function () { picker.click(); });
  picker.addEventListener('change', function () {
    if (picker.files.length) page.openFile(picker.files[0]);
    picker.value = '';
    screen.focus();
  });
  stage.addEventListener('dragover', function (event) {
    event.preventDefault();
    stage.classList.add('dropping');
  });
  stage.addEventListener('dragleave', function () { stage.classList.remove('dropping'); });
  stage.addEventListener('drop', function (event) {
    event.preventDefault();
    stage.classList.remove('dropping');
    if (event.dataTransfer.files.length) page.openFile(event.dataTransfer.files[0]);
  });

  // ---- files out of the program ------------------------------------------------------------------

  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
  }
  page.download = download;

  function chosenDrawing() {
    const path = document.getElementById('drawings').value;
    if (!path) say('There is no drawing in the home yet.');
    return path;
  }

  document.getElementById('drawings').addEventListener('focus', listDrawings);

  document.getElementById('download-drw').addEventListener('click', function () {
    listDrawings();
    const path = chosenDrawing();
    if (path) download(new Blob([Module.FS.readFile(path)], { type: 'application/octet-stream' }), path.replace(/^.*\//, ''));
  });

  // The open drawing's name without its extension, for the exports' names.
  function openDrawingStem() {
    const name = openDrawingDosPath().replace(/^.*\\/, '');
    return name.replace(/\.[^.]*$/, '') || 'NONAME';
  }

  function drawingSvg() { return Module.UTF8ToString(Module._MerodaDrawingSvg()); }

  document.getElementById('download-svg').addEventListener('click', function () {
    if (!page.running) return;
    download(new Blob([drawingSvg()], { type: 'image/svg+xml' }), openDrawingStem() + '.svg');
  });

  // The browser rasterises the SVG: the page at its size in millimetres, 4 pixels each.
  page.pngOfDrawing = async function (pixelsPerMm) {
    const svg = drawingSvg();
    const root = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
    const width = Math.round(parseFloat(root.getAttribute('width')) * pixelsPerMm);
    const height = Math.round(parseFloat(root.getAttribute('height')) * pixelsPerMm);
    const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    try {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d').drawImage(image, 0, 0, width, height);
      return await new Promise(function (resolve) { canvas.toBlob(resolve, 'image/png'); });
    } finally {
      URL.revokeObjectURL(url);
    }
  };

  document.getElementById('download-png').addEventListener('click', async function () {
    if (!page.running) return;
    const stem = openDrawingStem();
    try {
      download(await page.pngOfDrawing(4), stem + '.png');
    } catch (e) {
      say('The browser could not draw the page: ' + e);
    }
  });

  // A zip with every file stored as it is (no compression): small, and every unzip reads it.
  const crcTable = (function () {
    const t = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      t[n] = c >>> 0;
    }
    return t;
  })();
  function crc32(bytes) {
    let c = 0xFFFFFFFF;
    for (let i = 0; i < bytes.length; i++) c = crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }
  function dosTime(date) {
    return { time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
             date: ((Math.max(date.getFullYear(), 1980) - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate() };
  }
  function storedZip(files) {
    const parts = [], central = [];
    let offset = 0;
    for (const f of files) {
      const name = new TextEncoder().encode(f.name);
      const crc = crc32(f.bytes), t = dosTime(f.time);
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034B50, true);
      local.setUint16(4, 10, true);            // version needed: 1.0, stored
      local.setUint16(6, 0x0800, true);        // names in UTF-8
      local.setUint16(8, 0, true);             // stored
      local.setUint16(10, t.time, true);
      local.setUint16(12, t.date, true);
      local.setUint32(14, crc, true);
      local.setUint32(18, f.bytes.length, true);
      local.setUint32(22, f.bytes.length, true);
      local.setUint16(26, name.length, true);
      local.setUint16(28, 0, true);
      const entry = new DataView(new ArrayBuffer(46));
      entry.setUint32(0, 0x02014B50, true);
      entry.setUint16(4, 0x031E, true);        // made by: Unix, 3.0
      entry.setUint16(6, 10, true);
      entry.setUint16(8, 0x0800, true);
      entry.setUint16(10, 0, true);
      entry.setUint16(12, t.time, true);
      entry.setUint16(14, t.date, true);
      entry.setUint32(16, crc, true);
      entry.setUint32(20, f.bytes.length, true);
      entry.setUint32(24, f.bytes.length, true);
      entry.setUint16(28, name.length, true);
      entry.setUint32(38, 0o100644 << 16 >>> 0, true);  // a plain file, rw-r--r--
      entry.setUint32(42, offset, true);
      parts.push(local, name, f.bytes);
      central.push(entry, name);
      offset += 30 + name.length + f.bytes.length;
    }
    const size = central.reduce(function (n, p) { return n + p.byteLength; }, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054B50, true);
    end.setUint16(8, files.length, true);
    end.setUint16(10, files.length, true);
    end.setUint32(12, size, true);
    end.setUint32(16, offset, true);
    return new Blob(parts.concat(central, [end]), { type: 'application/zip' });
  }
  page.storedZip = storedZip;

  document.getElementById('download-zip').addEventListener('click', function () {
    const files = homeFiles(HOME, '', []).map(function (f) {
      return { name: 'MERODA/' + f.name, bytes: Module.FS.readFile(f.path), time: new Date(f.time) };
    });
    download(storedZip(files), 'MERODA.zip');
  });

  // ---- the program's module ------------------------------------------------------------------

  // The browser keeps Ctrl+W, Ctrl+N and Ctrl+T to itself: closing or leaving
  // the page with unsaved changes asks first, as the program would.
  window.addEventListener('beforeunload', function (event) {
    if (!page.running || !Module._MerodaDrawingModified()) return;
    event.preventDefault();
    event.returnValue = '';
  });

  page.ended = function () {
    page.running = false;
    say('The program has ended. Reload the page to start it again.');
  };

  window.Module = {
    page: page,
    arguments: ['--home', HOME],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    onRuntimeInitialized: function () {
      page.running = true;
      listDrawings();
      screen.focus();
    },
    onExit: function () { page.ended(); },
  };
})();
