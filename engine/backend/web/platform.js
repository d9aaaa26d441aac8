// The page's half of the web platform (WebPlatform.cpp is the other): the data folder in
// IndexedDB, page visibility, the hidden text field behind the soft keyboard, safe-area
// insets, the page's language, full screen on phones, and timings for the smoke test.
// Included with --pre-js, so FS, IDBFS and the run dependencies are in scope.
(function () {
  var T = (Module.tessaro = Module.tessaro || {});
  var params = new URLSearchParams(location.search);
  T.stats = T.stats || { syncs: 0, syncErrors: 0 };
  T.running = false;

  // --- the data folder -------------------------------------------------------------------
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    // main waits until what an earlier visit saved is back in the folder
    addRunDependency('tessaro-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('tessaro: the saved data could not be read from IndexedDB', err);
      T.stats.loaded = performance.now();
      removeRunDependency('tessaro-data');
    });
  });
  // --- fonts fetched on demand -------------------------------------------------------------
  // The page comes with Latin fonts only; a language in another script has its faces fetched
  // (the service worker keeps them). The language the game will most likely start in (?lang=,
  // else the last one shown here, else the browser's) is fetched before main runs, so that the
  // first frame has its letters; any other is fetched when the game asks (wantFonts) and the
  // game lays its text out again when it is there.
  var FONT_KEY = 'tessaro-language';
  T.fontFiles = function (tag) {
    var t = String(tag || '').toLowerCase().replace(/_/g, '-');
    var face = null;
    if (/^hi(-|$)/.test(t)) face = 'NotoSansDevanagari-@.ttf';
    else if (/^ja(-|$)/.test(t)) face = 'NotoSansCJKjp-@.otf';
    else if (/^ko(-|$)/.test(t)) face = 'NotoSansCJKkr-@.otf';
    else if (/^zh-(hant|tw|hk|mo)(-|$)/.test(t)) face = 'NotoSansCJKtc-@.otf';
    else if (/^zh(-|$)/.test(t)) face = 'NotoSansCJKsc-@.otf';
    return face ? [face.replace('@', 'Regular'), face.replace('@', 'Bold')] : [];
  };
  var fontState = {};  // file name -> 'loading' | 'here' | 'failed'
  T.stats.fonts = [];
  function fetchFonts(names, done) {
    var left = 0;
    names.forEach(function (name) {
      if (fontState[name] === 'here' || fontState[name] === 'loading') return;
      fontState[name] = 'loading';
      left++;
      var t0 = performance.now();
      fetch('fonts/' + name).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(function (buf) {
        try { FS.mkdir('/fonts'); } catch (e) { /* there */ }
        FS.writeFile('/fonts/' + name, new Uint8Array(buf));
        fontState[name] = 'here';
        T.stats.fonts.push({ name: name, bytes: buf.byteLength, ms: Math.round(performance.now() - t0) });
      }).catch(function (err) {
        fontState[name] = 'failed';
        console.warn('tessaro: the font ' + name + ' could not be fetched', err);
      }).then(function () {
        if (--left === 0) done();
      });
    });
    return left;
  }
  function remember(tag) {
    try { localStorage.setItem(FONT_KEY, tag); } catch (e) { /* private mode: not kept */ }
  }
  function anticipated() {
    var kept = null;
    try { kept = localStorage.getItem(FONT_KEY); } catch (e) { /* none */ }
    return params.get('lang') || kept || (navigator.languages && navigator.languages[0]) ||
      navigator.language || '';
  }
  Module.preRun.push(function () {
    addRunDependency('tessaro-fonts');
    if (fetchFonts(T.fontFiles(anticipated()), function () { removeRunDependency('tessaro-fonts'); }) === 0)
      removeRunDependency('tessaro-fonts');
  });
  // The game shows a language (at start and at every change).
  T.wantFonts = function (tag) {
    remember(tag);
    fetchFonts(T.fontFiles(tag), function () {
      if (T.running) Module._tessaro_web_fonts_arrived();
    });
  };

  Module.onRuntimeInitialized = function () {
    T.running = true;
  };

  var syncing = false, again = false, timer = null;
  // Copies the folder to IndexedDB; a request made while a copy runs starts one more after it.
  T.syncNow = function () {
    if (timer !== null) {
      clearTimeout(timer);
      timer = null;
    }
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      T.stats.syncs++;
      if (err) {
        T.stats.syncErrors++;
        console.warn('tessaro: the data folder could not be copied to IndexedDB', err);
      }
      if (again) {
        again = false;
        T.syncNow();
      }
    });
  };
  // After a durable write: the writes of one frame share one copy.
  T.requestSync = function () {
    if (timer === null && !syncing) timer = setTimeout(T.syncNow, 0);
    else if (syncing) again = true;
  };
  // Whether a copy is under way or asked for (the smoke test waits for none).
  T.syncIdle = function () {
    return !syncing && !again && timer === null;
  };

  // --- visibility: pause and resume, and a copy before the page may go away ---------------
  document.addEventListener('visibilitychange', function () {
    var hidden = document.visibilityState === 'hidden';
    if (T.running) Module._tessaro_web_visibility(hidden ? 1 : 0);
    if (hidden) T.syncNow();
  });
  window.addEventListener('pagehide', function () {
    if (T.running) T.syncNow();
  });

  // --- the hidden text field ---------------------------------------------------------------
  // It always holds one space: typing adds after it, a backspace on a phone keyboard (which
  // sends no usable key code) shows as the space gone.
  var SENTINEL = ' ';
  var KEYS = { Delete: 1, Enter: 2, ArrowLeft: 3, ArrowRight: 4, Home: 5, End: 6 };
  var field = null, composing = false;
  T.wantText = false;
  function reset() {
    field.value = SENTINEL;
    field.setSelectionRange(1, 1);
  }
  function flush() {
    var v = field.value;
    if (v === SENTINEL) return;
    if (v.length === 0 || v.charAt(0) !== SENTINEL) {
      Module._tessaro_web_key(0);  // the sentinel was deleted: one backspace
      v = v.length === 0 ? '' : v;
    } else {
      v = v.slice(1);
    }
    reset();
    if (v.length > 0) Module.ccall('tessaro_web_text', null, ['string'], [v]);
  }
  function makeField() {
    field = document.createElement('input');
    field.type = 'text';
    field.id = 'tessaro-text';
    field.setAttribute('autocomplete', 'off');
    field.setAttribute('autocorrect', 'off');
    field.setAttribute('autocapitalize', 'off');
    field.setAttribute('aria-hidden', 'true');
    field.spellcheck = false;
    // 16px keeps phones from zooming the page when the field takes the focus
    field.style.cssText =
      'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0;' +
      'font-size:16px;background:transparent;color:transparent;caret-color:transparent';
    document.body.appendChild(field);
    field.addEventListener('compositionstart', function () { composing = true; });
    field.addEventListener('compositionend', function () { composing = false; flush(); });
    field.addEventListener('input', function () { if (!composing) flush(); });
    var own = function (e) {
      if (e.key === 'Escape') return;  // the back key stays the game's
      e.stopPropagation();
    };
    field.addEventListener('keydown', function (e) {
      own(e);
      if (composing || e.key === 'Escape') return;
      var code = KEYS[e.key];
      if (code !== undefined) {
        e.preventDefault();
        Module._tessaro_web_key(code);
      }
    });
    field.addEventListener('keypress', own);
    field.addEventListener('keyup', own);
  }
  T.textInput = function (wanted) {
    T.wantText = wanted;
    if (!field) makeField();
    if (wanted) {
      reset();
      field.focus({ preventScroll: true });
    } else {
      field.blur();
    }
  };
  // Some phones show the keyboard only for a focus made inside a touch: try again then.
  document.addEventListener('touchend', function () {
    if (T.wantText && field && document.activeElement !== field) field.focus({ preventScroll: true });
  }, true);

  // --- screen ----------------------------------------------------------------------------
  var probe = null;
  // 0: top, 1: bottom, in CSS pixels; ?safe=T,B simulates a notch on a desktop browser.
  T.inset = function (which) {
    var simulated = params.get('safe');
    if (simulated) return parseInt(simulated.split(',')[which], 10) || 0;
    if (!probe) {
      probe = document.createElement('div');
      probe.style.cssText =
        'position:fixed;visibility:hidden;pointer-events:none;' +
        'padding-top:env(safe-area-inset-top,0px);padding-bottom:env(safe-area-inset-bottom,0px)';
      document.body.appendChild(probe);
    }
    var cs = getComputedStyle(probe);
    return Math.round(parseFloat(which === 0 ? cs.paddingTop : cs.paddingBottom) || 0);
  };
  T.locale = function () {
    var tag = params.get('lang') || (navigator.languages && navigator.languages[0]) ||
      navigator.language || '';
    return tag.replace(/-/g, '_');
  };

  // Full screen and portrait on a phone, asked for in the first gesture the browser counts as
  // one for this (a touch's end or a click: not a touch's start). A refusal is asked again at
  // the next gesture; once granted it is not asked again. Every gesture also resumes the
  // audio context the browser keeps suspended until the player touches the page.
  var fullscreenAsked = false, fullscreenDone = false;
  function wantsFullscreen() {
    if (fullscreenDone || params.get('fullscreen') === '0' || !document.documentElement.requestFullscreen) return false;
    if (document.fullscreenElement) return false;
    var standalone = window.matchMedia('(display-mode: standalone)').matches ||
      window.matchMedia('(display-mode: fullscreen)').matches;
    return !standalone && window.matchMedia('(pointer: coarse)').matches;
  }
  function onGesture() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (fullscreenAsked || !wantsFullscreen()) return;
    fullscreenAsked = true;
    T.stats.fullscreenAsks = (T.stats.fullscreenAsks || 0) + 1;
    var asked;
    try {
      asked = document.documentElement.requestFullscreen({ navigationUI: 'hide' });
    } catch (e) {
      asked = Promise.reject(e);
    }
    Promise.resolve(asked).then(function () {
      fullscreenDone = true;  // granted once: leaving it again is the player's choice
      T.stats.fullscreen = true;
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock('portrait').catch(function () {});
    }).catch(function () {
      fullscreenAsked = false;  // refused: the next gesture asks again
    });
  }
  ['touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, onGesture, true);
  });

  // --- the frames: they stop while nothing moves (WebPlatform::Sleep) and start again on ----
  // any input, a change of the viewport, the page shown again, or the sleep's timer.
  var sleepTimer = null;
  T.sleeping = false;
  T.sleep = function (ms) {
    T.sleeping = true;
    T.stats.sleeps++;
    if (sleepTimer !== null) clearTimeout(sleepTimer);
    sleepTimer = isFinite(ms) ? setTimeout(T.wake, Math.max(1, Math.ceil(ms))) : null;
  };
  T.wake = function () {
    if (sleepTimer !== null) {
      clearTimeout(sleepTimer);
      sleepTimer = null;
    }
    if (!T.sleeping) return;
    T.sleeping = false;
    if (T.running) Module._tessaro_web_wake();
  };
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove',
    'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup',
    'input', 'compositionend', 'focus', 'blur', 'resize', 'orientationchange'].forEach(function (type) {
    window.addEventListener(type, T.wake, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', T.wake);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', T.wake);
  if (window.matchMedia) {
    // a move to a screen of another density fires no resize
    var density = function () {
      var q = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
      var changed = function () { q.removeEventListener('change', changed); T.wake(); density(); };
      q.addEventListener('change', changed);
    };
    density();
  }

  // The canvas's CSS size is the page's viewport; the window sets its backing store.
  T.fitCanvas = function (width, height) {
    var canvas = Module.canvas;
    if (!canvas) return;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
  };

  // Figures for the smoke test: frames run and drawn, the work of each frame (a ring of the
  // last 600) and when each scene finished loading.
  T.stats.frames = 0;
  T.stats.drawn = 0;
  T.stats.sleeps = 0;
  T.stats.frameMs = [];
  T.stats.scenes = [];
  T.frameWorked = function (ms, drew) {
    T.stats.frames++;
    if (drew) T.stats.drawn++;
    T.stats.frameMs.push(ms);
    if (T.stats.frameMs.length > 600) T.stats.frameMs.shift();
  };
  T.sceneLoaded = function (name) {
    T.stats.scenes.push({ name: name, at: performance.now(), frame: T.stats.frames });
  };

  T.firstFrame = function () {
    if (T.stats.firstFrame === undefined) T.stats.firstFrame = performance.now();
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
  };
})();
