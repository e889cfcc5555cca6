// The page module's start (--pre-js of gumbrawl.js; runs inside the module,
// where FS, IDBFS and ENV live). index.html has filled Module with the
// canvas, the arguments and the loading bar; this adds what the game needs
// from the browser:
// - the assets and fonts are the preloaded /assets and /fonts;
// - the data folder /data is IndexedDB (IDBFS): read before main starts,
//   written back after every file the game renames into it (the save and the
//   settings are written atomically: a temporary file, then a rename), when
//   the page is hidden or left, and every 10 s while anything is pending;
// - while the page is hidden the frame loop and the sound pause;
// - the browser's language is the game's system locale (LANG), as the
//   desktop's is: the game starts in it unless the player chose another;
// - a replay the page fetched (?replay=) is in memory before main starts; a
//   replay the game writes (?record=, the black box's key) is kept in
//   window.gumbrawl.replays and offered to the player as a download.
(function() {
  var state = window['gumbrawl'];
  var dataDir = '/data';
  var syncing = false, pending = false, timer = null, audioStarted = false;

  function syncNow() {
    if (timer !== null) clearTimeout(timer), timer = null;
    if (syncing) { pending = true; return; }
    syncing = true;
    pending = false;
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) console.error('gumbrawl: the save could not be written to IndexedDB: ' + error);
      else state['saves']++;
      if (pending) syncNow();
    });
  }
  function offerReplay(path) {
    var bytes = FS.readFile(path);
    var name = PATH.basename(path);
    state['replays'][name] = bytes;
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  }
  function syncSoon() {
    pending = true;
    if (timer === null && !syncing) timer = setTimeout(syncNow, 0);
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    ENV['GUMBRAWL_ASSETS_DIR'] = '/assets';
    ENV['GUMBRAWL_FONT_DIR'] = '/fonts';
    ENV['GUMBRAWL_DATA_DIR'] = dataDir;
    var language = (navigator.languages && navigator.languages[0]) || navigator.language || 'C';
    ENV['LANG'] = String(language).replace('-', '_') + '.UTF-8';
    var replay = Module['gumbrawlReplay'];
    if (replay) {
      FS.mkdirTree(PATH.dirname(replay.path));
      FS.writeFile(replay.path, replay.bytes);
    }
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('gumbrawl-data');
    FS.syncfs(true, function(error) {
      if (error) console.error('gumbrawl: IndexedDB could not be read, starting without a save: ' + error);
      removeRunDependency('gumbrawl-data');
    });
    var rename = FS.rename;
    FS.rename = function(from, to) {
      var result = rename.apply(FS, arguments);
      if (String(to).indexOf(dataDir + '/') === 0) syncSoon();
      if (/\.replay$/.test(String(to))) offerReplay(String(to));
      return result;
    };
    setInterval(function() { if (pending) syncNow(); }, 10000);
  });

  // main returns at once when the game runs (the page then drives its
  // frames); returning with no frame loop started means the program ended
  // there, e.g. on a wrong option: the page learns its exit code.
  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(function() {
    if (!Browser.mainLoop.func && Module['gumbrawlExit']) Module['gumbrawlExit'](EXITSTATUS);
  });

  function audioContext() {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext;
  }
  document.addEventListener('visibilitychange', function() {
    var audio = audioContext();
    if (document.visibilityState === 'hidden') {
      syncNow();
      if (Browser.mainLoop.func) Browser.mainLoop.pause();
      if (audio && audio.state === 'running') audio.suspend();
    } else {
      if (Browser.mainLoop.func) Browser.mainLoop.resume();
      if (audio && audio.state === 'suspended' && audioStarted) audio.resume();
    }
  });
  window.addEventListener('pagehide', syncNow);

  // Browsers start sound only from a gesture: the first tap, click or key.
  function startAudio() {
    var audio = audioContext();
    if (!audio || document.visibilityState === 'hidden') return;
    if (audio.state === 'suspended') audio.resume();
    audioStarted = true;
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function(type) {
    window.addEventListener(type, startAudio, true);
  });
})();
